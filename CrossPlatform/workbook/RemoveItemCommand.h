#pragma once
#include "CrossPlatform/workbook/WorkbookItemCommand.h"

// Deletes workbook items from a page; they live on inside the command, and undo puts them back with
// the first one selected.
class RemoveItemCommand : public WorkbookItemCommand
{
public:
    explicit RemoveItemCommand(WorkbookPageContentScene* scene);

    int id() const override { return 6; }
    void undo() override { InsertItems(); }
    void redo() override { RemoveItems(); }
};
