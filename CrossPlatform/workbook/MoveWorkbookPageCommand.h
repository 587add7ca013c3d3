#pragma once
#include <QPointer>
#include <QUndoCommand>

class Workbook;

// A tab dragged from one place to another. The first redo finds the tab moved and renamed already;
// later redos and undos move it, and the two pages that still carry their default names get those of
// their new places.
class MoveWorkbookPageCommand : public QUndoCommand
{
public:
    MoveWorkbookPageCommand(Workbook* workbook, int from, int to);

    void redo() override;
    void undo() override;

    // The default name of the page at a tab index: its number counts the master page's tab out.
    static QString DefaultNameAt(const Workbook& workbook, int index);

private:
    // The page at the index gets the default name of another index, when it still has its default name.
    void Rename(int index, int newIndex);

    QPointer<Workbook> mWorkbook;
    int mFrom;
    int mTo;
    bool mFirstExecution = true;
};
