// ZExperimentSettings: the sensors taking part, with their own rates and the rates they share.
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentHardware.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SamplingRateList.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/StandardSamplingRates.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZSensorSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZCommonSamplingRateRangeEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/numeric/NumericTolerance.h"
#include "hardware/manager/IKorvel.h"
#include "hardware/manager/events/SensorEventArgs.h"

#include <algorithm>
#include <iterator>
#include <limits>

using namespace ExperimentControls;

namespace {
constexpr double RateTolerance = 2.220446049250313e-16; // 2^-52
// Sensors whose common rate follows the one running sensor's default, in hertz.
constexpr int DefaultInHertzSensorIds[] = { 2062, 2063 };

// A period of exactly 1 s is held as 1 Hz.
SamplingRate RateFromPeriod(double seconds)
{
    if (CompareWithTolerance(seconds, 1.0, RateTolerance) == 0)
        return SamplingRate(1.0, int(SamplingRate::Hertz));
    return SamplingRate(seconds, int(SamplingRate::Seconds));
}

SamplingRate SecondsRate(double seconds)
{
    return SamplingRate(seconds, int(SamplingRate::Seconds));
}

bool RatesEqual(const SamplingRate& a, const SamplingRate& b)
{
    return CompareWithTolerance(SamplingRateList::PeriodOf(a), SamplingRateList::PeriodOf(b), RateTolerance)
        == 0;
}

ZSensorSettings* AsSensorSettings(ISensorSettings* settings)
{
    return dynamic_cast<ZSensorSettings*>(settings);
}

bool IsAcquiringOrPlaying(int state)
{
    return state == WaitingForStart || state == Recording || state == Playback;
}
} // namespace

// Binding

void ZExperimentSettings::BindSensorHandlers(ISensorSettings* settings)
{
    if (!settings)
        return;
    UnbindSensorHandlers(settings);
    settings->SensorSettingsModified.AddHandler(
        ZTwoArgDelegate(this, &ZExperimentSettings::OnSensorSettingsChanged));
    settings->SensorRateChanged.AddHandler(ZTwoArgDelegate(this, &ZExperimentSettings::OnSensorRateChanged));
}

void ZExperimentSettings::UnbindSensorHandlers(ISensorSettings* settings)
{
    if (!settings)
        return;
    settings->SensorSettingsModified.RemoveHandler(
        ZTwoArgDelegate(this, &ZExperimentSettings::OnSensorSettingsChanged));
    settings->SensorRateChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZExperimentSettings::OnSensorRateChanged));
}

void ZExperimentSettings::ReleaseSensorSettings()
{
    for (ISensorSettings* settings : mSensorSettings)
        UnbindSensorHandlers(settings);
    // The common-rate sensors point into the collection.
    mCommonRateSensors.clear();
    mSensorCommonRateList.clear();
    mSensorSettings.Clear();
}

void ZExperimentSettings::SubscribeToHub()
{
    Korvel::IKorvel* hub = ExperimentHardware::Hub();
    if (!hub)
        return;
    hub->OnSensorSampleRateReset.AddHandler(ZTwoArgDelegate(this, &ZExperimentSettings::OnSensorRateReset));
    hub->OnSensorSampleRateChanged.AddHandler(
        ZTwoArgDelegate(this, &ZExperimentSettings::OnSensorSamplingRateChanged));
}

// Active sensor

ISensorSettings* ZExperimentSettings::GetActiveSensorSettings()
{
    return mActiveSensorUid.isNull() ? nullptr : mSensorSettings.value(mActiveSensorUid, nullptr);
}

Korvel::ISensor* ZExperimentSettings::GetActiveSensor()
{
    ISensorSettings* active = GetActiveSensorSettings();
    return active ? active->GetSensor() : nullptr;
}

void ZExperimentSettings::SetActiveSensor(const QUuid& sensorUid, bool apply)
{
    if (!sensorUid.isNull() && !mSensorSettings.contains(sensorUid))
        return;
    SetActiveSensorSettings(sensorUid.isNull() ? nullptr : mSensorSettings.value(sensorUid), apply);
}

void ZExperimentSettings::SetActiveSensorSettings(ISensorSettings* settings, bool apply)
{
    if (settings) {
        const QUuid uid = ExperimentHardware::UidOf(settings->GetSensor());
        if (uid == mActiveSensorUid || !mSensorSettings.contains(uid))
            return;
        mActiveSensorUid = uid;
        mUseCommonSamplingRate = false;
        if (apply) {
            for (ISensorSettings* entry : SensorSettingsCollection(mSensorSettings))
                entry->SetSamplingRate(mCommonSamplingRate);
        }
    } else {
        SamplingRate uniform;
        if (GetUniformSensorRate(uniform) && apply) {
            mCommonSamplingRate = uniform;
        } else if (ISensorSettings* active = GetActiveSensorSettings()) {
            UpdateCommonSamplingRate(2, active->GetSensor());
        }
        mActiveSensorUid = QUuid();
        mUseCommonSamplingRate = true;
        for (ISensorSettings* entry : SensorSettingsCollection(mSensorSettings)) {
            if (ZSensorSettings* own = AsSensorSettings(entry))
                own->ApplySamplingRate(mCommonSamplingRate, false);
        }
    }
    ZExperimentSettingsEventArgs args(mSettingsId);
    ActiveSensorChanged.Raise(*this, args);
}

bool ZExperimentSettings::GetUniformSensorRate(SamplingRate& rate)
{
    if (mSensorSettings.size() < 2)
        return false;
    const SamplingRate first = mSensorSettings.first()->GetSamplingRate();
    for (ISensorSettings* entry : mSensorSettings) {
        if (!RatesEqual(entry->GetSamplingRate(), first))
            return false;
    }
    rate = first;
    return true;
}

// Sensors joining and leaving

bool ZExperimentSettings::AddSensor(const QUuid& sensorUid)
{
    if (sensorUid.isNull() || mSensorSettings.contains(sensorUid))
        return false;
    Korvel::ISensor* sensor = ExperimentHardware::FindSensor(sensorUid);
    if (!sensor)
        return false;
    OnSensorAdded(sensor);
    SetActiveSensorSettings(nullptr, false);
    SetActiveSensorSettings(mSensorSettings.value(sensorUid, nullptr), false);
    return true;
}

bool ZExperimentSettings::RemoveSensor(const QUuid& sensorUid)
{
    if (sensorUid.isNull() || !mSensorSettings.contains(sensorUid))
        return false;
    Korvel::ISensor* sensor = ExperimentHardware::FindSensor(sensorUid);
    if (!sensor)
        return false;
    OnSensorRemoved(sensor);
    return true;
}

bool ZExperimentSettings::KeepOnlySensor(const QUuid& sensorUid)
{
    const QList<QUuid> keys = mSensorSettings.keys();
    for (auto it = keys.crbegin(); it != keys.crend(); ++it) {
        ISensorSettings* entry = mSensorSettings.value(*it);
        if (ExperimentHardware::UidOf(entry->GetSensor()) == sensorUid)
            continue;
        UnbindSensorHandlers(entry);
        ForgetCommonRateSensor(*it);
        mSensorSettings.remove(*it);
        delete mDetachedSensorSettings.value(*it, nullptr);
        mDetachedSensorSettings.insert(*it, entry);
        if (ZSensorSettings* own = AsSensorSettings(entry))
            own->UnlinkAll();
    }
    mUseCommonSamplingRate = true;
    SetActiveSensor(QUuid(), true);
    NotifySensorSettingsChanged();
    return true;
}

void ZExperimentSettings::OnSensorAdded(Korvel::ISensor* sensor)
{
    if (!sensor || ExperimentHardware::IsInGroup30(sensor))
        return;
    const bool wasCommon = mUseCommonSamplingRate;
    const QUuid uid = ExperimentHardware::UidOf(sensor);
    ZSensorSettings* entry = nullptr;
    bool existing = false;
    if (mDetachedSensorSettings.contains(uid)) {
        entry = AsSensorSettings(mDetachedSensorSettings.take(uid));
        if (entry)
            entry->BindSensor(sensor);
        existing = true;
        mUseCommonSamplingRate = false;
    } else if (!ExperimentHardware::HasSelectableRate(sensor)) {
        NotifySensorSettingsChanged();
        return;
    } else {
        entry = new ZSensorSettings(mSettingsId, sensor);
    }
    if (!entry)
        return;
    BindSensorHandlers(entry);
    if (existing)
        entry->SubscribeToController();
    for (ISensorSettings* other : SensorSettingsCollection(mSensorSettings)) {
        if (ZSensorSettings* own = AsSensorSettings(other))
            own->LinkWith(entry);
    }
    ForgetCommonRateSensor(uid);
    delete mSensorSettings.value(uid, nullptr);
    mSensorSettings.insert(uid, entry);
    UpdateCommonSamplingRate(0, sensor);
    mUseCommonSamplingRate = wasCommon;

    if (ExperimentHardware::AllSensors().isEmpty()) {
        mActiveSensorUid = QUuid();
        mTargetSensorUid = QUuid();
    } else {
        const int ordinary = ExperimentHardware::OrdinarySensors().size();
        if (ordinary == 1) {
            mCommonSamplingRate = RateFromPeriod(ExperimentHardware::DefaultPeriod(sensor));
            mUseCommonSamplingRate = false;
            SetTargetSensor(uid);
            mActiveSensorUid = mTargetSensorUid;
        } else if (ordinary > 1) {
            if (!wasCommon && ExperimentHardware::IsLeadingSensor(sensor)) {
                SetTargetSensor(uid);
                mActiveSensorUid = mTargetSensorUid;
            }
            SamplingRate reference;
            if (ISensorSettings* active = GetActiveSensorSettings()) {
                reference = active->GetSamplingRate();
            } else if (CanUseCommonSamplingRate()) {
                reference = mCommonSamplingRate;
            } else {
                const QUuid first = mSensorSettings.firstKey();
                SetActiveSensor(first, false);
                reference = mSensorSettings.value(first)->GetSamplingRate();
            }
            const SamplingRate fastest = SecondsRate(ExperimentHardware::FastestPeriod(sensor, true));
            entry->ApplySamplingRate(
                SamplingRateList::IsSlower(fastest, reference) ? fastest : reference, false);
        }
    }
    NotifySensorSettingsChanged();
}

void ZExperimentSettings::OnSensorRemoved(Korvel::ISensor* sensor)
{
    if (!sensor || ExperimentHardware::IsInGroup30(sensor))
        return;
    const QUuid uid = ExperimentHardware::UidOf(sensor);
    // Settings already put aside may outlive this sensor object.
    if (ZSensorSettings* aside = AsSensorSettings(mDetachedSensorSettings.value(uid, nullptr)))
        aside->BindSensor(nullptr);
    if (ISensorSettings* entry = mSensorSettings.value(uid, nullptr)) {
        UnbindSensorHandlers(entry);
        ZSensorSettings* own = AsSensorSettings(entry);
        if (own)
            own->UnsubscribeFromController();
        ForgetCommonRateSensor(uid);
        mSensorSettings.remove(uid);
        delete mDetachedSensorSettings.value(uid, nullptr);
        mDetachedSensorSettings.insert(uid, entry);
        if (own) {
            own->UnlinkAll();
            own->BindSensor(nullptr);
        }

        UpdateCommonSamplingRate(1, sensor);
        for (ISensorSettings* remaining : SensorSettingsCollection(mSensorSettings)) {
            if (ZSensorSettings* rebuilt = AsSensorSettings(remaining))
                rebuilt->RebuildAvailableSamplingRates();
        }
        const int connected = ExperimentHardware::Sensors().size();
        if (connected == 0) {
            mUseCommonSamplingRate = true;
            SetActiveSensor(QUuid(), true);
        } else if (connected == 1) {
            mUseCommonSamplingRate = false;
            if (!mSensorSettings.isEmpty()) {
                const QUuid last = mSensorSettings.lastKey();
                Korvel::ISensor* lastSensor = ExperimentHardware::FindSensor(last);
                if (!lastSensor || !ExperimentHardware::IsEnabled(lastSensor)) {
                    SetActiveSensor(QUuid(), true);
                    mTargetSensorUid = QUuid();
                } else {
                    SetActiveSensor(last, false);
                    mTargetSensorUid = last;
                }
            }
        } else {
            int running = 0;
            for (Korvel::ISensor* active : ExperimentHardware::ActiveSensors())
                running += ExperimentHardware::IsInUse(active) ? 1 : 0;
            if (running < 2) {
                mUseCommonSamplingRate = true;
                SetActiveSensor(QUuid(), true);
            } else {
                mUseCommonSamplingRate = false;
                if (!mSensorSettings.isEmpty()) {
                    const QUuid last = mSensorSettings.lastKey();
                    SetActiveSensor(last, false);
                    mTargetSensorUid = last;
                }
            }
        }
    }
    NotifySensorSettingsChanged();
}

void ZExperimentSettings::OnSensorRestored(Korvel::ISensor* sensor)
{
    if (!sensor || ExperimentHardware::IsInGroup30(sensor))
        return;
    const QUuid uid = ExperimentHardware::UidOf(sensor);
    if (ISensorSettings* entry = mDetachedSensorSettings.value(uid, nullptr)) {
        BindSensorHandlers(entry);
        if (ZSensorSettings* own = AsSensorSettings(entry)) {
            own->BindSensor(sensor);
            own->SubscribeToController();
        }
        mDetachedSensorSettings.remove(uid);
        ForgetCommonRateSensor(uid);
        delete mSensorSettings.value(uid, nullptr);
        mSensorSettings.insert(uid, entry);
        const int connected = ExperimentHardware::Sensors().size();
        if (connected == 0) {
            mUseCommonSamplingRate = true;
            SetActiveSensor(QUuid(), false);
        } else if (connected == 1) {
            mUseCommonSamplingRate = false;
            if (!mSensorSettings.isEmpty())
                SetActiveSensor(mSensorSettings.lastKey(), false);
        }
        UpdateCommonSamplingRate(1, sensor);
        for (ISensorSettings* each : SensorSettingsCollection(mSensorSettings)) {
            if (ZSensorSettings* own = AsSensorSettings(each))
                own->RebuildAvailableSamplingRates();
        }
    }
    NotifySensorSettingsChanged();
}

void ZExperimentSettings::OnSensorTurnedOnChanged(Korvel::ISensor* sensor, bool on)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    Korvel::ISensor* target = ExperimentHardware::FindSensor(mTargetSensorUid);
    const bool targetOn = target && ExperimentHardware::IsEnabled(target);
    if (on) {
        if (targetOn) {
            SamplingRate slowest;
            SamplingRate fastest;
            ISensorSettings* active = GetActiveSensorSettings();
            if (GetLinkedSensorRange(mTargetSensorUid, ExperimentHardware::UidOf(sensor), slowest, fastest)
                && active) {
                const SamplingRate rate = active->GetSamplingRate();
                if (SamplingRateList::IsSlower(fastest, rate))
                    active->SetSamplingRate(fastest);
                else if (SamplingRateList::IsSlower(rate, slowest))
                    active->SetSamplingRate(slowest);
            }
        } else if (sensor && ExperimentHardware::HasSelectableRate(sensor)) {
            mTargetSensorUid = ExperimentHardware::UidOf(sensor);
        }
    } else if (IsUsingCommonSamplingRate() || !targetOn) {
        const QVector<Korvel::ISensor*> running = ExperimentHardware::ActiveSensors();
        if (running.size() > 1 || (running.size() == 1 && !control->IsSingleSensorMode())) {
            mTargetSensorUid = ExperimentHardware::UidOf(running.last());
            SetActiveSensor(mTargetSensorUid, false);
        }
    }
    NotifySensorSettingsChanged();
    UpdateCommonSamplingRate(on ? 3 : 4, sensor);
    const QVector<Korvel::ISensor*> running = ExperimentHardware::ActiveSensors();
    if (control->IsSingleSensorMode() && running.size() == 1) {
        SetUseCommonSamplingRate(false);
        if (ExperimentHardware::HasSelectableRate(running.first()))
            mTargetSensorUid = ExperimentHardware::UidOf(running.first());
        if (!mTargetSensorUid.isNull() && mSensorSettings.contains(mTargetSensorUid)
            && mTargetSensorUid == mActiveSensorUid)
            NotifySensorSettingsChanged();
        else
            SetActiveSensor(mTargetSensorUid, false);
    }
}

void ZExperimentSettings::OnInterfacesChanged()
{
    if (ExperimentHardware::InterfaceCount() == 0)
        SetActiveSensor(QUuid(), true);
}

// The common rate

void ZExperimentSettings::UpdateCommonSamplingRate(int reason, Korvel::ISensor* sensor)
{
    RebuildCommonSamplingRateList();
    SamplingRate rate = mCommonSamplingRate;
    const SamplingRate fastest = getFastestCommonSamplingRate();
    const SamplingRate slowest = getSlowestCommonSamplingRate();
    const QVector<Korvel::ISensor*> running = ExperimentHardware::ActiveSensors();
    if (running.isEmpty())
        return;
    if (running.size() == 1) {
        const int id = ExperimentHardware::SensorIdOf(sensor);
        if (sensor
            && std::find(std::begin(DefaultInHertzSensorIds), std::end(DefaultInHertzSensorIds), id)
                != std::end(DefaultInHertzSensorIds)) {
            rate = SecondsRate(ExperimentHardware::DefaultPeriod(running.first())).InHertz();
        } else if (SamplingRateList::IsSlower(rate, slowest) || SamplingRateList::IsSlower(fastest, rate)) {
            rate = RateFromPeriod(ExperimentHardware::DefaultPeriod(sensor));
        }
    } else {
        const bool fastMonitor = mRecordingMode == FastMonitor;
        if (reason == 5 && !fastMonitor) {
            if (SamplingRateList::IsSlower(fastest, rate))
                rate = fastest;
        } else if (reason == 2 || reason == 5) {
            if (ISensorSettings* entry = mSensorSettings.value(ExperimentHardware::UidOf(sensor), nullptr)) {
                rate = entry->GetSamplingRate();
                if (SamplingRateList::IsSlower(rate, slowest))
                    rate = slowest;
                if (SamplingRateList::IsSlower(fastest, rate))
                    rate = fastest;
            }
        } else if (reason == 0 || reason == 3) {
            if (sensor) {
                if (!ExperimentHardware::IsInUse(sensor))
                    return;
                const SamplingRate sensorFastest
                    = SecondsRate(ExperimentHardware::FastestPeriod(sensor, true));
                const SamplingRate sensorSlowest = SecondsRate(ExperimentHardware::SlowestPeriod(sensor));
                if (SamplingRateList::IsSlower(sensorFastest, mCommonSamplingRate))
                    rate = sensorFastest;
                if (sensorSlowest.GetRealValue() > 0.0
                    && SamplingRateList::IsSlower(mCommonSamplingRate, sensorSlowest))
                    rate = sensorSlowest;
            }
        } else if (reason == 4) {
            if (sensor) {
                if (SamplingRateList::IsSlower(fastest, mCommonSamplingRate))
                    rate = fastest;
                if (slowest.GetRealValue() > 0.0 && SamplingRateList::IsSlower(mCommonSamplingRate, slowest))
                    rate = slowest;
            }
        }
    }
    SetCommonSamplingRate(rate);
    ZExperimentControl* control = ZExperimentControl::Instance();
    ZCommonSamplingRateRangeEventArgs args(slowest, fastest);
    control->CommonSamplingRateRangeChanged.Raise(*control, args);
}

void ZExperimentSettings::SetSensorsSamplingRate(const QVector<Korvel::ISensor*>& sensors, SamplingRate& rate)
{
    if (!CanEditSamplingRates() || mRateUpdateDepth != 0)
        return;
    ++mRateUpdateDepth;
    if (mUseCommonSamplingRate)
        ClampToSensors(sensors, rate);
    const bool sampling = ExperimentHardware::IsSampling();
    const bool toHardware = CanApplyRatesToHardware();
    if (sampling && toHardware)
        ExperimentHardware::StopSampling();
    for (Korvel::ISensor* sensor : sensors) {
        if (!sensor)
            continue;
        ISensorSettings* entry = mSensorSettings.value(ExperimentHardware::UidOf(sensor), nullptr);
        if (!entry)
            continue;
        if (toHardware) {
            ExperimentHardware::SetSamplingPeriod(sensor, SamplingRateList::PeriodOf(rate));
            rate = SecondsRate(ExperimentHardware::CurrentPeriod(sensor, true));
        }
        entry->SetSamplingRate(rate);
    }
    if (sampling && toHardware)
        ExperimentHardware::StartSampling();
    RaiseSensorSamplingRateChanged(QUuid(), rate, rate);
    NotifySensorSettingsChanged();
    --mRateUpdateDepth;
}

void ZExperimentSettings::SetSensorSamplingRate(Korvel::ISensor* sensor, SamplingRate& rate)
{
    SetSensorsSamplingRate(QVector<Korvel::ISensor*> { sensor }, rate);
}

void ZExperimentSettings::RaiseSensorSamplingRateChanged(
    const QUuid& sensorUid, const SamplingRate& rate, const SamplingRate& requested)
{
    Conditions::ZSensorSamplingRateEventArgs args(sensorUid, rate, requested, this);
    SensorSamplingRateChanged.Raise(*ZExperimentControl::Instance(), args);
}

bool ZExperimentSettings::ClampToSensors(const QVector<Korvel::ISensor*>& sensors, SamplingRate& rate)
{
    bool changed = false;
    for (Korvel::ISensor* sensor : sensors) {
        if (!sensor || !ExperimentHardware::IsEnabled(sensor))
            continue;
        const double slowest = ExperimentHardware::SlowestPeriod(sensor);
        if (slowest > 0.0 && SamplingRateList::IsSlower(rate, SecondsRate(slowest))) {
            rate = SecondsRate(slowest);
            changed = true;
        }
        const SamplingRate fastest = SecondsRate(ExperimentHardware::FastestPeriod(sensor, true));
        if (SamplingRateList::IsSlower(fastest, rate)) {
            rate = fastest;
            changed = true;
        }
    }
    return changed;
}

bool ZExperimentSettings::GetLinkedSensorRange(
    const QUuid& a, const QUuid& b, SamplingRate& slowest, SamplingRate& fastest)
{
    Korvel::ISensor* first = ExperimentHardware::FindSensor(a);
    Korvel::ISensor* second = ExperimentHardware::FindSensor(b);
    if (!first || !second || !ExperimentHardware::RelatedSensors(first).contains(second))
        return false;
    const double longest = ExperimentHardware::SlowestPeriod(first);
    slowest = SecondsRate(longest > 0.0 ? longest : std::numeric_limits<double>::max());
    IExperimentSettings* active = ZExperimentControl::Instance()->GetActiveSettings();
    const bool burst = active && active->GetRecordingMode() == FastMonitor;
    fastest = SecondsRate(ExperimentHardware::FastestPeriod(first, burst));
    return true;
}

// Tests

bool ZExperimentSettings::CanApplyRatesToHardware()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    const int state = control->GetState();
    if (state == Idle)
        return true;
    if (state != Monitoring)
        return false;
    IExperimentSettings* inUse = control->GetInUseSettings();
    IExperimentSettings* active = control->GetActiveSettings();
    return inUse && active && inUse->GetSettingsId() == active->GetSettingsId();
}

bool ZExperimentSettings::CanEditSamplingRates()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    switch (control->GetState()) {
    case Idle:
        return IsActiveSettings();
    case Monitoring:
        // Triggers carry no condition yet, so none of them reads a calculated source.
        return true;
    default:
        return false;
    }
}

bool ZExperimentSettings::CanUseCommonSamplingRate()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (control->IsSingleSensorMode() && ExperimentHardware::ActiveSensors().size() == 1)
        return false;
    const int state = control->GetState();
    return (state == Idle || state == Recording || state == Monitoring) && !mCommonSamplingRateList.isEmpty()
        && mSensorSettings.size() > 1;
}

bool ZExperimentSettings::SetCommonRateSensors(const QList<QUuid>& sensorUids)
{
    for (const QUuid& uid : sensorUids) {
        if (!mSensorSettings.value(uid, nullptr))
            return false;
    }
    // The entries stay owned by the sensor settings.
    mCommonRateSensors.clear();
    for (const QUuid& uid : sensorUids)
        mCommonRateSensors.insert(uid, mSensorSettings.value(uid));
    RebuildSensorCommonRateList();
    SamplingRate rate = mCommonSamplingRate;
    if (!mSensorCommonRateList.isEmpty()) {
        bool found = false;
        for (const SamplingRate& candidate : mSensorCommonRateList)
            found = found || RatesEqual(candidate, rate);
        if (!found)
            rate = mSensorCommonRateList.at(mSensorCommonRateList.size() / 2);
    }
    for (const QUuid& uid : sensorUids)
        mCommonRateSensors.value(uid)->SetSamplingRate(rate);
    return true;
}

void ZExperimentSettings::ForgetCommonRateSensor(const QUuid& sensorUid)
{
    if (mCommonRateSensors.remove(sensorUid) > 0)
        RebuildSensorCommonRateList();
}

void ZExperimentSettings::RebuildSensorCommonRateList()
{
    const QVector<SamplingRate>& standard = StandardSamplingRates::Get();
    mSensorCommonRateList.clear();
    if (standard.isEmpty())
        return;
    SamplingRate slowest = standard.first();
    SamplingRate fastest = standard.last();
    for (ISensorSettings* entry : mCommonRateSensors) {
        Korvel::ISensor* sensor = entry ? entry->GetSensor() : nullptr;
        const SamplingRate sensorSlowest = SecondsRate(ExperimentHardware::SlowestPeriod(sensor));
        if (SamplingRateList::IsSlower(slowest, sensorSlowest))
            slowest = sensorSlowest;
        const SamplingRate sensorFastest = SecondsRate(ExperimentHardware::FastestPeriod(sensor, false));
        if (SamplingRateList::IsSlower(sensorFastest, fastest))
            fastest = sensorFastest;
    }
    for (const SamplingRate& rate : standard) {
        if (SamplingRateList::IsSlowerOrEqual(slowest, rate)
            && SamplingRateList::IsSlowerOrEqual(rate, fastest))
            mSensorCommonRateList.append(rate);
    }
}

bool ZExperimentSettings::CanStepCommonSensorsFaster()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (control->GetState() != Idle || !IsActiveSettings() || mCommonRateSensors.isEmpty())
        return false;
    SamplingRate rate = mCommonRateSensors.first()->GetSamplingRate();
    return SamplingRateList::NextFaster(mSensorCommonRateList, rate);
}

bool ZExperimentSettings::CanStepCommonSensorsSlower()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (control->GetState() != Idle || !IsActiveSettings() || mCommonRateSensors.isEmpty())
        return false;
    SamplingRate rate = mCommonRateSensors.first()->GetSamplingRate();
    return SamplingRateList::NextSlower(mSensorCommonRateList, rate);
}

bool ZExperimentSettings::CanStepCommonSamplingRateFaster()
{
    if (!CanEditSamplingRates())
        return false;
    SamplingRate rate = mCommonSamplingRate;
    const QVector<SamplingRate> list = mCommonSamplingRateList;
    return SamplingRateList::NextFaster(list, rate);
}

bool ZExperimentSettings::CanStepCommonSamplingRateSlower()
{
    if (!CanEditSamplingRates())
        return false;
    SamplingRate rate = mCommonSamplingRate;
    const QVector<SamplingRate> list = mCommonSamplingRateList;
    return SamplingRateList::NextSlower(list, rate);
}

void ZExperimentSettings::StepCommonSamplingRateSlower()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (control->GetActiveSettingsId()
            == (control->GetInUseSettings() ? control->GetInUseSettings()->GetSettingsId() : -1)
        && IsAcquiringOrPlaying(control->GetState()))
        return;
    SamplingRate rate = mCommonSamplingRate;
    const QVector<SamplingRate> list = mCommonSamplingRateList;
    if (SamplingRateList::NextSlower(list, rate))
        SetCommonSamplingRate(rate);
}

// Handlers of the sensor settings' events

void ZExperimentSettings::OnSensorSettingsChanged(ISensorSettings&, const ZExperimentSensorSettingsEventArgs&)
{
    NotifySensorSettingsChanged();
}

void ZExperimentSettings::OnSensorRateChanged(
    IExperimentControl&, Conditions::ZSensorSamplingRateEventArgs& args)
{
    NotifySensorSettingsChanged();
    RaiseSensorSamplingRateChanged(args.SensorUid, args.Rate, args.RequestedRate);
}

void ZExperimentSettings::OnSensorRateChanging(
    IExperimentControl&, Conditions::ZSensorSamplingRateEventArgs& args)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    const int state = control->GetState();
    IExperimentSettings* inUse = control->GetInUseSettings();
    if ((state == WaitingForStart || state == Recording) && inUse && inUse->GetSettingsId() == mSettingsId) {
        args.Cancel = true;
        return;
    }
    NotifySensorSettingsChanged();
    args.Handled = state != Monitoring;
}

// Handlers of the hub's rate events

void ZExperimentSettings::OnSensorRateReset(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    Korvel::ISensor* sensor = args.mSensor;
    if (!sensor || !ExperimentHardware::HasSelectableRate(sensor))
        return;
    const SamplingRate fastest = SecondsRate(ExperimentHardware::FastestPeriod(sensor, true));
    if (ZSensorSettings* entry
        = AsSensorSettings(mSensorSettings.value(ExperimentHardware::UidOf(sensor), nullptr))) {
        if (SamplingRateList::IsSlower(fastest, entry->GetSamplingRate()))
            entry->SetSamplingRate(fastest);
        else
            entry->RebuildAvailableSamplingRates();
    }
    NotifySensorSettingsChanged();
}

void ZExperimentSettings::OnSensorSamplingRateChanged(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    if (ZExperimentControl::Instance()->GetActiveSettingsId() != mSettingsId)
        return;
    Korvel::ISensor* sensor = args.mSensor;
    SamplingRate rate = SecondsRate(ExperimentHardware::CurrentPeriod(sensor, true));
    if (ISensorSettings* entry = mSensorSettings.value(ExperimentHardware::UidOf(sensor), nullptr)) {
        rate.ConvertToUnit(entry->GetSamplingRate().GetUnit());
        entry->SetSamplingRate(rate);
    }
    NotifySensorSettingsChanged();
}
