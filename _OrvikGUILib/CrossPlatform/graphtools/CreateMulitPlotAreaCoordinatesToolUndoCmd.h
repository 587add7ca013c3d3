#pragma once
#include <QList>
#include <QPointer>
#include <QUndoCommand>

class QGraphicsItem;
class ZPlotArea;
class ZSmartToolOwner;
class ZSpanMultiplePlotAreaTool;

// Creating a multi-plot-area coordinates tool over the plot areas, as one undo step. The first redo
// has the owner make the tool (kind 7), later redos put the same tool back; undo takes it off the
// graph and out of the owner. While undone the command holds the tool and deletes it when it goes.
// Without a tool from the owner it does nothing. Main thread only.
class CreateMulitPlotAreaCoordinatesToolUndoCmd : public QUndoCommand
{
public:
    static constexpr int ToolKind = 7;

    CreateMulitPlotAreaCoordinatesToolUndoCmd(ZSmartToolOwner* owner, const QList<ZPlotArea*>& plotAreas);
    ~CreateMulitPlotAreaCoordinatesToolUndoCmd() override;

    void redo() override;
    void undo() override;

    ZSpanMultiplePlotAreaTool* GetTool() const { return mTool.data(); }

private:
    ZSmartToolOwner* mOwner;
    QList<ZPlotArea*> mPlotAreas;
    QPointer<ZSpanMultiplePlotAreaTool> mTool;
    QGraphicsItem* mParentItem = nullptr;
    bool mFirstRun = true;
};
