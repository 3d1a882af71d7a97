/*
 * Runs the office room and the sub-screens that open from it. Each frame goes UpdateScreen,
 * UpdateOwn, UpdateFrame, and then either the open sub-screen or the room through UpdateRoom.
 * Moving between the two uses the shared screen fade: a click on a hot spot fades to black with
 * mEntering set, and mOpen is set once the screen is black. When the sub-screen returns false, the
 * fade goes to black with mLeaving set and the room fades back in. The room draws highlights, eyes
 * that follow the cursor, the lamp and, after a hidden click sequence, the floaters. In task mode,
 * a frame only handles the skip button and then ends the office.
 */
#include "office_task.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/core/draw_context.h"
#include "game/core/player.h"
#include "game/frontend/ui_resources.h"
#include "game/localization/game_strings.h"
#include "game/packages/regions/room_office.h"
#include "game/story/close_view.h"
#include "game/story/mailbox.h"
#include "game/story/notebook.h"
#include "game/story/package_box.h"
#include "tessel/main_loop/key_codes.h"

namespace zel {

namespace {

namespace room_office = regions::room_office;

constexpr int kRoomDepth = 5500;
constexpr int kRoomItemDepth = 5499;
constexpr int kHighlightDepth = 5495;
constexpr int kPortraitDepth = 5495;
constexpr int kGleamDepth = 5490;
constexpr int kPupilDepth = 5485;
// The rate at which a hot spot's highlight ramp rises while the cursor is inside and falls when it
// leaves.
constexpr float kHighlightSpeed = 2.5f;
constexpr int kLampX = 575, kLampY = 523;
// The light switch is the square from (991, 265) to (1031, 305), with both edges included in the
// click test.
constexpr int kSwitchX = 991, kSwitchY = 265, kSwitchSize = 40;
constexpr int kPortraitX = 36, kPortraitY = 327;
constexpr int kSkipWidth = 255, kSkipHeight = 132, kSkipCorner = -100;

const office::TPolygon kNotebookSpot = {{625, 453}, {645, 571}, {739, 598},
                                        {852, 559}, {776, 533}, {752, 439}};
const office::TPolygon kMailboxSpot = {{911, 361}, {913, 461}, {826, 462}, {825, 361}};
const office::TPolygon kDoorSpot = {{961, 165}, {958, 458}, {947, 517}, {872, 512}, {812, 521},
                                    {777, 488}, {889, 174}, {828, 364}, {827, 460}, {911, 460},
                                    {912, 359}, {827, 365}, {826, 363}, {889, 174}};
const office::TPolygon kLensSpot = {{917, 584}, {923, 579}, {889, 576}, {878, 565},
                                    {848, 565}, {837, 578}, {854, 590}, {885, 585}};
const office::TPolygon kPackageBoxSpot = {{151, 638}, {114, 646}, {66, 624},
                                          {66, 588},  {100, 584}, {149, 595}};

// The points of the click sequence, in the order they must be clicked.
const office::TPoint kSequence[] = {{525, 265}, {533, 266}, {539, 287}, {536, 307}, {545, 307}};

struct TEye {
    office::TPoint mPicture;
    office::TPoint mCentre;
};
// For each eye: where the pupil picture sits at rest, and the centre from which it looks toward
// the cursor.
const TEye kEyes[2] = {{{33, 330}, {49, 342}}, {{58, 327}, {75, 338}}};

// A fresh random number in 0..1, both ends included.
float Random01() {
    return static_cast<float>(std::rand()) / 32767.0f;
}

TOfficeHotSpot HotSpot(TOfficeHotSpot::TKind kind, const office::TPolygon& polygon, int highlight,
                       TOfficeScreen* screen) {
    TOfficeHotSpot spot;
    spot.mKind = kind;
    spot.mPolygon = polygon;
    spot.mHighlight = highlight;
    spot.mScreen = screen;
    return spot;
}

} // namespace

// ---- floaters and the click sequence

TOfficeFloaters::TOfficeFloaters() {
    const float pi = static_cast<float>(M_PI);
    for (TFloater& f : mFloaters) {
        // The min keeps an exact 1.0 from Random01 on index 5, so only the six pictures from
        // kFloater0 are used.
        f.mPicture = room_office::kFloater0 + std::min(5, static_cast<int>(Random01() * 6.0f));
        // Each floater's ramps get their own random numbers, so the floaters do not move in step.
        f.mRotation = TTimeRamp(2.0f * pi, 2.0f * pi * Random01(), (2.0f * Random01() - 1.0f) * pi);
        f.mSize = TTimeRamp(0.5f, 0.5f * Random01(), (2.0f * Random01() - 1.0f) * 0.4f);
        f.mVisibility = TTimeRamp(2.0f, Random01(), (2.0f * Random01() - 1.0f) * 0.1f);
        f.mX = TTimeRamp(1124.0f, 1124.0f * Random01(), (2.0f * Random01() - 1.0f) * 100.0f);
        f.mY = TTimeRamp(868.0f, 868.0f * Random01(), (2.0f * Random01() - 1.0f) * 100.0f);
    }
}

void TOfficeFloaters::Update(const TFrameInput& input, const TResourcePackage& room) {
    if (!mVisible)
        return;
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    for (int k = 0; k < kCount; ++k) {
        TFloater& f = mFloaters[static_cast<size_t>(k)];
        f.mRotation.Advance(input.mDt);
        // Rotation wraps around so the spin never stops: it jumps to 0 at the end going forward,
        // and to its full duration at zero going back. The other ramps bounce by reversing their
        // speed.
        if (f.mRotation.IsAtEnd() && f.mRotation.mSpeed > 0.0f)
            f.mRotation.mValue = 0.0f;
        else if (f.mRotation.IsAtZero() && f.mRotation.mSpeed < 0.0f)
            f.mRotation.mValue = f.mRotation.mDuration;
        for (TTimeRamp* r : {&f.mSize, &f.mVisibility, &f.mX, &f.mY}) {
            r->Advance(input.mDt);
            if (r->mReachedEnd || r->mReachedZero)
                r->mSpeed = -r->mSpeed;
        }
        // Only visibility above 1 shows, and its excess is the alpha: 1.6 draws at 0.6. At or
        // below 1 the floater is hidden for that frame but keeps moving.
        if (f.mVisibility.mValue <= 1.0f)
            continue;
        d3d::TDrawParams params;
        params.mHAlign = params.mVAlign = 1;
        params.mAngle = f.mRotation.mValue;
        params.mScale = f.mSize.mValue + 0.5f;
        params.SetAlpha(f.mVisibility.mValue - 1.0f);
        keeper.DrawSprite(room.Region(f.mPicture), f.mX.mValue - 50.0f, f.mY.mValue - 50.0f, -k, params);
    }
}

bool TClickSequence::Press(float x, float y) {
    const office::TPoint& p = kSequence[mNext];
    // A press within kReach of the expected point moves forward; finishing all points resets the
    // count and returns true once. Any miss goes back to the first point, and that same press is
    // not tried as a new first click.
    if (std::hypot(x - p.mX, y - p.mY) < kReach) {
        if (++mNext == static_cast<int>(std::size(kSequence))) {
            mNext = 0;
            return true;
        }
    } else {
        mNext = 0;
    }
    return false;
}

// ---- the office

TOfficeTask::TOfficeTask(const TiXmlElement& root, const char* name, TMode mode)
    : TTask(root, name), mTaskMode(mode == OM_TASK), mRoom(office::Resources(), PKG_ROOM_OFFICE),
      mStory(office::Resources().Stages()) {
    TGlobalResources& res = office::Resources();
    // Called only for its throw: the office cannot be built unless some letter is marked with a
    // code.
    mStory.PackageBoxStage(); // no office without the package box's letter
    const TResourcePackage& room = mRoom.Package();
    // With office_testing, all three sub-screens are also built, even in task mode, beside those
    // the hot spots use.
    if (cmdline::HasSwitch("office_testing")) {
        mTestMailBox = std::make_unique<TMailBox>(mStory, room);
        mTestPackageBox = std::make_unique<TPackageBox>(mStory, room);
        mTestNotebook = std::make_unique<TNotebook>(mStory, room, mLamp);
    }
    res.Fade().FadeToClear();
    const TPlayer* player = GetCurrentPlayer();
    // The package box appears only in screen mode, and only for a current player who has opened
    // the package box's stage.
    mPackageBoxAvailable = !mTaskMode && player && mStory.IsPackageBoxAvailable(*player);
    if (!mTaskMode) {
        if (mPackageBoxAvailable)
            mPackageBox = std::make_unique<TPackageBox>(mStory, room);
        // In task mode, mNotebook stays null, so the notebook hot spot gets a null screen.
        mNotebook = std::make_unique<TNotebook>(mStory, room, mLamp);
    }
    mMailBox = std::make_unique<TMailBox>(mStory, room);
    mCloseView = std::make_unique<TCloseView>(room);

    // The order of the pushes decides HotSpotAt's priority: where polygons overlap, the first one
    // in the list wins.
    mHotSpots.reserve(5);
    mHotSpots.push_back(HotSpot(TOfficeHotSpot::HS_NOTEBOOK, kNotebookSpot, room_office::kHighlightNotebook,
                                mNotebook.get()));
    mHotSpots.push_back(
        HotSpot(TOfficeHotSpot::HS_MAILBOX, kMailboxSpot, room_office::kHighlightMailbox, mMailBox.get()));
    mHotSpots.push_back(HotSpot(TOfficeHotSpot::HS_DOOR, kDoorSpot, room_office::kHighlightDoor, nullptr));
    // The lens has no highlight picture (-1); UpdateHotSpots still moves its ramp but draws
    // nothing for it.
    mHotSpots.push_back(HotSpot(TOfficeHotSpot::HS_LENS, kLensSpot, -1, mCloseView.get()));
    if (mPackageBoxAvailable)
        mHotSpots.push_back(HotSpot(TOfficeHotSpot::HS_PACKAGE_BOX, kPackageBoxSpot,
                                    room_office::kHighlightPackageBox, mPackageBox.get()));

    TFontSet fonts;
    // Every font slot in the set gets the in-game button font.
    for (TFont*& f : fonts.mFonts)
        f = &res.Font(FONT_INGAME_BUTTON);
    mSkip = std::make_unique<TGlowTextButton>(
        mWidgets, UiText(&loc::TGameLocStrings::game_gui_button_skip, "game_gui_button_skip").mText, fonts);
    // Only the corner from (0, 0) to (155, 32) of the big box lies on the screen; the caption sits there.
    mSkip->mWidth = kSkipWidth;
    mSkip->mHeight = kSkipHeight;
    mSkip->SetPosition(kSkipCorner, kSkipCorner);
    mSkip->mExtraTextOffsetX = 51;
    mSkip->mExtraTextOffsetY = 51;
    mSkip->mGlowOffsetX = -4; // the glow already follows the extra offset
    mSkip->mGlowOffsetY = -2;
    mSkip->SetCallback(OnSkip, this);
    LOG_INFO("office built in %s mode (package box %s)", mTaskMode ? "task" : "screen",
             mPackageBoxAvailable ? "available" : "not available");
}

TOfficeTask::~TOfficeTask() = default;

void TOfficeTask::OnSkip(void* office) {
    // Only sets a flag; UpdateFrame checks it right after ProcessMouse in the same frame.
    static_cast<TOfficeTask*>(office)->mSkipClicked = true;
}

TOfficeTask::TEyeDraw TOfficeTask::EyeFor(int eye, float cursorX, float cursorY) {
    const TEye& e = kEyes[eye];
    const float dx = cursorX - e.mCentre.mX, dy = cursorY - e.mCentre.mY;
    // The offset is d/sqrt(d²+25), scaled by 1.5 for the pupil and 0.7 for the gleam, so it always
    // stays under 1.5 and 0.7 pixels. With the cursor 5 px right of the centre, k ≈ 0.141 and the
    // pupil moves about 1.06 px.
    const float k = 1.0f / std::sqrt(dx * dx + dy * dy + 25.0f);
    return TEyeDraw{e.mPicture.mX + 1.5f * k * dx, e.mPicture.mY + 1.5f * k * dy,
                    e.mPicture.mX + 0.7f * k * dx, e.mPicture.mY + 0.7f * k * dy};
}

int TOfficeTask::HotSpotAt(float x, float y) const {
    for (size_t i = 0; i < mHotSpots.size(); ++i)
        if (office::PointInPolygon(mHotSpots[i].mPolygon, x, y))
            return static_cast<int>(i);
    return -1;
}

bool TOfficeTask::Update(TFrameInput& input) {
    return UpdateScreen(input);
}

bool TOfficeTask::UpdateScreen(TFrameInput& input) {
    // A stop request ends the office even if the frame would go on. mFinished is cleared before it
    // is called, so it runs only once, on the ending frame.
    bool running = UpdateOwn(input);
    if (mStopRequest)
        running = false;
    if (!running && mFinished) {
        const TTaskCallback finished = mFinished;
        mFinished = TTaskCallback();
        finished(*this);
    }
    return running;
}

bool TOfficeTask::UpdateOwn(TFrameInput& input) {
    // Saves the caller's key list so it can be put back if UpdateFrame swaps it.
    const TKeyEvent* keys = input.mKeyEvents;
    const int keyCount = input.mKeyEventCount;
    const bool running = UpdateFrame(input);
    // The added Escape lives in the office: give the caller its own list back (less what was taken).
    if (input.mKeyEvents != keys) {
        input.mKeyEvents = keys;
        // The min keeps a count that others lowered, but never goes past the caller's own count,
        // so the added Escape does not reach the caller.
        input.mKeyEventCount = std::min(input.mKeyEventCount, keyCount);
    }
    return running;
}

bool TOfficeTask::UpdateFrame(TFrameInput& input) {
    // Reset each frame so that a click on skip counts only in the frame in which it happened.
    mSkipClicked = false;
    mWidgets.ProcessMouse(input);
    if (mSkipClicked) {
        // Copies the frame's key events and adds an Escape press, so that skip looks like Escape
        // to the sub-screen or the room.
        mKeys.assign(input.mKeyEvents, input.mKeyEvents + input.mKeyEventCount);
        mKeys.push_back(TKeyEvent{true, tessel::keys::kEscape});
        input.mKeyEvents = mKeys.data();
        input.mKeyEventCount = static_cast<int>(mKeys.size());
    }
    // In task mode, the office ends on its first frame.
    if (mTaskMode)
        return false;
    TScreenFade& fade = office::Resources().Fade();
    if (mOpen) {
        // The first frame after the screen went black for entering fades the opened sub-screen in.
        if (mEntering) {
            fade.FadeToClear();
            mEntering = false;
        }
        TOfficeHotSpot& spot = mHotSpots[static_cast<size_t>(mChosen)];
        // Leaving starts only while no fade runs; the sub-screen keeps updating until the screen
        // is black.
        if (spot.mScreen && !spot.mScreen->Update(input) && !fade.IsRunning()) {
            fade.FadeToBlack();
            mLeaving = true;
        }
        if (mLeaving && fade.State() == TScreenFade::FS_BLACK) {
            mOpen = false;
            LOG_INFO("office: back in the room");
        }
        DrawForeground(input);
        return true;
    }
    return UpdateRoom(input);
}

bool TOfficeTask::UpdateRoom(TFrameInput& input) {
    TGlobalResources& res = office::Resources();
    TScreenFade& fade = res.Fade();
    bool result = true;
    if (mLeaving) {
        fade.FadeToClear();
        mLeaving = false;
    }
    const float cx = static_cast<float>(input.mCursorX), cy = static_cast<float>(input.mCursorY);
    const bool pressed = input.LeftPressed();
    // Clicks are ignored while a fade runs, so no second spot can be chosen in the middle of a
    // move.
    if (pressed && !fade.IsRunning()) {
        const int spot = HotSpotAt(cx, cy);
        // The door closes the office instead of opening a screen.
        if (spot >= 0 && mHotSpots[static_cast<size_t>(spot)].mKind == TOfficeHotSpot::HS_DOOR) {
            result = false;
            LOG_INFO("office: left through the door");
        } else if (spot >= 0) {
            mChosen = spot;
            fade.FadeToBlack();
            mEntering = true;
        }
    }
    // Opening waits for full black; from the next frame on, UpdateFrame takes the open branch.
    if (mEntering && mChosen >= 0 && fade.State() == TScreenFade::FS_BLACK) {
        mOpen = true;
        LOG_INFO("office: hot spot %d opened",
                 static_cast<int>(mHotSpots[static_cast<size_t>(mChosen)].mKind));
    }
    UpdateHotSpots(input);
    // Clicking the switch reverses the lamp ramp's direction, so the light fades on or off instead
    // of switching at once.
    if (pressed && input.mCursorX >= kSwitchX && input.mCursorX <= kSwitchX + kSwitchSize &&
        input.mCursorY >= kSwitchY && input.mCursorY <= kSwitchY + kSwitchSize)
        mLamp.mSpeed = -mLamp.mSpeed;
    mLamp.Advance(input.mDt);
    // With the cheat, F12 adds the package box once, and the frame's input is then consumed.
    if (res.mCheatMode && input.KeyPressed(tessel::keys::kF12)) {
        if (!mPackageBoxAvailable)
            AddPackageBox();
        input.ConsumeAll();
    }
    Draw(input, true);
    // This also catches the Escape that the skip button adds.
    if (input.KeyPressed(tessel::keys::kEscape))
        result = false;
    mFloaters.Update(input, mRoom.Package());
    DrawForeground(input);
    return result;
}

void TOfficeTask::AddPackageBox() {
    mPackageBoxAvailable = true;
    // Pushed last, so HotSpotAt tests it after every other spot.
    mPackageBox = std::make_unique<TPackageBox>(mStory, mRoom.Package());
    mHotSpots.push_back(HotSpot(TOfficeHotSpot::HS_PACKAGE_BOX, kPackageBoxSpot,
                                room_office::kHighlightPackageBox, mPackageBox.get()));
    LOG_INFO("office: the package box is here (cheat)");
}

void TOfficeTask::UpdateHotSpots(const TFrameInput& input) {
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    const float cx = static_cast<float>(input.mCursorX), cy = static_cast<float>(input.mCursorY);
    for (TOfficeHotSpot& spot : mHotSpots) {
        // Each spot is drawn with the ramp value from before this frame's advance, so what shows
        // lags one frame behind.
        spot.mRamp.mSpeed =
            office::PointInPolygon(spot.mPolygon, cx, cy) ? kHighlightSpeed : -kHighlightSpeed;
        if (!spot.mRamp.IsAtZero() && spot.mHighlight >= 0) {
            d3d::TDrawParams params;
            params.SetAlpha(spot.mRamp.Fraction());
            keeper.DrawSprite(mRoom.Region(spot.mHighlight), 0.0f, 0.0f, kHighlightDepth, params);
        }
        spot.mRamp.Advance(input.mDt);
    }
}

void TOfficeTask::DrawForeground(const TFrameInput& input) {
    DrawContext(input).DrawSpriteSimple(0xFFFFFFFFu, mRoom.Region(room_office::kForeground), 0, 0,
                                        office::kForegroundDepth);
    mWidgets.Draw(UiContext(input));
}

void TOfficeTask::Draw(const TFrameInput& input, bool) {
    office::Resources().Music().SetMusic(TMusicManager::OFFICE_SCREEN);
    d3d::TGeometryKeeper& keeper = DrawContext(input);
    keeper.DrawSpriteSimple(0xFFFFFFFFu, mRoom.Region(room_office::kRoom), 0, 0, kRoomDepth);
    if (mPackageBoxAvailable)
        keeper.DrawSpriteSimple(0xFFFFFFFFu, mRoom.Region(room_office::kPackageBox), 0, 0, kRoomItemDepth);
    // Each letter in the mailbox draws its picture on the desk, with a depth shifted by its image
    // index.
    for (const TMailMessage* letter : mMailBox->Letters())
        keeper.DrawSpriteSimple(0xFFFFFFFFu, mRoom.Region(room_office::kRoomLetter0 + letter->mImageIndex), 0,
                                0, kRoomItemDepth - letter->mImageIndex);

    keeper.DrawSpriteSimple(0xFFFFFFFFu, mRoom.Region(room_office::kPortrait), kPortraitX, kPortraitY,
                            kPortraitDepth);
    const float cx = static_cast<float>(input.mCursorX), cy = static_cast<float>(input.mCursorY);
    for (int eye = 0; eye < 2; ++eye) {
        const TEyeDraw e = EyeFor(eye, cx, cy);
        d3d::TDrawParams params;
        keeper.DrawSprite(mRoom.Region(room_office::kPupil), e.mPupilX, e.mPupilY, kPupilDepth, params);
        keeper.DrawSprite(mRoom.Region(room_office::kPupilGleam), e.mGleamX, e.mGleamY, kGleamDepth, params);
    }

    // The click sequence moves forward only here, in Draw, which is called from UpdateRoom, so
    // clicks count only while the room is shown.
    for (int i = 0; i < input.mMouseEventCount; ++i) {
        const TMouseEvent& e = input.mMouseEvents[i];
        if (e.mType == ME_BUTTON && e.mButton == BTN_LEFT && e.mDown &&
            mSequence.Press(static_cast<float>(e.mX), static_cast<float>(e.mY))) {
            mFloaters.mVisible = true;
            LOG_INFO("office: the click sequence is complete");
        }
    }

    d3d::TDrawParams lamp;
    // The lamp light and the switch share the lamp ramp's alpha.
    lamp.SetAlpha(mLamp.Fraction());
    keeper.DrawSprite(mRoom.Region(room_office::kLampLight), static_cast<float>(kLampX),
                      static_cast<float>(kLampY), kRoomItemDepth, lamp);
    keeper.DrawSprite(mRoom.Region(room_office::kLightSwitch), static_cast<float>(kSwitchX),
                      static_cast<float>(kSwitchY), kRoomItemDepth, lamp);
}

std::unique_ptr<TOfficeTask> CreateScreenOffice() {
    // A minimal root element for TTask, so that the screen mode needs no stage XML.
    TiXmlElement root("office");
    root.SetAttribute("game_type", "minigame_office");
    root.InsertEndChild(TiXmlElement("options"));
    return std::make_unique<TOfficeTask>(root, "office", TOfficeTask::OM_SCREEN);
}

std::unique_ptr<TTask> CreateOfficeTask(const TiXmlElement& root, const char* name) {
    return std::make_unique<TOfficeTask>(root, name, TOfficeTask::OM_TASK);
}

} // namespace zel
