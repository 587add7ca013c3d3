#pragma once
#include <QPointer>
#include <QUndoCommand>

#include <cstdint>

class VNPlotArea;

// Shows or hides the data points of the pane's first render set; undo the opposite.
// Once the pane is gone, undo and redo do nothing. Main thread only.
class VNUndoRedoShowDataPoints : public QUndoCommand
{
public:
    VNUndoRedoShowDataPoints(VNPlotArea* plotArea, bool shown);

    void undo() override;
    void redo() override;

private:
    QPointer<VNPlotArea> mPlotArea;
    bool mShown;
};
