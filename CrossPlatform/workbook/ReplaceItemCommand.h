#pragma once
#include <QExplicitlySharedDataPointer>
#include <QPointer>
#include <QUndoCommand>

class WorkbookItem;
class WorkbookPageContentScene;

// Puts one workbook item in the place of another (a placeholder replaced by the chosen display);
// undo exchanges them back. Holds references to both items; nothing happens once the scene is gone.
class ReplaceItemCommand : public QUndoCommand
{
public:
    ReplaceItemCommand(WorkbookPageContentScene* scene, WorkbookItem* oldItem, WorkbookItem* newItem);
    ~ReplaceItemCommand() override;

    void undo() override;
    void redo() override;

private:
    void Exchange(WorkbookItem* out, WorkbookItem* in);

    QPointer<WorkbookPageContentScene> mScene;
    QExplicitlySharedDataPointer<WorkbookItem> mOldItem;
    QExplicitlySharedDataPointer<WorkbookItem> mNewItem;
};
