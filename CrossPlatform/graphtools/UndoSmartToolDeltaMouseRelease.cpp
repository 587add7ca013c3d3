/*
 * Replays the release of a dragged point by handing ApplyRelease either the release state or the
 * press state. The manager does the binding; this command just picks the row, bundle, axis, value
 * and colour. A point whose anchor is not shown is left alone, though markers and floating buttons
 * are still updated.
 */
#include "CrossPlatform/graphtools/UndoSmartToolDeltaMouseRelease.h"

#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

namespace {

constexpr int PreStartRecordingMode = 4;

// Gives -1 when there is no experiment control or no active settings, which undo then treats like
// a mode other than PreStartRecordingMode.
int CurrentRecordingMode()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    ExperimentControls::IExperimentSettings* settings = control ? control->GetActiveSettings() : nullptr;
    return settings ? settings->GetRecordingMode() : -1;
}

} // namespace

UndoSmartToolDeltaMouseRelease::UndoSmartToolDeltaMouseRelease(VNCoordinateToolManager* manager,
    const ZData::ZFindNearestPointEventArgs& searchResult, bool deltaPoint, int pressIndex, int releaseIndex,
    const QColor& releaseColor, const QColor& pressColor, ZLinearAxis* releaseAxis, ZLinearAxis* pressAxis,
    const QPointF& pressValue, const QPointF& releaseValue, ZData::IDataBundle2D* pressBundle,
    ZData::IDataBundle2D* releaseBundle)
    : mManager(manager)
    , mSearchResult(searchResult)
    , mPressValue(pressValue)
    , mReleaseValue(releaseValue)
    , mDeltaPoint(deltaPoint)
    , mPressIndex(pressIndex)
    , mReleaseIndex(releaseIndex)
    , mReleaseColor(releaseColor)
    , mPressColor(pressColor)
    , mPressAxis(pressAxis)
    , mReleaseAxis(releaseAxis)
    , mPressBundle(pressBundle)
    , mReleaseBundle(releaseBundle)
{
    // Both flags are read from the manager now, so the command must be built after the release has
    // set the association and while the pending refresh is still the one undo should restore.
    if (manager) {
        mPendingRefresh = manager->GetPendingRefresh(deltaPoint);
        mAssociatedAtRelease
            = deltaPoint ? manager->mDeltaAssociatedWithData : manager->mPrimaryAssociatedWithData;
    }
}

// The result can still be null, when the manager or its plot area is gone.
ZLinearAxis* UndoSmartToolDeltaMouseRelease::AxisOrFirst(const QPointer<ZLinearAxis>& axis) const
{
    if (axis)
        return axis;
    ZPlotArea* plotArea = mManager ? mManager->GetPlotArea() : nullptr;
    return plotArea ? plotArea->GetPrimaryDependentAxis() : nullptr;
}

void UndoSmartToolDeltaMouseRelease::redo()
{
    if (!mManager)
        return;
    mManager->DeleteNearestMarkers();
    if (mManager->IsPointAnchorShown(mDeltaPoint)) {
        // A bound point takes the coordinates of the data point the search found, and a free one
        // stays where the mouse let go.
        const QPointF value
            = mAssociatedAtRelease ? QPointF(mSearchResult.mPointX, mSearchResult.mPointY) : mReleaseValue;
        // The first redo finishes the release, whose bundle the point already took.
        mManager->ApplyRelease(mDeltaPoint, mAssociatedAtRelease, mReleaseIndex,
            mFirstRedo ? nullptr : mReleaseBundle, AxisOrFirst(mReleaseAxis), value, mReleaseColor);
    }
    mFirstRedo = false;
    mManager->RefreshFloatingButtons();
}

void UndoSmartToolDeltaMouseRelease::undo()
{
    if (!mManager)
        return;
    if (CurrentRecordingMode() == PreStartRecordingMode) {
        // In this mode the pending refresh is restored, and the point's marker stays if a refresh
        // is pending. In other modes both points' markers go and the flag is cleared.
        mManager->SetPendingRefresh(mDeltaPoint, mPendingRefresh);
        if (!mPendingRefresh)
            mManager->DeleteNearestMarker(mDeltaPoint);
    } else {
        mManager->DeleteNearestMarkers();
        mManager->SetPendingRefresh(mDeltaPoint, false);
    }
    // mAssociatedAtPress is false unless SetAssociatedAtPress was called, so a point bound at
    // press needs that call before the first undo.
    if (mManager->IsPointAnchorShown(mDeltaPoint))
        mManager->ApplyRelease(mDeltaPoint, mAssociatedAtPress, mPressIndex, mPressBundle,
            AxisOrFirst(mPressAxis), mPressValue, mPressColor);
    mManager->RefreshFloatingButtons();
}
