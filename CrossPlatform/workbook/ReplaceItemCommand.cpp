#include "CrossPlatform/workbook/ReplaceItemCommand.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "framework/core/language/ZResourceManager.h"

ReplaceItemCommand::ReplaceItemCommand(
    WorkbookPageContentScene* scene, WorkbookItem* oldItem, WorkbookItem* newItem)
    : mScene(scene)
    , mOldItem(oldItem)
    , mNewItem(newItem)
{
    setText(ZResourceManager::GetString(10130));
}

ReplaceItemCommand::~ReplaceItemCommand() = default;

void ReplaceItemCommand::redo()
{
    Exchange(mOldItem.data(), mNewItem.data());
}

void ReplaceItemCommand::undo()
{
    Exchange(mNewItem.data(), mOldItem.data());
}

void ReplaceItemCommand::Exchange(WorkbookItem* out, WorkbookItem* in)
{
    if (!mScene || !out || !in)
        return;
    mScene->clearSelection();
    out->setSelected(false);
    mScene->RemoveItem(out);
    mScene->AddItem(in, true);
    in->setSelected(true);
    mScene->update();
}
