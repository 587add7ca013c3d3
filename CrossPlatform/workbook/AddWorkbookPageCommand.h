#pragma once
#include "CrossPlatform/workbook/WorkbookCommand.h"

// Adds a page as a tab: the first time as the last tab, later where it was. While the addition is
// undone the command owns the page.
class AddWorkbookPageCommand : public WorkbookCommand
{
public:
    AddWorkbookPageCommand(Workbook* workbook, WorkbookPage* page);
    ~AddWorkbookPageCommand() override;

    void redo() override { InsertPage(); }
    void undo() override { RemovePage(); }
};
