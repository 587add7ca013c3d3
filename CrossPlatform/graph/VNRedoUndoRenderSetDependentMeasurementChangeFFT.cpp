#include "CrossPlatform/graph/VNRedoUndoRenderSetDependentMeasurementChangeFFT.h"

#include "CrossPlatform/graph/VNPlotAreaFFT.h"
#include "CrossPlatform/graph/VNRenderSetFFT.h"

VNRedoUndoRenderSetDependentMeasurementChangeFFT::VNRedoUndoRenderSetDependentMeasurementChangeFFT(
    VNRenderSetFFT* renderSet)
    : mRenderSet(renderSet)
    , mRenderSetLifetime(renderSet ? renderSet->GetLifetime() : std::weak_ptr<void>())
{
}

void VNRedoUndoRenderSetDependentMeasurementChangeFFT::Relabel()
{
    if (!mRenderSet || mRenderSetLifetime.expired())
        return;
    if (auto* pane = dynamic_cast<VNPlotAreaFFT*>(mRenderSet->GetProductPlotArea()))
        pane->UpdateRenderSetLabel(mRenderSet);
}
