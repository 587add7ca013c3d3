/*
 * Captures scale and offset at construction, so a command must be made before the zoom changes;
 * redo applies the zoom and undo writes the captured pair back, both ending with a pane refresh.
 */
#include "CrossPlatform/scope/UndoRedoHistogramAxisScaleTranslate.h"

#include "CrossPlatform/scope/VNHistogramAxis.h"

UndoRedoHistogramAxisScaleTranslate::UndoRedoHistogramAxisScaleTranslate(
    VNHistogramAxis* axis, double number, bool relative, double newPosition, double pivot)
    : mAxis(axis)
    , mNumber(number)
    , mNewPosition(newPosition)
    , mPivot(pivot)
    , mRelative(relative)
{
    if (axis) {
        mOldScale = axis->GetScale();
        mOldPosition = axis->GetOffset();
    }
}

void UndoRedoHistogramAxisScaleTranslate::redo()
{
    VNHistogramAxis* axis = mAxis.data();
    if (!axis)
        return;
    if (mRelative) {
        const double scale = axis->GetScale();
        const double before = axis->BinPitch(scale);
        const double after = axis->BinPitch(mNumber * scale);
        // A zero pitch would divide by zero below, so the zoom is skipped.
        if (before != 0.0 && after != 0.0) {
            const double position = axis->GetOffset();
            // Keeps the slot coordinate under the pivot: with pitches 20 before and 38 after,
            // pivot 100 and offset 0, slot 5 stays at pixel 100 and the offset becomes -90.
            axis->SetOffset(-after * ((mPivot - position) / before - mPivot / after));
            axis->SetScale(mNumber * scale);
            axis->NotifyCustomers(0, true);
            axis->NotifyCustomers(2, true);
        }
    } else {
        axis->SetScale(mNumber);
        axis->NotifyCustomers(0, true);
        axis->SetOffset(mNewPosition);
        axis->NotifyCustomers(2, true);
    }
    axis->RefreshPlotArea();
}

void UndoRedoHistogramAxisScaleTranslate::undo()
{
    VNHistogramAxis* axis = mAxis.data();
    if (!axis)
        return;
    axis->SetScale(mOldScale);
    axis->NotifyCustomers(0, true);
    axis->SetOffset(mOldPosition);
    axis->NotifyCustomers(2, true);
    axis->RefreshPlotArea();
}
