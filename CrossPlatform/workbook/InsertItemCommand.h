#pragma once
#include "CrossPlatform/workbook/WorkbookItemCommand.h"

// Puts new workbook items on a page: redo adds them raised and selects the first, undo takes them
// out again.
class InsertItemCommand : public WorkbookItemCommand
{
public:
    explicit InsertItemCommand(WorkbookPageContentScene* scene);

    int id() const override { return 5; }
    void undo() override { RemoveItems(); }
    void redo() override { InsertItems(); }
};
