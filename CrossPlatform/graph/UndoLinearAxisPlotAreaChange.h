#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"

#include <QPointer>
#include <QUndoCommand>

class VNLineGraph;

// An axis with its render set moved from one plot area of the graph to another; undo moves it back.
// Once the graph is gone the command does nothing. Main thread only.
class UndoLinearAxisPlotAreaChange : public QUndoCommand
{
public:
    UndoLinearAxisPlotAreaChange(VNLineGraph* graph, const ZAxisUsage& from, const ZAxisUsage& to);

    void undo() override;
    void redo() override;

private:
    QPointer<VNLineGraph> mGraph;
    ZAxisUsage mFrom;
    ZAxisUsage mTo;
};
