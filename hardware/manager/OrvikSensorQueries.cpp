/*
 * Answers questions about one sensor by walking its measurement list or by asking the catalog, its
 * channels or its interface, and carries out changes to single measurements. The list getters
 * share one filter, so their results keep the order of the measurement list and hold borrowed
 * pointers. Hiding, restoring and removing a measurement are reported through the hub's events
 * when a hub is available, and only a real removal rebuilds the macros and the frame size. Many
 * answers need an interface; without one they fall back to false, zero, an empty list or the
 * stored period.
 */
#include "hardware/manager/OrvikSensor.h"

#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/interfaces/computer/ComputerInterface.h"
#include "hardware/macros/OrvikMacroConstant.h"
#include "hardware/macros/OrvikMacroSelect.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/events/MeasurementRemovedEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/stream/MeasurementEventArgs.h"

#include <QDebug>

#include <algorithm>

// The sensor's answers about its measurements, its catalog groups and its calibration and sign, and
// the operations on single measurements.

namespace {

constexpr int QueryGroup3 = 3;
constexpr int QueryGroup6 = 6;
constexpr int QueryGroup13 = 13;
constexpr int QueryGroup16 = 16;
constexpr int QueryGroup22 = 22;
// A datasheet without a lower rate limit.
constexpr double NoLongestPeriod = 1000000.0;
// Replaces the stored shortest period for group 6 and the ids in HasNoUpperRateLimit; the
// interface can still coerce it.
constexpr double NoShortestPeriod = 1e-7;
// Calibration kinds that offer a calibration, and the one that also sets the flag of bit 4.
constexpr int32_t CalibrationKindBits = 0x387;
constexpr int32_t CalibrationBit4 = 0x10;

// The type of the macro decides. A measurement without a macro gives a null cast and so counts as
// not constant.
bool IsConstant(const OrvikMeasurement* measurement)
{
    return dynamic_cast<OrvikMacroConstant*>(measurement->GetMacro()) != nullptr;
}

bool InCatalogGroup(int sensorId, int group)
{
    return ZDatasheetCatalog::Instance().SensorGroupContains(sensorId, group);
}

bool HasNoUpperRateLimit(int sensorId)
{
    return sensorId == 20300 || sensorId == 20302;
}

// Collects the pointers that pass the test, in list order. The sensor keeps ownership, so a result
// must not be used for a measurement that RemoveMeasurement has since deleted.
template <typename Test>
QVector<Korvel::IMeasurement*> Select(const QVector<OrvikMeasurement*>& measurements, Test test)
{
    QVector<Korvel::IMeasurement*> selected;
    for (OrvikMeasurement* measurement : measurements) {
        if (test(measurement))
            selected.append(measurement);
    }
    return selected;
}

} // namespace

void OrvikSensor::SetName(const QString& name)
{
    if (name == mName)
        return;
    // The name is stored before the event goes out, so a handler reads the new name, and one that
    // sets the same name again stops at the comparison above instead of looping.
    mName = name;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub || hub->OnSensorNameChanged.HandlerCount() == 0)
        return;
    Korvel::SensorEventArgs arguments(this);
    hub->OnSensorNameChanged.Raise(*hub, arguments);
}

QVector<Korvel::IMeasurement*> OrvikSensor::GetDataMeasurements() const
{
    return Select(mMeasurements,
        [](OrvikMeasurement* measurement) { return !measurement->IsInternal() && !IsConstant(measurement); });
}

QVector<Korvel::IMeasurement*> OrvikSensor::GetConstants() const
{
    // Constants are filtered by the hidden flag, while GetDataMeasurements and GetMeasurementList
    // filter by the internal flag.
    return Select(mMeasurements,
        [](OrvikMeasurement* measurement) { return IsConstant(measurement) && !measurement->IsHidden(); });
}

QVector<Korvel::IMeasurement*> OrvikSensor::GetConstantMeasurements() const
{
    return GetConstants();
}

QVector<Korvel::IMeasurement*> OrvikSensor::GetMeasurementList(bool includeInternal) const
{
    return Select(mMeasurements, [includeInternal](OrvikMeasurement* measurement) {
        return includeInternal || !measurement->IsInternal();
    });
}

QVector<Korvel::IMeasurement*> OrvikSensor::GetISEMeasurements() const
{
    return Select(mMeasurements, [](OrvikMeasurement* measurement) { return measurement->IsISE(); });
}

QVector<Korvel::IMeasurement*> OrvikSensor::GetDefaultMeasurements() const
{
    return Select(mMeasurements, [](OrvikMeasurement* measurement) { return measurement->IsDefaultMeas(); });
}

QVector<Korvel::IMeasurement*> OrvikSensor::GetPreferredMeasurements() const
{
    return Select(
        mMeasurements, [](OrvikMeasurement* measurement) { return measurement->IsPreferredMeas(); });
}

QVector<Korvel::ISensor*> OrvikSensor::GetLinkedSensors()
{
    return mInterface ? mInterface->GetRelatedSensors(this) : QVector<Korvel::ISensor*>();
}

// A stored period of 0.0 means no limit and is replaced by NoLongestPeriod before the interface
// coerces it. Without an interface the stored value comes back as it is, so a caller can receive
// 0.0.
double OrvikSensor::GetLongestPeriod()
{
    if (!mInterface)
        return mLongestPeriod;
    return mInterface->CoerceSampleRate(
        this, mLongestPeriod == 0.0 ? NoLongestPeriod : mLongestPeriod, false);
}

// The burst flag picks the stored period, but group 6 and the ids without an upper rate limit
// override either choice. Sensor 20300 with coerce false gives 1e-7 whatever burst says; with
// coerce true and an interface, burst still reaches the coercion.
double OrvikSensor::GetShortestPeriod(bool coerce, bool burst)
{
    double period = burst ? mShortestBurstPeriod : mShortestPeriod;
    if (InGroup6() || HasNoUpperRateLimit(mSensorId))
        period = NoShortestPeriod;
    return coerce && mInterface ? mInterface->CoerceSampleRate(this, period, burst) : period;
}

bool OrvikSensor::IsMeltTempRunning()
{
    return IsConnected() && mInterface && mInterface->IsMeltTempRunning();
}

// Both flags are rebuilt from nothing, so a kind that only a removed measurement had disappears on
// the next call. The result tells whether the sensor has measurements at all, not whether a
// calibration was found.
bool OrvikSensor::RecomputeCalibrationFlags()
{
    mHasCalibration = false;
    mHasCalibrationBit4 = false;
    for (OrvikMeasurement* measurement : qAsConst(mMeasurements)) {
        const int32_t kinds = measurement->GetCalibrationKinds();
        // Bit 4 is not part of 0x387, so it is added to the test. Kinds of 0x10 set both flags,
        // 0x01 sets only mHasCalibration, and 0x08 sets neither.
        if (kinds & (CalibrationKindBits | CalibrationBit4))
            mHasCalibration = true;
        if (kinds & CalibrationBit4)
            mHasCalibrationBit4 = true;
    }
    return !mMeasurements.isEmpty();
}

bool OrvikSensor::CanChangeSign() const
{
    return std::any_of(mMeasurements.cbegin(), mMeasurements.cend(), [](OrvikMeasurement* measurement) {
        return measurement->GetMacro() && measurement->GetMacro()->CanChangeSign();
    });
}

// Passes the same state to each macro that supports a sign change, so false undoes an earlier
// true. Measurements without a macro, or with one that has no sign to change, are skipped.
void OrvikSensor::SetChangeSign(bool change)
{
    for (OrvikMeasurement* measurement : qAsConst(mMeasurements)) {
        if (measurement->GetMacro() && measurement->GetMacro()->CanChangeSign())
            measurement->GetMacro()->SetInverted(change);
    }
}

// One inverted macro is enough for true, even if the others are not inverted.
bool OrvikSensor::IsSignChanged() const
{
    return std::any_of(mMeasurements.cbegin(), mMeasurements.cend(), [](OrvikMeasurement* measurement) {
        return measurement->GetMacro() && measurement->GetMacro()->IsInverted();
    });
}

bool OrvikSensor::InGroup6() const
{
    return InCatalogGroup(mSensorId, QueryGroup6);
}

bool OrvikSensor::InGroup3() const
{
    return InCatalogGroup(mSensorId, QueryGroup3);
}

bool OrvikSensor::InGroup22() const
{
    return InCatalogGroup(mSensorId, QueryGroup22);
}

bool OrvikSensor::IsOrdinarySensor() const
{
    // The sensor's own properties are tested first, so the catalog is asked only when neither of
    // them settles the answer.
    return !IsDigitalAdapter() && !mPhotogateTimer && !InCatalogGroup(mSensorId, QueryGroup16)
        && !InCatalogGroup(mSensorId, QueryGroup13);
}

bool OrvikSensor::IsBusySampling()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    return IsConnected() && hub && hub->IsSampling();
}

bool OrvikSensor::IsOnReservedChannel() const
{
    // Only the first channel is examined, and a sensor without channels is not on a reserved one.
    return !mChannels.isEmpty() && mChannels.first()->IsExpansionChannel();
}

bool OrvikSensor::IsOnReservedDigitalChannel() const
{
    return !mChannels.isEmpty() && mChannels.first()->IsExpansionDigitalChannel();
}

// A sensor in the hub's unconnected list, or without channels, has no qualifier. With one channel
// the measurement does not matter; with several its ordinal picks the channel.
bool OrvikSensor::HasPortQualifier(const OrvikMeasurement* measurement)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if ((hub && hub->GetUnconnectedSensors().contains(this)) || mChannels.isEmpty())
        return false;
    if (mChannels.size() == 1)
        return mChannels.first()->HasQualifier();
    // Ordinals count from 1 and channels from 0. With two channels, ordinal 2 reads mChannels[1],
    // while ordinals 0 and 3 give false. A null measurement is treated as ordinal 0.
    const int ordinal = measurement ? measurement->GetOrdinal() : 0;
    return ordinal >= 1 && ordinal <= mChannels.size() && mChannels[ordinal - 1]->HasQualifier();
}

Korvel::IMeasurement* OrvikSensor::FindMeasurement(int32_t id) const
{
    return FindMeasurementById(id);
}

OrvikMeasurement* OrvikSensor::FindMeasurementByConstType(int32_t kind) const
{
    // NoConst is refused here because the search below would otherwise return the first
    // measurement that has no constant kind.
    if (kind == OrvikMeasurement::NoConst)
        return nullptr;
    const auto found = std::find_if(mMeasurements.cbegin(), mMeasurements.cend(),
        [kind](OrvikMeasurement* measurement) { return measurement->GetConstType() == kind; });
    return found != mMeasurements.cend() ? *found : nullptr;
}

OrvikMeasurement* OrvikSensor::FindRangeMeasurement() const
{
    const auto found = std::find_if(mMeasurements.cbegin(), mMeasurements.cend(),
        [](OrvikMeasurement* measurement) { return measurement->IsRange(); });
    return found != mMeasurements.cend() ? *found : nullptr;
}

// Gives the position among the measurements whose macro has raw data, not the position in
// mMeasurements. In a list of raw, computed, raw, the third entry has index 1. A measurement
// without raw data, one the sensor does not hold, and null all give -1.
int32_t OrvikSensor::IndexOfRawMeasurement(const OrvikMeasurement* measurement) const
{
    int32_t index = 0;
    for (OrvikMeasurement* held : mMeasurements) {
        if (!held->GetMacro() || !held->GetMacro()->HasRawData())
            continue;
        if (held == measurement)
            return index;
        ++index;
    }
    return -1;
}

// With hideOnly the measurement becomes internal and stays in the list, so RestoreMeasurement can
// bring it back. Otherwise it is deleted, and the caller's pointer is invalid once this returns
// true.
bool OrvikSensor::RemoveMeasurement(OrvikMeasurement* measurement, bool hideOnly)
{
    if (!measurement || !mMeasurements.contains(measurement))
        return false;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (hideOnly) {
        // Hiding a measurement that is already internal succeeds without a second event.
        if (measurement->IsInternal())
            return true;
        measurement->SetInternal(true);
        if (hub) {
            Korvel::MeasurementRemovedEventArgs arguments(measurement, true);
            hub->OnMeasurementRemoved.Raise(*hub, arguments);
        }
        return true;
    }
    // The event goes out while the measurement is still alive and in the list, so handlers can
    // read it.
    if (hub) {
        Korvel::MeasurementRemovedEventArgs arguments(measurement, false);
        hub->OnMeasurementRemoved.Raise(*hub, arguments);
    }
    // The measurement must leave the list before the macros are rebuilt, or the rebuild would take
    // it in again. The frame size is read after that, since it follows from the rebuilt list. A
    // failed rebuild is only logged and does not stop the removal.
    mMeasurements.removeOne(measurement);
    if (!mMeasurementList.BuildMacros(mMeasurements))
        qDebug() << "OrvikSensor::RemoveMeasurement : the measurement inputs of sensor" << mSensorId
                 << "no longer resolve; some measurements produce nothing";
    mFrameSize = mMeasurementList.RawRecordSize();
    delete measurement;
    return true;
}

// Undoes a hiding only. A measurement that was really removed is no longer in the list and gives
// false; one that is already shown gives true without an event.
bool OrvikSensor::RestoreMeasurement(OrvikMeasurement* measurement)
{
    if (!measurement || !mMeasurements.contains(measurement))
        return false;
    if (!measurement->IsInternal())
        return true;
    measurement->SetInternal(false);
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        Korvel::MeasurementEventArgs arguments(measurement);
        hub->OnMeasurementRestored.Raise(*hub, arguments);
    }
    return true;
}

// Returns 0.0 without an interface or while the hub is sampling, which a caller cannot tell from a
// measured zero.
double OrvikSensor::ReadCurrentValue(OrvikMeasurement* measurement)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!mInterface || (hub && hub->IsSampling()))
        return 0.0;
    return mInterface->ReadSingleSample(measurement);
}

void OrvikSensor::ClearHasData()
{
    for (OrvikMeasurement* measurement : qAsConst(mMeasurements))
        measurement->ClearReceivedData();
}

void OrvikSensor::RecomputeDerivatives()
{
    mMeasurementList.DrainDerivatives();
}

// Goes on after the first match, so every select macro gets the same index. The result tells that
// such a macro exists, not that it accepted the index.
bool OrvikSensor::SelectInput(int index)
{
    bool found = false;
    for (OrvikMeasurementMacro* macro : mMeasurementList.GetMacros()) {
        if (auto* select = dynamic_cast<OrvikMacroSelect*>(macro)) {
            select->SelectInput(index);
            found = true;
        }
    }
    return found;
}

bool OrvikSensor::IsAvailable()
{
    return IsConnected() && mInterface && InGroup3() && mInterface->IsTolvaneType();
}

// Ids 20300 and 20302 are also in HasNoUpperRateLimit; 20303 and 20304 are not, so outside group 6
// they keep their stored shortest period.
bool OrvikSensor::IsPortClass4Sensor() const
{
    return mSensorId == 20300 || mSensorId == 20302 || mSensorId == 20303 || mSensorId == 20304;
}

QUuid OrvikSensor::GetSoundDeviceId() const
{
    // The cast gives null both for another kind of interface and for no interface, and either case
    // ends in a null id. The const_cast is there because the computer interface takes a non-const
    // sensor.
    auto* computer = dynamic_cast<ComputerInterface*>(mInterface);
    return computer ? computer->GetSensorMicrophoneID(const_cast<OrvikSensor*>(this)) : QUuid();
}

void OrvikSensor::SetSoundDevice(const QUuid& device)
{
    auto* computer = dynamic_cast<ComputerInterface*>(mInterface);
    // Both conditions must hold before a driver is created: the sound sensor's id and a computer
    // interface. Otherwise the call changes nothing.
    if (mSensorId != ComputerInterface::SoundSensorId || !computer) {
        qDebug() << "OrvikSensor::SetSoundDevice : sensor" << mSensorId
                 << "is not a sound sensor on the computer interface";
        return;
    }
    computer->CreateSoundDriver(this, device);
}
