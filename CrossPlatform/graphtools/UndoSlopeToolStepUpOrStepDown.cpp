/*
 * Moves a slope tool between two row numbers, with redo and undo sharing MoveTo and differing in
 * the row they pass. The slope is recomputed from the tool's current bundle at every move, so no
 * slope is stored.
 */
#include "CrossPlatform/graphtools/UndoSlopeToolStepUpOrStepDown.h"

#include "CrossPlatform/graphtools/VNSlopeTool.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"

UndoSlopeToolStepUpOrStepDown::UndoSlopeToolStepUpOrStepDown(
    VNSlopeTool* tool, int newIndex, int oldIndex, const QColor& colour)
    : mTool(tool)
    , mNewIndex(newIndex)
    , mOldIndex(oldIndex)
    , mColor(colour)
{
}

// Callers must have checked the tool and its annotation, as neither is tested here. Both reads
// come before the first change of position, so a failure returns with centre, anchor and last used
// row untouched.
bool UndoSlopeToolStepUpOrStepDown::MoveTo(int index)
{
    VNSlopeTool* tool = mTool;
    ZDataValue x;
    ZDataValue y;
    if (!VNSlopeTool::ReadRow(tool->GetBundle(), index, x, y)
        || !tool->ComputeSlope(tool->GetBundle(), index, tool->mInterval))
        return false;
    const QPointF centre(x.GetValue(), y.GetValue());
    tool->mLineCenter = centre;
    tool->GetAnnotation()->SetAnchorValue(centre, true, true);
    tool->UpdateSlopeLine();
    tool->UpdateText();
    tool->mLastUsedIndex = index;
    return true;
}

void UndoSlopeToolStepUpOrStepDown::redo()
{
    VNSlopeTool* tool = mTool;
    if (!tool || !tool->GetAnnotation())
        return;
    tool->RemoveNearestPointTool();
    // MoveTo stands first in the condition so that it also runs on the first redo.
    if (MoveTo(mNewIndex) && !mFirstRedo) {
        tool->mDataColor = mColor;
        tool->RefreshFloatingButtons();
    }
    mFirstRedo = false;
}

void UndoSlopeToolStepUpOrStepDown::undo()
{
    VNSlopeTool* tool = mTool;
    if (!tool || !tool->GetAnnotation())
        return;
    tool->RemoveNearestPointTool();
    if (MoveTo(mOldIndex)) {
        tool->mDataColor = mColor;
        tool->RefreshFloatingButtons();
    }
}
