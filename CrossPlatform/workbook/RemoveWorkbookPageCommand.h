#pragma once
#include "CrossPlatform/workbook/PageTabCommand.h"

// Takes a page's tab away and puts it back where it was.
class RemoveWorkbookPageCommand : public PageTabCommand
{
public:
    RemoveWorkbookPageCommand(Workbook* workbook, WorkbookPage* page);

    void redo() override;
    void undo() override { InsertTab(); }
};
