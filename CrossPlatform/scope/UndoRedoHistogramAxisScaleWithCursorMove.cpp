/*
 * Holds the axis state before and after a drag as two scale and offset pairs. The constructor
 * fills both from the axis, SetNewState replaces the second before the push, and undo and redo
 * then switch between them.
 */
#include "CrossPlatform/scope/UndoRedoHistogramAxisScaleWithCursorMove.h"

#include "CrossPlatform/scope/VNHistogramAxis.h"

UndoRedoHistogramAxisScaleWithCursorMove::UndoRedoHistogramAxisScaleWithCursorMove(
    VNHistogramAxis* axis, bool drag)
    : mAxis(axis)
{
    if (axis) {
        mOldScale = axis->GetScale();
        mOldPosition = axis->GetOffset();
        mNewScale = mOldScale;
        mNewPosition = mOldPosition;
        setText(drag ? axis->GetScalingText() : axis->GetTranslationText());
    }
}

void UndoRedoHistogramAxisScaleWithCursorMove::SetNewState(double scale, double position)
{
    mNewScale = scale;
    mNewPosition = position;
}

void UndoRedoHistogramAxisScaleWithCursorMove::redo()
{
    VNHistogramAxis* axis = mAxis.data();
    // The push's own redo: the drag has put the axis there already.
    if (!axis || !mApplied)
        return;
    axis->SetScale(mNewScale);
    axis->NotifyCustomers(0, true);
    axis->SetOffset(mNewPosition);
    axis->NotifyCustomers(2, true);
    axis->RefreshPlotArea();
    // The visible range follows from scale and offset, so it is read only after both are set.
    double low = 0.0;
    double high = 0.0;
    axis->GetVisibleValueRange(low, high);
    axis->SetRange(low, high);
}

void UndoRedoHistogramAxisScaleWithCursorMove::undo()
{
    VNHistogramAxis* axis = mAxis.data();
    if (!axis)
        return;
    axis->SetScale(mOldScale);
    axis->NotifyCustomers(0, true);
    axis->SetOffset(mOldPosition);
    axis->NotifyCustomers(2, true);
    axis->RefreshPlotArea();
    // From here on redo has work to do: the axis no longer stands where the drag left it.
    mApplied = true;
}
