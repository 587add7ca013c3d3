#include "CrossPlatform/workbook/ChangeItemGeometryCommand.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "framework/core/language/ZResourceManager.h"

ChangeItemGeometryCommand::ChangeItemGeometryCommand(WorkbookItem* item, int kind, const QRectF& before)
    : ChangeItemGeometryCommand(kind)
{
    AddItem(item, before, before);
}

ChangeItemGeometryCommand::ChangeItemGeometryCommand(int kind)
{
    setText(ZResourceManager::GetString(kind == 0 ? 10127 : 10131));
}

void ChangeItemGeometryCommand::AddItem(WorkbookItem* item, const QRectF& before, const QRectF& after)
{
    mItems.append(Change { item, before, after });
}

void ChangeItemGeometryCommand::SetAfter(const QRectF& after)
{
    if (!mItems.isEmpty())
        mItems.first().mAfter = after;
}

void ChangeItemGeometryCommand::undo()
{
    for (const Change& change : qAsConst(mItems)) {
        if (change.mItem)
            change.mItem->setGeometry(change.mBefore);
    }
}

void ChangeItemGeometryCommand::redo()
{
    for (const Change& change : qAsConst(mItems)) {
        if (change.mItem)
            change.mItem->setGeometry(change.mAfter);
    }
}
