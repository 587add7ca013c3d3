/*
 * Keeps two arrays of six switches, the new ones from the arguments and the old ones read from the
 * renderer, and passes one of them on in a single call. The command must be built before the
 * switches change, since undo relies on what the constructor read.
 */
#include "CrossPlatform/graph/VNRedoUndoHistogramRenderSetStatisticsChange.h"

#include "_OrvikGUILib/CrossPlatform/renderers/VNTwoDimensionDataRenderHistogram.h"

VNRedoUndoHistogramRenderSetStatisticsChange::VNRedoUndoHistogramRenderSetStatisticsChange(
    VNTwoDimensionDataRenderHistogram* renderer, bool show, bool mostProbable, bool mean, bool rms,
    bool standardDeviation, bool totalCount)
    : mRenderer(renderer)
    , mNew { show, mostProbable, mean, rms, standardDeviation, totalCount }
{
    // The order must match mNew and the arguments in Apply, because position alone links a switch
    // to its meaning. With a null renderer, mOld stays all false and Apply does nothing.
    if (renderer)
        mOld = { renderer->GetShowStatistics(), renderer->GetShowMostProbable(), renderer->GetShowMean(),
            renderer->GetShowRms(), renderer->GetShowStandardDeviation(), renderer->GetShowTotalCount() };
}

void VNRedoUndoHistogramRenderSetStatisticsChange::redo()
{
    Apply(mNew);
}

void VNRedoUndoHistogramRenderSetStatisticsChange::undo()
{
    Apply(mOld);
}

void VNRedoUndoHistogramRenderSetStatisticsChange::Apply(const Switches& switches)
{
    if (mRenderer)
        mRenderer->SetStatisticsOptions(
            switches[0], switches[1], switches[2], switches[3], switches[4], switches[5]);
}
