#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportIMouseTrackingBehavior.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/timers/ZTimer.h"

class ZTableSection;

namespace ZTableSupport {
// Selects cells by clicking and dragging inside the grid; with auto-scroll on, a drag above or below
// the section scrolls it on a timer that runs faster the farther the mouse is. Owned by its section.
// GUI thread.
class CellSelectionBehavior : public IMouseTrackingBehavior, public ZEventHandlerHost
{
public:
    explicit CellSelectionBehavior(ZTableSection* section);
    ~CellSelectionBehavior() override;

    bool IsActiveAt(const QPointF& position) override;
    QCursor GetCursor() override { return mCursor; }
    void OnMousePress(QGraphicsSceneMouseEvent* event) override;
    void OnMouseRelease(QGraphicsSceneMouseEvent* event) override;
    void OnMouseMove(QGraphicsSceneMouseEvent* event) override;

    void SetCursor(const QCursor& cursor) { mCursor = cursor; }
    // Reloads the picture; the cursor stays when it does not load.
    void ResetCursor();
    void SetAutoScrollEnabled(bool enabled) { mAutoScroll = enabled; }
    bool IsAutoScrollEnabled() const { return mAutoScroll; }
    bool IsAutoScrolling() const { return mTimer.IsActive(); }
    int GetAutoScrollInterval() const { return mTimer.GetInterval(); }

    // 200 ms up to 20 px outside the section, 100 ms up to 40 px, 25 ms beyond.
    static int AutoScrollInterval(int distance);

private:
    void OnAutoScrollTimer(ZTimer& timer, ZTimerElapsedEventArgs& args);
    void StartAutoScroll(bool down, int distance);

    ZTableSection* mSection;
    QCursor mCursor;
    ZTimer mTimer;
    bool mDown = true;
    bool mAutoScroll = false;
};
} // namespace ZTableSupport
