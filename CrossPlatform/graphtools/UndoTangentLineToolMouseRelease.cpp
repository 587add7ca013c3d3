/*
 * Replays a tangent tool drag from the tool's press snapshot and release state, both copied at
 * construction. Each run is remembered by the token of its bundle's input 1 and looked up again
 * before use, so the command holds no renderer or bundle pointer. Redo recomputes the tangent at
 * the answer row, or places a free line at the release point; undo puts back the stored slope and
 * anchor without recomputing.
 */
#include "CrossPlatform/graphtools/UndoTangentLineToolMouseRelease.h"

#include "CrossPlatform/graphtools/VNTangentLineTool.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <QtDebug>

// Must run after the release has updated the tool and before the next press overwrites its
// snapshot, since both ends of the drag are read from it here.
UndoTangentLineToolMouseRelease::UndoTangentLineToolMouseRelease(VNTangentLineTool* tool)
    : mTool(tool)
{
    if (!tool)
        return;
    mPlotArea = tool->mPlotArea.data();
    mAnswerRow = tool->mLastAnswer.mRow;
    mPressAnchorValue = tool->mPressAnchorValue;
    mReleasePoint = tool->mTangent.mThrough;
    mPressSlope = tool->mPressSlope;
    mAssociatedAtRelease = tool->mAssociated;
    mAssociatedAtPress = tool->mPressAssociated;
    mReleaseColour = tool->mDataColor;
    mPreviousColour = tool->mPreviousDataColor;
    if (ZTwoDimensionDataRender* answer = tool->LiveRenderer(tool->mLastAnswerRenderer))
        mAnswerToken = answer->GetBundle() ? answer->GetBundle()->GetInputToken(1) : ZDataToken();
    // The press token is looked up only for a point that was bound at press; otherwise it stays
    // default-constructed.
    if (mAssociatedAtPress && tool->mPressBundle) {
        if (ZTwoDimensionDataRender* pressed = tool->LiveRenderer(tool->mPressRenderer))
            mPressToken = pressed->GetBundle() ? pressed->GetBundle()->GetInputToken(1) : ZDataToken();
    }
}

void UndoTangentLineToolMouseRelease::redo()
{
    VNTangentLineTool* tool = mTool;
    if (!tool || !tool->GetAnnotation() || !mPlotArea) {
        setObsolete(true);
        return;
    }
    tool->DeleteNearestPointTool();
    // On the first run the tool still holds the release state, so there is nothing to write back.
    if (!mFirstRun) {
        tool->mTangent.mThrough = mReleasePoint;
        tool->mAssociated = true;
    }
    // A null id means no answer run was recorded; the tool is then handled as free, even if it
    // counted as associated.
    if (mAssociatedAtRelease && !mAnswerToken.GetEUID().isNull()) {
        ZTwoDimensionDataRender* renderer = tool->FindRendererOfToken(mAnswerToken);
        if (!renderer) {
            qInfo().noquote() << "UndoTangentLineToolMouseRelease: the run is gone; nothing to redo";
            setObsolete(true);
            return;
        }
        tool->BindVerticalAxes(renderer);
        tool->SetBundle(renderer->GetBundle());
        ZData::IDataBundle2D* bundle = renderer->GetBundle();
        // Rows count from 0, so with 10 rows an answer row of 9 passes and 10 is skipped.
        if (bundle && bundle->GetNumberOfRows() > mAnswerRow) {
            tool->mDataColor = mReleaseColour;
            QPointF value;
            if (VNTangentLineTool::ReadRow(bundle, mAnswerRow, value)) {
                // The new point is in place before ComputeTangent runs; if that fails, the old
                // point returns so that the line is not left half moved.
                const QPointF before = tool->mTangent.mThrough;
                tool->mTangent.mThrough = value;
                if (tool->ComputeTangent(bundle, mAnswerRow, tool->mInterval)) {
                    tool->mAttachedRenderer = renderer;
                    tool->SetMainPoint(value.x(), value.y());
                } else {
                    tool->mTangent.mThrough = before;
                }
            }
        }
    } else if (!mFirstRun) {
        tool->mTangent.mThrough = mReleasePoint;
        tool->GetAnnotation()->SetAnchorValue(mReleasePoint, true, true);
        tool->UpdateFreeGeometry();
    }
    // Replaces the provisional true set above on later runs, so a free release ends up free again.
    tool->mAssociated = mAssociatedAtRelease;
    tool->UpdateTexts();
    mFirstRun = false;
}

void UndoTangentLineToolMouseRelease::undo()
{
    VNTangentLineTool* tool = mTool;
    ZAttachableAnnotation* main = tool ? tool->GetAnnotation() : nullptr;
    if (!main || !mPlotArea) {
        setObsolete(true);
        return;
    }
    ZTwoDimensionDataRender* pressed = nullptr;
    // The lookup comes before any change, so a command that turns obsolete here leaves the tool
    // untouched. With a null id the undo goes on, but axes and bundle are not rebound.
    if (!mPressToken.GetEUID().isNull()) {
        pressed = tool->FindRendererOfToken(mPressToken);
        if (!pressed) {
            qInfo().noquote() << "UndoTangentLineToolMouseRelease: the run is gone; nothing to undo";
            setObsolete(true);
            return;
        }
    }
    tool->DeleteNearestPointTool();
    tool->mAssociated = mAssociatedAtPress;
    tool->mDataColor = mPreviousColour;
    if (pressed) {
        tool->BindVerticalAxes(pressed);
        tool->SetBundle(pressed->GetBundle());
        tool->mAttachedRenderer = pressed;
    }
    tool->mSlope = mPressSlope;
    tool->mTangent.mThrough = mPressAnchorValue;
    main->SetAnchorValue(mPressAnchorValue, true, true);
    tool->UpdateGeometry();
    main->SetAnchorValue(mPressAnchorValue, true, true);
    if (!mAssociatedAtPress)
        tool->UpdateFreeGeometry();
    tool->UpdateTexts();
    main->MoveBy(0, QPointF());
}
