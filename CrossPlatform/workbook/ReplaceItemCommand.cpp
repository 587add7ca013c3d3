/*
 * Exchanges two items through the inherited SwapItems, with the arguments reversed for undo.
 */
#include "CrossPlatform/workbook/ReplaceItemCommand.h"
#include "CrossPlatform/workbook/WorkbookItem.h"

ReplaceItemCommand::ReplaceItemCommand(
    WorkbookPageContentScene* scene, WorkbookItem* oldItem, WorkbookItem* newItem)
    : WorkbookItemCommand(scene, 10130)
    , mOldItem(oldItem)
    , mNewItem(newItem)
{
}

// Defined where WorkbookItem is complete, because dropping the last reference deletes the item.
ReplaceItemCommand::~ReplaceItemCommand() = default;

void ReplaceItemCommand::redo()
{
    SwapItems(mOldItem.data(), mNewItem.data());
}

void ReplaceItemCommand::undo()
{
    SwapItems(mNewItem.data(), mOldItem.data());
}
