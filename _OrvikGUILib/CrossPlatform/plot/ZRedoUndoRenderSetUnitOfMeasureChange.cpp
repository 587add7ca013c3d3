/*
 * Records both units and both axis scales when it is made, so that undo has them whatever redo
 * changes later. Redo and undo reach the render set through GetRenderSet, which answers null once
 * its lifetime has expired.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetUnitOfMeasureChange.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

ZRedoUndoRenderSetUnitOfMeasureChange::ZRedoUndoRenderSetUnitOfMeasureChange(
    ZRenderSet* renderSet, int unitType, const QString& newUnitName)
    : mRenderSet(renderSet)
    , mRenderSetLifetime(renderSet ? renderSet->GetLifetime() : std::weak_ptr<void>())
    , mNewUnit(unitType)
    , mNewUnitName(newUnitName)
{
    // The empty lifetime counts as expired, so redo and undo of such a step do nothing.
    if (!renderSet)
        return;
    mOldDependentUnit = renderSet->GetDependentUnitType();
    mOldIndependentUnit = renderSet->GetIndependentUnitType();
    mOldUnitName = renderSet->GetDependentUnitName();
    mDependentBefore.Take(renderSet->GetDependentAxis());
    mIndependentBefore.Take(renderSet->GetIndependentAxis());
    // One pass, so that a name holding a placeholder is not filled in again.
    setText(renderSet->GetChangeUnitOfMeasureText().arg(
        renderSet->GetDependentAxisSelectorText(), mOldUnitName, mNewUnitName));
}

ZRenderSet* ZRedoUndoRenderSetUnitOfMeasureChange::GetRenderSet() const
{
    return mRenderSetLifetime.expired() ? nullptr : mRenderSet;
}

void ZRedoUndoRenderSetUnitOfMeasureChange::redo()
{
    if (ZRenderSet* renderSet = GetRenderSet())
        renderSet->SetUnitType(mNewUnit);
}

void ZRedoUndoRenderSetUnitOfMeasureChange::undo()
{
    ZRenderSet* renderSet = GetRenderSet();
    if (!renderSet)
        return;
    // The unit goes back first because that makes the axis convert its range; the saved scales
    // then replace the converted numbers.
    renderSet->SetUnitType(mOldDependentUnit);
    mIndependentBefore.GiveBack();
    mDependentBefore.GiveBack();
}
