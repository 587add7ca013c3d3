#pragma once
#include "CrossPlatform/workbook/WorkbookCommand.h"

// Gives a page a new name (mName); undo gives back the old one. The tab follows the page's name.
class RenameWorkbookPageCommand : public WorkbookCommand
{
public:
    RenameWorkbookPageCommand(
        Workbook* workbook, WorkbookPage* page, const QString& newName, const QString& oldName);

    void redo() override;
    void undo() override;

private:
    QString mOldName;
};
