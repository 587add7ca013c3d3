#pragma once
#include <QPointer>
#include <QUndoCommand>

class ZSmartToolOwner;
class ZSpanMultiplePlotAreaTool;

// Deletes a tool that spans several plot areas from its owner, undoably: redo hides it and takes it
// off the plot areas and the owner's list, undo puts it back. The tool is never destroyed here; it is
// held by a guarded pointer, so a tool deleted elsewhere leaves the command doing nothing. Main thread.
class VNMultiPlotAreaToolUndoRedoDeleteTool : public QUndoCommand
{
public:
    VNMultiPlotAreaToolUndoRedoDeleteTool(ZSpanMultiplePlotAreaTool* tool, ZSmartToolOwner* owner);

    void redo() override;
    void undo() override;
    bool IsExecuted() const { return mExecuted; }

private:
    QPointer<ZSpanMultiplePlotAreaTool> mTool;
    ZSmartToolOwner* mOwner;
    bool mExecuted = false;
};
