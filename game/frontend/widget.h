#pragma once
// The widget base and the container that turns the frame's mouse events into enter, leave, press,
// release, click and drag calls on the widgets it holds.
#include <vector>

#include "game/common/zel_base.h"
#include "tessel/d3d/geometry_keeper.h"
#include "tessel/main_loop/frame_input.h"

namespace zel {

class TWidgetContainer;

// What a widget draws with: the frame's batcher and the frame time (highlights advance while drawn).
struct TUiContext {
    d3d::TGeometryKeeper& mKeeper;
    float mDt = 0.0f;
};
// The context of a frame.
TUiContext UiContext(const TFrameInput& input);

class TWidget {
public:
    // Appends the widget to the container's list; the container must outlive it.
    explicit TWidget(TWidgetContainer& container);
    virtual ~TWidget();
    TWidget(const TWidget&) = delete;
    TWidget& operator=(const TWidget&) = delete;

    virtual void SetPosition(int x, int y) {
        mX = x;
        mY = y;
    }
    void Move(int x, int y) { SetPosition(x, y); }
    virtual bool HitTest(int localX, int localY) const {
        return localX >= 0 && localX < mWidth && localY >= 0 && localY < mHeight;
    }
    virtual void Draw(const TUiContext& /*context*/) {}
    virtual void OnEnter() {}
    virtual void OnLeave() {}
    virtual void OnClick() {}
    virtual void OnPress() {}
    virtual void OnRelease() {}
    virtual void OnBeforePress() {}
    virtual void OnDrag(int /*dx*/, int /*dy*/) {}
    virtual void OnAfterRelease() {}
    virtual void SetHovered() { mHovered = true; }
    virtual void ClearHovered() { mHovered = false; }
    virtual void OnPressOutside() {}
    virtual void OnAfterPress() {}
    virtual void OnReleaseOver() {}

    // The container's base depth plus the widget's offset.
    int Depth() const;
    // Where the widget stands on the screen.
    TRect Bounds() const { return TRect{mX, mY, mWidth, mHeight}; }

    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
    int mDepthOffset = 0;
    bool mHovered = false;
    bool mVisible = true;
    // Mouse and widget position at the last left press.
    int mAnchorMouseX = 0;
    int mAnchorMouseY = 0;
    int mAnchorX = 0;
    int mAnchorY = 0;

private:
    TWidgetContainer& mContainer;
};

class TWidgetContainer {
public:
    explicit TWidgetContainer(int baseDepth = 0) : mBaseDepth(baseDepth) {}
    ~TWidgetContainer();
    TWidgetContainer(const TWidgetContainer&) = delete;
    TWidgetContainer& operator=(const TWidgetContainer&) = delete;

    // Feeds the events to the widgets and removes the left-button events they took; true if any was
    // taken. 'count' is updated to the compacted length.
    bool ProcessMouse(TMouseEvent* events, int& count);
    // The same on the frame's own event list, which screens consume in place.
    bool ProcessMouse(TFrameInput& input);
    // Draws every visible widget in creation order.
    void Draw(const TUiContext& context);

    bool MouseMove(int x, int y);
    bool LeftPress();
    bool LeftRelease();

    bool IsHoveredLinked(const TWidget* widget) const { return Contains(mHoveredList, widget); }
    bool IsPressed(const TWidget* widget) const { return Contains(mPressedList, widget); }
    const std::vector<TWidget*>& Widgets() const { return mWidgets; }

    int mBaseDepth;
    int mMouseX = 0;
    int mMouseY = 0;

private:
    friend class TWidget;
    void Add(TWidget* widget) { mWidgets.push_back(widget); }
    void Remove(TWidget* widget);
    static bool Contains(const std::vector<TWidget*>& list, const TWidget* widget);
    static void Unlink(std::vector<TWidget*>& list, const TWidget* widget, bool iterating);
    void Compact();
    // Counts a walk over the lists; holes left by removals are closed when the outermost walk ends.
    struct TWalk {
        explicit TWalk(TWidgetContainer& c) : mContainer(c) { ++c.mWalking; }
        ~TWalk() {
            if (--mContainer.mWalking == 0)
                mContainer.Compact();
        }
        TWidgetContainer& mContainer;
    };

    std::vector<TWidget*> mWidgets;
    std::vector<TWidget*> mHoveredList;
    std::vector<TWidget*> mPressedList;
    // Callbacks may destroy widgets while a list is walked: removal then leaves a hole until the walk ends.
    int mWalking = 0;
};

} // namespace zel
