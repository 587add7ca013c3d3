#pragma once
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

class VNGraphSelectionTool;

// The base of the selection tool's undo commands: the tool, guarded, and the text of the command.
// A command whose operation edits the exclusion history remembers the step it recorded and takes back
// only that step; when the operation recorded none the command marks itself obsolete, so that its
// undo never reverts a step an earlier command made. Main thread only.
class VNSelectionToolDataCommand : public QUndoCommand
{
public:
    VNSelectionToolDataCommand(VNGraphSelectionTool* tool, int textId, bool tracksExclusionStep);

    void redo() override;
    void undo() override;

    VNGraphSelectionTool* GetTool() const;
    // The exclusion step the last redo recorded; null for none.
    const QUuid& GetRecordedStep() const { return mRecordedStep; }

protected:
    virtual void Perform(VNGraphSelectionTool& tool) = 0;
    virtual void Revert(VNGraphSelectionTool& tool) = 0;

private:
    QPointer<VNGraphSelectionTool> mTool;
    bool mTracksExclusionStep;
    QUuid mRecordedStep;
};
