#pragma once
#include <QPointer>
#include <QString>
#include <QUndoCommand>

class Workbook;
class WorkbookPage;

// The base of the page-level undo commands: the workbook and the page it is about, both guarded, so
// that a command outliving either does nothing; the page's tab index and, for a rename, its new name.
class WorkbookCommand : public QUndoCommand
{
public:
    WorkbookCommand(Workbook* workbook, WorkbookPage* page, int textId);
    ~WorkbookCommand() override;

    void undo() override = 0;
    void redo() override = 0;

protected:
    // Inserts the page as a tab at mPageIndex (-1: the end), its scene told it is back.
    void InsertPage();
    // Takes the page's tab out, remembering its index, its scene told it leaves.
    void RemovePage();

    QPointer<Workbook> mWorkbook;
    QPointer<WorkbookPage> mPage;
    int mPageIndex = -1;
    QString mName;
};
