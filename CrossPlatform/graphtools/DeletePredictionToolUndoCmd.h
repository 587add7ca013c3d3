#pragma once
#include <QPointer>
#include <QUndoCommand>

class ZGraphTool;
class ZSmartToolOwner;

// Deleting a prediction tool as one undo step: redo hides its drawing surface and takes it off the
// owner's list, undo shows it and puts it back. The tool object lives on for undo; one that went
// meanwhile is skipped. Main thread only.
class DeletePredictionToolUndoCmd : public QUndoCommand
{
public:
    DeletePredictionToolUndoCmd(ZGraphTool* tool, ZSmartToolOwner* owner);

    void redo() override;
    void undo() override;

private:
    QPointer<ZGraphTool> mTool;
    ZSmartToolOwner* mOwner;
};
