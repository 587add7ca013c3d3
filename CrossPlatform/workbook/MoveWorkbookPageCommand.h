#pragma once
#include <QPointer>
#include <QUndoCommand>

class Workbook;

// A tab dragged from one place to another. The first redo finds the tab moved already; later redos and
// undos move it and rename the automatically named pages after their places.
class MoveWorkbookPageCommand : public QUndoCommand
{
public:
    MoveWorkbookPageCommand(Workbook* workbook, int from, int to);

    void redo() override;
    void undo() override;

private:
    void Move(int from, int to);

    QPointer<Workbook> mWorkbook;
    int mFrom;
    int mTo;
    bool mFirstRedo = true;
};
