/*
 * Moves a text annotation's anchor between its state at the press and its state at the release of
 * a drag. The constructor copies both states from the tool, so it has to run after the release has
 * updated the tool and before anything else changes it. Redo finds the answer's run by its token
 * and takes the anchor from the data row, or from the stored release position while the controller
 * is in a recording state. Undo finds the run of the press instead and puts the press values back.
 * Both check that everything they need still exists before they change the tool.
 */
#include "CrossPlatform/graphtools/VNTextAnnotationUndoToolMouseRelease.h"

#include "CrossPlatform/graphtools/VNTextAnnotation.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <QtDebug>

namespace {

// True in controller states 2 and 4; without a controller the state counts as 0, which gives
// false.
bool ControllerRecording()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    const int state = control ? control->GetState() : 0;
    return state == 2 || state == 4;
}

} // namespace

VNTextAnnotationUndoToolMouseRelease::VNTextAnnotationUndoToolMouseRelease(VNTextAnnotation* tool)
    : mTool(tool)
{
    // With a null tool the members keep their defaults, and the first redo then marks the command
    // obsolete.
    if (!tool)
        return;
    mPlotArea = tool->GetPlotArea();
    mAnswerRow = tool->mLastAnswer.mRow;
    mPressAnchorValue = tool->mPressAnchorValue;
    // The token is kept only if the renderer of the answer is still live and has a bundle;
    // otherwise it keeps its default.
    if (ZTwoDimensionDataRender* renderer = tool->LiveRenderer(tool->mLastAnswerRenderer)) {
        if (ZData::IDataBundle2D* bundle = renderer->GetBundle())
            mAnswerToken = bundle->GetInputToken(1);
    }
    mAssociatedAtPress = tool->mPressAssociated;
    mAssociatedNow = tool->IsAssociated();
    mDataColorNow = tool->mDataColor;
    mPressOutlineColor = tool->mPressOutlineColor;
    mIndexPointNow = tool->mIndexPoint;
    mXValueNow = tool->mXValue;
    mPressIndexPoint = tool->mPressIndexPoint;
    mPressXValue = tool->mPressXValue;
    mPressAxis = tool->mPressVerticalAxis;
    mPressDataColor = tool->mPressDataColor;
    if (ZAttachableAnnotation* annotation = tool->GetAnnotation()) {
        mAnchorValueNow = annotation->GetAnchorValue();
        mAxisNow = annotation->GetAnchorVerticalAxis();
    }
    // Read before redo can set the flag to true, so undo can put back the value it had at the
    // release.
    mCollectingNow = tool->mCollectingRefresh;
    // The run the tool was pinned to at the press: the one it is on unless the drag moved it.
    if (mAssociatedAtPress && tool->GetTrackedBundle() && tool->mPressIndexPoint >= 0)
        mPressToken = tool->GetDataToken();
}

void VNTextAnnotationUndoToolMouseRelease::redo()
{
    VNTextAnnotation* tool = mTool;
    ZAttachableAnnotation* annotation = tool ? tool->GetAnnotation() : nullptr;
    if (!annotation || !mPlotArea) {
        setObsolete(true);
        mFirstRun = false;
        return;
    }
    ZTwoDimensionDataRender* renderer = tool->FindRendererOfToken(mAnswerToken);
    // A null EUID means no run was captured, and redo goes on without one; a token that no longer
    // finds its renderer ends the command.
    if (!mAnswerToken.GetEUID().isNull() && !renderer) {
        qInfo().noquote() << Q_FUNC_INFO << "the run is gone; nothing to redo";
        setObsolete(true);
        mFirstRun = false;
        return;
    }
    // QUndoStack calls redo once on push, when the tool already holds the release state, so only
    // later redos restore it.
    if (!mFirstRun) {
        tool->BindVerticalAxes(mAxisNow.data());
        tool->mDataColor = mDataColorNow;
        tool->mIndexPoint = mIndexPointNow;
        tool->mXValue = mXValueNow;
        if (renderer)
            tool->SetTrackedBundle(renderer->GetBundle());
    }
    tool->RemoveNearestPointPreview();
    ZData::IDataBundle2D* bundle = renderer ? renderer->GetBundle() : nullptr;
    // The row is checked against the current bundle, which may have changed since the release:
    // with 10 rows, row 9 is used and row 10 is skipped.
    if (bundle && mAnswerRow >= 0 && mAnswerRow < bundle->GetNumberOfRows()) {
        ZDataValue x;
        ZDataValue y;
        bundle->GetRawDataAtIndex2D(mAnswerRow, x, y);
        // A coordinate without a usable value becomes NaN, while the other one is kept.
        const QPointF value(
            x.IsUsable() ? x.GetValue() : std::nan(""), y.IsUsable() ? y.GetValue() : std::nan(""));
        if (tool->GetUseColorFromData())
            tool->ApplyOutlineColors(mDataColorNow, mDataColorNow);
        tool->SetAssociatedWithData(mAssociatedNow);
        // While recording, the row's value is not applied: the first run leaves the anchor where
        // it is, and later runs use the stored release position.
        if (!ControllerRecording()) {
            annotation->SetAnchorValue(value, true, true);
        } else {
            tool->mCollectingRefresh = true;
            if (!mFirstRun)
                annotation->SetAnchorValue(mAnchorValueNow, true, true);
        }
    }
    tool->ShowFloatingButtons();
    mFirstRun = false;
}

void VNTextAnnotationUndoToolMouseRelease::undo()
{
    VNTextAnnotation* tool = mTool;
    ZAttachableAnnotation* annotation = tool ? tool->GetAnnotation() : nullptr;
    if (!annotation || !mPlotArea) {
        setObsolete(true);
        return;
    }
    // A null press token skips the search, and the tool's tracked bundle then stays as it is.
    ZTwoDimensionDataRender* pressed = nullptr;
    if (!mPressToken.GetEUID().isNull()) {
        pressed = tool->FindRendererOfToken(mPressToken);
        if (!pressed) {
            qInfo().noquote() << Q_FUNC_INFO << "the run is gone; nothing to undo";
            setObsolete(true);
            return;
        }
    }
    tool->BindVerticalAxes(mPressAxis.data());
    tool->RemoveNearestPointPreview();
    if (pressed)
        tool->SetTrackedBundle(pressed->GetBundle());
    annotation->SetAnchorValue(mPressAnchorValue, true, true);
    tool->ApplyOutlineColors(mPressOutlineColor, mPressOutlineColor);
    tool->SetAssociatedWithData(mAssociatedAtPress);
    // Written after the calls above, so the press values stand whatever those calls leave in these
    // fields.
    tool->mAnchorValue = mPressAnchorValue;
    tool->mDataColor = mPressDataColor;
    tool->mIndexPoint = mPressIndexPoint;
    tool->mXValue = mPressXValue;
    tool->mCollectingRefresh = mCollectingNow;
    tool->ShowFloatingButtons();
}
