#pragma once
#include <QPointer>
#include <QRectF>
#include <QUndoCommand>
#include <QVector>

class WorkbookItem;

// One completed move (kind 0) or resize (kind 1) of one workbook item, or of several at once. It
// follows each item through a guarded pointer: an item that is gone is left out. Main thread only.
class ChangeItemGeometryCommand : public QUndoCommand
{
public:
    ChangeItemGeometryCommand(WorkbookItem* item, int kind, const QRectF& before);
    // Without items; AddItem records them.
    explicit ChangeItemGeometryCommand(int kind);

    void AddItem(WorkbookItem* item, const QRectF& before, const QRectF& after);
    // The first item's geometry after the change.
    void SetAfter(const QRectF& after);
    const QRectF& Before() const { return mItems.first().mBefore; }
    const QRectF& After() const { return mItems.first().mAfter; }
    int ItemCount() const { return mItems.size(); }

    void undo() override;
    void redo() override;

private:
    struct Change
    {
        QPointer<WorkbookItem> mItem;
        QRectF mBefore;
        QRectF mAfter;
    };

    QVector<Change> mItems;
};
