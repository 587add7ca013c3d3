#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportCell.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportIMouseTrackingBehavior.h"

class ZTableSection;

namespace ZTableSupport {
// Selects whole rows by pressing and dragging over the cells of an index section. Owned by its
// section. GUI thread.
class RowSelectionBehavior : public IMouseTrackingBehavior
{
public:
    explicit RowSelectionBehavior(ZTableSection* section);

    bool IsActiveAt(const QPointF& position) override;
    QCursor GetCursor() override { return mCursor; }
    void OnMousePress(QGraphicsSceneMouseEvent* event) override;
    void OnMouseRelease(QGraphicsSceneMouseEvent* event) override;
    void OnMouseMove(QGraphicsSceneMouseEvent* event) override;

private:
    ZTableSection* mSection;
    // Loaded once: hovering asks for it at every move.
    QCursor mCursor;
    Cell mPressedCell;
};
} // namespace ZTableSupport
