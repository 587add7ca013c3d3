#pragma once
#include <QPointer>
#include <QUndoCommand>

class Workbook;
class WorkbookPage;

// A change of the current page: redo goes to the target tab, undo back to the tab before.
class SwitchWorkbookPage : public QUndoCommand
{
public:
    SwitchWorkbookPage(Workbook* workbook, WorkbookPage* page, int toIndex, int fromIndex);

    void redo() override;
    void undo() override;

private:
    void Select(int index);

    QPointer<Workbook> mWorkbook;
    int mToIndex;
    int mFromIndex;
};
