#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportIMouseTrackingBehavior.h"

#include <QString>

#include <memory>

class ZResizeColumnCommand;
class ZTableSection;

namespace ZTableSupport {
// Resizes a column by dragging an inner column border; one undo command per drag, made at the
// press and pushed at the release. Owned by its section. GUI thread.
class ColumnResizeBehavior : public IMouseTrackingBehavior
{
public:
    ColumnResizeBehavior(ZTableSection* section, const QString& undoText);
    ~ColumnResizeBehavior() override;

    bool IsActiveAt(const QPointF& position) override;
    QCursor GetCursor() override { return QCursor(Qt::SplitHCursor); }
    void OnMousePress(QGraphicsSceneMouseEvent* event) override;
    void OnMouseRelease(QGraphicsSceneMouseEvent* event) override;
    void OnMouseMove(QGraphicsSceneMouseEvent* event) override;

    int GetResizedColumn() const { return mColumn; }

private:
    // The inner border at the position, or -1.
    int InnerBorderAt(const QPointF& position) const;

    ZTableSection* mSection;
    QString mUndoText;
    int mColumn = -1;
    std::unique_ptr<ZResizeColumnCommand> mCommand;
};
} // namespace ZTableSupport
