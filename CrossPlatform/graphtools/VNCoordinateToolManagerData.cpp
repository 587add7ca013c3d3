// VNCoordinateToolManager: the bundles its points are bound to, and how a bound point follows its row.
#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"

#include "CrossPlatform/propertyadapters/PropertyNumberFormatterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZErrorOptionsChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZInputNumberFormatterChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleFFT.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSetChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputUnitChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QtNumeric>

#include <cmath>
#include <utility>

namespace {

constexpr int PreStartRecording = 4;
constexpr double PendingStrength = 0.8;

// Without active settings the mode reads as 0, which differs from PreStartRecording, so the points
// then move at once instead of showing a pending marker.
int RecordingMode()
{
    ExperimentControls::IExperimentSettings* settings = ZExperimentControl::Instance()->GetActiveSettings();
    return settings ? settings->GetRecordingMode() : 0;
}

// The row's value when both of its values are set numbers.
bool ReadRow(ZData::IDataBundle2D* bundle, int row, QPointF& value)
{
    if (!bundle)
        return false;
    ZDataValue x;
    ZDataValue y;
    if (bundle->GetRawDataAtIndex2D(row, x, y) != 0 || !x.IsSet() || !y.IsSet())
        return false;
    // The output is written before the finite test, so after a false result it may hold NaN or
    // infinity and must not be used.
    value = QPointF(x.GetValue(), y.GetValue());
    return std::isfinite(value.x()) && std::isfinite(value.y());
}

// A point of an FFT bundle by its frequency, any other by its row.
bool ReadPoint(ZData::IDataBundle2D* bundle, int row, double fftKey, QPointF& value)
{
    // The cast gives null for a null bundle too; ReadRow then turns it down.
    auto* fft = dynamic_cast<ZData::IDataBundleFFT*>(bundle);
    if (!fft)
        return ReadRow(bundle, row, value);
    ZDataValue x;
    ZDataValue y;
    if (fft->GetDataAtFrequency(fftKey, x, y) != 0 || !x.IsSet() || !y.IsSet())
        return false;
    // The point takes the x value the bundle returned for the frequency, not the key that was
    // asked for.
    value = QPointF(x.GetValue(), y.GetValue());
    return std::isfinite(value.x()) && std::isfinite(value.y());
}

} // namespace

// Attaches or detaches the coordinates point's handlers on the bundle now in mPrimaryBundle. A
// change of bundle therefore takes three steps in this order: unsubscribe, replace the member,
// subscribe. With a null member the method returns at once, and the symbol handler is not taken
// off either.
void VNCoordinateToolManager::SubscribePrimaryBundle(bool subscribe)
{
    ZData::IDataBundle2D* bundle = mPrimaryBundle;
    if (!bundle)
        return;
    SubscribeOnce(bundle->BundleDataChanged,
        ZTwoArgDelegate(this, &VNCoordinateToolManager::OnCoordDataChanged), subscribe);
    SubscribeOnce(bundle->InputNumberFormatterChanged,
        ZTwoArgDelegate(this, &VNCoordinateToolManager::OnValueFormatChanged), subscribe);
    SubscribeOnce(bundle->ErrorOptionsChanged,
        ZTwoArgDelegate(this, &VNCoordinateToolManager::OnErrorOptionsChanged), subscribe);
    SubscribeOnce(
        bundle->InputUnitChanged, ZTwoArgDelegate(this, &VNCoordinateToolManager::OnUnitChanged), subscribe);
    SubscribeOnce(bundle->InputDataSetDeleted,
        ZTwoArgDelegate(this, &VNCoordinateToolManager::OnDataSetDeleted), subscribe);
    SubscribeOnce(bundle->InputDataSetChanged,
        ZTwoArgDelegate(this, &VNCoordinateToolManager::OnDataSetChanged), subscribe);
    // An undone deletion comes back as a restored data set, not a changed one.
    SubscribeOnce(bundle->InputDataSetRestored,
        ZTwoArgDelegate(this, &VNCoordinateToolManager::OnDataSetChanged), subscribe);
    // The symbol of the data the bundle shows in its y column, kept so that it is left even after
    // the bundle reports another one.
    const ZTwoArgDelegate symbol(this, &VNCoordinateToolManager::OnSymbolChanged);
    // Runs in both directions. Subscribing again thus first leaves the old symbol source, and
    // mSymbolInfo is null unless a new source is found below.
    if (ZData::IDataInfo* previous = std::exchange(mSymbolInfo, nullptr))
        previous->SymbolChanged.RemoveHandler(symbol);
    if (subscribe) {
        mSymbolInfo = bundle->GetInputDataInfo(1);
        if (mSymbolInfo)
            SubscribeOnce(mSymbolInfo->SymbolChanged, symbol, true);
    }
}

// The delta point follows data and number formats of its bundle; units, error options and data set
// events reach the tool through the coordinates point's bundle. As above, the handlers must come
// off before mDeltaBundle is replaced.
void VNCoordinateToolManager::SubscribeDeltaBundle(bool subscribe)
{
    ZData::IDataBundle2D* bundle = mDeltaBundle;
    if (!bundle)
        return;
    SubscribeOnce(bundle->BundleDataChanged,
        ZTwoArgDelegate(this, &VNCoordinateToolManager::OnDeltaDataChanged), subscribe);
    SubscribeOnce(bundle->InputNumberFormatterChanged,
        ZTwoArgDelegate(this, &VNCoordinateToolManager::OnDeltaFormatChanged), subscribe);
}

// Binds one point to a bundle. A null bundle is ignored, not taken as a request to unbind;
// ApplyRelease does the unbinding. The delta point changes neither the data token nor the formats
// of the bundle.
void VNCoordinateToolManager::SetPointBundle(ZData::IDataBundle2D* bundle, bool coordinatesPoint)
{
    if (!bundle)
        return;
    if (!coordinatesPoint) {
        if (bundle == mDeltaBundle)
            return;
        SubscribeDeltaBundle(false);
        mDeltaBundle = bundle;
        SubscribeDeltaBundle(true);
        return;
    }
    // For the bundle already held, the subscriptions and error flags stay as they are, but the
    // token and the override formats below are still brought up to date.
    if (bundle != mPrimaryBundle) {
        // Has to be read before the member is replaced, since afterwards it would be false in
        // every case.
        const bool first = !mPrimaryBundle;
        SubscribePrimaryBundle(false);
        mPrimaryBundle = bundle;
        SubscribePrimaryBundle(true);
        mShowXAxisErrorValue = bundle->IsInputErrorBarsVisible(0);
        mShowYAxisErrorValue = bundle->IsInputErrorBarsVisible(1);
        // Counts read as whole numbers from the first bin the tool lands on.
        if (first && mIsHistogram && mYAxisFormatterAdapter)
            bundle->SetInputNumberFormatter(1, mYAxisFormatterAdapter->GetFormatter());
    }
    // The token comes from the y input. OnDataSetDeleted compares its data set id to decide
    // whether a deletion concerns this tool.
    SetDataToken(bundle->GetInputToken(1));
    // A newly bound bundle does not know the tool's overrides yet, so they are written into it
    // here.
    ApplyOverrideFormatsToBundle();
}

// Writes the formats whose override is on and for which an adapter exists, input 0 for x and 1 for
// y. An override that is off leaves the bundle's format alone; putting the former format back is
// the work of ApplyOverrideNumberFormatter.
void VNCoordinateToolManager::ApplyOverrideFormatsToBundle()
{
    if (!mPrimaryBundle)
        return;
    if (mOverrideXAxisNumberFormatter && mXAxisFormatterAdapter)
        mPrimaryBundle->SetInputNumberFormatter(0, mXAxisFormatterAdapter->GetFormatter());
    if (mOverrideYAxisNumberFormatter && mYAxisFormatterAdapter)
        mPrimaryBundle->SetInputNumberFormatter(1, mYAxisFormatterAdapter->GetFormatter());
    if (mOverrideXAxisErrorNumberFormatter && mXAxisErrorFormatterAdapter)
        mPrimaryBundle->SetInputErrorNumberFormatter(0, mXAxisErrorFormatterAdapter->GetFormatter());
    if (mOverrideYAxisErrorNumberFormatter && mYAxisErrorFormatterAdapter)
        mPrimaryBundle->SetInputErrorNumberFormatter(1, mYAxisErrorFormatterAdapter->GetFormatter());
}

void VNCoordinateToolManager::OnCoordDataChanged(
    ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs& args)
{
    if (!mPrimaryBundle || !mPrimaryAssociatedWithData || !mDeltaToolAnnotation)
        return;
    if (args.mChangeType == ZData::ChangeModified || mIsHistogram)
        ReanchorCoordPoint();
}

void VNCoordinateToolManager::OnDeltaDataChanged(
    ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs& args)
{
    if (!mDeltaBundle || !mDeltaAssociatedWithData || !mDeltaToolAnnotation)
        return;
    // After a deletion the same row index can stand for another point, so the row is read again
    // then as well. For a histogram the type of the change does not matter.
    if (args.mChangeType == ZData::ChangeModified || args.mChangeType == ZData::ChangeDeleted
        || mIsHistogram) {
        ReanchorDeltaPoint();
        RefreshDeltaLabels(4);
    }
}

// With an override on, the tool's stored formatter follows the format the bundle reports: input 1
// with the y override on copies into mYAxisNumberFormatter. With the override off the stored
// formatter is left alone. The texts are rebuilt either way.
void VNCoordinateToolManager::OnValueFormatChanged(
    ZData::IDataBundle&, ZData::ZInputNumberFormatterChangedEventArgs& args)
{
    if (args.mInputIndex == 0 && mOverrideXAxisNumberFormatter)
        mXAxisNumberFormatter.CopyFormat(args.mNewFormat);
    else if (args.mInputIndex == 1 && mOverrideYAxisNumberFormatter)
        mYAxisNumberFormatter.CopyFormat(args.mNewFormat);
    RefreshTexts();
}

void VNCoordinateToolManager::OnDeltaFormatChanged(
    ZData::IDataBundle&, ZData::ZInputNumberFormatterChangedEventArgs&)
{
    RefreshTexts();
}

// Inputs 0 and 1 set the x and y flags, and another index changes neither. The flag is stored
// before the error values are read and the texts rebuilt.
void VNCoordinateToolManager::OnErrorOptionsChanged(
    ZData::IDataBundle&, ZData::ZErrorOptionsChangedEventArgs& args)
{
    if (args.mInputIndex == 0)
        mShowXAxisErrorValue = args.mErrorBarsVisible;
    else if (args.mInputIndex == 1)
        mShowYAxisErrorValue = args.mErrorBarsVisible;
    ReadErrorValues();
    RefreshTexts();
}

void VNCoordinateToolManager::OnUnitChanged(ZData::IDataBundle&, ZData::ZInputUnitChangedEventArgs&)
{
    const int state = ZExperimentControl::Instance()->GetState();
    if (state == 2)
        return;
    QPointF value;
    // A shown drag marker keeps the point from being moved under it. The row is read after the
    // cheaper tests have passed, and the value is used just when the read succeeded. Otherwise the
    // anchor stays, while the texts and the geometry are still refreshed.
    if (state != PreStartRecording && !mPrimaryMarkerShown && mPrimaryAssociatedWithData
        && ReadPoint(mPrimaryBundle, mPrimaryIndex, mPrimaryFFTKey, value) && mCoordToolAnnotation) {
        mCoordToolAnnotation->SetAnchorValue(value, true, false);
        mPrimaryX = value.x();
        mPrimaryY = value.y();
    }
    RefreshTexts();
    UpdateDeltaGeometry();
}

// A null id is turned away first, since it would equal the id of a token that has none. A tool
// that is not shown is not suspended.
void VNCoordinateToolManager::OnDataSetDeleted(
    ZData::IDataBundle&, ZData::ZInputDataSetDeletedEventArgs& args)
{
    if (args.mDataSetId.isNull() || args.mDataSetId != GetDataToken().GetDataSetID() || !mShown)
        return;
    SuspendTool(GetDataToken());
}

// Serves changed and restored data sets alike, and does nothing unless the tool is suspended. The
// tool keeps its token and replaces just the data set id in it, then returns with that token.
void VNCoordinateToolManager::OnDataSetChanged(
    ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs& args)
{
    if (!mSuspended)
        return;
    ZDataToken token = GetDataToken();
    token.SetDataSetID(args.mDataSetId);
    RestoreTool(token);
}

void VNCoordinateToolManager::ShowCoordNearestMarkerPending(const QPointF& boxPosition, const QSizeF& boxSize,
    const QPointF& value, const QColor& color, ZLinearAxis* axis)
{
    // The pending marker is no drag preview: the flag of a drag stays as it was.
    const bool dragMarker = mPrimaryMarkerShown;
    UpdateCoordNearestMarker(boxPosition, boxSize, QPointF(), color, PendingStrength, axis);
    // If the flag were left set by the pending marker, ReanchorCoordPoint would go on choosing the
    // pending branch after the recording mode has changed, and the point would not move to its new
    // value.
    mPrimaryMarkerShown = dragMarker;
    mPrimaryPendingRefresh = true;
    if (!mCoordToolNearestPointTool)
        return;
    // Pinned to the new value rather than centred on a pixel; drawn as a strong marker.
    mCoordToolNearestPointTool->SetAnchorValue(value, true, false);
    ZSmartToolLine* line = mCoordToolNearestPointTool->GetLine();
    // Focused and unfocused values are set alike, so the marker looks the same whether it has the
    // focus or not.
    line->mFocusedWidth = line->mNotFocusedWidth = 6;
    ZSmartToolBox* anchor = mCoordToolNearestPointTool->GetAnchor();
    anchor->mFocusedAlpha = anchor->mNotFocusedAlpha = 112;
    line->mFocusedAlpha = line->mNotFocusedAlpha = 112;
}

// Mirror of ShowCoordNearestMarkerPending with the delta point's own marker and flags; a change to
// one normally belongs in the other too.
void VNCoordinateToolManager::ShowDeltaNearestMarkerPending(const QPointF& boxPosition, const QSizeF& boxSize,
    const QPointF& value, const QColor& color, ZLinearAxis* axis)
{
    // The pending marker is no drag preview: the flag of a drag stays as it was.
    const bool dragMarker = mDeltaMarkerShown;
    UpdateDeltaNearestMarker(boxPosition, boxSize, QPointF(), color, PendingStrength, axis);
    mDeltaMarkerShown = dragMarker;
    mDeltaPendingRefresh = true;
    if (!mDeltaToolNearestPointTool)
        return;
    mDeltaToolNearestPointTool->SetAnchorValue(value, true, false);
    ZSmartToolLine* line = mDeltaToolNearestPointTool->GetLine();
    line->mFocusedWidth = line->mNotFocusedWidth = 6;
    ZSmartToolBox* anchor = mDeltaToolNearestPointTool->GetAnchor();
    anchor->mFocusedAlpha = anchor->mNotFocusedAlpha = 112;
    line->mFocusedAlpha = line->mNotFocusedAlpha = 112;
}

// Reads the bound point again and either moves it or, before recording starts or while a drag
// marker is shown, marks its new place. If the point is free or cannot be read, the annotation
// stays where it is and the nearest marker is hidden.
void VNCoordinateToolManager::ReanchorCoordPoint()
{
    QPointF value;
    if (mPrimaryAssociatedWithData && mCoordToolAnnotation
        && ReadPoint(mPrimaryBundle, mPrimaryIndex, mPrimaryFFTKey, value)) {
        // Kept in both cases, so the latest value is on record even while the anchor still stands
        // at the old one.
        mPrimaryDataValue = value;
        // The anchor, mPrimaryX and mPrimaryY are left unchanged here, and light gray marks the
        // shown value as pending. The early return matters: the call at the end would hide the
        // marker that has just been placed.
        if (RecordingMode() == PreStartRecording || mPrimaryMarkerShown) {
            const ZSmartToolBox* anchor = mCoordToolAnnotation->GetAnchor();
            ShowCoordNearestMarkerPending(anchor->pos(), anchor->size(), value, mBaseColor, mPrimaryAxis);
            RefreshTexts();
            mValueStateColor = Qt::lightGray;
            update();
            return;
        }
        mValueStateColor = Qt::black;
        mPrimaryX = value.x();
        mPrimaryY = value.y();
        mCoordToolAnnotation->SetAnchorValue(value, true, true);
        PlaceDeltaXLabel();
        PlaceDeltaYLabel();
        // PushStep hands this record to its undo command, so it has to follow the point; otherwise
        // the next step would carry the place from before the data changed.
        mPrimaryNearestPoint.mRow = mPrimaryIndex;
        mPrimaryNearestPoint.mPointX = value.x();
        mPrimaryNearestPoint.mPointY = value.y();
        mPrimaryNearestPoint.mFound = true;
        UpdateDeltaGeometry();
        RefreshTexts();
    }
    HideNearestMarker(true);
}

// Counterpart of ReanchorCoordPoint for the delta point, which is read by row. On an FFT bundle
// the condition fails, so the point stays and just the nearest marker is hidden.
void VNCoordinateToolManager::ReanchorDeltaPoint()
{
    QPointF value;
    // The delta point on an FFT bundle keeps its place: the bins under it change with the detail.
    if (mDeltaAssociatedWithData && mDeltaToolAnnotation
        && !dynamic_cast<ZData::IDataBundleFFT*>(mDeltaBundle) && ReadRow(mDeltaBundle, mDeltaIndex, value)) {
        mDeltaDataValue = value;
        // As for the coordinates point, the pending branch leaves the anchor in place and returns
        // before the marker would be hidden.
        if (RecordingMode() == PreStartRecording || mDeltaMarkerShown) {
            const ZSmartToolBox* anchor = mDeltaToolAnnotation->GetAnchor();
            ShowDeltaNearestMarkerPending(anchor->pos(), anchor->size(), value, mAnchorColor, mDeltaAxis);
            RefreshTexts();
            mValueStateColor = Qt::lightGray;
            update();
            return;
        }
        mValueStateColor = Qt::black;
        mDeltaToolAnnotation->SetAnchorValue(value, true, true);
        UpdateDeltaGeometry();
        RefreshTexts();
        PlaceDeltaXLabel();
        PlaceDeltaYLabel();
    }
    HideNearestMarker(false);
}

// The annotations' axis notifications

void VNCoordinateToolManager::ReReadCoordinateValue()
{
    if (mPrimaryBundle && mCoordToolAnnotation) {
        ZDataValue x;
        ZDataValue y;
        if (mPrimaryBundle->GetRawDataAtIndex2D(mPrimaryIndex, x, y) == 0) {
            // An imaginary value counts as no number.
            const auto number = [](const ZDataValue& value) {
                return value.IsSet() && !value.IsImaginary() ? value.GetValue() : qQNaN();
            };
            mPrimaryX = number(x);
            mPrimaryY = number(y);
            mCoordToolAnnotation->SetAnchorValue(QPointF(mPrimaryX, mPrimaryY), true, false);
            mCoordToolAnnotation->MoveBy(0, QPointF());
        }
    }
    RefreshTexts();
    FitToPlotArea();
    RefreshDeltaLabels(4);
}

void VNCoordinateToolManager::OnAnnotationMeasurementChanged(int*)
{
    ReReadCoordinateValue();
}

// A new unit concerns both points, so both are read again. Each of the two calls makes its own
// checks and may end early with a pending marker, which is why the texts, the fit and the labels
// are brought up to date here once more.
void VNCoordinateToolManager::OnAnnotationUnitChanged(int*)
{
    ReanchorCoordPoint();
    ReanchorDeltaPoint();
    RefreshTexts();
    FitToPlotArea();
    RefreshDeltaLabels(4);
}

// A new range leaves the values of the points as they are, so no row is read and just the delta
// labels are refreshed.
void VNCoordinateToolManager::OnAnnotationRangeChanged(int*)
{
    RefreshDeltaLabels(4);
}
