// ZExperimentControl: readiness of the hardware, sampling-rate queries and changes of sensors' rates.
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentHardware.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SamplingRateConstants.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SamplingRateList.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/StandardSamplingRates.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "hardware/manager/IKorvel.h"
#include "hardware/manager/ISensor.h"

#include <QScopedValueRollback>

using namespace ExperimentControls;

namespace {
// The longest period offered for a sensor when the caller caps it.
constexpr double OneHour = 3600.0;

// Takes a period, not a frequency: 0.05 means one sample every 0.05 s, which is 20 Hz.
SamplingRate InSecondsOf(double period)
{
    return SamplingRate(period, int(SamplingRate::Seconds));
}

// Ends in null when there is no repository, when the ID is unknown, or when the source is not a
// sensor measurement; dynamic_cast passes a null source through as null.
Korvel::ISensor* SensorOfDataSource(const QUuid& dataSourceId)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source = repository ? repository->FindDataSource(dataSourceId) : nullptr;
    auto* measurement = dynamic_cast<ZData::ISensorMeasurement*>(source);
    return measurement ? measurement->GetSensor() : nullptr;
}

// The faster of the sensors' applied periods; the first of equal ones stays.
SamplingRate FastestAppliedRate()
{
    // Starts at the slow end so that a faster sensor replaces it: periods of 0.5, 0.1 and 2.0 s
    // give 0.1 s. Without sensors this start value is the result.
    SamplingRate fastest = SamplingRateConstants::MaxPeriodSamplingRate;
    for (Korvel::ISensor* sensor : ExperimentHardware::Sensors()) {
        const SamplingRate rate = InSecondsOf(ExperimentHardware::CurrentPeriod(sensor, true));
        if (SamplingRateList::IsSlower(fastest, rate))
            fastest = rate;
    }
    return fastest;
}
} // namespace

// Readiness

bool ZExperimentControl::HasConnectedHardware()
{
    // A sensor that is present but of a special type does not count.
    for (Korvel::ISensor* sensor : ExperimentHardware::Sensors()) {
        if (ExperimentHardware::IsPresent(sensor) && !ExperimentHardware::IsSpecialType(sensor))
            return true;
    }
    // The computer's own devices: a camera records a run of its own.
    return ExperimentHardware::HasConnectedComputerDevice();
}

// The two unnamed parameters have no effect on the answer.
bool ZExperimentControl::HasActiveSensors(bool, bool skipComputerDevices, bool)
{
    // The hub keeps one sensor list; the digital interface's entries add none.
    const QVector<Korvel::ISensor*> sensors = ExperimentHardware::Sensors();
    // A full pass of its own before the search for sensors in use: one busy sensor gives false
    // even if an earlier one in the list is in use. Merging the loops would make the answer depend
    // on the order of the list.
    for (Korvel::ISensor* sensor : sensors) {
        if (ExperimentHardware::IsBusy(sensor))
            return false;
    }
    for (Korvel::ISensor* sensor : sensors) {
        if (ExperimentHardware::IsInUse(sensor))
            return true;
    }
    return !skipComputerDevices && ExperimentHardware::HasComputerDeviceInUse();
}

// Rate queries

QVector<SamplingRate> ZExperimentControl::GetAvailableSamplingRates(
    Korvel::ISensor* sensor, bool capAtOneHour)
{
    QVector<SamplingRate> rates;
    if (!sensor)
        return rates;
    double slowest = ExperimentHardware::SlowestPeriod(sensor);
    // 0 sets no limit.
    if (slowest <= 0.0)
        slowest = SamplingRateConstants::MaxPeriodSamplingRate.GetValue();
    // Must follow the replacement of 0. Capped first, a slowest period of 0 would pass as below
    // one hour and then become the uncapped maximum. A period of 7200 s becomes 3600 s, while 60 s
    // stays.
    if (capAtOneHour && slowest > OneHour)
        slowest = OneHour;
    // The fastest period depends on the recording mode, so the list can differ between FastMonitor
    // and the other modes for the same sensor.
    const double fastest
        = ExperimentHardware::FastestPeriod(sensor, GetActiveSettings()->GetRecordingMode() == FastMonitor);
    return StandardSamplingRates::ForSensor(sensor, slowest, fastest);
}

SamplingRate ZExperimentControl::GetSensorSamplingRate(const QUuid& dataSourceId)
{
    Korvel::ISensor* sensor = SensorOfDataSource(dataSourceId);
    // An ID that leads to no sensor yields the constant instead of an error, so the caller cannot
    // tell the two apart by the result alone.
    if (!sensor)
        return SamplingRateConstants::MaxFrequencySamplingRate;
    return InSecondsOf(ExperimentHardware::CurrentPeriod(sensor, true));
}

SamplingRate ZExperimentControl::GetFastestSensorSamplingRate()
{
    return FastestAppliedRate();
}

int ZExperimentControl::GetTargetSamplingRate(SamplingRate& rate)
{
    // The period the sensor has now goes before the noted one, which may be out of date; the note
    // serves only when the sensor is not found.
    if (Korvel::ISensor* sensor = ExperimentHardware::FindSensor(mLastRateSensorUid))
        rate = InSecondsOf(ExperimentHardware::CurrentPeriod(sensor, true));
    else
        rate = mLastRateSensorRate;
    return Ok;
}

// The rate passed in is the starting point of the step through the active settings' common list.
// Without a settings object it stays as it was.
int ZExperimentControl::NextFasterSamplingRate(SamplingRate& rate)
{
    ZExperimentSettings* settings = FindSettingsObject(mActiveSettingsId);
    if (!settings)
        return ItemDoesNotExist;
    const QVector<SamplingRate> list = settings->GetCommonSamplingRateList();
    return SamplingRateList::StepFaster(list, rate) ? Ok : Ignored;
}

int ZExperimentControl::NextSlowerSamplingRate(SamplingRate& rate)
{
    ZExperimentSettings* settings = FindSettingsObject(mActiveSettingsId);
    if (!settings)
        return ItemDoesNotExist;
    const QVector<SamplingRate> list = settings->GetCommonSamplingRateList();
    return SamplingRateList::StepSlower(list, rate) ? Ok : Ignored;
}

// Replaces rate by the period read back from the sensor, in the caller's unit: 20 Hz is sent as
// 0.05 s, and a reading of 0.05 s returns as 20 Hz. On failure rate is unchanged.
int ZExperimentControl::ApplyRateToSensor(Korvel::ISensor* sensor, SamplingRate& rate)
{
    if (!sensor || sensor->SetSamplePeriod(SamplingRateList::PeriodOf(rate)) != Ok)
        return HardwareError;
    SamplingRate applied = InSecondsOf(ExperimentHardware::CurrentPeriod(sensor, true));
    applied.ConvertToUnit(rate.GetUnit());
    rate = applied;
    return Ok;
}

// Rate changes

int ZExperimentControl::ApplySensorSamplingRate(
    Korvel::ISensor* sensor, SamplingRate rate, bool apply, void* requester)
{
    // Blocks nested changes: a listener to either event below that asks for another rate gets
    // NotSupported instead of starting a second round.
    if (mRateChangeInProgress)
        return NotSupported;
    // Restores the flag on every way out, including the early returns for a wrong state or a
    // cancelled change.
    const QScopedValueRollback<bool> inProgress(mRateChangeInProgress, true);
    if (mState == WaitingForStart || mState == Recording || mState == Playback)
        return Ignored;
    const QUuid uid = ExperimentHardware::UidOf(sensor);
    ZSamplingRateEventArgs changing(uid, SamplingRateConstants::UnsetSamplingRate, rate, requester);
    // Raised before the sensor is touched, so a listener's cancel leaves the hardware and the
    // noted rate as they were.
    SamplingRateChanging.Raise(*this, changing);
    if (changing.Cancel)
        return Ignored;
    SamplingRate taken = rate;
    // Without apply the sensor keeps its period and the requested rate is announced as taken. With
    // it, the period read back is announced, which may differ from the request.
    if (apply) {
        sensor->SetSamplePeriod(SamplingRateList::PeriodOf(rate));
        taken = InSecondsOf(ExperimentHardware::CurrentPeriod(sensor, true));
    }
    // Worked out after the sensor's change, so the new period takes part in the comparison.
    const SamplingRate fastest = FastestAppliedRate();
    // Noted before SamplingRateChanged, so a listener that calls GetTargetSamplingRate is answered
    // for this sensor.
    mLastRateSensorUid = uid;
    mLastRateSensorRate = InSecondsOf(ExperimentHardware::CurrentPeriod(sensor, true));
    ZSamplingRateEventArgs changed(uid, fastest, taken, requester);
    SamplingRateChanged.Raise(*this, changed);
    return Ok;
}

int ZExperimentControl::SetSensorSamplingRate(const QUuid& dataSourceId, SamplingRate rate, bool apply)
{
    if (mState != Idle && mState != Monitoring)
        return NotSupported;
    Korvel::ISensor* sensor = SensorOfDataSource(dataSourceId);
    if (!sensor)
        return NotSupported;
    // Any result other than Ok turns into HardwareError, a listener's cancel included.
    return ApplySensorSamplingRate(sensor, rate, apply, nullptr) != Ok ? int(HardwareError) : int(Ok);
}

int ZExperimentControl::SetAllSensorsSamplingRate(SamplingRate rate, bool apply)
{
    if (mState == WaitingForStart || mState == Recording || mState == Playback)
        return Ignored;
    // Converted to seconds once, so all sensors and listeners receive the same value: 20 Hz goes
    // out as 0.05 s.
    const SamplingRate period = InSecondsOf(SamplingRateList::PeriodOf(rate));
    // Each change notes its sensor and rate; the last rate stays, without its sensor.
    for (Korvel::ISensor* sensor : ExperimentHardware::Sensors())
        ApplySensorSamplingRate(sensor, period, apply, nullptr);
    // Has to come after the loop, because each accepted change sets the ID again. Results of
    // single sensors are not collected, so one cancelled change does not hold up the rest.
    mLastRateSensorUid = QUuid();
    return Ok;
}
