#pragma once
#include <QPointer>
#include <QUndoCommand>

#include <cstdint>

class VNPlotArea;

// Shows or hides the connecting lines of the pane's first render set; undo the opposite.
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
};
