#pragma once
#include <QPointer>
#include <QUndoCommand>

class Workbook;
class WorkbookPage;

// The base of the commands that put a page's tab in and take it out: it owns the page while the page
// is not a tab, and remembers where the tab stood.
class PageTabCommand : public QUndoCommand
{
public:
    PageTabCommand(Workbook* workbook, WorkbookPage* page, int textId);
    ~PageTabCommand() override;

protected:
    // Inserts the tab where it stood (the end when it never stood anywhere or that place is gone).
    void InsertTab();
    // Takes the tab out, remembering its place; false when the page was no tab.
    bool RemoveTab();

    QPointer<Workbook> mWorkbook;
    QPointer<WorkbookPage> mPage;
    int mIndex = -1;
};
