#pragma once
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>
#include <QVector>

class VNLineGraph;
class VNPlotArea;

// One data operation on the runs of the graph's active plot area: 1 excludes, 2 deletes the selected
// data, 3 includes the selected data, 4 includes all data, 5 deletes all excluded data. A run with
// selection tools is changed through each of them, otherwise through its own bundle; undo takes the
// change back through the same ones in the opposite order. The runs are those of the plot area when the
// command was made, held by their identifiers: a run or plot area gone since is left out, and once the
// graph is gone nothing happens. Other operations do nothing. Main thread only.
class VNUndoRedoGraphDataOperation : public QUndoCommand
{
public:
    VNUndoRedoGraphDataOperation(VNLineGraph* graph, int operation);

    void undo() override;
    void redo() override;

    static QString OperationText(int operation);

private:
    void Run(bool forward);

    QPointer<VNLineGraph> mGraph;
    int mOperation;
    QPointer<VNPlotArea> mPlotArea;
    // The renderers' identifiers, one vector per render set.
    QVector<QVector<QUuid>> mRenderers;
};
