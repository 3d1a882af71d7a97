#pragma once
// The office room between the stages: one picture with hot spots that light up under the cursor and
// open, behind the black fade, the notebook, the mailbox, the close view and the package box; the
// door leaves. In task mode the room is only the backdrop of a stage's dialog and ends at once.
//
// For the stage chain and the map:
//   auto office = CreateScreenOffice();          // screen mode, the fade starts clearing
//   office->UpdateScreen(frame)                  // each frame; false once the player has left
//   office::HasUnreadMail(*GetCurrentPlayer())   // the map's new-mail look (game/story/office_story.h)
#include <array>
#include <memory>
#include <vector>

#include "game/core/global_resources.h"
#include "game/core/task.h"
#include "game/frontend/button.h"
#include "game/frontend/widget.h"
#include "game/story/office_screen.h"
#include "game/story/office_story.h"

class TiXmlElement;

namespace zel {

class TMailBox;
class TNotebook;
class TCloseView;
class TPackageBox;

struct TOfficeHotSpot {
    enum TKind { HS_NOTEBOOK, HS_MAILBOX, HS_DOOR, HS_LENS, HS_PACKAGE_BOX };
    TKind mKind = HS_DOOR;
    office::TPolygon mPolygon;
    int mHighlight = -1; // a region of the room's package, or -1 for none
    TTimeRamp mRamp{1.0f, 0.0f, 1.0f};
    TOfficeScreen* mScreen = nullptr; // none for the door
};

// The fifty sprites the click sequence lets loose in the room.
class TOfficeFloaters {
public:
    static constexpr int kCount = 50;
    TOfficeFloaters();
    void Update(const TFrameInput& input, const TResourcePackage& room);

    bool mVisible = false;

    struct TFloater {
        int mPicture = 0;
        TTimeRamp mRotation, mSize, mVisibility, mX, mY;
    };

private:
    std::array<TFloater, kCount> mFloaters;
};

// Five points on the wall that, clicked in order without a miss, let the floaters loose.
class TClickSequence {
public:
    static constexpr float kReach = 12.0f;
    // A left press at (x, y); true when it completed the sequence (which then starts again).
    bool Press(float x, float y);
    int Position() const { return mNext; }

private:
    int mNext = 0;
};

class TOfficeTask : public TTask {
public:
    enum TMode { OM_SCREEN, OM_TASK };

    TOfficeTask(const TiXmlElement& root, const char* name, TMode mode);
    ~TOfficeTask() override;

    // The task's frame: the same as the screen-mode frame below.
    bool Update(TFrameInput& input) override;
    // The screen-mode frame on the caller's record: the skip button's Escape is added to it and the
    // events the office handles are taken out. False once the player has left.
    [[nodiscard]] bool UpdateScreen(TFrameInput& input);
    void Draw(const TFrameInput& input, bool active) override;
    void Restart() override {}
    bool UpdateOwn(TFrameInput& input) override;

    bool IsTaskMode() const { return mTaskMode; }
    bool IsSubScreenOpen() const { return mOpen; }
    bool IsPackageBoxAvailable() const { return mPackageBoxAvailable; }
    const std::vector<TOfficeHotSpot>& HotSpots() const { return mHotSpots; }
    const TOfficeHotSpot* ChosenHotSpot() const {
        return mChosen >= 0 ? &mHotSpots[static_cast<size_t>(mChosen)] : nullptr;
    }
    // The first hot spot containing the point, or null.
    int HotSpotAt(float x, float y) const;
    const TTimeRamp& Lamp() const { return mLamp; }
    TMailBox& MailBox() { return *mMailBox; }
    TNotebook* Notebook() { return mNotebook.get(); }
    TPackageBox* PackageBox() { return mPackageBox.get(); }
    const TResourcePackage& Room() const { return mRoom.Package(); }
    const TOfficeStory& Story() const { return mStory; }

    // Eye e (0 or 1): where its pupil and gleam are drawn for a cursor position.
    struct TEyeDraw {
        float mPupilX, mPupilY, mGleamX, mGleamY;
    };
    static TEyeDraw EyeFor(int eye, float cursorX, float cursorY);

private:
    static void OnSkip(void* office);
    bool UpdateFrame(TFrameInput& input);
    bool UpdateRoom(TFrameInput& input);
    void UpdateHotSpots(const TFrameInput& input);
    void AddPackageBox();
    void DrawForeground(const TFrameInput& input);

    bool mTaskMode;
    TSharedPackageUse mRoom;
    TOfficeStory mStory;
    TWidgetContainer mWidgets{0};
    std::unique_ptr<TGlowTextButton> mSkip;
    bool mSkipClicked = false;
    std::vector<TKeyEvent> mKeys; // the frame's keys with the skip button's Escape
    std::vector<TOfficeHotSpot> mHotSpots;
    int mChosen = -1;
    bool mOpen = false;
    bool mEntering = false;
    bool mLeaving = false;
    bool mPackageBoxAvailable = false;
    std::unique_ptr<TMailBox> mMailBox;
    std::unique_ptr<TNotebook> mNotebook;
    std::unique_ptr<TPackageBox> mPackageBox;
    std::unique_ptr<TCloseView> mCloseView;
    TTimeRamp mLamp{1.0f, 0.0f, -3.0f};
    TClickSequence mSequence;
    TOfficeFloaters mFloaters;
    // Built by a testing run only, to load all office data at once.
    std::unique_ptr<TMailBox> mTestMailBox;
    std::unique_ptr<TNotebook> mTestNotebook;
    std::unique_ptr<TPackageBox> mTestPackageBox;
};

// The office in screen mode, as the stage chain and the "office" switch open it.
std::unique_ptr<TOfficeTask> CreateScreenOffice();
// The task of a level file whose game type is "minigame_office".
std::unique_ptr<TTask> CreateOfficeTask(const TiXmlElement& root, const char* name);

} // namespace zel
