/*
 * Steps an annotation to the previous point on the first redo and from then on moves between the
 * two recorded rows.
 */
#include "CrossPlatform/graphtools/TextAnnotationStepDownUndoCommand.h"

#include "CrossPlatform/graphtools/VNTextAnnotation.h"

TextAnnotationStepDownUndoCommand::TextAnnotationStepDownUndoCommand(VNTextAnnotation* tool)
    : mTool(tool)
    , mRowBefore(tool ? tool->mIndexPoint : -1)
{
}

void TextAnnotationStepDownUndoCommand::redo()
{
    VNTextAnnotation* tool = mTool;
    if (!tool) {
        setObsolete(true);
        return;
    }
    if (mFirstRun) {
        mFirstRun = false;
        tool->StepToPreviousPoint();
        // Read from the tool after the step rather than computed, so later redos return to the row
        // it really reached.
        mRowAfter = tool->mIndexPoint;
        return;
    }
    tool->MoveToRow(mRowAfter);
    tool->ShowFloatingButtons();
}

void TextAnnotationStepDownUndoCommand::undo()
{
    VNTextAnnotation* tool = mTool;
    if (!tool) {
        setObsolete(true);
        return;
    }
    tool->MoveToRow(mRowBefore);
    tool->ShowFloatingButtons();
}
