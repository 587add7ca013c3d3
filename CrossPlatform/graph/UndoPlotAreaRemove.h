#pragma once
#include "CrossPlatform/graph/HeldPlotAreaOwner.h"

#include <QList>
#include <QPointer>
#include <QUndoCommand>

class VNLineGraph;
class VNPlotArea;
class ZGraphTool;

// A plot area taken out of a graph with its graph tools. Redo keeps the plot area, as its owner, and
// the tools; undo puts both back. The graph is held by a guarded pointer: once it is gone the command
// does nothing.
class UndoPlotAreaRemove : public QUndoCommand, public HeldPlotAreaOwner
{
public:
    UndoPlotAreaRemove(VNLineGraph* graph, int index);
    ~UndoPlotAreaRemove() override;

    void redo() override;
    void undo() override;

    VNPlotArea* GetPlotArea() const { return mPlotArea; }
    bool OwnsPlotArea() const { return mOwned; }

protected:
    void ForgetPlotArea(ZPlotArea* plotArea) override;

private:
    QPointer<VNLineGraph> mGraph;
    int mIndex;
    VNPlotArea* mPlotArea = nullptr;
    bool mOwned = false;
    QList<ZGraphTool*> mDetachedTools;
};
