/*
 * Keeps the selector's label, size and display flags in step with the bundle input it shows.
 * SubscribeEvents attaches handlers to the bundle and the repository, then to the source or the
 * run, depending on what the selector follows; a sensor or video snapshot source also brings in
 * the hardware hub. The mSubscribed pointers record what was attached, and the unsubscribe methods
 * work from them, so they must be kept in step with the handlers. When the input changes, the
 * handlers first move the subscriptions to the new object and then rebuild the label through
 * Relabel. In replace mode, source replacements are passed on as signals.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ITrialInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetNameChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/UnitCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/IHardwareHubEvents.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataSelectorLabel.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "video/services/datasources/ZVideoSnapshotDataSource.h"

using Selector = ZDataSelectorGraphicsItem;

// Pair each call with UnsubscribeEvents before the bundle or the followed object changes, since
// nothing here checks for handlers already attached to the bundle.
void ZDataSelectorGraphicsItem::SubscribeEvents()
{
    if (mBundle) {
        mBundle->InputDataSetChanged.AddHandler(ZTwoArgDelegate(this, &Selector::OnInputDataSetChanged));
        // A run that the input follows to names the selector as a run chosen does.
        mBundle->InputDataSetTracked.AddHandler(ZTwoArgDelegate(this, &Selector::OnInputDataSetChanged));
        mBundle->InputDataSetDisconnected.AddHandler(ZTwoArgDelegate(this, &Selector::OnInputDataSetChanged));
        mBundle->InputDataSetDeleted.AddHandler(ZTwoArgDelegate(this, &Selector::OnInputDataSetDeleted));
        mBundle->InputDataSetRestored.AddHandler(ZTwoArgDelegate(this, &Selector::OnInputDataSetChanged));
        mBundle->InputDataSourceChanged.AddHandler(
            ZTwoArgDelegate(this, &Selector::OnInputDataSourceChanged));
        mBundle->InputDataSourceReplaced.AddHandler(
            ZTwoArgDelegate(this, &Selector::OnInputDataSourceReplaced));
        mBundle->BundleDeleted.AddHandler(ZTwoArgDelegate(this, &Selector::OnDataBundleDeleted));
    }
    // The pointer is kept so that UnsubscribeEvents can tell whether the current repository is
    // still the one subscribed to. This happens even without a bundle.
    mSubscribedRepository = ZDataRepository::Instance();
    if (mSubscribedRepository)
        mSubscribedRepository->DataSourceReplaced.AddHandler(
            ZTwoArgDelegate(this, &Selector::OnRepositoryDataSourceReplaced));
    if (!mBundle)
        return;
    // A selector that follows a source listens to that source and to the input's unit. A run
    // selector listens to its run instead, and only if the input has a source.
    if (FollowsSource()) {
        mBundle->InputUnitChanged.AddHandler(ZTwoArgDelegate(this, &Selector::OnInputUnitChanged));
        SubscribeSource(InputSource());
    } else if (mRunPart && InputSource()) {
        SubscribeDataInfo(mBundle->GetInputDataInfo(mInputIndex));
    }
}

// Undoes SubscribeEvents. It needs mBundle still set, because the bundle's handlers are skipped
// when it is null.
void ZDataSelectorGraphicsItem::UnsubscribeEvents()
{
    if (mBundle) {
        mBundle->InputDataSetChanged.RemoveHandler(ZTwoArgDelegate(this, &Selector::OnInputDataSetChanged));
        mBundle->InputDataSetTracked.RemoveHandler(ZTwoArgDelegate(this, &Selector::OnInputDataSetChanged));
        mBundle->InputDataSetDisconnected.RemoveHandler(
            ZTwoArgDelegate(this, &Selector::OnInputDataSetChanged));
        mBundle->InputDataSetDeleted.RemoveHandler(ZTwoArgDelegate(this, &Selector::OnInputDataSetDeleted));
        mBundle->InputDataSetRestored.RemoveHandler(ZTwoArgDelegate(this, &Selector::OnInputDataSetChanged));
        mBundle->InputDataSourceChanged.RemoveHandler(
            ZTwoArgDelegate(this, &Selector::OnInputDataSourceChanged));
        mBundle->InputDataSourceReplaced.RemoveHandler(
            ZTwoArgDelegate(this, &Selector::OnInputDataSourceReplaced));
        mBundle->BundleDeleted.RemoveHandler(ZTwoArgDelegate(this, &Selector::OnDataBundleDeleted));
        // Removed without asking FollowsSource, although it is added only when that holds.
        mBundle->InputUnitChanged.RemoveHandler(ZTwoArgDelegate(this, &Selector::OnInputUnitChanged));
    }
    // The repository may have been replaced since; the old one took its subscriptions with it.
    if (mSubscribedRepository && mSubscribedRepository == ZDataRepository::Instance())
        mSubscribedRepository->DataSourceReplaced.RemoveHandler(
            ZTwoArgDelegate(this, &Selector::OnRepositoryDataSourceReplaced));
    mSubscribedRepository = nullptr;
    // Passing the recorded pointers themselves satisfies the check in both methods that the object
    // is the subscribed one; null is ignored.
    UnsubscribeSource(mSubscribedSource);
    UnsubscribeDataInfo(mSubscribedInfo);
}

// Records the source and attaches to it. Unlike SubscribeDataInfo it does not release the previous
// source, so the caller must call UnsubscribeSource first; otherwise the old source keeps its
// handlers while the record of it is overwritten.
void ZDataSelectorGraphicsItem::SubscribeSource(ZData::IDataSource* source)
{
    mSubscribedSource = source;
    if (!source)
        return;
    source->NameChanged.AddHandler(ZTwoArgDelegate(this, &Selector::OnDataSourceNameChanged));
    source->DefaultUnitChanged.AddHandler(ZTwoArgDelegate(this, &Selector::OnDataSourceUnitChanged));
    source->DisplayTextChanged.AddHandler(ZOneArgDelegate(this, &Selector::OnChannelNameDisplayChanged));
    source->Deleted.AddHandler(ZTwoArgDelegate(this, &Selector::OnDataSourceDeleted));
    if (auto* sensor = dynamic_cast<ZData::ISensorMeasurement*>(source)) {
        sensor->SensorConnected.AddHandler(ZTwoArgDelegate(this, &Selector::OnSensorConnected));
        sensor->SensorDisconnected.AddHandler(ZTwoArgDelegate(this, &Selector::OnSensorDisconnected));
    }
    SubscribeHub(source);
}

// Acts only on the source recorded in mSubscribedSource. A second call, or one for another source,
// does nothing.
void ZDataSelectorGraphicsItem::UnsubscribeSource(ZData::IDataSource* source)
{
    if (source != mSubscribedSource || !source)
        return;
    mSubscribedSource = nullptr;
    source->NameChanged.RemoveHandler(ZTwoArgDelegate(this, &Selector::OnDataSourceNameChanged));
    source->DefaultUnitChanged.RemoveHandler(ZTwoArgDelegate(this, &Selector::OnDataSourceUnitChanged));
    source->DisplayTextChanged.RemoveHandler(ZOneArgDelegate(this, &Selector::OnChannelNameDisplayChanged));
    source->Deleted.RemoveHandler(ZTwoArgDelegate(this, &Selector::OnDataSourceDeleted));
    if (auto* sensor = dynamic_cast<ZData::ISensorMeasurement*>(source)) {
        sensor->SensorConnected.RemoveHandler(ZTwoArgDelegate(this, &Selector::OnSensorConnected));
        sensor->SensorDisconnected.RemoveHandler(ZTwoArgDelegate(this, &Selector::OnSensorDisconnected));
    }
    UnsubscribeHub();
}

// Attaches to the hub for the two kinds of source that depend on hardware: sensor measurements
// listen for interface changes, video snapshots for cameras coming and going. For other sources
// mSubscribedHub stays null and UnsubscribeHub has nothing to undo.
void ZDataSelectorGraphicsItem::SubscribeHub(ZData::IDataSource* source)
{
    UnsubscribeHub();
    ZData::IHardwareHubEvents* hub = ZData::IHardwareHubEvents::Current();
    const bool sensor = dynamic_cast<ZData::ISensorMeasurement*>(source) != nullptr;
    const bool snapshot = dynamic_cast<ZVideoSnapshotDataSource*>(source) != nullptr;
    if (!hub || !(sensor || snapshot))
        return;
    mSubscribedHub = hub;
    // Balanced by StopListening in UnsubscribeHub. Calling UnsubscribeHub first, as above, keeps
    // the two in pairs when the source changes.
    hub->Listen();
    if (sensor) {
        hub->InterfaceChanged.AddHandler(ZTwoArgDelegate(this, &Selector::OnInterfaceChanged));
    } else {
        hub->VideoSensorConnected.AddHandler(ZTwoArgDelegate(this, &Selector::OnVideoSensorConnected));
        hub->VideoSensorDisconnected.AddHandler(ZTwoArgDelegate(this, &Selector::OnVideoSensorDisconnected));
    }
}

void ZDataSelectorGraphicsItem::UnsubscribeHub()
{
    ZData::IHardwareHubEvents* hub = mSubscribedHub;
    mSubscribedHub = nullptr;
    // A withdrawn face took the subscriptions with it.
    if (!hub || hub != ZData::IHardwareHubEvents::Current())
        return;
    // Which kind of source was subscribed is not recorded, so the handlers of both kinds are
    // removed.
    hub->InterfaceChanged.RemoveHandler(ZTwoArgDelegate(this, &Selector::OnInterfaceChanged));
    hub->VideoSensorConnected.RemoveHandler(ZTwoArgDelegate(this, &Selector::OnVideoSensorConnected));
    hub->VideoSensorDisconnected.RemoveHandler(ZTwoArgDelegate(this, &Selector::OnVideoSensorDisconnected));
    hub->StopListening();
}

// Releases the previous run first, so calling it again with the same run does not attach the
// handlers twice. Null just releases.
void ZDataSelectorGraphicsItem::SubscribeDataInfo(ZData::IDataInfo* info)
{
    UnsubscribeDataInfo(mSubscribedInfo);
    mSubscribedInfo = info;
    if (!info)
        return;
    info->NameChanged.AddHandler(ZTwoArgDelegate(this, &Selector::OnDataSetNameChanged));
    info->SymbolChanged.AddHandler(ZTwoArgDelegate(this, &Selector::OnDataSymbolChanged));
    // A trial reports its own name change as well, through a separate event. For other infos
    // mSubscribedTrial stays null.
    if (info->GetInfoType() == ZData::ITrialInfo::InfoType) {
        mSubscribedTrial = dynamic_cast<ZData::ITrialInfo*>(info);
        if (mSubscribedTrial)
            mSubscribedTrial->TrialNameChanged.AddHandler(
                ZTwoArgDelegate(this, &Selector::OnTrialNameChanged));
    }
}

// An info other than the recorded one is ignored, so event handlers can pass in the previous run
// they are given without checking whether it was subscribed.
void ZDataSelectorGraphicsItem::UnsubscribeDataInfo(ZData::IDataInfo* info)
{
    if (!info || info != mSubscribedInfo)
        return;
    mSubscribedInfo = nullptr;
    info->NameChanged.RemoveHandler(ZTwoArgDelegate(this, &Selector::OnDataSetNameChanged));
    info->SymbolChanged.RemoveHandler(ZTwoArgDelegate(this, &Selector::OnDataSymbolChanged));
    // This is the same object as info, reached through its trial interface, so both sets of
    // handlers must go together.
    if (mSubscribedTrial)
        mSubscribedTrial->TrialNameChanged.RemoveHandler(
            ZTwoArgDelegate(this, &Selector::OnTrialNameChanged));
    mSubscribedTrial = nullptr;
}

void ZDataSelectorGraphicsItem::OnDataBundleDeleted(ZData::IDataBundle&, ZData::ZDataBundleDeletedEventArgs&)
{
    // Must come before mBundle is cleared, or the handlers on the bundle would be skipped. The
    // index of -1 then fails the mInputIndex >= 0 tests in the replacement handlers.
    UnsubscribeEvents();
    mBundle = nullptr;
    mInputIndex = -1;
}

// Serves a run that was chosen, tracked, disconnected or restored. The previous run is released
// before the mode is checked, so a selector that does not show a run lets go of it too.
void ZDataSelectorGraphicsItem::OnInputDataSetChanged(
    ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs& args)
{
    if (args.mInput != mInputIndex)
        return;
    UnsubscribeDataInfo(args.mPreviousDataSet);
    if (!mRunPart || FollowsSource())
        return;
    SubscribeDataInfo(args.mNewDataSet);
    RelabelRun(args.mNewDataSet);
}

// A missing run takes precedence over a custom name: the custom text is shown only while there is
// a run to name.
void ZDataSelectorGraphicsItem::RelabelRun(ZData::IDataInfo* run)
{
    if (!run)
        Relabel(NoRunText);
    else if (GetShowName() == ZData::NamingConventionID::CustomName)
        Relabel(GetCustomName());
    else
        Relabel(run->GetName());
}

void ZDataSelectorGraphicsItem::OnInputDataSetDeleted(
    ZData::IDataBundle&, ZData::ZInputDataSetDeletedEventArgs& args)
{
    // The run deleted (for an undo too): its name and symbol go from the heading with its values; the
    // undo's restoring brings them back as a change of the input's run.
    if (args.mInput != mInputIndex || !mRunPart || FollowsSource())
        return;
    UnsubscribeDataInfo(mSubscribedInfo);
    Relabel(NoRunText);
    update();
}

// Moves the subscriptions to the new source, then decides how much of its display settings to take
// over. A custom name or a change by the user keeps the selector's own settings.
void ZDataSelectorGraphicsItem::OnInputDataSourceChanged(
    ZData::IDataBundle&, ZData::ZInputDataSourceChangedEventArgs& args)
{
    if (args.mInput != mInputIndex)
        return;
    // Done before any of the early returns below, so the subscriptions follow the input even when
    // the label stays as it is.
    UnsubscribeSource(mSubscribedSource);
    if (FollowsSource())
        SubscribeSource(args.mNewSource);
    // A run button names the input's run, or says that it has none yet; never the measurement.
    const auto relabel = [&] {
        if (!mRunPart) {
            Relabel(FormatLabel(args.mNewSource, AreUnitsVisible(), false));
            return;
        }
        ZData::IDataInfo* run = mBundle ? mBundle->GetInputDataInfo(mInputIndex) : nullptr;
        // The input's run may have changed along with its source, so its subscription is renewed
        // here before its name is shown.
        SubscribeDataInfo(run);
        RelabelRun(run);
    };
    // With a custom name only the text is rebuilt; the source's naming, unit and symbol settings
    // are not copied.
    if (mNamingMode == ZData::NamingConventionID::CustomName) {
        relabel();
        return;
    }
    ZData::IDataSource* source = args.mNewSource;
    // A selector that shows a measurement keeps its present label here. A run button is still
    // relabelled, because its text comes from the run and not from the source.
    if (!source || mUserModified) {
        if (mRunPart)
            relabel();
        return;
    }
    // mNamingFixed holds back only the naming convention; the other display settings are still
    // taken from the source.
    if (!mNamingFixed)
        SetShowName(source->GetNamingConvention());
    mShowUnits = source->GetShowUnits();
    mShowMeasurementSymbol = source->GetShowMeasurementSymbol();
    mShowChannelName = source->GetShowChannelIDName() && mChannelNameAllowed;
    // Comes last because the label depends on the settings just made: RelabelRun, for one, asks
    // GetShowName.
    relabel();
}

// In replace mode the change is handed on as ReplaceMeasurement and the selector leaves its own
// label and subscriptions alone. Outside that mode, or when there is no new source, it is handled
// as an ordinary change of source.
void ZDataSelectorGraphicsItem::OnInputDataSourceReplaced(
    ZData::IDataBundle& bundle, ZData::ZInputDataSourceReplacedEventArgs& args)
{
    if (mReplaceMode && args.mNewSource && args.mInput == mInputIndex && mBundle) {
        IDataSourceServices* repository = IDataSourceServices::Current();
        // Both sources are looked up in the repository by their EUID. If either is not found
        // there, no signal is sent, but the method still returns without relabelling.
        ZData::IDataSource* newSource
            = repository ? repository->FindDataSource(args.mNewSource->GetEUID()) : nullptr;
        ZData::IDataSource* oldSource = repository && args.mPreviousSource
            ? repository->FindDataSource(args.mPreviousSource->GetEUID())
            : nullptr;
        if (newSource && oldSource && mInputIndex >= 0) {
            ZDataToken newToken = newSource->GetDataToken();
            ZDataToken oldToken = oldSource->GetDataToken();
            emit ReplaceMeasurement(this, newToken, oldToken, args.mValue);
        }
        return;
    }
    OnInputDataSourceChanged(bundle, args);
}

// The repository reports replacements that need not concern this input, so the signal goes out
// only if the new source's default unit is compatible with that of the source shown now.
void ZDataSelectorGraphicsItem::OnRepositoryDataSourceReplaced(
    ZData::IRepository&, ZData::ZDataSourceReplacedEventArgs& args)
{
    if (!mReplaceMode)
        return;
    IDataSourceServices* repository = IDataSourceServices::Current();
    ZData::IDataSource* oldSource = repository ? repository->FindDataSource(args.mOldId) : nullptr;
    ZData::IDataSource* newSource = repository ? repository->FindDataSource(args.mNewId) : nullptr;
    ZData::IDataSource* current = InputSource();
    if (oldSource && newSource && mInputIndex >= 0 && current
        && AreUnitsCompatible(current->GetDefaultUnit(), newSource->GetDefaultUnit())) {
        ZDataToken newToken = newSource->GetDataToken();
        ZDataToken oldToken = oldSource->GetDataToken();
        emit ReplaceAddedMeasurement(this, newToken, oldToken, args.mUndo != 0);
    }
}

void ZDataSelectorGraphicsItem::OnDataSourceNameChanged(
    ZData::IDataSource&, ZData::ZNameChangedEventArgs& args)
{
    // A source has several kinds of name. With short names shown, a change of the long name leaves
    // the label alone.
    if (args.mNameKind == mNamingMode)
        Relabel(FormatLabel(InputSource(), AreUnitsVisible(), false));
}

void ZDataSelectorGraphicsItem::OnDataSourceDeleted(
    ZData::IDataSource& source, ZData::ZDataSourceDeletedEventArgs& args)
{
    // The bundle lets go of a source deleted for good without a word; the selector must too.
    if (!args.mKeptForUndo)
        UnsubscribeSource(&source);
}

void ZDataSelectorGraphicsItem::OnChannelNameDisplayChanged(ZData::IDataSource& source)
{
    // The source's setting counts only where this selector allows a channel name at all.
    mShowChannelName = source.GetShowChannelIDName() && mChannelNameAllowed;
    Relabel(FormatLabel(InputSource(), AreUnitsVisible(), false));
}

void ZDataSelectorGraphicsItem::OnInputUnitChanged(
    ZData::IDataBundle&, ZData::ZInputUnitChangedEventArgs& args)
{
    if (args.mInput != mInputIndex)
        return;
    ZData::IDataSource* source = InputSource();
    const QString unitName = mBundle ? mBundle->GetInputUnitName(mInputIndex) : QString();
    // Without a source or a unit name the units are off, and the null test must come first because
    // the call below reads from the source. Otherwise UnitsOnForInputUnit decides, taking into
    // account whether the user has changed the selector.
    mShowUnits = source && !unitName.isEmpty()
        && DataSelectorLabel::UnitsOnForInputUnit(
            args.mNewUnit, source->GetSourceType(), unitName, source->GetShowUnits(), mUserModified);
    Relabel(FormatLabel(source, AreUnitsVisible(), false));
}

void ZDataSelectorGraphicsItem::OnDataSourceUnitChanged(
    ZData::IDataSource&, ZData::ZUnitChangedEventArgs& args)
{
    const QString unitName = mBundle ? mBundle->GetInputUnitName(mInputIndex) : QString();
    // A source whose new unit is NoUnit or Unitless turns the units off, even if the input still
    // has a unit name. The flag is set before FormatLabel so that the new label follows it.
    mShowUnits
        = args.mNewUnit != UnitCodes::NoUnit && args.mNewUnit != UnitCodes::Unitless && !unitName.isEmpty();
    Relabel(FormatLabel(InputSource(), AreUnitsVisible(), false));
}

void ZDataSelectorGraphicsItem::OnDataSetNameChanged(
    ZData::IDataInfo&, ZData::ZDataSetNameChangedEventArgs& args)
{
    // The new name is taken from the event, not read back from the run.
    if (mShowRunName)
        Relabel(args.mName);
}

void ZDataSelectorGraphicsItem::OnTrialNameChanged(
    ZData::ITrialInfo&, ZData::ZTrialNameChangedEventArgs& args)
{
    if (mShowRunName)
        Relabel(args.mName);
}

void ZDataSelectorGraphicsItem::OnDataSymbolChanged(ZData::IDataInfo&, ZData::ZDataSymbolChangedEventArgs&)
{
    // Only a repaint is needed, because the label text does not change with the symbol.
    update();
}

void ZDataSelectorGraphicsItem::OnSensorConnected(
    ZData::ISensorMeasurement&, ZData::ZSensorMeasurementEventArgs&)
{
    // The text stays the same on connecting or disconnecting; only the size is worked out again.
    AdjustSize();
}

void ZDataSelectorGraphicsItem::OnSensorDisconnected(
    ZData::ISensorMeasurement&, ZData::ZSensorMeasurementEventArgs&)
{
    AdjustSize();
}

void ZDataSelectorGraphicsItem::OnInterfaceChanged(
    ZData::IHardwareHubEvents&, ZData::ZHubInterfaceEventArgs& args)
{
    ZData::IDataSource* source = mBundle ? mBundle->GetInputRepositoryDataSource(mInputIndex) : nullptr;
    Korvel::IInterface* iface = InterfaceOf(source);
    // The hub reports changes for any interface, so the label is rebuilt only for the one behind
    // this input. The null test keeps a source with no interface from matching an event that
    // carries none.
    if (iface && iface == args.mInterface)
        Relabel(FormatLabel(InputSource(), AreUnitsVisible(), false));
}

void ZDataSelectorGraphicsItem::OnVideoSensorConnected(
    ZData::IHardwareHubEvents&, ZData::ZHubVideoSensorEventArgs& args)
{
    Korvel::IVideoSensor* camera = VideoSensorOf(InputSource());
    // As with interfaces, only the camera behind the shown source matters, and a source without
    // one never matches.
    if (camera && camera == args.mSensor)
        AdjustSize();
}

void ZDataSelectorGraphicsItem::OnVideoSensorDisconnected(
    ZData::IHardwareHubEvents& hub, ZData::ZHubVideoSensorEventArgs& args)
{
    // Losing the camera calls for the same check and the same new size as gaining it.
    OnVideoSensorConnected(hub, args);
}
