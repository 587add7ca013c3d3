/*
 * Applies one override flag through the manager, and undo sends the earlier flag through the same
 * call; both do nothing once the manager is gone.
 */
#include "CrossPlatform/graphtools/UndoPropsSetOverrideNumberFormatter.h"

#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"
#include "framework/core/language/ZResourceManager.h"

constexpr int UndoPropsSetOverrideNumberFormatter::TextId;

// The flag must be read before redo changes it, so the command has to be built first.
UndoPropsSetOverrideNumberFormatter::UndoPropsSetOverrideNumberFormatter(
    VNCoordinateToolManager* manager, bool value, int kind)
    : mManager(manager)
    , mValue(value)
    , mKind(kind)
    , mPrevious(manager ? manager->GetOverrideFlag(kind) : !value)
{
    setText(ZResourceManager::GetString(TextId));
}

void UndoPropsSetOverrideNumberFormatter::redo()
{
    if (mManager)
        mManager->ApplyOverrideNumberFormatter(mKind, mValue);
}

void UndoPropsSetOverrideNumberFormatter::undo()
{
    if (mManager)
        mManager->ApplyOverrideNumberFormatter(mKind, mPrevious);
}
