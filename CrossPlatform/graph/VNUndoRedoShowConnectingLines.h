#pragma once
#include "CrossPlatform/graph/PlotAreaRunSettings.h"

#include <QPointer>
#include <QUndoCommand>

#include <cstdint>
#include <optional>

class VNPlotArea;

// Shows or hides the connecting lines of the pane's first render set's active runs and of the pane's
// adapter; undo puts back each run's own choice and the adapter's as they were before the first redo.
// Once the pane is gone, undo and redo do nothing. Main thread only.
class VNUndoRedoShowConnectingLines : public QUndoCommand
{
public:
    VNUndoRedoShowConnectingLines(VNPlotArea* plotArea, bool shown);

    void undo() override;
    void redo() override;

private:
    QPointer<VNPlotArea> mPlotArea;
    bool mShown;
    std::optional<FirstRenderSetValues> mBefore;
};
