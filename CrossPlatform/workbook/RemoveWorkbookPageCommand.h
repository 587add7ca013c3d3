#pragma once
#include "CrossPlatform/workbook/WorkbookCommand.h"

// Takes a page's tab away and puts it back where it was. The removed page stays a hidden child of the
// workbook.
class RemoveWorkbookPageCommand : public WorkbookCommand
{
public:
    RemoveWorkbookPageCommand(Workbook* workbook, WorkbookPage* page);

    void redo() override { RemovePage(); }
    void undo() override { InsertPage(); }
};
