#pragma once
#include <QCursor>
#include <QPointF>

class QGraphicsSceneMouseEvent;

namespace ZTableSupport {
// One mouse gesture of a table section (selecting, resizing, moving columns): the section asks its
// behaviours in list order whether they apply under the mouse and hands the press, moves and
// release to the first that does. The section owns its behaviours; a behaviour keeps a plain
// pointer to its section. GUI thread.
class IMouseTrackingBehavior
{
public:
    virtual ~IMouseTrackingBehavior() = default;

    // Position in section coordinates.
    virtual bool IsActiveAt(const QPointF& position) = 0;
    virtual QCursor GetCursor() = 0;
    virtual void OnMousePress(QGraphicsSceneMouseEvent* event) = 0;
    virtual void OnMouseRelease(QGraphicsSceneMouseEvent* event) = 0;
    virtual void OnMouseMove(QGraphicsSceneMouseEvent* event) = 0;
};
} // namespace ZTableSupport
