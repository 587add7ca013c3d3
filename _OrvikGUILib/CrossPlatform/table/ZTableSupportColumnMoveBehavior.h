#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportIMouseTrackingBehavior.h"

class ZTableSection;

namespace ZTableSupport {
// Drags a column away to move it (or drop its data elsewhere): a press off the column borders
// selects the column, a move past the start-drag distance runs the drag through the asker seam.
// Owned by its section. GUI thread.
class ColumnMoveBehavior : public IMouseTrackingBehavior
{
public:
    explicit ColumnMoveBehavior(ZTableSection* section);

    bool IsActiveAt(const QPointF& position) override;
    QCursor GetCursor() override { return QCursor(Qt::OpenHandCursor); }
    void OnMousePress(QGraphicsSceneMouseEvent* event) override;
    void OnMouseRelease(QGraphicsSceneMouseEvent* event) override;
    void OnMouseMove(QGraphicsSceneMouseEvent* event) override;

    int GetDraggedColumn() const { return mColumn; }

private:
    ZTableSection* mSection;
    int mColumn = -1;
    int mLastColumn = -1;
    QPointF mPressPosition;
};
} // namespace ZTableSupport
