/*
 * Moves a tangent tool between two rows of one run, with redo and undo both going through MoveTo.
 * The run is found by its token at every call, so a bundle replaced under the same token is picked
 * up. The tangent is recomputed at the row instead of being stored.
 */
#include "CrossPlatform/graphtools/UndoTangentLineToolStepUpOrStepDown.h"

#include "CrossPlatform/graphtools/VNTangentLineTool.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <QtDebug>

UndoTangentLineToolStepUpOrStepDown::UndoTangentLineToolStepUpOrStepDown(
    VNTangentLineTool* tool, int targetRow, int currentRow)
    : mTool(tool)
    , mTargetRow(targetRow)
    , mCurrentRow(currentRow)
{
    if (!tool)
        return;
    mPlotArea = tool->mPlotArea.data();
    if (ZAttachableAnnotation* main = tool->GetAnnotation())
        mAnchorValue = main->GetAnchorValue();
    mTangentPoint = tool->mTangent.mThrough;
    mPressSlope = tool->mPressSlope;
    if (ZData::IDataBundle2D* bundle = tool->GetBundle())
        mToken = bundle->GetInputToken(1);
}

// There are two kinds of failure: a missing tool, plot area or run makes the command obsolete,
// while an unusable row only returns false, so a later undo or redo can try again.
bool UndoTangentLineToolStepUpOrStepDown::MoveTo(int row)
{
    VNTangentLineTool* tool = mTool;
    ZTwoDimensionDataRender* renderer = tool ? tool->FindRendererOfToken(mToken) : nullptr;
    ZData::IDataBundle2D* bundle = renderer ? renderer->GetBundle() : nullptr;
    if (!tool || !tool->GetAnnotation() || !mPlotArea || !bundle) {
        qInfo().noquote() << "UndoTangentLineToolStepUpOrStepDown: the tool or its run is gone";
        setObsolete(true);
        return false;
    }
    tool->DeleteNearestPointTool();
    tool->SetBundle(bundle);
    QPointF value;
    // The count is tested first, so ReadRow is not asked for a row past the end: with 20 rows, 19
    // is read and 20 is refused.
    if (bundle->GetNumberOfRows() <= row || !VNTangentLineTool::ReadRow(bundle, row, value))
        return false;
    const QPointF before = tool->mTangent.mThrough;
    tool->mTangent.mThrough = value;
    if (!tool->ComputeTangent(bundle, row, tool->mInterval)) {
        // Puts the old point back so that a failed computation does not leave the tangent running
        // through the new one.
        tool->mTangent.mThrough = before;
        return false;
    }
    tool->mAttachedRenderer = renderer;
    tool->GetAnnotation()->SetAnchorValue(value, true, true);
    tool->GetAnnotation()->MoveBy(0, QPointF());
    tool->UpdateGeometry();
    tool->UpdateTexts();
    // Row and point are recorded last, once the move has succeeded.
    tool->mLastUsedPoint = value;
    tool->mTangent.mRow = row;
    return true;
}

void UndoTangentLineToolStepUpOrStepDown::redo()
{
    MoveTo(mTargetRow);
    mFirstRun = false;
}

void UndoTangentLineToolStepUpOrStepDown::undo()
{
    MoveTo(mCurrentRow);
}
