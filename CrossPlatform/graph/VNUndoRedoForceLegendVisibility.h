#pragma once
#include <QPointer>
#include <QUndoCommand>

#include <cstdint>

class VNPlotArea;

// Shows or hides the pane's legend; undo the opposite.
// Once the pane is gone, undo and redo do nothing. Main thread only.
class VNUndoRedoForceLegendVisibility : public QUndoCommand
{
public:
    VNUndoRedoForceLegendVisibility(VNPlotArea* plotArea, bool shown);

    void undo() override;
    void redo() override;

private:
    QPointer<VNPlotArea> mPlotArea;
    bool mShown;
};
