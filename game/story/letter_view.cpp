/*
 * Shows a letter from the office mail on its paper sprite and plays what the letter carries, one
 * step at a time. SetUp wraps and places the text and resets all state for a new letter. After a
 * short guard, each key press calls Advance, which starts the letter's dialog once, then its
 * puzzle, then its hint-gift box. Update returns false to close the view when nothing is left to
 * start, when the box has closed, when Escape is pressed during the puzzle, or when the puzzle's
 * own update returns false. While the puzzle runs, it takes over both input and drawing.
 */
#include "letter_view.h"

#include <tinyxml.h>

#include <algorithm>

#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/core/player.h"
#include "game/core/player_profiles.h"
#include "game/core/task.h"
#include "game/frontend/text_edit.h"
#include "game/packages/regions/room_office.h"
#include "game/story/office_screen.h"
#include "tessel/main_loop/key_codes.h"

namespace zel {

namespace {

namespace room_office = regions::room_office;

constexpr int kPaperDepth = 5501;
constexpr int kCodeDepth = 5500;
constexpr int kTextDepth = 5499;
// The paper spans x 222 to 802: the 500 pixels of text leave equal margins.
constexpr int kTextX = 262;
constexpr int kTextY = 96;
constexpr int kCodeTextY = 120;
constexpr int kCodeX = 400;
constexpr uint32_t kInkColour = 0xFF303030u;
constexpr int kBoxDepth = -20000;
constexpr const char* kStagesFolder = "levels/stages/";
constexpr const char* kPuzzleName = "minigame_from_letter";

} // namespace

TLetterView::TLetterView(const TResourcePackage& room)
    : mRoom(room), mFont(office::Resources().Font(FONT_BREEZE_DIALOG_2)) {}

TLetterView::~TLetterView() = default;

void TLetterView::SetUp(const TMailMessage* letter) {
    if (!letter || !letter->mText)
        ThrowError("Mail Message pointer is NULL");
    mLetter = letter;
    mText = letter->mText->mText;
    WrapText(mText, mFont, kWrapWidth);
    // Lines are counted as backslashes plus one: 3 breaks with a line height of 20 and a gap of 4
    // give 4 * 24 = 96.
    const int lines = static_cast<int>(std::count(mText.begin(), mText.end(), L'\\')) + 1;
    mTextHeight = lines * (mFont.mLineHeight + static_cast<int>(mFont.mLineGap));
    // The text is centred between kPaperTop and kPaperBottom but never starts above kTextY; a
    // letter with a code always starts at kCodeTextY.
    const int centred = (kPaperTop + kPaperBottom - mTextHeight) / 2;
    mTextY = letter->mHasCode ? kCodeTextY : std::max(kTextY, centred);
    mTime = 0.0f;
    mPuzzleRequested = mPuzzleRunning = false;
    mDialogPlaying = mDialogDone = mDialogPlayed = mBoxShown = false;
    mPuzzle.reset();
    mDialog.reset();
    mFactory.reset();
    mBox = std::make_unique<TMessageBox>(false);
    mBox->SetDepth(kBoxDepth);
    // A testing run loads what the letter would play, so that broken data shows at once.
    if (cmdline::HasSwitch("office_testing")) {
        if (!letter->mDialogFile.empty())
            LoadDialog();
        if (!letter->mMinigameFile.empty())
            LoadPuzzle();
        mDialog.reset();
        mPuzzle.reset();
    }
}

void TLetterView::LoadDialog() {
    // With no stage, every command that needs one throws, and "v" does too, since no character
    // line can set a speaker.
    mScript = LoadDialogScript(kStagesFolder + mLetter->mDialogFile, nullptr);
    mFactory = std::make_unique<TDialogActionFactory>(nullptr);
    mDialog = std::make_unique<TDialogRunner>(mScript, *mFactory);
}

void TLetterView::LoadPuzzle() {
    const std::string path = kStagesFolder + mLetter->mMinigameFile;
    try {
        TiXmlDocument doc;
        xml::LoadFile(path.c_str(), RD_GAME_ROOT, doc);
        const TiXmlElement* root = doc.RootElement();
        if (!root)
            ThrowError("can't find root in file '%s'", path.c_str());
        mPuzzle = CreateTaskByGameType(*root, kPuzzleName);
    } catch (const TError& e) {
        ThrowError("Add minigame from mail: can't parse '%s':\n%s", path.c_str(), e.what());
    }
}

bool TLetterView::Advance() {
    // The dialog plays once. Each later call starts the puzzle if there is one, and a letter with
    // a puzzle never reaches the hint box in this view.
    if (!mLetter->mDialogFile.empty() && !mDialogPlayed) {
        LoadDialog();
        mDialogPlayed = true;
        mDialogPlaying = true;
        LOG_INFO("letter '%s' plays its dialog '%s'", mLetter->mName.c_str(), mLetter->mDialogFile.c_str());
        return true;
    }
    if (!mLetter->mMinigameFile.empty()) {
        LoadPuzzle();
        mPuzzleRequested = true;
        // Update starts the puzzle once this fade reports full black.
        office::Resources().Fade().FadeToBlack();
        LOG_INFO("letter '%s' starts its puzzle '%s'", mLetter->mName.c_str(),
                 mLetter->mMinigameFile.c_str());
        return true;
    }
    TPlayer* player = GetCurrentPlayer();
    // The gift needs the player's flag at 0 and the box not yet shown here; without it, and with
    // no earlier box, Advance returns false and the view closes.
    if (mLetter->mMessageBoxText && player && player->mFiveHintsAdded == 0 && !mBoxShown) {
        mBox->Show(mLetter->mMessageBoxText->mText);
        mBoxShown = true;
        // The total is clamped to 0..kMaxHints, so hints over the cap are lost.
        player->mNumHints = std::clamp(player->mNumHints + kHintGift, 0, TPlayer::kMaxHints);
        player->mFiveHintsAdded = 1;
        // The gift is given once per player: keep it (and its flag) even if the game ends here.
        SaveProfiles();
        LOG_INFO("letter '%s' gives its hints: %d stored", mLetter->mName.c_str(), player->mNumHints);
    }
    return mBoxShown;
}

bool TLetterView::Update(TFrameInput& input) {
    mTime += input.mDt;
    const bool escape = input.KeyPressed(tessel::keys::kEscape);
    const bool pressed = input.AnyPressed();
    // Escape is consumed. It closes the view during a puzzle and ends a playing dialog, and the
    // same frame may then advance.
    if (escape) {
        input.ConsumeAll();
        if (mPuzzleRunning)
            return false;
        if (mDialogPlaying) {
            mDialogPlaying = false;
            mDialogDone = true;
        }
    }
    // A requested puzzle waits for the fade; asking for the next step meanwhile would build it again.
    if (!mPuzzleRunning && !mDialogPlaying && !mPuzzleRequested) {
        // mDialogDone stays set, so once a dialog ends the next step starts without a key press;
        // presses before mTime reaches kInputGuard are ignored.
        if ((pressed || escape || mDialogDone) && mTime >= kInputGuard) {
            if (!Advance())
                return false;
        }
    }
    // An open box takes the frame's input, and once a shown box has closed the view ends.
    if (mBox->IsOpen())
        mBox->Update(input);
    else if (mBoxShown)
        return false;
    if (mDialogPlaying && !mDialog->Update(input)) {
        mDialogPlaying = false;
        mDialogDone = true;
    }
    if (mPuzzleRequested && !mPuzzleRunning && office::Resources().Fade().State() == TScreenFade::FS_BLACK) {
        mPuzzleRunning = true;
        mPuzzle->OnStart();
    }
    if (mPuzzleRunning)
        return mPuzzle->UpdateOwn(input);
    return true;
}

void TLetterView::Draw(const TFrameInput& input) {
    // A running puzzle is drawn instead of the letter.
    if (mPuzzleRunning) {
        mPuzzle->Draw(input, true);
        return;
    }
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    keeper.DrawSpriteSimple(0xFFFFFFFFu, mRoom.Region(room_office::kLetterPaper), 0, 0, kPaperDepth);
    if (mLetter && mLetter->mHasCode)
        keeper.DrawSpriteSimple(0xFFFFFFFFu, mRoom.Region(room_office::kOfficeCode), kCodeX, kCodeTop,
                                kCodeDepth);
    DrawText(mText.c_str(), mFont, keeper, TTextAlign{0, 0}, kTextX, mTextY, kTextDepth, kInkColour, 1.0f,
             TSlant{});
}

} // namespace zel
