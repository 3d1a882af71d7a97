/*
 * Shows the mailbox's listed letters as overlapping pictures and opens the one clicked.
 * BuildLetterList gathers pointers into the story's stage letters. LetterAt maps the cursor to one
 * of them through fixed selection polygons. Update drives a highlight ramp and runs the open and
 * close sequence through the shared screen fade, handing frames to the single TLetterView while a
 * letter is open. Draw shows either that view or the box with its letters, layered by picture
 * index so that LetterAt's choice matches the picture on top.
 */
#include "mailbox.h"

#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/core/journal_keeper.h"
#include "game/core/player.h"
#include "game/core/player_profiles.h"
#include "game/packages/regions/room_office.h"
#include "tessel/main_loop/key_codes.h"

namespace zel {

namespace {

namespace room_office = regions::room_office;

// Depth of the open box. Letter i is drawn at 5499 - 2i and its lit version at 5498 - 2i, so a
// higher picture index lies in front and each lit picture sits between its letter and the next
// one: letter 0 at 5499, lit 0 at 5498, letter 1 at 5497.
constexpr int kMailboxDepth = 5500;

// Click areas in screen pixels, one polygon per picture index, in the same order as kMailLetter0
// and kMailLetterLit0.
const office::TPolygon kSelection[TMailBox::kLetterPictures] = {
    {{589, 368}, {354, 456}, {284, 299}, {525, 208}},
    {{650, 453}, {363, 552}, {293, 362}, {584, 257}},
    {{568, 519}, {353, 552}, {309, 285}, {556, 244}, {551, 266}, {594, 505}},
    {{631, 501}, {391, 571}, {325, 415}, {572, 337}},
    {{625, 587}, {381, 557}, {417, 298}, {416, 282}, {659, 317}},
};

} // namespace

// There is no range check here: imageIndex must lie in 0..4, which BuildLetterList enforces for
// every listed letter.
const office::TPolygon& TMailBox::SelectionPolygon(int imageIndex) {
    return kSelection[imageIndex];
}

TMailBox::TMailBox(const TOfficeStory& story, const TResourcePackage& room)
    : mStory(story), mRoom(room), mView(room) {
    BuildLetterList(false);
    // The five letter pictures, their lit versions and the selection areas come in equal numbers.
    static_assert(sizeof(kSelection) / sizeof(kSelection[0]) == room_office::kLetterCount,
                  "Number of mail images, selection images and selection coords not equal");
    // A testing run builds the list for every stage so each letter gets its own set-up view, then
    // rebuilds it for the player so the box shown is unchanged.
    if (cmdline::HasSwitch("office_testing")) {
        BuildLetterList(true);
        for (const TMailMessage* letter : mLetters) {
            mTestViews.push_back(std::make_unique<TLetterView>(room));
            mTestViews.back()->SetUp(letter);
        }
        BuildLetterList(false);
    }
}

TMailBox::~TMailBox() = default;

// The stored pointers lead into the story's stage vectors and stay valid only while those vectors
// are unchanged. Without a current player and with allStages false, the list stays empty. A
// picture index outside 0..4 throws, naming the stage.
void TMailBox::BuildLetterList(bool allStages) {
    mLetters.clear();
    const TPlayer* player = GetCurrentPlayer();
    const std::vector<TStageStory>& stages = mStory.Stages();
    for (size_t s = 0; s < stages.size(); ++s) {
        const TStageStory& stage = stages[s];
        if (!allStages && !(player && mStory.IsStageOpened(*player, static_cast<int>(s))))
            continue;
        for (const TMailMessage& letter : stage.mLetters) {
            if (letter.mHasCode)
                continue;
            if (letter.mImageIndex < 0 || letter.mImageIndex >= kLetterPictures)
                ThrowError("Image for mail message with index %d not found. Stage %s", letter.mImageIndex,
                           stage.mName.c_str());
            mLetters.push_back(&letter);
        }
    }
}

// Returns an index into mLetters, not a picture index. A higher picture wins, and on the same
// picture the later letter wins through >=. For example, letters 2 and 5 that both use picture 3
// and are both hit give 5.
int TMailBox::LetterAt(float x, float y) const {
    int found = -1;
    for (size_t i = 0; i < mLetters.size(); ++i) {
        const int image = mLetters[i]->mImageIndex;
        if (!office::PointInPolygon(kSelection[image], x, y))
            continue;
        if (found < 0 || image >= mLetters[static_cast<size_t>(found)]->mImageIndex)
            found = static_cast<int>(i);
    }
    return found;
}

bool TMailBox::Update(TFrameInput& input) {
    TGlobalResources& res = office::Resources();
    TScreenFade& fade = res.Fade();
    // The new-mail flag that the map sets on arrival is cleared and saved as soon as this screen
    // runs.
    if (TPlayer* player = GetCurrentPlayer(); player && player->mOpened == 1) {
        player->mOpened = 0;
        SaveProfiles();
    }
    // The cheat lists every stage's letters, only while no letter is open or opening, and takes
    // the whole frame's input.
    if (res.mCheatMode && input.KeyPressed(tessel::keys::kF12) && !mOpen && !mOpening) {
        BuildLetterList(true);
        input.ConsumeAll();
    }
    const int under = LetterAt(static_cast<float>(input.mCursorX), static_cast<float>(input.mCursorY));
    if (input.LeftPressed() && under >= 0 && !mOpen && !mOpening) {
        mView.SetUp(mLetters[static_cast<size_t>(under)]);
        LOG_INFO("letter '%s' opened", mLetters[static_cast<size_t>(under)]->mName.c_str());
        journal::LetterRead(mLetters[static_cast<size_t>(under)]->mName);
        mOpening = true;
        fade.FadeToBlack();
    }
    // This branch serves both directions. After a click mOpening is true, so mOpen becomes true.
    // After the view closes, mOpening is false, so mOpen falls back to false once the screen is
    // black.
    if (fade.State() == TScreenFade::FS_BLACK && (mOpen || mOpening)) {
        // One frame of the letter at black (a requested puzzle starts there); its answer comes later.
        static_cast<void>(mView.Update(input));
        fade.FadeToClear();
        mOpen = mOpening;
    }
    // The view gets input only once the fade has finished. When the view reports the letter
    // closed, the screen fades to black again and the branch above clears mOpen.
    if (mOpen && !fade.IsRunning() && !mView.Update(input)) {
        mOpening = false;
        fade.FadeToBlack();
    }
    mHighlight.Advance(input.mDt);
    // Moving to another letter first fades the old highlight out at twice the rise rate. Only when
    // it reaches zero does the second branch switch mHighlighted to the letter under the cursor
    // and fade in.
    if (under != mHighlighted && !mHighlight.IsAtZero()) {
        mHighlight.mSpeed = -4.0f;
    } else if (under >= 0 && !mHighlight.IsAtEnd()) {
        mHighlighted = under;
        mHighlight.mSpeed = 2.0f;
    }
    return TOfficeScreen::Update(input);
}

void TMailBox::Draw(const TFrameInput& input) {
    if (mOpen) {
        mView.Draw(input);
        return;
    }
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    keeper.DrawSpriteSimple(0xFFFFFFFFu, mRoom.Region(room_office::kMailboxOpen), 0, 0, kMailboxDepth);
    for (const TMailMessage* letter : mLetters) {
        const int i = letter->mImageIndex;
        keeper.DrawSpriteSimple(0xFFFFFFFFu, mRoom.Region(room_office::kMailLetter0 + i), 0, 0,
                                kMailboxDepth - 1 - 2 * i);
    }
    // mHighlighted keeps its index after fading out, and the list can be rebuilt, so it is
    // range-checked before use.
    if (mHighlighted >= 0 && mHighlighted < static_cast<int>(mLetters.size())) {
        const int i = mLetters[static_cast<size_t>(mHighlighted)]->mImageIndex;
        d3d::TDrawParams params;
        params.mScale = 2.0f;
        params.SetAlpha(mHighlight.Fraction());
        keeper.DrawSprite(mRoom.Region(room_office::kMailLetterLit0 + i), 0.0f, 0.0f,
                          kMailboxDepth - 2 - 2 * i, params);
    }
}

} // namespace zel
