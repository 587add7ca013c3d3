#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNLineGraph;

// Switches the graph's smoothing on or off; undo the opposite. Once the graph is gone the command
// does nothing. Main thread only.
class UndoSmoothingState : public QUndoCommand
{
public:
    UndoSmoothingState(VNLineGraph* graph, bool on);

    void undo() override;
    void redo() override;

private:
    QPointer<VNLineGraph> mGraph;
    bool mOn;
};
