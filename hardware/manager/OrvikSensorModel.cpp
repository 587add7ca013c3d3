/*
 * Keeps a sensor's link to its interface and channels, and works out from it whether the sensor is
 * present, how fast it samples and what its port is called. Changes of on state and period, and
 * the dropping of measurements, are announced through events on the hub, which is looked up at
 * each use because there may be none. Setting a period can also change the sensors related to this
 * one on the same interface. Removal is decided from the use count, the user's changes, the event
 * handlers and the photogate lock together.
 */
#include "hardware/manager/OrvikSensor.h"

#include "framework/core/format/LabelTexts.h"
#include "framework/core/numeric/NumericTolerance.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/interfaces/computer/ComputerInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/manager/events/MeasurementRemovedEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/manager/events/SensorQueryEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <algorithm>

// The sensor on its interface: its channels, presence and on/off state, removal check, sample period
// and port names.

namespace {

// The custom-timer sensor counts as present without an interface.
constexpr int CustomTimerSensorId = 21000;
// This sensor runs at one period only: SetSamplePeriod stores 1.0 whatever was asked for.
constexpr int FixedOneSecondSensorId = 23008;
constexpr int Group3Id = 3;
constexpr double SamePeriodTolerance = 2.220446049250313e-16; // 2^-52

} // namespace

int OrvikSensor::AddUse()
{
    return ++mUseCount;
}

// The count stops at zero, so an extra release cannot make it negative. CanRemove refuses any
// count other than zero, and a negative one would block removal for good.
int OrvikSensor::ReleaseUse()
{
    if (mUseCount > 0)
        --mUseCount;
    return mUseCount;
}

bool OrvikSensor::IsDigitalAdapter() const
{
    return mSensorId == 266 || mSensorId == 1128 || mSensorId == 1129 || mSensorId == 2055;
}

bool OrvikSensor::HasStampTakerOnPorts()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    TolvaneDigitalInterface* adapters = hub ? hub->GetTolvaneDigitalInterface(false) : nullptr;
    // Ports 0 to 3 are looked at, and without a hub or adapter interface the loop does not run. A
    // port without a sensor counts as ID 0, which matches none of the IDs tested.
    for (int port = 0; adapters && port < 4; ++port) {
        OrvikInterfaceChannel* channel = adapters->GetPortChannel(this, port);
        const int id = channel && channel->GetOrvikSensor() ? channel->GetOrvikSensor()->GetSensorID() : 0;
        if (id == 21130 || id == 23012 || id == 21131 || id == 23013)
            return true;
    }
    return false;
}

void OrvikSensor::RemoveChannel(Korvel::IInterfaceChannel* channel)
{
    if (auto* own = dynamic_cast<OrvikInterfaceChannel*>(channel))
        mChannels.removeOne(own);
}

QVector<Korvel::IInterfaceChannel*> OrvikSensor::GetChannels() const
{
    return QVector<Korvel::IInterfaceChannel*>(mChannels.cbegin(), mChannels.cend());
}

Korvel::IInterface* OrvikSensor::GetInterface() const
{
    return mInterface;
}

void OrvikSensor::ForgetChannels(const QVector<OrvikInterfaceChannel*>& channels)
{
    // remove_if moves the channels to keep to the front and erase cuts off the rest. The channel
    // objects themselves are not deleted.
    mChannels.erase(std::remove_if(mChannels.begin(), mChannels.end(),
                        [&channels](OrvikInterfaceChannel* channel) { return channels.contains(channel); }),
        mChannels.end());
}

void OrvikSensor::ForgetInterface(OrvikInterface* iface)
{
    // Only the interface now held is forgotten. A late call for an earlier interface must not cut
    // the sensor off from its present one.
    if (!iface || mInterface != iface)
        return;
    ForgetChannels(iface->GetOrvikChannels());
    mInterface = nullptr;
}

// Announces each measurement as removed, then deletes them unless keep is set. With keep, handlers
// are told but the objects and both lists stay as they were.
void OrvikSensor::DropMeasurements(bool keep)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    for (OrvikMeasurement* measurement : qAsConst(mMeasurements)) {
        // The event is raised before anything is deleted, so handlers still receive a live
        // measurement. They must not hold on to the pointer when keep is false.
        if (hub && hub->OnMeasurementRemoved.HandlerCount() > 0) {
            Korvel::MeasurementRemovedEventArgs arguments(measurement, keep);
            hub->OnMeasurementRemoved.Raise(*hub, arguments);
        }
    }
    if (keep)
        return;
    // The list is emptied before the objects are deleted, so it is not left with pointers to
    // deleted measurements.
    mMeasurementList.Clear();
    qDeleteAll(mMeasurements);
    mMeasurements.clear();
}

void OrvikSensor::SetUserTurnedOn(bool on)
{
    if (on == mUserTurnedOn)
        return;
    mUserTurnedOn = on;
    RaiseSensorEvent(on);
}

void OrvikSensor::SetEnabled(bool enabled)
{
    // The state is taken before and after the change, so an event goes out only when IsOn really
    // differs, not each time the flag is written.
    const bool wasOn = IsOn();
    mEnabled = enabled;
    if (IsOn() != wasOn)
        RaiseSensorEvent(IsOn());
}

void OrvikSensor::RaiseSensorEvent(bool turnedOn)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return;
    Korvel::SensorEventArgs arguments(this);
    if (turnedOn)
        hub->OnSensorTurnedOn.Raise(*hub, arguments);
    else
        hub->OnSensorTurnedOff.Raise(*hub, arguments);
}

// Present means that at least one channel holds this sensor and that each channel holding it is
// ready. With two such channels, one ready and one not, the answer is false. Detaching overrides
// everything else.
bool OrvikSensor::IsConnected()
{
    if (mDetached)
        return false;
    if (!mInterface)
        return mSensorId == CustomTimerSensorId;
    bool held = false;
    for (OrvikInterfaceChannel* channel : qAsConst(mChannels)) {
        // A channel in the list may hold another sensor by now; its readiness says nothing about
        // this one.
        if (channel->GetOrvikSensor() != this)
            continue;
        held = true;
        if (!mInterface->IsChannelReady(channel))
            return false;
    }
    return held;
}

bool OrvikSensor::Restart()
{
    if (!mInterface || mMeasurements.isEmpty())
        return false;
    mMeasurementList.ResetAll();
    return true;
}

bool OrvikSensor::CanRemove()
{
    // These tests come before the query, so handlers are not asked about a sensor that is already
    // known to stay.
    if (mUserModified || mUseCount != 0)
        return false;
    Korvel::SensorQueryEventArgs arguments(this);
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance())
        hub->OnSensorRemoveQuery.Raise(*hub, arguments);
    // A handler vetoes the removal by clearing mAllowed, but no handler can override the photogate
    // lock.
    return arguments.mAllowed && !IsLocked();
}

bool OrvikSensor::IsLocked() const
{
    // A photogate timer is locked unless its first channel is an expansion channel; without any
    // channel it is locked too. The empty test must come first, since first() needs an element.
    return mPhotogateTimer && (mChannels.isEmpty() || !mChannels.first()->IsExpansionChannel());
}

// Returns 0 when a period was set and 1 when the change is refused during sampling. The period
// stored may differ from the one asked for, so callers should read it back.
int OrvikSensor::SetSamplePeriod(double seconds)
{
    if (mSensorId == FixedOneSecondSensorId) {
        mRequestedPeriod = mActualPeriod = 1.0;
        return 0;
    }
    if (IsDigitalAdapter() && !HasStampTakerOnPorts()) {
        // The adapter's own period is fixed by its link; the sensors on its ports set theirs.
        const bool wirelessOnly = mInterface && !mInterface->GetUsbDriver() && mInterface->GetBleDriver();
        if (wirelessOnly)
            mActualPeriod = mSensorId == 266 || mSensorId == 2055 ? 0.02 : 0.01;
        else if (mInterface && mInterface->GetConnectionKind() == OrvikInterface::LinkedUsbConnection)
            mActualPeriod = 0.005;
        else
            mActualPeriod = 0.002;
        mRequestedPeriod = mActualPeriod;
        return 0;
    }
    // The trigger state keeps no burst mode: a change while sampling is refused.
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (hub && hub->IsSampling() && IsConnected())
        return 1;
    mRequestedPeriod = seconds;
    // For sensors in this group the request is raised to the shortest period: with a shortest
    // period of 0.01, a request for 0.001 becomes 0.01.
    if (ZDatasheetCatalog::Instance().SensorGroupContains(mSensorId, Group3Id)
        && mRequestedPeriod < mShortestPeriod)
        mRequestedPeriod = mShortestPeriod;
    if (!mInterface) {
        mActualPeriod = mRequestedPeriod;
        return 0;
    }
    // The period before the change is kept because the microphone steps from it further down,
    // after mActualPeriod has been overwritten.
    const double old = mActualPeriod;
    mActualPeriod = mInterface->CoerceSampleRate(this, mRequestedPeriod, false);
    // A coerced period of zero is replaced by the default only while the user has the sensor
    // turned on; otherwise the zero stays.
    if (mActualPeriod == 0.0 && mUserTurnedOn)
        mActualPeriod = mDefaultPeriod;
    Korvel::SensorEventArgs arguments(this);
    if (hub)
        hub->OnSensorSampleRateChanged.Raise(*hub, arguments);
    // The microphone steps through the rates it lists rather than taking any period.
    auto* computer = dynamic_cast<ComputerInterface*>(mInterface);
    if (computer && mSensorId == ComputerInterface::SoundSensorId
        && CompareWithTolerance(old, seconds, SamePeriodTolerance) != 0)
        mRequestedPeriod = mActualPeriod = computer->StepSamplePeriod(this, seconds, old, false);
    for (Korvel::ISensor* linked : mInterface->GetRelatedSensors(this)) {
        auto* sensor = dynamic_cast<OrvikSensor*>(linked);
        if (!sensor)
            continue;
        // The fields are written directly. Calling SetSamplePeriod on the related sensor would
        // coerce again and come back to this one through its own related sensors.
        sensor->mRequestedPeriod = sensor->mActualPeriod = mActualPeriod;
        if (hub) {
            Korvel::SensorEventArgs linkedArguments(sensor);
            hub->OnSensorSampleRateChanged.Raise(*hub, linkedArguments);
        }
    }
    return 0;
}

QString OrvikSensor::GetPortName(const OrvikMeasurement* measurement)
{
    const ZHWResourceInfo& strings = ZHWResourceInfo::Instance();
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        // An unconnected sensor is named by its place in the hub's list, counted from one:
        // position 0 shows as 1. This takes precedence over any channels it still has.
        const int position = hub->GetUnconnectedSensors().indexOf(this);
        if (position >= 0)
            return strings.TranslateInterfaceString(QStringLiteral("NoChannelID")).arg(position + 1);
    }
    if (mChannels.isEmpty())
        return QString();
    const int ordinal = measurement ? measurement->GetOrdinal() : 0;
    // With several channels, the measurement's ordinal picks its own port: ordinal 2 gives
    // mChannels[1]. A null measurement, or an ordinal outside the channel count, falls through to
    // the joined name of all channels.
    if (mChannels.size() > 1 && ordinal >= 1 && ordinal <= mChannels.size())
        return mChannels[ordinal - 1]->GetDisplayName();
    const QString join = strings.TranslateInterfaceString(QStringLiteral("MultiChanJoin"));
    QString text = mChannels.first()->GetDisplayName();
    for (int index = 1; index < mChannels.size(); ++index)
        text = QString(join).arg(text, mChannels[index]->GetDisplayName());
    return text;
}

QString OrvikSensor::GetNameWithPort()
{
    return JoinValueAndUnit(mName, GetPortName(nullptr), false, false);
}

int OrvikSensor::GetPortIndex()
{
    if (!mInterface || !mInterface->IsConnected() || mChannels.isEmpty())
        return -1;
    // The index counts within the interface's channels, starting at 0. It is also -1 when the
    // first channel is not among them.
    return mInterface->GetOrvikChannels().indexOf(mChannels.first());
}

// Cases are tried in order and the first that fits wins: no port text, an interface with a
// subtype, sensors 2501 and 2502, an interface with an identifier, then the plain form. Moving one
// changes the names of sensors that fit several.
QString OrvikSensor::GetQualifiedName()
{
    const QString port = GetDisplayName();
    if (port.isEmpty())
        return mInterface && mInterface->HasIdentifier()
            ? JoinValueAndUnit(mName, mInterface->GetIdentifier(), true, false)
            : mName;
    if (mInterface && mInterface->GetSubType() != 0)
        return JoinValueAndUnit(mName, port, true, false);
    if (mInterface && (mSensorId == 2501 || mSensorId == 2502)) {
        QString result = JoinValueAndUnit(mName, port, false, true);
        OrvikHardware* hub = OrvikHardware::AvailableInstance();
        // The device name is added only when this kind of sensor sits on two interfaces, where the
        // port alone would leave the names ambiguous.
        if (hub && hub->HasSensorOnTwoInterfaces(mSensorId))
            result = JoinValueAndUnit(result, mInterface->GetDeviceName(), true, false);
        return result;
    }
    if (mInterface && mInterface->HasIdentifier()) {
        if (mSensorId == 2055 && !mInterface->GetIdentifier().isEmpty())
            return JoinValueAndUnit(mName, mInterface->GetIdentifier(), true, false);
        return JoinValueAndUnit(mName, port, true, false);
    }
    return JoinValueAndUnit(mName, port, false, false);
}
