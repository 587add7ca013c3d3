#pragma once
#include <QPointer>
#include <QUndoCommand>

class Workbook;

// Shows the master page as tab 0, or takes it away: redo and undo both toggle.
class EditMasterPageCommand : public QUndoCommand
{
public:
    explicit EditMasterPageCommand(Workbook* workbook);

    void redo() override { Toggle(); }
    void undo() override { Toggle(); }

private:
    void Toggle();

    QPointer<Workbook> mWorkbook;
};
