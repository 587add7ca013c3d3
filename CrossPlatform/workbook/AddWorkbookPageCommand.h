#pragma once
#include "CrossPlatform/workbook/PageTabCommand.h"

// Adds a page as a tab: the first time as the last tab, later where it was.
class AddWorkbookPageCommand : public PageTabCommand
{
public:
    AddWorkbookPageCommand(Workbook* workbook, WorkbookPage* page);

    void redo() override { InsertTab(); }
    void undo() override { RemoveTab(); }
};
