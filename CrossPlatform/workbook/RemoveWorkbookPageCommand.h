#pragma once
#include <QPointer>
#include <QUndoCommand>

class Workbook;
class WorkbookPage;

// Takes a page's tab away and puts it back where it was. The command owns the page while it is not a
// tab.
class RemoveWorkbookPageCommand : public QUndoCommand
{
public:
    RemoveWorkbookPageCommand(Workbook* workbook, WorkbookPage* page);
    ~RemoveWorkbookPageCommand() override;

    void redo() override;
    void undo() override;

private:
    QPointer<Workbook> mWorkbook;
    QPointer<WorkbookPage> mPage;
    int mIndex = -1;
};
