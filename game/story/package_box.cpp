/*
 * Runs the package box as a small state machine: the letter, then one of three lock tasks chosen
 * with selector buttons, the table puzzle behind an opened lock, and a message before going back
 * to the locks. Each frame, Update calls UpdateInner for the current state. A finished state
 * stores its successor in mNextState and starts a fade to black, and the switch happens only once
 * the screen is black; clicking a selector is the one switch that skips the fade. The constructor
 * loads all six tasks from level files, and every opened lock or solved puzzle is written once
 * into the current player's office state and saved.
 */
#include "package_box.h"

#include <tinyxml.h>

#include <cmath>

#include "game/core/draw_context.h"
#include "game/core/global_resources.h"
#include "game/core/player.h"
#include "game/core/player_profiles.h"
#include "game/core/task.h"
#include "game/minigames/digital_lock/digital_lock_task.h"
#include "game/packages/regions/minigames.h"
#include "tessel/main_loop/key_codes.h"

namespace zel {

namespace {

namespace minigame_digital_lock = regions::minigame_digital_lock;

// Centre of each selector, one per item, 25 pixels apart on the row kSelectorY.
constexpr int kSelectorX[TPackageBox::kItems] = {492, 517, 542};
constexpr int kSelectorY = 426;
// The %d gets the item number 1 to 3, not the 0-based index.
constexpr const char* kLockFile = "levels/stages/office_minigame_digitallock%d.rata2lev";
constexpr const char* kPuzzleFile = "levels/stages/office_minigame_table%d.rata2lev";

// A file without a root element throws, and the task is built from the root's game type.
std::unique_ptr<TTask> LoadTask(const std::string& path, const char* name) {
    TiXmlDocument doc;
    xml::LoadFile(path.c_str(), RD_GAME_ROOT, doc);
    const TiXmlElement* root = doc.RootElement();
    if (!root)
        ThrowError("can't find root in file '%s'", path.c_str());
    return CreateTaskByGameType(*root, name);
}

// Four consecutive regions from first become the button's four images.
TButtonImages SelectorImages(const TResourcePackage& package, int first) {
    TButtonImages images;
    for (int i = 0; i < 4; ++i)
        images.mImages[i] = package.Region(first + i);
    return images;
}

// The office state of the player, three entries in each list.
TOfficeState& OfficeState(TPlayer& player) {
    // resize keeps existing entries and fills missing ones with 0 (not opened, not solved); a
    // longer list is cut to three.
    player.mOfficeState.LocksState.resize(TPackageBox::kItems, 0);
    player.mOfficeState.MiniGamesState.resize(TPackageBox::kItems, 0);
    return player.mOfficeState;
}

TPlayer& Player() {
    TPlayer* player = GetCurrentPlayer();
    if (!player)
        ThrowError("the package box needs a current player");
    return *player;
}

} // namespace

void TLockSelector::SetImages(const TButtonImages& images) {
    std::copy(std::begin(images.mImages), std::end(images.mImages), mImages);
}

// Drawn centred on its position with additive blending (source alpha onto the destination), so
// mOpacity fades it and mScale enlarges it around its centre.
void TLockSelector::Draw(const TUiContext& context) {
    d3d::TDrawParams params;
    params.mHAlign = params.mVAlign = 1;
    params.mSrcBlend = d3d::BLEND_SRCALPHA;
    params.mDestBlend = d3d::BLEND_ONE;
    params.mScale = mScale;
    params.SetAlpha(mOpacity);
    context.mKeeper.DrawSprite(mImages[ImageIndex()], static_cast<float>(mX), static_cast<float>(mY), Depth(),
                               params);
}

// Any load failure is rethrown as one error naming the package box, with the inner message
// appended.
TPackageBox::TPackageBox(const TOfficeStory& story, const TResourcePackage& room)
    : mLockPictures(PKG_MINIGAME_DIGITAL_LOCK, office::Resources().Textures()), mLetter(room) {
    mLetter.SetUp(&story.PackageBoxLetter());
    TOfficeState& state = OfficeState(Player());
    for (int i = 0; i < kItems; ++i) {
        const std::string lock = Format(kLockFile, i + 1), puzzle = Format(kPuzzleFile, i + 1);
        try {
            mLocks[static_cast<size_t>(i)] = LoadTask(lock, "minigame_digitallock");
            mPuzzles[static_cast<size_t>(i)] = LoadTask(puzzle, "minigame_items_table");
        } catch (const TError& e) {
            ThrowError("package box: can't load its levels:\n%s", e.what());
        }
        mTexts[static_cast<size_t>(i)] =
            loc::GetLocString(Format("_office_message_after_game_%d", i + 1))->mText;
        auto selector = std::make_unique<TLockSelector>(
            mWidgets, SelectorImages(mLockPictures, minigame_digital_lock::kSelectorClosed0));
        selector->SetPosition(kSelectorX[i], kSelectorY);
        selector->mDepthOffset = 0;
        mSelectors[static_cast<size_t>(i)] = std::move(selector);
    }
    LOG_INFO("package box: locks %d %d %d, puzzles %d %d %d", state.LocksState[0], state.LocksState[1],
             state.LocksState[2], state.MiniGamesState[0], state.MiniGamesState[1], state.MiniGamesState[2]);
    // Locks the profile already marks as opened are restored before the first frame.
    for (int i = 0; i < kItems; ++i) {
        if (state.LocksState[static_cast<size_t>(i)] == 0)
            continue;
        // A lock opened before stands on its code and opens again at once.
        if (auto* lock = dynamic_cast<TDigitalLockTask*>(mLocks[static_cast<size_t>(i)].get());
            lock && !lock->Locks().empty())
            for (auto& wheel : lock->Locks().front()->Wheels())
                wheel->mCurrent = wheel->mTarget;
        OpenSelector(i);
        // A single opened lock is enough to switch off the opening wave of the selectors.
        mWaving = false;
    }
}

TPackageBox::~TPackageBox() = default;

void TPackageBox::OpenSelector(int lock) {
    mSelectors[static_cast<size_t>(lock)]->SetImages(
        SelectorImages(mLockPictures, minigame_digital_lock::kSelectorOpen0));
}

void TPackageBox::Go(int state) {
    mState = state;
    LOG_INFO("package box: state %d", state);
}

// The wave sets each opacity to |sin(15·f + k·π/3)|, where f is the ramp's fraction; at f = 0 the
// three selectors get 0, 0.87 and 0.87. When the ramp ends, all return to full opacity. The
// current lock's selector is drawn at double size.
void TPackageBox::UpdateSelectors(const TFrameInput& input, int current) {
    if (mWaving) {
        mWave.Advance(input.mDt);
        for (int k = 0; k < kItems; ++k)
            mSelectors[static_cast<size_t>(k)]->mOpacity = std::fabs(
                std::sin(15.0f * mWave.Fraction() + static_cast<float>(k) * static_cast<float>(M_PI) / 3.0f));
        if (mWave.IsAtEnd()) {
            for (auto& s : mSelectors)
                s->mOpacity = 1.0f;
            mWaving = false;
        }
    }
    for (int k = 0; k < kItems; ++k)
        mSelectors[static_cast<size_t>(k)]->mScale = k == current ? 2.0f : 1.0f;
    mWidgets.Draw(UiContext(input));
}

void TPackageBox::UpdateLock(TFrameInput& input, int lock) {
    mWidgets.ProcessMouse(input);
    for (int k = 0; k < kItems; ++k) {
        TLockSelector& s = *mSelectors[static_cast<size_t>(k)];
        // The click flag is cleared even while a switch is pending, so a click made during a fade
        // is dropped.
        if (s.mClicked) {
            s.mClicked = false;
            if (mNextState == 0)
                Go(PBS_LOCK1 + k);
        }
    }
    // A click switches mState at once, and the old lock is then neither drawn nor updated.
    if (mState != PBS_LOCK1 + lock)
        return; // switched to another lock this frame
    UpdateSelectors(input, lock);
    TTask& task = *mLocks[static_cast<size_t>(lock)];
    task.Draw(input, true);
    // The lock task returns true while it is still running; false means the code was entered.
    if (task.Update(input))
        return;
    TOfficeState& state = OfficeState(Player());
    // The lock is saved only the first time it opens, so the profile is not rewritten every frame.
    if (state.LocksState[static_cast<size_t>(lock)] == 0) {
        state.LocksState[static_cast<size_t>(lock)] = 1;
        SaveProfiles();
        LOG_INFO("package box: lock %d opened", lock + 1);
    }
    OpenSelector(lock);
    // Once the lock is open, a left press fades to the puzzle; Restart makes the puzzle start
    // fresh on each visit.
    if (input.LeftPressed() && mNextState == 0) {
        office::Resources().Fade().FadeToBlack();
        mNextState = PBS_PUZZLE1 + lock;
        mPuzzles[static_cast<size_t>(lock)]->Restart();
    }
}

void TPackageBox::UpdatePuzzle(TFrameInput& input, int puzzle) {
    TTask& task = *mPuzzles[static_cast<size_t>(puzzle)];
    task.Draw(input, true);
    // Nothing happens while the puzzle runs or a switch is already queued, which keeps a finished
    // puzzle from queuing the message twice.
    if (task.Update(input) || mNextState != 0)
        return;
    TOfficeState& state = OfficeState(Player());
    if (state.MiniGamesState[static_cast<size_t>(puzzle)] == 0) {
        state.MiniGamesState[static_cast<size_t>(puzzle)] = 1;
        SaveProfiles();
        LOG_INFO("package box: puzzle %d solved", puzzle + 1);
    }
    office::Resources().Fade().FadeToBlack();
    mMessage = std::make_unique<TAfterGameMessage>(mTexts[static_cast<size_t>(puzzle)]);
    mNextState = PBS_MESSAGE;
}

void TPackageBox::UpdateInner(TFrameInput& input) {
    TScreenFade& fade = office::Resources().Fade();
    if (mState == PBS_LETTER) {
        mLetter.Draw(input);
        if (!mLetter.Update(input) && mNextState == 0) {
            mNextState = PBS_LOCK1;
            // The wave ramp is reset here so the selectors wave from the start when the locks
            // first appear.
            mWave.mValue = 0.0f;
            fade.FadeToBlack();
        }
    } else if (mState >= PBS_LOCK1 && mState <= PBS_LOCK3) {
        UpdateLock(input, mState - PBS_LOCK1);
    } else if (mState >= PBS_PUZZLE1 && mState <= PBS_PUZZLE3) {
        UpdatePuzzle(input, mState - PBS_PUZZLE1);
    } else if (mState == PBS_MESSAGE && mMessage) {
        mMessage->Update(input);
        if (mMessage->IsFinished() && mNextState == 0) {
            fade.FadeToBlack();
            mNextState = PBS_LOCK1;
        }
    }
}

bool TPackageBox::Update(TFrameInput& input) {
    TGlobalResources& res = office::Resources();
    TScreenFade& fade = res.Fade();
    res.Music().SetMusic(TMusicManager::PACKBOX_SCREEN);
    UpdateInner(input);
    // Escape in a puzzle goes back to the first lock, Escape in the message is ignored, and Escape
    // anywhere else leaves the box.
    if (input.KeyPressed(tessel::keys::kEscape)) {
        if (mState >= PBS_PUZZLE1 && mState <= PBS_PUZZLE3) {
            fade.FadeToBlack();
            mNextState = PBS_LOCK1;
        } else if (mState != PBS_MESSAGE) {
            mLeaving = true;
            fade.FadeToBlack();
        }
    }
    // Pending switches and leaving take effect only on a black screen. When leaving, Update
    // returns false with the fade still black; otherwise the fade starts clearing again.
    if (fade.State() == TScreenFade::FS_BLACK) {
        if (mNextState != 0) {
            Go(mNextState);
            mNextState = 0;
        }
        if (mLeaving)
            return false;
        fade.FadeToClear();
    }
    return true;
}

} // namespace zel
