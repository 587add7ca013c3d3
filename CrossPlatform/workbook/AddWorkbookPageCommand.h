#pragma once
#include <QPointer>
#include <QUndoCommand>

class Workbook;
class WorkbookPage;

// Adds a page as a tab: the first time as the last tab, later where it was. The command owns the page
// while it is not a tab.
class AddWorkbookPageCommand : public QUndoCommand
{
public:
    AddWorkbookPageCommand(Workbook* workbook, WorkbookPage* page);
    ~AddWorkbookPageCommand() override;

    void redo() override;
    void undo() override;

private:
    QPointer<Workbook> mWorkbook;
    QPointer<WorkbookPage> mPage;
    int mIndex = -1;
};
