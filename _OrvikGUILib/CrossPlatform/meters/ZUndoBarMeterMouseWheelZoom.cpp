/*
 * Performs the zoom in the constructor and leaves undo and redo to an axis change object that is
 * created before the zoom and updated after it. QUndoStack calls redo on push, so redo does
 * nothing until undo has run once; otherwise the push would apply the step again. Without an axis
 * no change object exists, and merging, undo and redo all do nothing.
 */
#include "_OrvikGUILib/CrossPlatform/meters/ZUndoBarMeterMouseWheelZoom.h"

#include "_OrvikGUILib/CrossPlatform/meters/ZDataBarMeter.h"
#include "_OrvikGUILib/CrossPlatform/plot/UndoLinearAxisChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

ZUndoBarMeterMouseWheelZoom::ZUndoBarMeterMouseWheelZoom(
    ZDataBarMeter* meter, ZLinearAxis* axis, double factor, const QPointF& position)
    : mMeter(meter)
    , mAxis(axis)
    , mFactor(factor)
    , mPosition(position)
{
    if (meter)
        setText(meter->GetZoomUndoText());
    if (!axis)
        return;
    mAxisChange = std::make_unique<UndoLinearAxisChange>(axis, false, false);
    // PixelToValue expects the axis's own item coordinates; without a meter the position is used
    // unconverted.
    const QPointF onAxis = meter ? axis->mapFromItem(meter, position) : position;
    const double pixel = axis->IsHorizontal() ? onAxis.x() : onAxis.y();
    axis->ZoomAboutValue(factor, axis->PixelToValue(pixel), true);
    mAxisChange->CaptureNewState();
}

// Defined here because unique_ptr needs the complete UndoLinearAxisChange to delete it, and the
// header only forward-declares it.
ZUndoBarMeterMouseWheelZoom::~ZUndoBarMeterMouseWheelZoom() = default;

bool ZUndoBarMeterMouseWheelZoom::mergeWith(const QUndoCommand* other)
{
    const auto* step = dynamic_cast<const ZUndoBarMeterMouseWheelZoom*>(other);
    // Only steps of one axis of one meter are one entry.
    if (!step || !mAxisChange || !mMeter || !mAxis || step->mMeter != mMeter || step->mAxis != mAxis)
        return false;
    // The newer step has already zoomed the axis, so its present state is the end state of both
    // steps.
    mAxisChange->CaptureNewState();
    return true;
}

void ZUndoBarMeterMouseWheelZoom::redo()
{
    // The step was made when the command was built; the push only records it.
    if (!mAppliedOnce || !mAxisChange || !mMeter)
        return;
    mAxisChange->redo();
}

void ZUndoBarMeterMouseWheelZoom::undo()
{
    if (mAxisChange && mMeter)
        mAxisChange->undo();
    mAppliedOnce = true;
}
