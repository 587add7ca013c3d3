/*
 * Gives undo commands their shared steps for putting items on a page's scene, taking them off and
 * exchanging one for another. The counted references in the item list keep an item alive after the
 * scene lets it go, so the same object can be put back later. Each step clears the scene's
 * selection before it touches the items.
 */
#include "CrossPlatform/workbook/WorkbookItemCommand.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "framework/core/language/ZResourceManager.h"

WorkbookItemCommand::WorkbookItemCommand(WorkbookPageContentScene* scene, int textId)
    : mScene(scene)
{
    // An id of 0 or less leaves the command's text empty.
    if (textId > 0)
        setText(ZResourceManager::GetString(textId));
}

WorkbookItemCommand::~WorkbookItemCommand() = default;

QString WorkbookItemCommand::InsertText()
{
    return ZResourceManager::GetString(10128);
}

QString WorkbookItemCommand::ReplaceText()
{
    return ZResourceManager::GetString(10130);
}

void WorkbookItemCommand::AddItem(WorkbookItem* item)
{
    if (item)
        mItems.append(QExplicitlySharedDataPointer<WorkbookItem>(item));
}

void WorkbookItemCommand::InsertItems()
{
    if (!mScene)
        return;
    mScene->clearSelection();
    for (int i = 0; i < mItems.size(); ++i) {
        mScene->AddItem(mItems[i].data(), true);
        mScene->invalidate(mScene->sceneRect(), QGraphicsScene::AllLayers);
        if (i == 0)
            mItems[i]->setSelected(true);
    }
    // Reached only when there was a scene to add to; without one the early return leaves the flag
    // true.
    mFirstExecution = false;
}

void WorkbookItemCommand::RemoveItems()
{
    if (!mScene)
        return;
    mScene->clearSelection();
    for (const auto& item : qAsConst(mItems))
        mScene->RemoveItem(item.data());
    mScene->invalidate(mScene->sceneRect(), QGraphicsScene::AllLayers);
}

void WorkbookItemCommand::SwapItems(WorkbookItem* out, WorkbookItem* in)
{
    if (!mScene || !out || !in)
        return;
    mScene->clearSelection();
    out->setSelected(false);
    mScene->RemoveItem(out);
    mScene->AddItem(in, true);
    in->setSelected(true);
    mScene->update();
    mFirstExecution = false;
}
