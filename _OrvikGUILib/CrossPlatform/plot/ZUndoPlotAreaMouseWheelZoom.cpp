/*
 * Zooms the axes of a plot area in the constructor and keeps one UndoLinearAxisChange per axis for
 * going back and forth. Each change zooms first and captures its new state afterwards; undo and
 * redo then pass through the same changes. A merge captures the new states again instead of adding
 * a second set.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZUndoPlotAreaMouseWheelZoom.h"

#include "_OrvikGUILib/CrossPlatform/plot/UndoLinearAxisChange.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

ZUndoPlotAreaMouseWheelZoom::ZUndoPlotAreaMouseWheelZoom(
    ZPlotArea* plotArea, bool zoomDependent, bool zoomIndependent, double factor, const QPointF& position)
    : mZoomDependent(zoomDependent)
    , mZoomIndependent(zoomIndependent)
    , mFactor(factor)
    , mPosition(position)
    , mPlotArea(plotArea)
{
    if (!plotArea)
        return;
    setText(plotArea->DataAreaMouseWheelZoomText());
    // Makes the position relative to the data area: (150, 90) with the area's corner at (40, 20)
    // becomes (110, 70). The dependent axes then zoom at y 70, the independent axis at x 110.
    mPosition -= plotArea->GetDataArea()->geometry().topLeft();

    if (mZoomDependent && !plotArea->GetRenderSets().isEmpty()) {
        // One change per render set; a render set whose axis is gone gets one that does nothing.
        for (ZRenderSet* renderSet : plotArea->GetRenderSets())
            mDependentChanges.append(new UndoLinearAxisChange(renderSet->GetDependentAxis(), false, false));
        for (UndoLinearAxisChange* change : qAsConst(mDependentChanges))
            change->ZoomAxisAtPixel(mFactor, int(mPosition.y()), false);
        // Sent before the new states are captured, so a scale change made in answer to it is part
        // of what redo restores.
        if (ZLinearAxis* axis = mDependentChanges.first()->GetAxis())
            axis->NotifyCustomers(ZLinearAxis::RangeChanged, true);
        for (UndoLinearAxisChange* change : qAsConst(mDependentChanges))
            change->CaptureNewState();
    }
    if (mZoomIndependent && plotArea->GetIndependentAxis()) {
        mIndependentChange = new UndoLinearAxisChange(plotArea->GetIndependentAxis(), false, false);
        mIndependentChange->ZoomAxisAtPixel(mFactor, int(mPosition.x()), true);
        mIndependentChange->CaptureNewState();
    }
}

ZUndoPlotAreaMouseWheelZoom::~ZUndoPlotAreaMouseWheelZoom()
{
    qDeleteAll(mDependentChanges);
    delete mIndependentChange;
}

bool ZUndoPlotAreaMouseWheelZoom::mergeWith(const QUndoCommand* other)
{
    const auto* zoom = dynamic_cast<const ZUndoPlotAreaMouseWheelZoom*>(other);
    // Only turns over the same plot area with the same keys held: another mix of axes would lose the
    // other command's changes from the undo step.
    if (!zoom || zoom->mPlotArea != mPlotArea || zoom->mZoomDependent != mZoomDependent
        || zoom->mZoomIndependent != mZoomIndependent)
        return false;
    // The other command has already zoomed the axes when it was made, so their present state is
    // the merged result. The old states stay, and one undo goes back before the first turn.
    if (mIndependentChange)
        mIndependentChange->CaptureNewState();
    for (UndoLinearAxisChange* change : qAsConst(mDependentChanges))
        change->CaptureNewState();
    return true;
}

void ZUndoPlotAreaMouseWheelZoom::redo()
{
    // Pushing the command calls redo once; without the flag the axis changes would be redone
    // straight after the constructor zoomed.
    if (!mUndone || !mPlotArea)
        return;
    if (mIndependentChange)
        mIndependentChange->redo();
    for (UndoLinearAxisChange* change : qAsConst(mDependentChanges))
        change->redo();
}

void ZUndoPlotAreaMouseWheelZoom::undo()
{
    if (!mPlotArea)
        return;
    if (mIndependentChange)
        mIndependentChange->undo();
    for (UndoLinearAxisChange* change : qAsConst(mDependentChanges))
        change->undo();
    mUndone = true;
}
