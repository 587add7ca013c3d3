#include "CrossPlatform/graph/VNRedoUndoRenderSetDependentMeasurementChangeFFT.h"

#include "CrossPlatform/graph/VNPlotAreaFFT.h"
#include "CrossPlatform/graph/VNRenderSetFFT.h"

VNRedoUndoRenderSetDependentMeasurementChangeFFT::VNRedoUndoRenderSetDependentMeasurementChangeFFT(
    VNRenderSetFFT* renderSet)
    : mRenderSet(renderSet)
    , mRenderSetLifetime(renderSet ? renderSet->GetLifetime() : std::weak_ptr<void>())
{
}

void VNRedoUndoRenderSetDependentMeasurementChangeFFT::Relabel(bool fit)
{
    if (!mRenderSet || mRenderSetLifetime.expired())
        return;
    auto* pane = dynamic_cast<VNPlotAreaFFT*>(mRenderSet->GetProductPlotArea());
    if (!pane)
        return;
    // The capture that the relabelling recomputes from the axis then asks for the rate the sensor
    // runs at, not for twice whatever the axis showed before.
    if (fit)
        pane->FitFrequencyAxisToRate();
    pane->UpdateRenderSetLabel(mRenderSet);
}
