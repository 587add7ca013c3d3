#pragma once
#include <QPointer>
#include <QString>
#include <QUndoCommand>

class Workbook;
class WorkbookPage;

// Gives a page a new name; undo gives back the old one.
class RenameWorkbookPageCommand : public QUndoCommand
{
public:
    RenameWorkbookPageCommand(
        Workbook* workbook, WorkbookPage* page, const QString& newName, const QString& oldName);

    void redo() override;
    void undo() override;

private:
    QPointer<WorkbookPage> mPage;
    QString mNewName;
    QString mOldName;
};
