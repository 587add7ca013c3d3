/*
 * Reads the axis's present ends when made, then passes the new or the old pair to SetRange. It
 * must be made before the typed ends are applied, or undo would restore those instead.
 */
#include "_OrvikGUILib/CrossPlatform/plot/UndoRedoSetMinAndMaxAxisValues.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

UndoRedoSetMinAndMaxAxisValues::UndoRedoSetMinAndMaxAxisValues(
    ZLinearAxis* axis, double newMinimum, double newMaximum)
    : mAxis(axis)
    , mNewMinimum(newMinimum)
    , mNewMaximum(newMaximum)
{
    if (axis) {
        mOldMinimum = axis->GetMinimum();
        mOldMaximum = axis->GetMaximum();
    }
}

void UndoRedoSetMinAndMaxAxisValues::redo()
{
    if (mAxis)
        mAxis->SetRange(mNewMinimum, mNewMaximum);
}

void UndoRedoSetMinAndMaxAxisValues::undo()
{
    if (mAxis)
        mAxis->SetRange(mOldMinimum, mOldMaximum);
}
