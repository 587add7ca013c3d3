#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNLineGraph;

// Sets the graph's auto-scale-from-zero option; undo puts back the option the graph had when the
// command was made. Once the graph is gone, undo and redo do nothing. Main thread only.
class VNUndoRedoAutoScaleOption : public QUndoCommand
{
public:
    VNUndoRedoAutoScaleOption(VNLineGraph* graph, bool fromZero);

    void undo() override;
    void redo() override;

private:
    QPointer<VNLineGraph> mGraph;
    bool mNewValue;
    bool mOldValue;
};
