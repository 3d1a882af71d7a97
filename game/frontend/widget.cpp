/*
 * Turns mouse events into widget callbacks through three lists: every widget, the hovered ones and
 * the pressed ones. A widget adds itself to its container when built and removes itself when
 * destroyed. Callbacks may destroy widgets, so each walk over the lists holds a TWalk. While a
 * walk is running, Remove writes null in place of the entry instead of erasing it, and the
 * outermost walk's end closes the holes. ProcessMouse sends moves to MouseMove and left-button
 * events to LeftPress or LeftRelease, and drops the events they took.
 */
#include "widget.h"

#include <algorithm>

#include "game/core/draw_context.h"

namespace zel {

TUiContext UiContext(const TFrameInput& input) {
    return TUiContext{DrawContext(input), input.mDt};
}

TWidget::TWidget(TWidgetContainer& container) : mContainer(container) {
    mContainer.Add(this);
}

TWidget::~TWidget() {
    mContainer.Remove(this);
}

int TWidget::Depth() const {
    return mContainer.mBaseDepth + mDepthOffset;
}

TWidgetContainer::~TWidgetContainer() = default;

bool TWidgetContainer::Contains(const std::vector<TWidget*>& list, const TWidget* widget) {
    return std::find(list.begin(), list.end(), widget) != list.end();
}

// Erasing in the middle of a walk would shift the indexes being walked. Writing null keeps every
// position, and the walker skips null entries.
void TWidgetContainer::Unlink(std::vector<TWidget*>& list, const TWidget* widget, bool iterating) {
    const auto it = std::find(list.begin(), list.end(), widget);
    if (it == list.end())
        return;
    if (iterating)
        *it = nullptr;
    else
        list.erase(it);
}

void TWidgetContainer::Remove(TWidget* widget) {
    const bool walking = mWalking > 0;
    Unlink(mWidgets, widget, walking);
    Unlink(mHoveredList, widget, walking);
    Unlink(mPressedList, widget, walking);
}

void TWidgetContainer::Compact() {
    for (auto* list : {&mWidgets, &mHoveredList, &mPressedList})
        list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
}

// A slot that no longer holds w after a callback means w was destroyed by it. Each such check
// skips the rest of that widget's handling.
bool TWidgetContainer::MouseMove(int x, int y) {
    mMouseX = x;
    mMouseY = y;
    {
        TWalk walk(*this);
        const size_t n = mWidgets.size();
        for (size_t i = 0; i < n; ++i) {
            TWidget* w = mWidgets[i];
            if (!w)
                continue;
            // Hit tests use widget-local coordinates: the mouse at (100, 50) over a widget at (80,
            // 40) tests (20, 10).
            const bool inside = w->HitTest(x - w->mX, y - w->mY);
            const bool pressed = IsPressed(w);
            if (pressed) {
                // A pressed widget gets the mouse's offset from where the press began, whether or
                // not the mouse is over it.
                w->OnDrag(x - w->mAnchorMouseX, y - w->mAnchorMouseY);
                if (mWidgets[i] != w)
                    continue;
            }
            const bool hovered = IsHoveredLinked(w);
            if (inside && !hovered) {
                mHoveredList.push_back(w);
                // Coming back over a widget while it is held counts as pressing it again.
                // Otherwise the widget is entered.
                if (pressed)
                    w->OnPress();
                else
                    w->OnEnter();
                if (mWidgets[i] == w)
                    w->SetHovered();
            } else if (!inside && hovered) {
                Unlink(mHoveredList, w, true);
                // Leaving a held widget releases it visually but keeps it in the pressed list. A
                // later release then goes to OnLeave instead of OnClick.
                if (pressed)
                    w->OnRelease();
                else
                    w->OnLeave();
                if (mWidgets[i] == w)
                    w->ClearHovered();
            }
        }
    }
    // Moves are never taken, so ProcessMouse always keeps them in the event list.
    return false;
}

bool TWidgetContainer::LeftRelease() {
    bool any = false;
    {
        TWalk walk(*this);
        // Walk a copy: the pressed list shrinks as widgets are released.
        const std::vector<TWidget*> pressed = mPressedList;
        for (TWidget* w : pressed) {
            if (!w || !IsPressed(w))
                continue;
            any = true;
            if (IsHoveredLinked(w))
                w->OnClick();
            else
                w->OnLeave();
            // Each callback may destroy w, and destroying it unlinks it from the pressed list.
            // Checking again after each callback stops calls on a destroyed widget.
            if (!IsPressed(w))
                continue; // destroyed by its own callback
            w->OnRelease();
            if (!IsPressed(w))
                continue;
            w->OnAfterRelease();
            // The widget leaves the pressed list only after all release callbacks have run.
            Unlink(mPressedList, w, true);
        }
        const std::vector<TWidget*> hovered = mHoveredList;
        // Every widget still hovered gets OnReleaseOver, even one that was never pressed, and the
        // release counts as taken.
        for (TWidget* w : hovered) {
            if (!w || !IsHoveredLinked(w))
                continue;
            any = true;
            w->OnReleaseOver();
        }
    }
    return any;
}

bool TWidgetContainer::LeftPress() {
    LeftRelease(); // a missed release is never left pending
    bool any = false;
    {
        TWalk walk(*this);
        const size_t n = mWidgets.size();
        for (size_t i = 0; i < n; ++i) {
            TWidget* w = mWidgets[i];
            if (!w)
                continue;
            // A left press reaches every widget: those not under the mouse get OnPressOutside.
            if (!IsHoveredLinked(w)) {
                w->OnPressOutside();
                continue;
            }
            any = true;
            // The anchors are recorded before any callback, so drag offsets and OnBeforePress see
            // the press position.
            w->mAnchorMouseX = mMouseX;
            w->mAnchorMouseY = mMouseY;
            w->mAnchorX = w->mX;
            w->mAnchorY = w->mY;
            w->OnBeforePress();
            if (mWidgets[i] == w)
                w->OnPress();
            if (mWidgets[i] == w)
                w->OnAfterPress();
            // Only a widget that survived its press callbacks joins the pressed list.
            if (mWidgets[i] == w)
                mPressedList.push_back(w);
        }
    }
    return any;
}

bool TWidgetContainer::ProcessMouse(TMouseEvent* events, int& count) {
    bool consumed = false;
    int kept = 0;
    // Events are compacted in place. For example, [move, left down taken, move] becomes [move,
    // move] with count 2. Only left-button events can be taken.
    for (int i = 0; i < count; ++i) {
        const TMouseEvent e = events[i];
        bool take = false;
        if (e.mType == ME_MOVE) {
            MouseMove(e.mX, e.mY);
        } else if (e.mType == ME_BUTTON && e.mButton == BTN_LEFT) {
            take = e.mDown ? LeftPress() : LeftRelease();
        }
        if (take)
            consumed = true;
        else
            events[kept++] = e;
    }
    count = kept;
    return consumed;
}

bool TWidgetContainer::ProcessMouse(TFrameInput& input) {
    // Screens take the events they use out of the frame's own list.
    return ProcessMouse(input.mMouseEvents, input.mMouseEventCount);
}

// Widgets are drawn in list order, which is creation order, and holes are skipped. The walk guards
// against a widget being destroyed while drawing.
void TWidgetContainer::Draw(const TUiContext& context) {
    {
        TWalk walk(*this);
        const size_t n = mWidgets.size();
        for (size_t i = 0; i < n; ++i)
            if (mWidgets[i] && mWidgets[i]->mVisible)
                mWidgets[i]->Draw(context);
    }
}

} // namespace zel
