/*
 * Steps an annotation one point in the direction given by mForward on the first redo; later redos
 * and undos jump straight to the recorded rows.
 */
#include "CrossPlatform/graphtools/TextAnnotationStepUndoCommand.h"

#include "CrossPlatform/graphtools/VNTextAnnotation.h"

TextAnnotationStepUndoCommand::TextAnnotationStepUndoCommand(VNTextAnnotation* tool, bool forward)
    : mTool(tool)
    , mForward(forward)
    , mRowBefore(tool ? tool->mIndexPoint : -1)
{
}

void TextAnnotationStepUndoCommand::redo()
{
    VNTextAnnotation* tool = mTool;
    // The guarded pointer turns null when the tool is destroyed, and QUndoStack deletes a command
    // that is obsolete after its undo or redo.
    if (!tool) {
        setObsolete(true);
        return;
    }
    if (mFirstRun) {
        mFirstRun = false;
        if (mForward)
            tool->StepToNextPoint();
        else
            tool->StepToPreviousPoint();
        mRowAfter = tool->mIndexPoint;
        return;
    }
    tool->MoveToRow(mRowAfter);
    tool->ShowFloatingButtons();
}

void TextAnnotationStepUndoCommand::undo()
{
    VNTextAnnotation* tool = mTool;
    if (!tool) {
        setObsolete(true);
        return;
    }
    tool->MoveToRow(mRowBefore);
    tool->ShowFloatingButtons();
}
