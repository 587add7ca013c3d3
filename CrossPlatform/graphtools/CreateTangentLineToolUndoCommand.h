#pragma once
#include <QPointer>
#include <QUndoCommand>

class QGraphicsWidget;
class VNSmartToolOwner;
class VNTangentLineTool;
class ZPlotArea;

// Adding a tangent line tool as one undo step: the first redo makes the tool and gives it to the
// owner, undo takes it out of the graph and holds it, a later redo puts the same tool back. While it
// holds the tool the command deletes it when it goes. The text is the pusher's. Main thread only.
class CreateTangentLineToolUndoCommand : public QUndoCommand
{
public:
    static constexpr int TextId = 13081;

    CreateTangentLineToolUndoCommand(
        QGraphicsWidget* parentWidget, VNSmartToolOwner* owner, ZPlotArea* plotArea, int count);
    ~CreateTangentLineToolUndoCommand() override;

    void redo() override;
    void undo() override;

    // Null until the first redo.
    VNTangentLineTool* GetTool() const;
    bool OwnsTool() const { return mOwnsTool; }
    int GetCount() const { return mCount; }

private:
    QPointer<VNTangentLineTool> mTool;
    VNSmartToolOwner* mOwner;
    QPointer<QGraphicsWidget> mParentWidget;
    QPointer<ZPlotArea> mPlotArea;
    // Passed as 1 by every builder; kept for the record.
    int mCount;
    bool mOwnsTool = false;
    bool mFirstRun = true;
};
