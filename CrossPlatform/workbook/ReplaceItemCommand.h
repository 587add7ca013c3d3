#pragma once
#include "CrossPlatform/workbook/WorkbookItemCommand.h"

// Puts one workbook item in the place of another (a placeholder replaced by the chosen display);
// undo exchanges them back. Holds a reference on each of the two items.
class ReplaceItemCommand : public WorkbookItemCommand
{
public:
    ReplaceItemCommand(WorkbookPageContentScene* scene, WorkbookItem* oldItem, WorkbookItem* newItem);
    ~ReplaceItemCommand() override;

    void undo() override;
    void redo() override;

private:
    QExplicitlySharedDataPointer<WorkbookItem> mOldItem;
    QExplicitlySharedDataPointer<WorkbookItem> mNewItem;
};
