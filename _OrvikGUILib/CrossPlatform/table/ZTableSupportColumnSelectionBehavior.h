#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportCell.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportIMouseTrackingBehavior.h"

class ZTableSection;

namespace ZTableSupport {
// Selects whole columns by pressing and dragging over them; next to a column-move behaviour it
// takes only the band along the bottom edge of the section's last row. Owned by its section. GUI
// thread.
class ColumnSelectionBehavior : public IMouseTrackingBehavior
{
public:
    explicit ColumnSelectionBehavior(ZTableSection* section);

    bool IsActiveAt(const QPointF& position) override;
    QCursor GetCursor() override { return mCursor; }
    void OnMousePress(QGraphicsSceneMouseEvent* event) override;
    void OnMouseRelease(QGraphicsSceneMouseEvent* event) override;
    void OnMouseMove(QGraphicsSceneMouseEvent* event) override;

    void SetBottomEdgeOnly(bool on) { mBottomEdgeOnly = on; }
    bool IsBottomEdgeOnly() const { return mBottomEdgeOnly; }

private:
    ZTableSection* mSection;
    // Loaded once: hovering asks for it at every move.
    QCursor mCursor;
    Cell mPressedCell;
    bool mActive = false;
    bool mBottomEdgeOnly = false;
};
} // namespace ZTableSupport
