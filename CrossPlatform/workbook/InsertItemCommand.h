#pragma once
#include <QExplicitlySharedDataPointer>
#include <QList>
#include <QPointer>
#include <QUndoCommand>

class WorkbookItem;
class WorkbookPageContentScene;

// Puts new workbook items on a page: redo adds them raised and selects the first, undo takes them
// out again. The command keeps its own references, so items taken out live on inside it; nothing
// happens once the scene is gone. Main thread only.
class InsertItemCommand : public QUndoCommand
{
public:
    explicit InsertItemCommand(WorkbookPageContentScene* scene);
    ~InsertItemCommand() override;

    void AddItem(WorkbookItem* item);

    void undo() override;
    void redo() override;

private:
    QPointer<WorkbookPageContentScene> mScene;
    QList<QExplicitlySharedDataPointer<WorkbookItem>> mItems;
};
