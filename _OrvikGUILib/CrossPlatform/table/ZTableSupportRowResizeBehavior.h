#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportIMouseTrackingBehavior.h"

#include <QString>

class ZTableSection;

namespace ZTableSupport {
// Resizes a row by dragging an inner row border; no undo command is made. Owned by its section.
// GUI thread.
class RowResizeBehavior : public IMouseTrackingBehavior
{
public:
    RowResizeBehavior(ZTableSection* section, const QString& undoText);

    bool IsActiveAt(const QPointF& position) override;
    QCursor GetCursor() override { return QCursor(Qt::SplitVCursor); }
    void OnMousePress(QGraphicsSceneMouseEvent* event) override;
    void OnMouseRelease(QGraphicsSceneMouseEvent* event) override;
    void OnMouseMove(QGraphicsSceneMouseEvent* event) override;

    int GetResizedRow() const { return mRow; }

private:
    int InnerBorderAt(const QPointF& position) const;

    ZTableSection* mSection;
    // Kept for the owner's texts; a row resize is not undone.
    QString mUndoText;
    int mRow = -1;
};
} // namespace ZTableSupport
