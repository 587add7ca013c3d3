#include "CrossPlatform/workbook/InsertItemCommand.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "framework/core/language/ZResourceManager.h"

InsertItemCommand::InsertItemCommand(WorkbookPageContentScene* scene)
    : mScene(scene)
{
    setText(ZResourceManager::GetString(10128));
}

InsertItemCommand::~InsertItemCommand() = default;

void InsertItemCommand::AddItem(WorkbookItem* item)
{
    if (item)
        mItems.append(QExplicitlySharedDataPointer<WorkbookItem>(item));
}

void InsertItemCommand::redo()
{
    if (!mScene)
        return;
    mScene->clearSelection();
    for (const auto& item : mItems)
        mScene->AddItem(item.data(), true);
    mScene->invalidate(mScene->sceneRect());
    if (!mItems.isEmpty())
        mItems.first()->setSelected(true);
}

void InsertItemCommand::undo()
{
    if (!mScene)
        return;
    mScene->clearSelection();
    for (const auto& item : mItems)
        mScene->RemoveItem(item.data());
    mScene->invalidate(mScene->sceneRect());
}
