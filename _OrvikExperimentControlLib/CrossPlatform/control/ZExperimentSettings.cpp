/*
 * Holds one numbered set of experiment settings: recording mode, common sampling rate, start and
 * stop conditions, per-sensor settings and the playback run with a stored time for each run. Most
 * setters store a value and then raise an event that carries the settings id, so listeners see the
 * new state. The playback methods drive the shared ZExperimentControl and its replay control, and
 * a flag holds back position storing while a replay is started, stopped or bound. Handlers for run
 * events keep the selected run and its history in step with the controller. Save and Load turn the
 * whole set into XML child elements and back.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionXml.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentHardware.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ICondition.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SamplingRateConstants.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SamplingRateList.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/StandardSamplingRates.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZSensorSettings.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/xml/XmlHelpers.h"
#include "hardware/measurements/IFrameMode.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>

#include <limits>

// Save and Load share these names, so a changed text makes Load pass over that element in
// documents saved before the change.
const QString ZExperimentSettings::RecordingModeElement = QStringLiteral("RecordingMode");
const QString ZExperimentSettings::UseCommonSamplingRateElement = QStringLiteral("UseCommonSamplingRate");
const QString ZExperimentSettings::CommonSamplingRateElement = QStringLiteral("CommonSamplingRate");
const QString ZExperimentSettings::StartStopConditionsElement = QStringLiteral("StartStopConditions");
const QString ZExperimentSettings::StartConditionElement = QStringLiteral("StartCondition");
const QString ZExperimentSettings::StopConditionElement = QStringLiteral("StopCondition");
const QString ZExperimentSettings::ValueAttribute = QStringLiteral("Value");
const QString ZExperimentSettings::UnitsAttribute = QStringLiteral("Units");
const QString ZExperimentSettings::ToolModeElement = QStringLiteral("ToolMode");
const QString ZExperimentSettings::PlaybackRunsElement = QStringLiteral("PlaybackRuns");
const QString ZExperimentSettings::PlaybackRunElement = QStringLiteral("PlaybackRun");
const QString ZExperimentSettings::PlaybackSpeedElement = QStringLiteral("PlaybackSpeed");
const QString ZExperimentSettings::PlaybackRepeatElement = QStringLiteral("PlaybackRepeat");
const QString ZExperimentSettings::PlaybackRunIdAttribute = QStringLiteral("Id");
const QString ZExperimentSettings::PlaybackPositionAttribute = QStringLiteral("Position");
const QString ZExperimentSettings::TargetSensorElement = QStringLiteral("TargetSensor");
const QString ZExperimentSettings::ActiveSensorSettingsElement = QStringLiteral("ActiveSensorSettings");
const QString ZExperimentSettings::SensorUidAttribute = QStringLiteral("SensorUid");
const QString ZExperimentSettings::SensorSettingsCollectionElement
    = QStringLiteral("SensorSettingsCollection");

namespace {
// Marks a run that is known but has no stored time yet. It differs from having no entry at all,
// because only an entry with this marker lets GetPlaybackPosition fall back to the start of the
// playback range.
constexpr double NoPlaybackPosition = std::numeric_limits<double>::infinity();
} // namespace

ZExperimentSettings::ZExperimentSettings()
    : ZExperimentSettings(0)
{
}

// Id 0, which the default constructor passes, leaves the common rate list empty until a later
// rebuild such as the one in CopyFrom. For other ids the rebuild asks the controller's active
// settings for their recording mode once the standard table has entries, so those settings must
// exist by then.
ZExperimentSettings::ZExperimentSettings(int settingsId)
    : mSettingsId(settingsId)
    , mCommonSamplingRate(SamplingRateConstants::DefaultSamplingRate)
{
    if (settingsId != 0)
        RebuildCommonSamplingRateList();
    SubscribeToHub();
}

// Detached sensor settings can still hold handlers bound to this object, so they are unbound while
// the collection still has its entries; after Clear the loop would find nothing to unbind.
ZExperimentSettings::~ZExperimentSettings()
{
    ReleaseSensorSettings();
    mCommonRateSensors.clear();
    for (ExperimentControls::ISensorSettings* detached : mDetachedSensorSettings) {
        UnbindSensorHandlers(detached);
        if (auto* own = dynamic_cast<ZSensorSettings*>(detached))
            own->UnsubscribeFromController();
    }
    mDetachedSensorSettings.Clear();
}

bool ZExperimentSettings::IsActiveSettings()
{
    // Compares ids rather than addresses, so a second object with the same id also counts as
    // active.
    return ZExperimentControl::Instance()->GetActiveSettings()->GetSettingsId() == mSettingsId;
}

// Raises the event even when the rate is unchanged, and does not match the rate against the common
// rate list.
void ZExperimentSettings::SetCommonSamplingRate(SamplingRate rate)
{
    mCommonSamplingRate = rate;
    ExperimentControls::ZExperimentSettingsEventArgs args(mSettingsId);
    CommonSamplingRateChanged.Raise(*this, args);
}

const QVector<SamplingRate>& ZExperimentSettings::GetStandardSamplingRateTable()
{
    return StandardSamplingRates::Get();
}

// Gives the caller its own QVector, which can be changed without touching the shared table.
QVector<SamplingRate> ZExperimentSettings::GetStandardSamplingRates()
{
    return StandardSamplingRates::Get();
}

void ZExperimentSettings::SetRecordingMode(int mode)
{
    if (mode == mRecordingMode)
        return;
    // The arguments are built before the field changes, because they carry both the old and the
    // new mode.
    ExperimentControls::ZExperimentSettingsRecordingModeEventArgs args(mSettingsId, mRecordingMode, mode);
    // The hardware flag is set before the event goes out, so listeners run with the flag already
    // matching the new mode.
    TellHardwareFastMonitor(mode);
    mRecordingMode = mode;
    RecordingModeChanged.Raise(*this, args);
}

void ZExperimentSettings::SetRecordWithoutSampling(bool on)
{
    mRecordWithoutSampling = on;
    ExperimentControls::ZExperimentSettingsEventArgs args(mSettingsId);
    RecordWithoutSamplingChanged.Raise(*this, args);
}

// A null uid clears the target. Any other uid must belong to a sensor that is found and enabled;
// otherwise the call returns and the previous target stays.
void ZExperimentSettings::SetTargetSensor(const QUuid& sensorUid)
{
    if (!sensorUid.isNull()) {
        Korvel::ISensor* sensor = ExperimentHardware::FindSensor(sensorUid);
        if (!sensor || !ExperimentHardware::IsEnabled(sensor))
            return;
        qDebug() << "ZExperimentSettings::SetTargetSensor"
                 << " : " << ExperimentHardware::NameOf(sensor);
    }
    mTargetSensorUid = sensorUid;
}

void ZExperimentSettings::SetUseCommonSamplingRate(bool use)
{
    // Switching on needs CanUseCommonSamplingRate to agree, while switching off is always allowed.
    // Asking for the current value does nothing, so it does not clear the sensor choices below.
    if (use == mUseCommonSamplingRate || (use && !CanUseCommonSamplingRate()))
        return;
    mUseCommonSamplingRate = use;
    // With the way of sampling changed, neither the target nor the active sensor is kept, in both
    // directions of the switch.
    mTargetSensorUid = QUuid();
    mActiveSensorUid = QUuid();
    ExperimentControls::ZExperimentSettingsEventArgs args(mSettingsId);
    CommonSamplingRateChanged.Raise(*this, args);
}

void ZExperimentSettings::StepCommonSamplingRateFaster()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    const int state = control->GetState();
    // The step is refused only if the controller's active settings are also the ones in use and it
    // is waiting, recording or playing back. The comparison is between the controller's two
    // settings, not with this object.
    const bool inUse = control->GetInUseSettings() == control->GetActiveSettings();
    if (inUse
        && (state == ExperimentControls::WaitingForStart || state == ExperimentControls::Recording
            || state == ExperimentControls::Playback))
        return;
    // NextFaster works on a local copy, so the field changes only through SetCommonSamplingRate,
    // which also raises the event. If it finds no faster rate, nothing is stored or raised.
    SamplingRate rate = mCommonSamplingRate;
    const QVector<SamplingRate> list = mCommonSamplingRateList;
    if (SamplingRateList::NextFaster(list, rate))
        SetCommonSamplingRate(rate);
}

ExperimentControls::SensorSettingsCollection& ZExperimentSettings::GetCommonRateSensorSettings()
{
    return mCommonRateSensors;
}

ExperimentControls::SensorSettingsCollection& ZExperimentSettings::GetSensorSettingsCollection()
{
    return mSensorSettings;
}

void ZExperimentSettings::NotifySensorSettingsChanged()
{
    ExperimentControls::ZExperimentSettingsEventArgs args(mSettingsId);
    SensorSettingsChanged.Raise(*this, args);
}

QString ZExperimentSettings::ToDebugString()
{
    QString text = QStringLiteral("EC::Settings ID = %1, Common SR = %2, UseCommon = %3, Recording mode = %4")
                       .arg(mSettingsId)
                       .arg(mCommonSamplingRate.ToText())
                       .arg(mUseCommonSamplingRate ? 1 : 0)
                       .arg(ExperimentControls::RecordingModeName(mRecordingMode));
    if (Korvel::ISensor* active = ExperimentHardware::FindSensor(mActiveSensorUid))
        text += QStringLiteral(", Active Sensor = ") + ExperimentHardware::NameOf(active);
    return text + QLatin1Char('\n') + mSensorSettings.ToDebugString();
}

// Watched conditions

void ZExperimentSettings::WatchCondition(Conditions::ICondition& condition)
{
    const auto handler = ZTwoArgDelegate(this, &ZExperimentSettings::OnWatchedConditionChanged);
    // Never twice.
    condition.ConditionChanged.RemoveHandler(handler);
    condition.ConditionChanged.AddHandler(handler);
    RaiseConditionsChanged();
}

void ZExperimentSettings::UnwatchCondition(Conditions::ICondition& condition)
{
    // The delegate is built afresh, so removal depends on delegates comparing equal by object and
    // method. The method named here must stay the same as the one in WatchCondition.
    condition.ConditionChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZExperimentSettings::OnWatchedConditionChanged));
    RaiseConditionsChanged();
}

void ZExperimentSettings::OnWatchedConditionChanged(Conditions::ICondition&, Conditions::ZConditionEventArgs&)
{
    RaiseConditionsChanged();
}

void ZExperimentSettings::RaiseConditionsChanged()
{
    ExperimentControls::ZExperimentSettingsEventArgs args(mSettingsId);
    ConditionsChanged.Raise(*this, args);
}

// Copying and activation

void ZExperimentSettings::CopyFrom(ZExperimentSettings& source)
{
    RebuildCommonSamplingRateList();
    mRecordingMode = source.mRecordingMode;
    mCommonSamplingRate = source.mCommonSamplingRate;
    mUseCommonSamplingRate = source.mUseCommonSamplingRate;
    mPlaybackRun = source.mPlaybackRun;
    mActiveSensorUid = source.mActiveSensorUid;
    mRateUpdateDepth = 0;
    ReleaseSensorSettings();
    for (auto it = source.mSensorSettings.cbegin(); it != source.mSensorSettings.cend(); ++it) {
        // Entries of another implementation cannot be cloned here and are skipped, which also
        // keeps the static_casts in the linking loop valid.
        auto* original = dynamic_cast<ZSensorSettings*>(it.value());
        if (!original)
            continue;
        ZSensorSettings* clone = original->Clone(mSettingsId);
        mSensorSettings.insert(it.key(), clone);
        BindSensorHandlers(clone);
    }
    // Linking waits until every clone is in the collection. Each ordered pair is visited, a clone
    // with itself included: two sensors give four LinkWith calls.
    for (ExperimentControls::ISensorSettings* a : mSensorSettings) {
        for (ExperimentControls::ISensorSettings* b : mSensorSettings)
            static_cast<ZSensorSettings*>(a)->LinkWith(static_cast<ZSensorSettings*>(b));
    }
    mStartCondition.CopyFrom(source.mStartCondition);
    mStopCondition.CopyFrom(source.mStopCondition);
    // Only the run numbers are taken over, not the times. A source with run 1 at 4.5 s and run 2
    // at 8 s gives two entries holding the marker, so during playback both runs begin at the start
    // of the range.
    for (auto it = source.mPlaybackPositions.cbegin(); it != source.mPlaybackPositions.cend(); ++it)
        mPlaybackPositions[it.key()] = NoPlaybackPosition;
}

// Resumes playback when the playback tool is selected, or falls back to recording when no run is
// chosen (number 0). During acquisition the tool mode is left alone, since both branches would
// stop or start something on the controller.
void ZExperimentSettings::Activate()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (mToolMode == ExperimentControls::PlaybackTool && !control->IsAcquiring()) {
        if (mPlaybackRun.GetNumber() == 0)
            SetToolMode(ExperimentControls::Record);
        else
            StartPlaybackAtStoredPosition();
    }
    // The flag belongs to the hardware while the mode belongs to each settings object, so it is
    // sent on every activation and not only when the mode changes.
    TellHardwareFastMonitor(mRecordingMode);
}

// Without a trigger state the call has no effect; the mode stays in the field and Activate sends
// it again.
void ZExperimentSettings::TellHardwareFastMonitor(int mode)
{
    // The hardware's own flag for fast monitoring; it never restarts sampling.
    if (Korvel::IFrameMode* trigger = ExperimentHardware::TriggerState())
        trigger->SetAuxiliaryFlag(mode == ExperimentControls::FastMonitor);
}

void ZExperimentSettings::Deactivate()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (mToolMode != ExperimentControls::PlaybackTool || control->GetState() != ExperimentControls::Playback)
        return;
    // The time is read while the replay is still running. StopPlayback then runs with storing
    // suspended, so a position reported during the stop cannot overwrite the one just saved.
    if (ZData::IDataReplayControl* replay = ZExperimentControl::ReplayControl())
        SetPlaybackPosition(mPlaybackRun.GetNumber(), replay->GetTime());
    mSuspendPositionStore = true;
    control->StopPlayback();
    mSuspendPositionStore = false;
}

void ZExperimentSettings::SetToolMode(int mode)
{
    if (mode == mToolMode)
        return;
    // When leaving playback, the replay time is stored under the current run before Stop or a
    // listener can change it. This is what a later StartPlaybackAtStoredPosition reads.
    if (mToolMode == ExperimentControls::PlaybackTool) {
        if (ZData::IDataReplayControl* replay = ZExperimentControl::ReplayControl())
            SetPlaybackPosition(mPlaybackRun.GetNumber(), replay->GetTime());
    }
    mToolMode = mode;
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (mode == ExperimentControls::Record) {
        control->Stop();
    } else if (mode == ExperimentControls::PlaybackTool) {
        StartPlaybackAtStoredPosition();
    }
    ExperimentControls::ZExperimentSettingsEventArgs args(mSettingsId);
    ToolModeChanged.Raise(*this, args);
}

// Playback run and positions

void ZExperimentSettings::StartPlaybackAtStoredPosition()
{
    mSuspendPositionStore = true;
    ZExperimentControl::Instance()->StartPlayback();
    mSuspendPositionStore = false;
    if (ZData::IDataReplayControl* replay = ZExperimentControl::ReplayControl())
        replay->SetReplayTime(GetPlaybackPosition(mPlaybackRun.GetNumber()));
}

void ZExperimentSettings::ActivatePlaybackRun(bool)
{
    mSuspendPositionStore = true;
    ZExperimentControl::BindReplay(mPlaybackRun.GetNumber());
    mSuspendPositionStore = false;
    if (ZData::IDataReplayControl* replay = ZExperimentControl::ReplayControl())
        replay->SetReplayTime(GetPlaybackPosition(mPlaybackRun.GetNumber()));
    // Set directly rather than through SetToolMode, which would start playback and raise
    // ToolModeChanged.
    mToolMode = ExperimentControls::PlaybackTool;
}

void ZExperimentSettings::SetPlaybackSpeed(int speed)
{
    mPlaybackSpeed = speed;
    ZExperimentControl::Instance()->SetPlaybackSpeed(speed);
    ExperimentControls::ZExperimentSettingsEventArgs args(mSettingsId);
    PlaybackSpeedChanged.Raise(*this, args);
}

void ZExperimentSettings::SetPlaybackRepeat(bool repeat)
{
    mPlaybackRepeat = repeat;
    ZExperimentControl::Instance()->SetPlaybackRepeat(repeat);
    ExperimentControls::ZExperimentSettingsEventArgs args(mSettingsId);
    PlaybackRepeatChanged.Raise(*this, args);
}

// Changes the selected run and moves a running replay along with it. Say run 1 plays at 2.5 s and
// run 2 has 7 s stored: 2.5 is saved for run 1, run 1 joins the history, the replay is unbound,
// then bound to run 2 and set to 7 s. With force, the same steps also run for the run already
// selected.
void ZExperimentSettings::SetPlaybackRun(const ZNumberedObjectID& run, bool force)
{
    if (run == mPlaybackRun && !force)
        return;
    ZExperimentControl* control = ZExperimentControl::Instance();
    const bool playing = control->GetState() == ExperimentControls::Playback;
    ZData::IDataReplayControl* replay = ZExperimentControl::ReplayControl();
    // The replay moves over to the new run when this object is the one playing back.
    const bool rebind = playing && replay && control->GetInUseSettings()->GetSettingsId() == mSettingsId;
    if (rebind) {
        // Must come before mPlaybackRun changes, or the old run's time would be stored under the
        // new run's number.
        SetPlaybackPosition(mPlaybackRun.GetNumber(), replay->GetTime());
        // OnRunRemoved and OnRunRestored look runs up in this history. A run can appear several
        // times, once for each time the replay left it.
        mPlaybackHistory.append(mPlaybackRun.GetNumber());
        ZExperimentControl::UnbindReplay();
    }
    const int old = mPlaybackRun.GetNumber();
    mPlaybackRun = run;
    if (rebind) {
        // Read before BindReplay, since storing is not suspended here and a position stored during
        // the binding could replace the wanted one.
        const double position = GetPlaybackPosition(run.GetNumber());
        ZExperimentControl::BindReplay(run.GetNumber());
        replay->SetReplayTime(position);
    }
    // Raised whenever the controller is playing back, even if other settings own the replay and no
    // rebinding took place.
    if (playing)
        RaisePlaybackRunChanged(run.GetNumber(), old);
}

// Silently drops the time while storing is suspended, so callers need not check the flag.
void ZExperimentSettings::SetPlaybackPosition(int runNumber, double seconds)
{
    if (!mSuspendPositionStore)
        mPlaybackPositions[runNumber] = seconds;
}

// Three outcomes: an entry of 7 s returns 7; an entry with the marker returns the start of the
// playback range during playback; a run without an entry, or a marker outside playback, returns
// infinity. Callers must therefore expect infinity.
double ZExperimentSettings::GetPlaybackPosition(int runNumber)
{
    const auto found = mPlaybackPositions.constFind(runNumber);
    if (found != mPlaybackPositions.cend() && found.value() != NoPlaybackPosition)
        return found.value();
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (found != mPlaybackPositions.cend() && control->GetState() == ExperimentControls::Playback) {
        double first = NoPlaybackPosition;
        double last = NoPlaybackPosition;
        control->GetPlaybackRange(first, last);
        return first;
    }
    return NoPlaybackPosition;
}

void ZExperimentSettings::RaisePlaybackRunChanged(int runNumber, int otherRunNumber)
{
    ExperimentControls::ZRunEventArgs args(runNumber, otherRunNumber);
    PlaybackRunChanged.Raise(*this, args);
}

void ZExperimentSettings::OnCurrentRunChanged(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZRunEventArgs& args)
{
    // Only fills in a missing selection. Once a run is chosen, later current runs do not replace
    // it, and no event is raised here.
    if (mPlaybackRun.GetNumber() == 0)
        mPlaybackRun = ZNumberedObjectID(args.RunNumber, RunNamespaceName);
}

// When the selected run is deleted, it goes into the history so that OnRunRestored can select it
// again, and the last run the controller lists takes its place. If run 3 is deleted and runs 1 and
// 2 are listed, run 2 is selected. Listeners are told only while the playback tool is selected.
void ZExperimentSettings::OnRunDeleted(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZRunEventArgs& args)
{
    if (args.RunNumber != mPlaybackRun.GetNumber())
        return;
    mPlaybackHistory.append(args.RunNumber);
    const QList<int> runs = ZExperimentControl::Instance()->GetRunNumbers();
    mPlaybackRun = runs.isEmpty() ? ZNumberedObjectID() : ZNumberedObjectID(runs.last(), RunNamespaceName);
    if (mToolMode == ExperimentControls::PlaybackTool)
        RaisePlaybackRunChanged(mPlaybackRun.GetNumber(), args.RunNumber);
}

// Drops just the newest history entry of the run, so 3, 1, 3 becomes 3, 1 when run 3 is removed.
// The selection stays as it is, but the event is still raised for a run found in the history.
void ZExperimentSettings::OnRunRemoved(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZRunEventArgs& args)
{
    const int at = mPlaybackHistory.lastIndexOf(args.RunNumber);
    if (at < 0)
        return;
    mPlaybackHistory.removeAt(at);
    RaisePlaybackRunChanged(mPlaybackRun.GetNumber(), args.RunNumber);
}

// Selects a restored run again only if the history knows it, and uses up one history entry in
// doing so. Both event numbers are the restored run, so listeners get no previous run from this
// event.
void ZExperimentSettings::OnRunRestored(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZRunEventArgs& args)
{
    const int at = mPlaybackHistory.lastIndexOf(args.RunNumber);
    if (at < 0)
        return;
    mPlaybackHistory.removeAt(at);
    mPlaybackRun = ZNumberedObjectID(args.RunNumber, RunNamespaceName);
    RaisePlaybackRunChanged(args.RunNumber, args.RunNumber);
}

// Common rate list

SamplingRate ZExperimentSettings::getFastestCommonSamplingRate()
{
    const QVector<SamplingRate>& standard = StandardSamplingRates::Get();
    if (standard.isEmpty())
        return SamplingRateConstants::MaxFrequencySamplingRate;
    SamplingRate result = standard.last();
    // The mode comes from the controller's active settings, not from this object, so the result
    // can differ from what this object's own recording mode would give.
    const bool burst = ZExperimentControl::Instance()->GetActiveSettings()->GetRecordingMode()
        == ExperimentControls::FastMonitor;
    for (Korvel::ISensor* sensor : ExperimentHardware::ActiveSensors()) {
        // These sensors do not limit the fast end, but they still count in
        // getSlowestCommonSamplingRate.
        if (ExperimentHardware::IsInGroup30(sensor))
            continue;
        if (!ExperimentHardware::IsInUse(sensor)) {
            qDebug() << "ZExperimentSettings::getFastestCommonSamplingRate"
                     << " Sensor " << ExperimentHardware::NameOf(sensor) << " skipped";
            continue;
        }
        const SamplingRate fastest(
            ExperimentHardware::FastestPeriod(sensor, burst), int(SamplingRate::Seconds));
        if (SamplingRateList::IsSlower(fastest, result))
            result = fastest;
    }
    return result;
}

// The counterpart for the slow end: starts at the slowest standard rate and moves to the tightest
// sensor limit. Longest periods of 100 s and 10 s give 10 s.
SamplingRate ZExperimentSettings::getSlowestCommonSamplingRate()
{
    const QVector<SamplingRate>& standard = StandardSamplingRates::Get();
    if (standard.isEmpty())
        return SamplingRateConstants::MaxPeriodSamplingRate;
    SamplingRate result = standard.first();
    for (Korvel::ISensor* sensor : ExperimentHardware::ActiveSensors()) {
        if (!ExperimentHardware::IsInUse(sensor)) {
            qDebug() << "ZExperimentSettings::getSlowestCommonSamplingRate"
                     << " Sensor " << ExperimentHardware::NameOf(sensor) << " skipped";
            continue;
        }
        const double slowest = ExperimentHardware::SlowestPeriod(sensor);
        // A period of zero or less sets no limit, so the sensor is passed over.
        if (slowest <= 0.0)
            continue;
        const SamplingRate limit(slowest, int(SamplingRate::Seconds));
        if (SamplingRateList::IsSlower(result, limit))
            result = limit;
    }
    return result;
}

// Keeps the standard rates between the two limits, both ends included and in table order. With
// limits of 10 s and 0.01 s, a rate of 1 s stays and one of 100 s is dropped. If one sensor can go
// no faster than 1 s and another no slower than 0.1 s, no rate fits and the list stays empty.
void ZExperimentSettings::RebuildCommonSamplingRateList()
{
    mCommonSamplingRateList.clear();
    const SamplingRate slowest = getSlowestCommonSamplingRate();
    const SamplingRate fastest = getFastestCommonSamplingRate();
    for (const SamplingRate& rate : StandardSamplingRates::Get()) {
        if (SamplingRateList::IsSlowerOrEqual(slowest, rate)
            && SamplingRateList::IsSlowerOrEqual(rate, fastest))
            mCommonSamplingRateList.append(rate);
    }
}

// Persistence

void ZExperimentSettings::Save(QDomElement& element)
{
    XmlTargetElement(element, RecordingModeElement)
        .setAttribute(ValueAttribute, ExperimentControls::RecordingModeName(mRecordingMode));
    XmlTargetElement(element, UseCommonSamplingRateElement)
        .setAttribute(ValueAttribute, ConditionXml::BoolText(IsUsingCommonSamplingRate()));
    QDomElement rate = XmlTargetElement(element, CommonSamplingRateElement);
    // Value and unit are written as a pair, because Load builds the rate from both and the number
    // means nothing without its unit.
    rate.setAttribute(ValueAttribute, ConditionXml::RealText(mCommonSamplingRate.GetRealValue()));
    rate.setAttribute(UnitsAttribute, QString::number(mCommonSamplingRate.GetUnit()));
    XmlTargetElement(element, TargetSensorElement).setAttribute(ValueAttribute, mTargetSensorUid.toString());
    QDomElement runs = XmlTargetElement(element, PlaybackRunsElement);
    runs.setAttribute(ValueAttribute, QString::number(uint32_t(mPlaybackRun.GetNumber())));
    // Entries that still hold the marker are written too, so the list of known runs is saved along
    // with their times.
    for (auto position = mPlaybackPositions.cbegin(); position != mPlaybackPositions.cend(); ++position) {
        QDomElement run = XmlTargetElement(runs, PlaybackRunElement);
        run.setAttribute(PlaybackRunIdAttribute, QString::number(uint32_t(position.key())));
        run.setAttribute(PlaybackPositionAttribute, ConditionXml::RealText(position.value()));
    }
    XmlTargetElement(element, PlaybackSpeedElement)
        .setAttribute(ValueAttribute, QString::number(mPlaybackSpeed));
    XmlTargetElement(element, PlaybackRepeatElement)
        .setAttribute(ValueAttribute, ConditionXml::BoolText(mPlaybackRepeat));
    XmlTargetElement(element, ToolModeElement)
        .setAttribute(ValueAttribute, ExperimentControls::ToolModeName(mToolMode));
    XmlTargetElement(element, ActiveSensorSettingsElement)
        .setAttribute(SensorUidAttribute, mActiveSensorUid.toString());
    QDomElement conditions = XmlTargetElement(element, StartStopConditionsElement);
    QDomElement start = XmlTargetElement(conditions, StartConditionElement);
    mStartCondition.Save(start);
    QDomElement stop = XmlTargetElement(conditions, StopConditionElement);
    mStopCondition.Save(stop);
    // Created through the owner document, so the element passed in must already belong to one.
    QDomElement sensors = element.ownerDocument().createElement(SensorSettingsCollectionElement);
    mSensorSettings.Save(sensors);
    element.appendChild(sensors);
}

// Reads what Save wrote. Recording mode, playback speed, repeat and tool mode are assigned
// directly, so their change events are not raised and the controller is not told. Most absent
// elements leave the present value alone; target sensor, tool mode and playback run are set in any
// case.
void ZExperimentSettings::Load(QDomElement& element)
{
    QDomElement mode = element.firstChildElement(RecordingModeElement);
    if (!mode.isNull()) {
        const QString text = mode.attribute(ValueAttribute);
        // The mode is normally stored by name; text that is not a known name is read as a number
        // instead.
        if (!ExperimentControls::RecordingModeFromName(text, mRecordingMode))
            mRecordingMode = int(ConditionXml::ReadUInt(text));
    }
    QDomElement useCommon = element.firstChildElement(UseCommonSamplingRateElement);
    if (!useCommon.isNull())
        mUseCommonSamplingRate = ConditionXml::ReadUInt(useCommon.attribute(ValueAttribute)) != 0;
    QDomElement rate = element.firstChildElement(CommonSamplingRateElement);
    if (!rate.isNull()) {
        const QString value = rate.attribute(ValueAttribute);
        // With no value text the unit attribute is ignored and seconds are used.
        const int unit = value.isEmpty() ? int(SamplingRate::Seconds)
                                         : ConditionXml::ReadInt(rate.attribute(UnitsAttribute));
        mCommonSamplingRate = SamplingRate(ConditionXml::ReadValue(value), unit);
    }
    // Stored without the lookup SetTargetSensor makes, so the target is kept even if its sensor is
    // not connected while loading. A missing element gives a null uid and clears the target.
    mTargetSensorUid = QUuid(element.firstChildElement(TargetSensorElement).attribute(ValueAttribute));
    const QDomElement speed = element.firstChildElement(PlaybackSpeedElement);
    if (!speed.isNull())
        mPlaybackSpeed = ConditionXml::ReadInt(speed.attribute(ValueAttribute));
    const QDomElement repeat = element.firstChildElement(PlaybackRepeatElement);
    if (!repeat.isNull())
        mPlaybackRepeat = ConditionXml::ReadInt(repeat.attribute(ValueAttribute)) != 0;
    LoadPlaybackRuns(element.firstChildElement(PlaybackRunsElement));
    // An absent or unknown tool mode records.
    if (!ExperimentControls::ToolModeFromName(
            element.firstChildElement(ToolModeElement).attribute(ValueAttribute), mToolMode))
        mToolMode = ExperimentControls::Record;
    QDomElement conditions = element.firstChildElement(StartStopConditionsElement);
    if (!conditions.isNull()) {
        QDomElement start = conditions.firstChildElement(StartConditionElement);
        mStartCondition.Load(start);
        QDomElement stop = conditions.firstChildElement(StopConditionElement);
        mStopCondition.Load(stop);
    }
    // The old sensor settings go first, so that the loaded ones replace them instead of mixing
    // with them.
    ReleaseSensorSettings();
    QDomElement sensors = element.firstChildElement(SensorSettingsCollectionElement);
    mSensorSettings.Load(sensors);
    // Walks a copy of the collection, so the calls in the body can change mSensorSettings without
    // upsetting the iteration.
    for (ExperimentControls::ISensorSettings* loaded :
        ExperimentControls::SensorSettingsCollection(mSensorSettings)) {
        BindSensorHandlers(loaded);
        const auto changing = ZTwoArgDelegate(this, &ZExperimentSettings::OnSensorRateChanging);
        // Removing first keeps the handler attached just once, even if it was already bound.
        loaded->SensorRateChanging.RemoveHandler(changing);
        loaded->SensorRateChanging.AddHandler(changing);
        // Loaded objects must carry this object's id, as the clones made in CopyFrom do. It is set
        // before the common rate is updated for their sensor.
        if (auto* own = dynamic_cast<ZSensorSettings*>(loaded))
            own->SetSettingsId(mSettingsId);
        UpdateCommonSamplingRate(0, loaded->GetSensor());
    }
    // Keeps the rule of SetUseCommonSamplingRate that there is no active sensor under a common
    // rate, whatever the document says.
    if (mUseCommonSamplingRate) {
        mActiveSensorUid = QUuid();
    } else {
        const QDomElement active = element.firstChildElement(ActiveSensorSettingsElement);
        if (!active.isNull())
            mActiveSensorUid = QUuid(active.attribute(SensorUidAttribute));
    }
}

void ZExperimentSettings::LoadPlaybackRuns(const QDomElement& runs)
{
    const int number = runs.isNull() ? 0 : ConditionXml::ReadInt(runs.attribute(ValueAttribute));
    mPlaybackRun = ZNumberedObjectID(number, RunNamespaceName);
    // Without a saved run the controller's last known run is chosen; if it has none either, the
    // number stays 0, which Activate treats as no run.
    if (number == 0) {
        const QList<int> known = ZExperimentControl::Instance()->GetRunNumbers();
        if (!known.isEmpty())
            mPlaybackRun = ZNumberedObjectID(known.last(), RunNamespaceName);
    }
    // A null element has no children, so the loop is skipped when the runs are absent. Times are
    // merged into the map: a loaded run overwrites its entry, others stay, and of two elements
    // with the same id the later one counts.
    for (QDomElement run = runs.firstChildElement(PlaybackRunElement); !run.isNull();
         run = run.nextSiblingElement(PlaybackRunElement)) {
        mPlaybackPositions[ConditionXml::ReadInt(run.attribute(PlaybackRunIdAttribute))]
            = ConditionXml::ReadReal(run.attribute(PlaybackPositionAttribute));
    }
}
