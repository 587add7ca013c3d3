/*
 * Ties a meter widget to one input of a data bundle and decides when the shown value is refreshed.
 * Init, which has to follow construction, creates the bundle, subscribes to its events and to the
 * experiment controller, and builds a header with two selectors. A choice in a selector is written
 * to the bundle, whose events carry the change back to the handlers here. While data is collected,
 * a timer calls RefreshValue and the bundle's data events are off; at idle those events take over
 * again.
 */
#include "_OrvikGUILib/CrossPlatform/meters/ZMeterCommon.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZInputNumberFormatterChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "framework/core/events/ZSubscriptionSwitch.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QGraphicsAnchorLayout>
#include <QMenu>

namespace {
// Collecting states of the controller, and its recording mode of manual sampling.
constexpr int MeterRecordingState = 2;
constexpr int MeterMonitoringState = 4;
constexpr int MeterIdleState = 0;
// Compared with NewRecordingMode, never with NewState, so it may have the same value as
// MeterRecordingState.
constexpr int MeterManualRecordingMode = 2;
} // namespace

// Only prepares the timer. The bundle, selectors, header and menu are made in Init.
ZMeterCommon::ZMeterCommon(QGraphicsItem* parent)
    : QGraphicsWidget(parent)
{
    mRefreshTimer.SetInterval(RefreshIntervalMs);
    mRefreshTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &ZMeterCommon::OnRefreshTimer));
}

// The timer stops first, so that no refresh starts during the teardown. The selectors then let go
// of the bundle before it is deleted.
ZMeterCommon::~ZMeterCommon()
{
    mRefreshTimer.Stop();
    if (mMeasurementSelector)
        mMeasurementSelector->SetData(mInputIndex, nullptr);
    if (mRunSelector)
        mRunSelector->SetData(mInputIndex, nullptr);
    delete mContextMenu;
    mContextMenu = nullptr;
    // The controller's subscription goes with the handler host: the controller may be gone already.
    if (BundleAlive()) {
        SubscribeBundleEvents(false);
        UnsubscribeDataChanges();
        ZDataRepository::Instance()->DeleteBundle(mBundle);
    }
    mBundle = nullptr;
}

QString ZMeterCommon::GetOwnerName() const
{
    return QStringLiteral("Common Meter object");
}

// The repository owns the list of live bundles and may have dropped this one already. The pointer
// is only looked up there, not followed, so a stale value can be tested.
bool ZMeterCommon::BundleAlive() const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return mBundle && repository && repository->HoldsBundle(mBundle);
}

void ZMeterCommon::Init()
{
    // Without a repository mBundle is not set here; the selectors are still built and receive
    // whatever mBundle holds.
    if (ZDataRepository* repository = ZDataRepository::Instance())
        mBundle = repository->CreateBundle1D(this);
    if (mBundle) {
        // A one-column bundle reports the changes of its rows only once opened: the display follows
        // through them the rows that come after a Stop, and the Stop's trim.
        mBundle->Open();
        SubscribeBundleEvents(true);
        SubscribeDataChanges();
    }
    ZExperimentControl::Instance()->StateChanged.AddHandler(
        ZTwoArgDelegate(this, &ZMeterCommon::OnExperimentControlChanged));

    // Both selectors show the same input of the same bundle: this one chooses the measurement and
    // its unit, the other, in run edit mode, the run.
    mMeasurementSelector = CreateDataSelector();
    mMeasurementSelector->SetEditPermission(true);
    mMeasurementSelector->SetData(mInputIndex, mBundle);
    mMeasurementSelector->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    connect(mMeasurementSelector, &ZDataSelectorGraphicsItem::UserRequestMeasurementChange, this,
        &ZMeterCommon::SlotUserRequestMeasurementChange);
    connect(mMeasurementSelector, &ZDataSelectorGraphicsItem::UserRequestUnitChange, this,
        &ZMeterCommon::SlotUserRequestUnitChange);

    mRunSelector = CreateDataSelector();
    mRunSelector->SetRunEditMode(true);
    mRunSelector->SetEditPermission(true);
    mRunSelector->SetData(mInputIndex, mBundle);
    mRunSelector->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    connect(mRunSelector, &ZDataSelectorGraphicsItem::UserRequestRunChange, this,
        &ZMeterCommon::SlotUserRequestRunChange);

    mHeader = new QGraphicsWidget(this);
    mHeader->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    mHeaderLayout = new QGraphicsAnchorLayout;
    mHeaderLayout->setContentsMargins(1, 1, 1, 1);
    mHeaderLayout->setSpacing(0);
    // The measurement selector is anchored at both left corners and so takes the full height of
    // the header. The run selector hangs from the top right corner only.
    mHeaderLayout->addCornerAnchors(
        mMeasurementSelector, Qt::TopLeftCorner, mHeaderLayout, Qt::TopLeftCorner);
    mHeaderLayout->addCornerAnchors(
        mMeasurementSelector, Qt::BottomLeftCorner, mHeaderLayout, Qt::BottomLeftCorner);
    mHeaderLayout->addCornerAnchors(mRunSelector, Qt::TopRightCorner, mHeaderLayout, Qt::TopRightCorner);
    mHeader->setLayout(mHeaderLayout);

    // The menu has no parent, so the destructor has to delete it.
    mContextMenu = new QMenu;
    mInitialised = 1;
}

// Like the unit and run slots, this writes to the bundle only. The display is not touched here; it
// follows through the events that SubscribeBundleEvents connects.
void ZMeterCommon::SlotUserRequestMeasurementChange(IDataSelector*, ZDataToken& dataToken)
{
    if (mBundle)
        mBundle->SetInput(mInputIndex, dataToken);
}

void ZMeterCommon::SlotUserRequestUnitChange(IDataSelector*, ZData::UnitType::Enum unitID)
{
    if (mBundle)
        mBundle->SetInputUnit(mInputIndex, unitID);
}

void ZMeterCommon::SlotUserRequestRunChange(IDataSelector*, ZDataToken& dataToken)
{
    if (mBundle)
        mBundle->SetInput(mInputIndex, dataToken);
}

// False also means that there is no bundle or no repository to compare with, so it is no proof
// that the tokens match.
bool ZMeterCommon::DiffersFromInput(const ZDataToken& requested, int32_t aspects) const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return mBundle && repository
        && !repository->TokensMatch(mBundle->GetInputToken(mInputIndex), requested, aspects);
}

// Keeps the data set of the current input and exchanges only the unit. Without a bundle or
// repository the result is a default token.
ZDataToken ZMeterCommon::InputTokenWithUnit(ZData::UnitType::Enum unit) const
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!mBundle || !repository)
        return ZDataToken();
    const ZDataToken current = mBundle->GetInputToken(mInputIndex);
    return repository->GetDataSetTokenWithUnit(current.GetEUID(), current.GetDataSetID(), int32_t(unit));
}

// Returns false and leaves the fonts alone if there is no appearance object. Selectors not yet
// created are passed over.
bool ZMeterCommon::ApplyDisplayFont()
{
    IGUIAppearance* appearance = VelmarinAppearance::Instance();
    if (!appearance)
        return false;
    const QFont font = appearance->GetDisplayFont();
    setFont(font);
    for (ZDataSelectorGraphicsItem* selector : { mMeasurementSelector, mRunSelector })
        if (selector)
            selector->setFont(font);
    return true;
}

// Treats a replaced source as a changed one. The handler is called directly, so
// StartRefreshForNewSource, which is subscribed to the change event, does not run for a
// replacement.
void ZMeterCommon::OnInputDataSourceReplaced(
    ZData::IDataBundle& bundle, ZData::ZInputDataSourceReplacedEventArgs& args)
{
    ZData::ZInputDataSourceChangedEventArgs changed(args.mInput, args.mNewSource, args.mPreviousSource);
    OnInputDataSourceChanged(bundle, changed);
}

void ZMeterCommon::OnInputDataSetDeleted(
    ZData::IDataBundle& bundle, ZData::ZInputDataSetDeletedEventArgs& args)
{
    // A run deleted for undo leaves the input without data, as a change to no data set does.
    if (args.mInput != mInputIndex)
        return;
    ZData::ZInputDataSetChangedEventArgs changed(args.mInput, QUuid(), nullptr, args.mDataSet);
    OnInputDataSetChanged(bundle, changed);
}

// Switches between refreshing by timer and by data events. Manual sampling does not count as
// collecting: state 2 with recording mode 2 changes nothing here. Going from state 4 to state 2
// while the timer runs also leaves everything as it is.
void ZMeterCommon::OnExperimentControlChanged(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs& args)
{
    const bool collecting = (args.NewState == MeterRecordingState || args.NewState == MeterMonitoringState)
        && args.NewRecordingMode != MeterManualRecordingMode;
    if (collecting && !mRefreshTimer.IsActive()) {
        if (!mBundle)
            return;
        // Noted even if the input has no source yet and the timer stays off, because
        // StartRefreshForNewSource relies on it to start the timer later.
        mCollecting = true;
        UnsubscribeDataChanges();
        if (mBundle->HasInputDataSource(mInputIndex))
            StartRefresh();
        return;
    }
    if (args.NewState != MeterIdleState)
        return;
    mCollecting = false;
    if (mRefreshTimer.IsActive()) {
        // One last refresh after the stop shows data that arrived since the last timer tick.
        mRefreshTimer.Stop();
        RefreshValue();
    }
    // Also when the collection started without a source and so never refreshed on the timer.
    if (mBundle && !mDataChangesSubscribed)
        SubscribeDataChanges();
}

// Covers a source that is connected to this input during a collection that began without one. With
// the timer already running, or no new source, nothing happens.
void ZMeterCommon::StartRefreshForNewSource(
    ZData::IDataBundle&, ZData::ZInputDataSourceChangedEventArgs& args)
{
    if (mCollecting && !mRefreshTimer.IsActive() && args.mInput == mInputIndex && args.mNewSource)
        StartRefresh();
}

void ZMeterCommon::StartRefresh()
{
    mRefreshTimer.Start();
}

void ZMeterCommon::OnRefreshTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    RefreshValue();
}

// One list serves both directions, so an event added here is also removed in the destructor. The
// caller must make sure that mBundle is valid.
void ZMeterCommon::SubscribeBundleEvents(bool subscribe)
{
    const ZSubscriptionSwitch apply(subscribe);
    apply(mBundle->InputDataSetChanged, ZTwoArgDelegate(this, &ZMeterCommon::OnInputDataSetChanged));
    // No run chosen leaves the input without a data set: the display shows none.
    apply(mBundle->InputDataSetDisconnected, ZTwoArgDelegate(this, &ZMeterCommon::OnInputDataSetChanged));
    apply(mBundle->InputDataSetDeleted, ZTwoArgDelegate(this, &ZMeterCommon::OnInputDataSetDeleted));
    apply(mBundle->InputDataSetRestored, ZTwoArgDelegate(this, &ZMeterCommon::OnInputDataSetChanged));
    apply(mBundle->InputDataSourceChanged, ZTwoArgDelegate(this, &ZMeterCommon::OnInputDataSourceChanged));
    apply(mBundle->InputDataSourceChanged, ZTwoArgDelegate(this, &ZMeterCommon::StartRefreshForNewSource));
    apply(mBundle->InputDataSourceReplaced, ZTwoArgDelegate(this, &ZMeterCommon::OnInputDataSourceReplaced));
    apply(mBundle->InputUnitChanged, ZTwoArgDelegate(this, &ZMeterCommon::OnInputUnitChanged));
    apply(mBundle->DataStatsChanged, ZTwoArgDelegate(this, &ZMeterCommon::OnDataStats));
    apply(mBundle->InputNumberFormatterChanged,
        ZTwoArgDelegate(this, &ZMeterCommon::OnInputNumberFormatterChanged));
}

// Kept apart from the other bundle events because it is switched off during a collection. The flag
// prevents a second subscription when idle is reported without a collection before it, as after
// manual sampling.
void ZMeterCommon::SubscribeDataChanges()
{
    mBundle->BundleDataChanged.AddHandler(ZTwoArgDelegate(this, &ZMeterCommon::OnBundleDataChanged));
    mDataChangesSubscribed = true;
}

void ZMeterCommon::UnsubscribeDataChanges()
{
    mBundle->BundleDataChanged.RemoveHandler(ZTwoArgDelegate(this, &ZMeterCommon::OnBundleDataChanged));
    mDataChangesSubscribed = false;
}

void ZMeterCommon::SetMeasurementSelectorVisible(bool visible)
{
    if (mMeasurementSelector)
        mMeasurementSelector->setVisible(visible);
}

void ZMeterCommon::SetRunSelectorVisible(bool visible)
{
    if (mRunSelector)
        mRunSelector->setVisible(visible);
}

bool ZMeterCommon::IsMeasurementSelectorVisible() const
{
    // This is the effective visibility: a selector switched on still counts as hidden while its
    // parent item is hidden.
    return mMeasurementSelector && mMeasurementSelector->isVisible();
}

bool ZMeterCommon::IsRunSelectorVisible() const
{
    return mRunSelector && mRunSelector->isVisible();
}

// True locks both selectors, false unlocks them; whether they are visible does not change.
void ZMeterCommon::SetSelectorsDisplayFlag(bool flag)
{
    if (mMeasurementSelector)
        mMeasurementSelector->SetLocked(flag);
    if (mRunSelector)
        mRunSelector->SetLocked(flag);
}
