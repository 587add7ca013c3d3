#pragma once

#include <QUndoCommand>

#include <array>

class VNTwoDimensionDataRenderHistogram;

// Switches the statistics overlays of one histogram renderer, from the six switches it had when the
// command was made to six new ones. The renderer is not owned. Main thread only.
class VNRedoUndoHistogramRenderSetStatisticsChange : public QUndoCommand
{
public:
    VNRedoUndoHistogramRenderSetStatisticsChange(VNTwoDimensionDataRenderHistogram* renderer, bool show,
        bool mostProbable, bool mean, bool rms, bool standardDeviation, bool totalCount);

    void redo() override;
    void undo() override;

private:
    // Show statistics, most probable, mean, RMS, standard deviation, total count.
    using Switches = std::array<bool, 6>;
    void Apply(const Switches& switches);

    VNTwoDimensionDataRenderHistogram* mRenderer;
    Switches mNew;
    Switches mOld {};
};
