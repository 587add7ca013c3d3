#pragma once
#include <QExplicitlySharedDataPointer>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QRectF>
#include <QUndoCommand>

class WorkbookItem;
class WorkbookPageContentScene;

// The base of the commands that change the items of a page's content scene. The command holds one
// reference on each of its items, so an item taken off the page lives on inside it until the command
// is dropped; once the scene is gone every operation does nothing. Main thread only.
class WorkbookItemCommand : public QUndoCommand
{
public:
    // An item's geometry before and after the change, and whether it was selected when recorded.
    struct GeometryRecord
    {
        QRectF mOld;
        QRectF mNew;
        bool mSelected = false;
        // The item itself may go while the command lives.
        QPointer<WorkbookItem> mItem;
    };

    WorkbookItemCommand(WorkbookPageContentScene* scene, int textId);
    ~WorkbookItemCommand() override;

    void undo() override = 0;
    void redo() override = 0;
    virtual void UpdateText() { }

    // Takes a reference on the item; a null item is ignored.
    void AddItem(WorkbookItem* item);
    int GetItemCount() const { return mItems.size(); }

    static QString InsertText();
    static QString ReplaceText();

protected:
    // Adds the items to the scene in order and selects the first.
    void InsertItems();
    void RemoveItems();
    // Takes one item out of the scene and puts the other in, selected.
    void SwapItems(WorkbookItem* out, WorkbookItem* in);

    bool mFirstExecution = true;
    QList<QExplicitlySharedDataPointer<WorkbookItem>> mItems;
    QPointer<WorkbookPageContentScene> mScene;
    QMap<WorkbookItem*, GeometryRecord> mGeometries;
};
