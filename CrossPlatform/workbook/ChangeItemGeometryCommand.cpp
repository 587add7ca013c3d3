#include "CrossPlatform/workbook/ChangeItemGeometryCommand.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "framework/core/language/ZResourceManager.h"

ChangeItemGeometryCommand::ChangeItemGeometryCommand(WorkbookItem* item, int kind, const QRectF& before)
    : mItem(item)
    , mBefore(before)
    , mAfter(before)
{
    setText(ZResourceManager::GetString(kind == 0 ? 10127 : 10131));
}

void ChangeItemGeometryCommand::undo()
{
    Apply(mBefore);
}

void ChangeItemGeometryCommand::redo()
{
    Apply(mAfter);
}

void ChangeItemGeometryCommand::Apply(const QRectF& rect)
{
    if (mItem)
        mItem->setGeometry(rect);
}
