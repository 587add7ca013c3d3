/*
 * Steps an annotation to the next point on the first redo and afterwards replays that step by row
 * number.
 */
#include "CrossPlatform/graphtools/TextAnnotationStepUpUndoCommand.h"

#include "CrossPlatform/graphtools/VNTextAnnotation.h"

TextAnnotationStepUpUndoCommand::TextAnnotationStepUpUndoCommand(VNTextAnnotation* tool)
    : mTool(tool)
    , mRowBefore(tool ? tool->mIndexPoint : -1)
{
}

void TextAnnotationStepUpUndoCommand::redo()
{
    VNTextAnnotation* tool = mTool;
    if (!tool) {
        setObsolete(true);
        return;
    }
    if (mFirstRun) {
        mFirstRun = false;
        tool->StepToNextPoint();
        // Recorded once, since repeating StepToNextPoint in a later redo would depend on where the
        // tool stands by then.
        mRowAfter = tool->mIndexPoint;
        return;
    }
    tool->MoveToRow(mRowAfter);
    tool->ShowFloatingButtons();
}

void TextAnnotationStepUpUndoCommand::undo()
{
    VNTextAnnotation* tool = mTool;
    if (!tool) {
        setObsolete(true);
        return;
    }
    tool->MoveToRow(mRowBefore);
    tool->ShowFloatingButtons();
}
