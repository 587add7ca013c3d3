/*
 * Serves measurement, sensor and video queries by copying values out of the hardware objects into
 * plain structs, and passes calibration writes the other way. A caller hands in a measurement. Its
 * sensor, that sensor's interface and the port are reached from there, while the placement facts
 * come from a walk over the hub's interfaces. Details particular to this hardware manager are
 * reached through dynamic_cast, so objects of another class yield fewer facts and ignore the
 * writes. The only state held is the reference to the hub.
 */
#include "hardware/manager/OrvikSensorHardware.h"

#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/measurements/IMeasurement.h"
#include "hardware/measurements/IVideoMeasurement.h"
#include "hardware/measurements/IVideoSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"

namespace {

// The port of the interface that holds the sensor; null when none does.
Korvel::IInterfaceChannel* PortHoldingSensor(Korvel::IInterface& iface, Korvel::ISensor& sensor)
{
    // Ports are matched by address, not by sensor ID, so two sensors of the same kind are told
    // apart. Null channel entries are skipped.
    for (Korvel::IInterfaceChannel* channel : iface.GetChannels()) {
        if (channel && channel->GetSensor() == &sensor)
            return channel;
    }
    return nullptr;
}

// Bluetooth LE interfaces whose identifier starts with "x" name their channels themselves.
bool NamesOwnChannels(OrvikInterface& iface)
{
    // The driver test comes first, so an identifier starting with "x" counts only on an interface
    // that has a Bluetooth LE driver. The match is case sensitive.
    return iface.GetBleDriver() && iface.GetIdentifier().startsWith(QLatin1Char('x'));
}

} // namespace

OrvikSensorHardware::OrvikSensorHardware(OrvikHardware& hub)
    : mHub(hub)
{
}

// Fills the struct in place, field by field, so it is a snapshot: later changes to the measurement
// do not reach it. Works for measurements without a sensor, and the fields that need one fall back
// to false or 0.0.
void OrvikSensorHardware::ReadMeasurement(Korvel::IMeasurement& measurement, Measurement& out)
{
    out.mId = measurement.GetEUID();
    out.mMeasurementId = measurement.GetID();
    out.mName = measurement.GetName();
    out.mShortName = measurement.GetShortName();
    out.mSymbol = measurement.GetSymbol();
    out.mChannelName = measurement.GetChannelName();
    // The sensor test guards the qualifier query, so a measurement with no sensor reports no
    // qualifier.
    out.mChannelQualifier = measurement.GetSensor() && measurement.HasChannelQualifier();
    out.mGenericType = measurement.GetMeasType();
    out.mBaseUnit = measurement.GetUnitType();
    out.mDefaultUnit = measurement.GetDefaultUnit();
    out.mVisible = measurement.IsVisible();
    out.mActive = measurement.IsActive();
    out.mNotSuppressed = measurement.IsNotSuppressed();
    out.mMinimum = measurement.GetMinimum();
    out.mMaximum = measurement.GetMaximum();
    out.mTypicalMin = measurement.GetTypicalMin();
    out.mTypicalMax = measurement.GetTypicalMax();
    out.mTolerance = measurement.GetTolerance();
    out.mPrecision = measurement.GetPrecision();
    out.mAccuracy = measurement.GetAccuracy();
    out.mOutputFormatMode = measurement.GetOutputFormatMode();
    out.mIsISE = measurement.IsISE();
    out.mHasPreferredColor = measurement.HasPreferredColor();
    out.mPreferredColor = measurement.GetPreferredColor();
    out.mIndependentVariableType = measurement.GetIndependentKind();
    out.mFixedInterval = measurement.MacroIsPeriodic();
    // Times on the sample clock lie on the interval's grid, so a data set may keep them as one.
    out.mDataSetFixedInterval = out.mFixedInterval && measurement.MacroIsOnSampleClock();
    auto* sensor = dynamic_cast<OrvikSensor*>(measurement.GetSensor());
    // The interval is nonzero only for a periodic measurement whose sensor is an OrvikSensor. 0.0
    // therefore means that no fixed interval is known, and a reader should check it before
    // dividing by it.
    out.mSamplingInterval = out.mFixedInterval && sensor ? sensor->GetSamplePeriod(true) : 0.0;
    bool fastest = false;
    // The order matters: the sensor is tested before its interface is asked for, and CheckFastRate
    // runs only once both exist. Its out value is required by the call but not used here; only the
    // returned bool counts.
    out.mSupportsHWTrigger = measurement.SupportsTrigger() && measurement.GetSensor()
        && measurement.GetSensor()->GetInterface() && measurement.CheckFastRate(fastest);
}

// Returns false and leaves the output untouched when the measurement has no sensor. Otherwise the
// facts are gathered in a local struct and assigned whole at the end, so nothing from an earlier
// read of the same struct survives.
bool OrvikSensorHardware::ReadSensor(Korvel::IMeasurement& measurement, Sensor& out)
{
    Korvel::ISensor* sensor = measurement.GetSensor();
    if (!sensor)
        return false;
    Sensor facts;
    facts.mSensor = sensor;
    facts.mCatalogId = sensor->GetSensorID();
    facts.mConnected = sensor->IsConnected();
    facts.mSwitchedOn = sensor->IsOn();
    // A sensor of another class still gets its catalog ID, connection and on state from above, and
    // its placement below. The identity, period and interface fields then keep the defaults of a
    // new struct.
    if (auto* orvik = dynamic_cast<OrvikSensor*>(sensor)) {
        facts.mId = orvik->GetEUID();
        facts.mPhotogateTimer = orvik->IsPhotogateTimer();
        facts.mSamplePeriod = orvik->GetSamplePeriod(true);
        // mHasInterface separates a sensor without an interface from one whose interface facts
        // merely equal the defaults.
        if (OrvikInterface* iface = orvik->GetOrvikInterface()) {
            facts.mHasInterface = true;
            facts.mInterface = iface;
            facts.mInterfaceKind = iface->GetType();
            facts.mHasDeviceId = iface->HasIdentifier();
            facts.mDeviceId = iface->GetIdentifier();
            facts.mInterfaceNamesChannels = NamesOwnChannels(*iface);
            // The sensor may have an interface and still sit on none of its ports, in which case
            // the port number keeps its default.
            if (Korvel::IInterfaceChannel* port = PortHoldingSensor(*iface, *sensor))
                facts.mPortNumber = port->GetChannelNumber();
        }
    }
    ReadPlacement(*sensor, facts);
    out = facts;
    return true;
}

// Searches all of the hub's interfaces instead of starting from the sensor's own one, so it also
// works for sensors that are not OrvikSensor objects.
void OrvikSensorHardware::ReadPlacement(Korvel::ISensor& sensor, Sensor& out)
{
    for (Korvel::IInterface* iface : mHub.GetInterfaces()) {
        Korvel::IInterfaceChannel* port = PortHoldingSensor(*iface, sensor);
        // The value -1 marks that no port has been found yet. The first match replaces it and
        // later ones are passed over, so the result follows the hub's interface order. ReadSensor
        // must hand in a fresh struct for this to hold.
        if (port && out.mFirstHubPortInterfaceKind == -1) {
            out.mFirstHubPortInterfaceKind = iface->GetType();
            out.mFirstHubPortNumber = port->GetChannelNumber();
        }
    }
    // Asks by catalog ID, not by object: a second sensor of the same kind on another interface is
    // what this is about.
    out.mKindOnSeveralInterfaces = mHub.HasSensorOnTwoInterfaces(sensor.GetSensorID());
}

ZData::ISensorHardware::PreferredColorEvent& OrvikSensorHardware::GetPreferredColorEvent(
    Korvel::IMeasurement& measurement)
{
    // Returns the measurement's own event by reference, so handlers are attached to the
    // measurement itself and the reference is valid only as long as the measurement lives.
    return measurement.PreferredColorChangedEvent;
}

ZData::ISensorHardware::DigitsCountEvent& OrvikSensorHardware::GetDigitsCountEvent(
    Korvel::IMeasurement& measurement)
{
    return measurement.NumFmtDigitsCountChangedEvent;
}

void OrvikSensorHardware::SetMeasType(Korvel::IMeasurement& measurement, int32_t type, const QString& name)
{
    // A measurement of any other class is left as it is, without an error. SetUnit and
    // SetCustomUnit treat it the same way.
    if (auto* orvik = dynamic_cast<OrvikMeasurement*>(&measurement))
        orvik->SetMeasType(type, name);
}

void OrvikSensorHardware::SetUnit(Korvel::IMeasurement& measurement, int32_t unit)
{
    if (auto* orvik = dynamic_cast<OrvikMeasurement*>(&measurement))
        orvik->SetUnit(unit);
}

void OrvikSensorHardware::SetCustomUnit(Korvel::IMeasurement& measurement, const QString& name)
{
    if (auto* orvik = dynamic_cast<OrvikMeasurement*>(&measurement))
        orvik->SetCustomUnit(name);
}

Korvel::IDataStreamProvider* OrvikSensorHardware::GetDataStream(Korvel::IMeasurement& measurement)
{
    return measurement.GetDataStreamProvider();
}

QVector<Korvel::IMeasurement*> OrvikSensorHardware::GetSensorMeasurements(Korvel::ISensor& sensor, bool all)
{
    QVector<Korvel::IMeasurement*> measurements;
    if (auto* orvik = dynamic_cast<OrvikSensor*>(&sensor)) {
        // The pointers are copied one by one because a QVector of derived pointers does not
        // convert to a QVector of base pointers. A sensor of another class gives an empty list.
        for (OrvikMeasurement* measurement : orvik->GetMeasurements(all))
            measurements.append(measurement);
    }
    return measurements;
}

bool OrvikSensorHardware::ReadVideoMeasurement(Korvel::IVideoMeasurement& measurement, VideoMeasurement& out)
{
    Korvel::IVideoSensor* sensor = measurement.GetVideoSensor();
    out.mId = measurement.GetEUID();
    out.mName = measurement.GetName();
    out.mSensor = sensor;
    // The sensor may be null here; the measurement is then reported with a null sensor and no
    // snapshot support.
    out.mSnapshotCamera = sensor && sensor->DoesSnapshots();
    return true;
}

QVector<Korvel::IVideoMeasurement*> OrvikSensorHardware::GetVideoMeasurements(Korvel::IVideoSensor& sensor)
{
    return sensor.GetMeasurements();
}

QVector<Korvel::IVideoSensor*> OrvikSensorHardware::GetVideoSensors()
{
    return mHub.GetVideoSensors();
}

QUuid OrvikSensorHardware::GetVideoSensorId(Korvel::IVideoSensor& sensor)
{
    return sensor.GetEUID();
}
