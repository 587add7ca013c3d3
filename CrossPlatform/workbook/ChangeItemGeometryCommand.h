#pragma once
#include <QPointer>
#include <QRectF>
#include <QUndoCommand>

class WorkbookItem;

// One completed move (kind 0) or resize (kind 1) of a workbook item. It follows the item through a
// guarded pointer: once the item is gone, undo and redo do nothing. Main thread only.
class ChangeItemGeometryCommand : public QUndoCommand
{
public:
    ChangeItemGeometryCommand(WorkbookItem* item, int kind, const QRectF& before);

    void SetAfter(const QRectF& after) { mAfter = after; }
    const QRectF& Before() const { return mBefore; }
    const QRectF& After() const { return mAfter; }

    void undo() override;
    void redo() override;

private:
    void Apply(const QRectF& rect);

    QPointer<WorkbookItem> mItem;
    QRectF mBefore;
    QRectF mAfter;
};
