/*
 * Replays the end of a slope tool drag from values copied at construction, partly from the
 * arguments and partly from the tool's press snapshot. The first redo relies on the tool still
 * being as the drag left it, while later ones first write back colour, association and centre.
 * Undo writes the press state instead. Both pass their stored renderer through LiveRenderer before
 * binding axes and data to it.
 */
#include "CrossPlatform/graphtools/UndoSlopeToolMouseRelease.h"

#include "CrossPlatform/graphtools/VNSlopeTool.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

UndoSlopeToolMouseRelease::UndoSlopeToolMouseRelease(VNSlopeTool* tool, const QPointF& newAnchor,
    const QPointF& oldAnchor, int newIndex, int oldIndex, ZTwoDimensionDataRender* renderer,
    const QColor& newColor, const QColor& oldColor)
    : mTool(tool)
    , mNewAnchor(newAnchor)
    , mOldAnchor(oldAnchor)
    , mNewIndex(newIndex)
    , mOldIndex(oldIndex)
    , mRenderer(renderer)
    , mNewColor(newColor)
    , mOldColor(oldColor)
{
    if (!tool)
        return;
    // A tool that was free at press leaves mPressRenderer null, as it had no run to return to.
    if (tool->mAssociatedAtPress)
        mPressRenderer = tool->mRendererAtPress;
    mLineCenter = tool->mLineCenter;
    mPreviousSlope = tool->mPreviousSlope;
    mAssociatedAfter = tool->mAssociatedWithData;
    mAssociatedBefore = tool->mAssociatedAtPress;
}

void UndoSlopeToolMouseRelease::redo()
{
    VNSlopeTool* tool = mTool;
    if (!tool || !tool->GetAnnotation())
        return;
    tool->RemoveNearestPointTool();
    const bool later = !mFirstRedo;
    if (later) {
        tool->mDataColor = mNewColor;
        tool->mAssociatedWithData = mAssociatedAfter;
        tool->mLineCenter = mLineCenter;
    }
    ZTwoDimensionDataRender* renderer = tool->LiveRenderer(mRenderer);
    // An associated release whose renderer is gone takes the other branch, where a later redo
    // places the line at mNewAnchor as plain values.
    if (mAssociatedAfter && renderer) {
        tool->BindVerticalAxes(renderer);
        tool->AttachToBundle(renderer->GetBundle());
        ZDataValue x;
        ZDataValue y;
        // The slope is computed only for a readable row; if either call fails, the centre and
        // mLastUsedIndex are not moved to the new row.
        if (VNSlopeTool::ReadRow(renderer->GetBundle(), mNewIndex, x, y)
            && tool->ComputeSlopeOnRenderer(renderer, mNewIndex, tool->mInterval)) {
            tool->SetLineCenter(x, y);
            tool->mLastUsedIndex = mNewIndex;
        }
    } else if (later) {
        tool->SetLineCenter(ZDataValue::MakeSet(mNewAnchor.x()), ZDataValue::MakeSet(mNewAnchor.y()));
        tool->ResetLine();
    }
    tool->RefreshFloatingButtons();
    mFirstRedo = false;
}

void UndoSlopeToolMouseRelease::undo()
{
    VNSlopeTool* tool = mTool;
    if (!tool)
        return;
    tool->mDataColor = mOldColor;
    tool->mAssociatedWithData = mAssociatedBefore;
    ZAttachableAnnotation* annotation = tool->GetAnnotation();
    if (!annotation)
        return;
    tool->RemoveNearestPointTool();
    if (ZTwoDimensionDataRender* pressed = tool->LiveRenderer(mPressRenderer)) {
        tool->BindVerticalAxes(pressed);
        tool->AttachToBundle(pressed->GetBundle());
    }
    tool->mLineCenter = mOldAnchor;
    if (mAssociatedBefore) {
        tool->mLastUsedIndex = mOldIndex;
        // The slope comes from the snapshot and is not recomputed, so this branch needs no
        // readable row.
        tool->mSlope = mPreviousSlope;
        tool->mSlopeValid = true;
        annotation->SetAnchorValue(mOldAnchor, true, true);
        tool->UpdateSlopeLine();
        annotation->SetAnchorValue(mOldAnchor, true, true);
    } else {
        tool->SetLineCenter(ZDataValue::MakeSet(mOldAnchor.x()), ZDataValue::MakeSet(mOldAnchor.y()));
        tool->ResetLine();
    }
    tool->UpdateText();
    annotation->MoveBy(0, QPointF());
    tool->RefreshFloatingButtons();
}
