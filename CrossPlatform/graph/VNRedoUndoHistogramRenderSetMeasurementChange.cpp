/*
 * Records how the histogram axis looks before the change, then applies or reverts the change
 * around the base class's step. The constructor builds the undo text and reads the old offset,
 * scale and token, so it has to run while the old measurement is still shown. redo and undo both
 * call the base step first and then adjust the axis through NameOnAxis and PlaceAxis. The axis is
 * looked up again on each use instead of being stored.
 */
#include "CrossPlatform/graph/VNRedoUndoHistogramRenderSetMeasurementChange.h"

#include "CrossPlatform/scope/VNHistogramAxis.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/plot/IRenderSetOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"

VNRedoUndoHistogramRenderSetMeasurementChange::VNRedoUndoHistogramRenderSetMeasurementChange(
    ZRenderSet* renderSet, const ZDataToken& newToken, const ZDataToken& extraToken, const QString& name)
    : ZRedoUndoRenderSetMeasurementChange(renderSet, newToken, extraToken, name)
    , mName(name)
{
    if (!renderSet)
        return;
    IRenderSetOwner* pane = renderSet->GetPlotArea();
    // Read before the change, so this is the measurement being replaced; without a pane a fixed
    // text stands in for it.
    const QString oldName
        = pane ? pane->GetIndependentSourceName() : renderSet->GetPlotAreaNotAvailableText();
    const int renderers = renderSet->GetRenderers().size();
    // QString::arg fills the lowest-numbered marker first. With 3 renderers the text therefore
    // takes the old name, then 3, then the new name; with none it takes the old name and the new
    // name.
    setText(renderers > 0
            ? renderSet->GetChangeIndependentAxisShowingText().arg(oldName).arg(renderers).arg(name)
            : renderSet->GetChangeIndependentAxisText().arg(oldName, name));
    // Without a histogram axis the members keep offset 0, scale 1 and a default token.
    if (VNHistogramAxis* axis = HistogramAxis()) {
        mAxisOffset = axis->GetOffset();
        mAxisScale = axis->GetScale();
        if (ZData::IDataBundle* bundle = axis->GetBundle())
            mAxisTokenBefore = bundle->GetInputToken(0);
    }
}

VNHistogramAxis* VNRedoUndoHistogramRenderSetMeasurementChange::HistogramAxis() const
{
    ZRenderSet* renderSet = GetRenderSet();
    auto* pane = renderSet ? dynamic_cast<ZPlotArea*>(renderSet->GetPlotArea()) : nullptr;
    // qobject_cast gives null for another kind of axis, which turns PlaceAxis and NameOnAxis into
    // no-ops.
    return pane ? qobject_cast<VNHistogramAxis*>(pane->GetIndependentAxis()) : nullptr;
}

void VNRedoUndoHistogramRenderSetMeasurementChange::PlaceAxis(double offset, double scale) const
{
    VNHistogramAxis* axis = HistogramAxis();
    if (!axis)
        return;
    // Each value has its own notice, so customers first hear of the offset while the scale is
    // still the old one.
    axis->SetOffset(offset);
    axis->NotifyCustomers(ZLinearAxis::RangeChangedByUser, true);
    axis->SetScale(scale);
    axis->NotifyCustomers(ZLinearAxis::RangeChanged, true);
}

void VNRedoUndoHistogramRenderSetMeasurementChange::NameOnAxis(const ZDataToken& token) const
{
    if (VNHistogramAxis* axis = HistogramAxis())
        axis->NameMeasurement(token);
}

void VNRedoUndoHistogramRenderSetMeasurementChange::redo()
{
    ZRedoUndoRenderSetMeasurementChange::redo();
    NameOnAxis(GetNewToken());
    // A new measurement starts with its bins in view; a later redo keeps what the undo restored.
    if (!mRedoneBefore)
        PlaceAxis(0.0, 1.0);
    // For a command made at offset 5 and scale 2, the first redo places the axis at 0 and 1, undo
    // returns it to 5 and 2, and a second redo skips PlaceAxis.
    mRedoneBefore = true;
}

void VNRedoUndoHistogramRenderSetMeasurementChange::undo()
{
    ZRedoUndoRenderSetMeasurementChange::undo();
    NameOnAxis(mAxisTokenBefore);
    PlaceAxis(mAxisOffset, mAxisScale);
}
