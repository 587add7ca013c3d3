#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNLineGraph;

// Sets the show-all-curve-fits switch of the graph's active plot area; undo sets the switch it had
// before. Once the graph is gone, undo and redo do nothing. Main thread only.
class VNUndoRedoShowAllCurveFitsButtonState : public QUndoCommand
{
public:
    VNUndoRedoShowAllCurveFitsButtonState(VNLineGraph* graph, bool newState, bool oldState);

    void undo() override;
    void redo() override;

private:
    QPointer<VNLineGraph> mGraph;
    bool mNewState;
    bool mOldState;
};
