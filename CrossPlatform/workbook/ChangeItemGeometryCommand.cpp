#include "CrossPlatform/workbook/ChangeItemGeometryCommand.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "framework/core/language/ZResourceManager.h"

ChangeItemGeometryCommand::ChangeItemGeometryCommand(WorkbookPageContentScene* scene)
    : WorkbookItemCommand(scene, 0)
{
    UpdateText();
}

QString ChangeItemGeometryCommand::GetGeometryText() const
{
    return ZResourceManager::GetString(mKind != 0 ? 10131 : 10127);
}

void ChangeItemGeometryCommand::UpdateText()
{
    setText(GetGeometryText());
}

void ChangeItemGeometryCommand::AddItem(
    WorkbookItem* item, const QRectF& oldGeometry, const QRectF& newGeometry)
{
    if (!item)
        return;
    mGeometries.insert(item, { oldGeometry, newGeometry, item->isSelected(), item });
}

QRectF ChangeItemGeometryCommand::GetOldGeometry(WorkbookItem* item) const
{
    return mGeometries.value(item).mOld;
}

void ChangeItemGeometryCommand::redo()
{
    if (mFirstExecution) {
        mFirstExecution = false;
        return;
    }
    ApplyGeometries(true);
}

void ChangeItemGeometryCommand::undo()
{
    ApplyGeometries(false);
}

void ChangeItemGeometryCommand::ApplyGeometries(bool newGeometries)
{
    if (!mScene)
        return;
    mScene->clearSelection();
    for (const GeometryRecord& record : qAsConst(mGeometries)) {
        WorkbookItem* item = record.mItem.data();
        if (!item)
            continue;
        item->setSelected(record.mSelected);
        mScene->invalidate(item->sceneBoundingRect(), QGraphicsScene::AllLayers);
        item->setGeometry(newGeometries ? record.mNew : record.mOld);
        mScene->invalidate(item->sceneBoundingRect(), QGraphicsScene::AllLayers);
    }
    mFirstExecution = false;
}
