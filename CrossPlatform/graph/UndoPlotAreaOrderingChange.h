#pragma once
#include <QPointer>
#include <QUndoCommand>

class VNLineGraph;

// A plot area moved from one place of the graph's stack to another; undo moves it back. The active
// plot area stays the one it was. Once the graph is gone the command does nothing. Main thread only.
class UndoPlotAreaOrderingChange : public QUndoCommand
{
public:
    UndoPlotAreaOrderingChange(VNLineGraph* graph, int from, int to);

    void undo() override;
    void redo() override;

private:
    QPointer<VNLineGraph> mGraph;
    int mFrom;
    int mTo;
};
