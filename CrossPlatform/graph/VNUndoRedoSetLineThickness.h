#pragma once
#include "CrossPlatform/graph/PlotAreaRunSettings.h"

#include <QPointer>
#include <QUndoCommand>

#include <cstdint>
#include <optional>

class VNPlotArea;

// Sets the line thickness of the pane's first render set's active runs and of the pane's adapter; undo
// puts back each run's own thickness and the adapter's as they were before the first redo.
// Once the pane is gone, undo and redo do nothing. Main thread only.
class VNUndoRedoSetLineThickness : public QUndoCommand
{
public:
    VNUndoRedoSetLineThickness(VNPlotArea* plotArea, int32_t thickness);

    void undo() override;
    void redo() override;

private:
    QPointer<VNPlotArea> mPlotArea;
    int32_t mThickness;
    std::optional<FirstRenderSetValues> mBefore;
};
