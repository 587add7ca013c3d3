/*
 * Runs a subclass's operation on the selection tool as an undo step, and checks it against the id
 * of the tool's newest exclusion step where the command tracks one. redo compares that id before
 * and after Perform; undo calls Revert only while the recorded id is still the newest. Both do
 * nothing once the tool is gone.
 */
#include "CrossPlatform/graphtools/VNSelectionToolDataCommand.h"

#include "CrossPlatform/graphtools/VNGraphSelectionTool.h"
#include "framework/core/language/ZResourceManager.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(selectionCommandsLog, "velmarin.graphtools.selection.commands")
} // namespace

VNSelectionToolDataCommand::VNSelectionToolDataCommand(
    VNGraphSelectionTool* tool, int textId, bool tracksExclusionStep)
    : QUndoCommand(ZResourceManager::GetString(textId))
    , mTool(tool)
    , mTracksExclusionStep(tracksExclusionStep)
{
}

void VNSelectionToolDataCommand::redo()
{
    VNGraphSelectionTool* tool = mTool.data();
    if (!tool)
        return;
    if (!mTracksExclusionStep) {
        Perform(*tool);
        return;
    }
    const QUuid before = tool->GetNewestExclusionStepId();
    Perform(*tool);
    const QUuid after = tool->GetNewestExclusionStepId();
    // Newest id A before and B after records B; A both times records null.
    mRecordedStep = after != before ? after : QUuid();
    if (mRecordedStep.isNull()) {
        qCInfo(selectionCommandsLog).noquote() << text() << "changed nothing; the step is dropped";
        // QUndoStack drops a command that is obsolete after its redo.
        setObsolete(true);
    }
}

void VNSelectionToolDataCommand::undo()
{
    VNGraphSelectionTool* tool = mTool.data();
    if (!tool)
        return;
    if (!mTracksExclusionStep) {
        Revert(*tool);
        return;
    }
    if (mRecordedStep.isNull())
        return;
    if (tool->GetNewestExclusionStepId() != mRecordedStep) {
        qCWarning(selectionCommandsLog).noquote()
            << text() << "finds another step on top of its own; nothing taken back";
        return;
    }
    Revert(*tool);
    // Cleared so that a second undo without a redo in between returns early.
    mRecordedStep = QUuid();
}

VNGraphSelectionTool* VNSelectionToolDataCommand::GetTool() const
{
    return mTool.data();
}
