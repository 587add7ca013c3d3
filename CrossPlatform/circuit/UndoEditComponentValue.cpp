/*
 * Writes one of two stored value and unit pairs to an item. The old pair is captured in the
 * constructor, so the command must be made before the new value is set.
 */
#include "CrossPlatform/circuit/UndoEditComponentValue.h"

#include "CrossPlatform/circuit/EditableComponentGraphicsItem.h"
#include "framework/core/language/ZResourceManager.h"

UndoEditComponentValue::UndoEditComponentValue(
    EditableComponentGraphicsItem* item, double value, int unit, const QString& valueName)
    : QUndoCommand(ZResourceManager::GetString(13424).arg(valueName))
    , mItem(item)
    , mNewValue(value)
    , mNewUnit(unit)
{
    // For a null item the old pair stays 0 and 0, and undo does not use it.
    if (item)
        item->GetComponentValue(mOldValue, mOldUnit);
}

void UndoEditComponentValue::redo()
{
    if (mItem)
        mItem->SetComponentValue(mNewValue, mNewUnit);
}

void UndoEditComponentValue::undo()
{
    if (mItem)
        mItem->SetComponentValue(mOldValue, mOldUnit);
}
