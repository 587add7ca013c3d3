#include "CrossPlatform/workbook/ChangePageFormatCommand.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "framework/core/language/ZResourceManager.h"

ChangePageFormatCommand::ChangePageFormatCommand(
    Workbook* workbook, const ZListType& oldFormat, const ZListType& newFormat)
    : mWorkbook(workbook)
    , mOldFormat(oldFormat)
    , mNewFormat(newFormat)
{
    setText(ZResourceManager::GetString(10897));
    if (!workbook)
        return;
    for (int i = 0; i < workbook->count(); ++i) {
        QList<QRectF> geometries;
        if (WorkbookPageContentScene* scene = SceneAt(*workbook, i)) {
            for (WorkbookItem* item : scene->GetItems())
                geometries << item->geometry();
        }
        mGeometries << geometries;
    }
}

WorkbookPageContentScene* ChangePageFormatCommand::SceneAt(const Workbook& workbook, int index)
{
    WorkbookPage* page = workbook.GetPage(index);
    return page ? page->GetContentScene() : nullptr;
}

void ChangePageFormatCommand::redo()
{
    if (mWorkbook)
        mWorkbook->ApplyPageFormat(mNewFormat, true, mFirstRedo);
    mFirstRedo = false;
}

void ChangePageFormatCommand::undo()
{
    if (!mWorkbook)
        return;
    mWorkbook->ApplyPageFormat(mOldFormat, false, false);
    for (int i = 0; i < mWorkbook->count() && i < mGeometries.size(); ++i) {
        WorkbookPageContentScene* scene = SceneAt(*mWorkbook, i);
        if (!scene)
            continue;
        const QList<QRectF>& saved = mGeometries[i];
        const QList<WorkbookItem*> items = scene->GetItems();
        for (int j = 0; j < items.size() && j < saved.size(); ++j)
            items[j]->setGeometry(saved[j]);
    }
}
