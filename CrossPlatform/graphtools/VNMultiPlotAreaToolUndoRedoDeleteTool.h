#pragma once
#include <QPointer>
#include <QUndoCommand>

class ZGraphTool;
class ZSmartToolOwner;

// Least form until the scope's multi-plot-area tool deletion completes it (issue 185): deleting a
// tool that spans several plot areas as one undo step. Redo hides the tool and takes it off the
// owner's list, undo puts it back and shows it; the tool object is never deleted by the command, and
// one that went meanwhile is skipped. The text is the pusher's. Main thread only.
class VNMultiPlotAreaToolUndoRedoDeleteTool : public QUndoCommand
{
public:
    VNMultiPlotAreaToolUndoRedoDeleteTool(ZGraphTool* tool, ZSmartToolOwner* owner);

    void redo() override;
    void undo() override;

private:
    QPointer<ZGraphTool> mTool;
    ZSmartToolOwner* mOwner;
};
