/*
 * Keeps a sensor's measurements in step with its inputs and channels, and reports changes through
 * hub events. Input masks read from the interface decide which measurements are shown, while plug
 * detection sets the state of all of them together. Moving to other channels is checked in full
 * before anything changes. Zeroing combines up to three ways: the interface's own, a restart of
 * the position, and an offset held by the macros, which needs fresh reads when the hub is not
 * sampling. The rest tells the sensor's place on its interface and flushes held values after a
 * run.
 */
#include "hardware/manager/OrvikSensor.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/stream/MeasurementEventArgs.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/RaiseHubEvent.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/manager/events/MeasurementAddedEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDebug>
#include <QThread>

// The sensor's live state on its interface: which inputs report, announcing, moving channels,
// zeroing and its place among the interface's sensors.

namespace {

constexpr int AnalogAdapterId = 221;

// Sensors whose reading settles only after a pause around a zeroing read.
bool PausesWhileZeroing(int sensorId)
{
    return sensorId == 1130 || sensorId == 21130 || sensorId == 23012 || sensorId == 2048;
}

bool IsWirelessDeviceType(int type)
{
    return type == 24 || type == 29 || (type >= 1024 && type <= 1279);
}

// The measurement's channel state, announced unless the measurement is internal.
void SetMeasurementAvailable(OrvikMeasurement* measurement, bool available)
{
    // The state is stored for internal measurements too; only the event is left out.
    measurement->SetActive(available);
    if (!measurement->IsInternal())
        RaiseHubEvent(
            available ? &OrvikHardware::OnMeasurementConnected : &OrvikHardware::OnMeasurementDisconnected,
            measurement);
}

} // namespace

// Acts on the difference between the last mask and a new reading, so inputs that did not change
// cause no events.
void OrvikSensor::UpdateInputStatus()
{
    if (!mInterface || mStatusResponseSize == 0 || !IsConnected())
        return;
    const int32_t active = mInterface->ReadSensorStatus(this);
    if (active < 0) {
        // A failed read says nothing about the inputs; taking it as "all on" would show them all.
        qDebug() << "OrvikSensor::UpdateInputStatus : sensor" << mSensorId
                 << "did not report its inputs; its measurements stay as they are";
        return;
    }
    if (active == mLastInputMask)
        return;
    const uint32_t last = static_cast<uint32_t>(mLastInputMask);
    const uint32_t now = static_cast<uint32_t>(active);
    // With a last mask of 0011 and a new one of 0110, input bit 0 goes off, bit 2 comes on and bit
    // 1 is left alone.
    SetInputsAvailable(last & ~now, false);
    SetInputsAvailable(now & ~last, true);
    mLastInputMask = active;
}

void OrvikSensor::SetInputsAvailable(uint32_t mask, bool available)
{
    if (mask == 0)
        return;
    QVector<OrvikMeasurement*> fed;
    // The same collection serves both directions: it gives the measurements tied to the inputs in
    // the mask, and the flag decides whether they go on or off.
    mMeasurementList.CollectUnavailable(mask, fed);
    for (OrvikMeasurement* measurement : qAsConst(fed)) {
        measurement->SetVisible(available);
        SetMeasurementAvailable(measurement, available);
    }
}

// Applies the state of every input again, even if nothing changed since the last reading.
void OrvikSensor::RefreshInputStatus()
{
    if (mStatusResponseSize == 0 || !mInterface)
        return;
    const int32_t active = mInterface->ReadSensorStatus(this);
    if (active < 0) {
        qDebug() << "OrvikSensor::RefreshInputStatus : sensor" << mSensorId << "did not report its inputs";
        return;
    }
    // Storing the complement makes each bit count as changed. A valid reading is not negative, so
    // its complement is, and the equality test in UpdateInputStatus cannot stop the update. That
    // method then makes its own read and stores the real mask.
    mLastInputMask = ~active;
    UpdateInputStatus();
}

// One unplugged channel makes all measurements unavailable. Channels without plug detection count
// as present, and a sensor without channels counts as available. Each call raises an event for
// every measurement that is not internal, even if its state stays the same.
void OrvikSensor::UpdateAvailability()
{
    bool available = true;
    for (OrvikInterfaceChannel* channel : qAsConst(mChannels)) {
        if (channel->HasPlugDetect() && !channel->IsPlugged())
            available = false;
    }
    for (OrvikMeasurement* measurement : qAsConst(mMeasurements))
        SetMeasurementAvailable(measurement, available);
}

// Listeners get the sensor first, then its measurements between an opening and a closing event.
// Adapters get a further step, which reports them as waiting for placement if they are empty.
void OrvikSensor::Announce()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    RaiseHubEvent(&OrvikHardware::OnSensorAdded, this);
    RaiseHubEvent(&OrvikHardware::OnSensorMeasurementsAdding, this);
    for (OrvikMeasurement* measurement : GetMeasurements(false)) {
        if (!hub)
            break;
        Korvel::MeasurementAddedEventArgs arguments(measurement, false);
        hub->OnMeasurementAdded.Raise(*hub, arguments);
    }
    RaiseHubEvent(&OrvikHardware::OnSensorMeasurementsAdded, this);
    if (!IsDigitalAdapter() && mSensorId != AnalogAdapterId)
        return;
    // During loading the adapter is queued with the hub, and the test for emptiness is not made
    // here.
    if (hub && hub->IsLoading())
        hub->QueueSensorAnnouncement(this);
    else if (IsEmptyAdapter())
        RaiseHubEvent(&OrvikHardware::OnSensorPlacementPending, this);
}

// The analog adapter is empty while its first channel still names the adapter itself as its
// sensor. A digital adapter is empty when none of its ports 0 to 3 holds a sensor; without a hub
// or a digital interface no port is looked at and the answer is true.
bool OrvikSensor::IsEmptyAdapter()
{
    if (mSensorId == AnalogAdapterId)
        return !mChannels.isEmpty() && mChannels.first()->GetOrvikSensor() == this;
    if (!IsDigitalAdapter())
        return false;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    TolvaneDigitalInterface* adapters = hub ? hub->GetTolvaneDigitalInterface(false) : nullptr;
    for (int port = 0; adapters && port < 4; ++port) {
        OrvikInterfaceChannel* channel = adapters->GetPortChannel(this, port);
        if (channel && channel->GetOrvikSensor())
            return false;
    }
    return true;
}

bool OrvikSensor::IsAdapterSensor()
{
    if (mSensorId == AnalogAdapterId)
        return true;
    if (!mInterface || !mInterface->IsTolvaneType() || mChannels.isEmpty()
        || !ZDatasheetCatalog::Instance().SensorGroupContains(mSensorId, 6))
        return false;
    return !mChannels.first()->IsExpansionAnalogChannel();
}

// Moves the sensor from old channels to new ones in two passes. The first works on a copy and may
// fail without having changed anything; the second updates the channels. Both lists must follow
// the order of mChannels. True is also returned when none of the old channels belongs to the
// sensor.
bool OrvikSensor::ReassignChannels(
    const QVector<Korvel::IInterfaceChannel*>& old, const QVector<Korvel::IInterfaceChannel*>& replacement)
{
    if (old.isEmpty() || old.size() != replacement.size())
        return false;
    // Position i of old and replacement pairs with position i of the sensor's own list.
    QVector<OrvikInterfaceChannel*> channels = mChannels;
    QVector<int> moved;
    for (int index = 0; index < channels.size(); ++index) {
        if (!old.contains(channels[index]))
            continue;
        // With channels A and B and an old list of only B, B is at index 1 but the list has one
        // entry, so the move is refused.
        if (index >= old.size())
            return false;
        auto* released = dynamic_cast<OrvikInterfaceChannel*>(old[index]);
        auto* taken = dynamic_cast<OrvikInterfaceChannel*>(replacement[index]);
        if (!released || !taken)
            return false;
        channels[index] = taken;
        moved.append(index);
    }
    for (int index : qAsConst(moved)) {
        auto* released = static_cast<OrvikInterfaceChannel*>(old[index]);
        OrvikInterfaceChannel* taken = channels[index];
        // The probe type must be read before the released channel is cleared below. A type of 0 is
        // not passed on, so the new channel then keeps its own.
        const int probe = released->GetProbeType();
        taken->SetSensor(this);
        if (probe != 0)
            taken->SetProbeType(probe);
        released->SetSensor(nullptr);
        released->SetProbeType(0);
    }
    // The new list must be in place before the availability update, which reads plug detection
    // from mChannels.
    mChannels = channels;
    UpdateAvailability();
    return true;
}

// The zeroed state is set only after the zeroing has succeeded.
bool OrvikSensor::Zero()
{
    if (!ZeroThroughInterface())
        return false;
    SetZeroed(true);
    return true;
}

void OrvikSensor::SetZeroed(bool zeroed)
{
    // Zeroing an already zeroed sensor again raises no second event.
    if (zeroed == mZeroed)
        return;
    mZeroed = zeroed;
    RaiseHubEvent(zeroed ? &OrvikHardware::OnSensorZeroed : &OrvikHardware::OnSensorZeroCleared, this);
}

// Fails only without an interface or measurements; a sensor to which none of the ways applies
// still gives true. The ways are not exclusive, so one sensor can go through several in this
// order.
bool OrvikSensor::ZeroThroughInterface()
{
    if (!mInterface || mMeasurements.isEmpty())
        return false;
    OrvikInterfaceChannel* first = mChannels.isEmpty() ? nullptr : mChannels.first();
    if (mSupportsTare && first)
        mInterface->ZeroSensor(first->GetChannelNumber());
    if (mZeroOnRead)
        ZeroPosition();
    if (!mHasOffsetZero)
        return true;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    // During a run no extra read is made for the offset; the macros are zeroed with what they
    // hold.
    if (hub && hub->IsSampling()) {
        mMeasurementList.Zero();
    } else {
        const bool pause = PausesWhileZeroing(mSensorId);
        mMeasurementList.ResetAll();
        // The zeroing reads set the macros' values without recording them.
        mMeasurementList.SetSingleReading(true);
        // Two reads are made, with a pause after each for the slow sensors. The offset then comes
        // from the second one.
        mInterface->ReadSingleSample(mMeasurements.first());
        if (pause)
            QThread::msleep(100);
        if (mInterface && !mMeasurements.isEmpty())
            mInterface->ReadSingleSample(mMeasurements.first());
        if (pause)
            QThread::msleep(100);
        // Zero has to follow the reads, since it works from the values they left in the macros.
        // Single reading must be switched off again afterwards, or the samples of the next run
        // would not be recorded.
        mMeasurementList.Zero();
        mMeasurementList.ResetAll();
        mMeasurementList.SetSingleReading(false);
        mSampleCounter = 0;
    }
    if (mSendZeroImmediately && first)
        mInterface->WriteUserCalibration(first->GetChannelNumber(), 0, nullptr);
    mInterface->SetAccessorySpeed(0, 0.0);
    return true;
}

// Clears the offset in the macros even without an interface; only the write to the hardware needs
// one and a channel.
bool OrvikSensor::Unzero()
{
    mMeasurementList.ClearZero();
    if (mSendZeroImmediately && mInterface && !mChannels.isEmpty())
        mInterface->WriteUserCalibration(mChannels.first()->GetChannelNumber(), 0, nullptr);
    SetZeroed(false);
    return true;
}

bool OrvikSensor::ZeroPosition()
{
    if (!mInterface || mMeasurements.isEmpty())
        return false;
    // A sensor that is not zeroed on a read has nothing to restart, which counts as success.
    if (!mZeroOnRead)
        return true;
    mInterface->ReadSingleSample(mMeasurements.first());
    // The position restarts from 0 even when the sensor keeps it across runs.
    const bool resets = mMeasurementList.GetRotaryResetsPosition();
    // The flag has to be set before ResetAll for the reset to include the position. The sensor's
    // own choice is put back right after, so that later resets follow it.
    mMeasurementList.SetRotaryResetsPosition(true);
    mMeasurementList.ResetAll();
    mMeasurementList.SetRotaryResetsPosition(resets);
    return true;
}

// Gives -1 when the interface keeps no display order or no channel is found for the sensor. With
// several channels the interface chooses which one counts.
int32_t OrvikSensor::GetDisplayOrder()
{
    if (!mInterface || !mInterface->HasSensorDisplayOrder())
        return -1;
    if (mChannels.size() == 1)
        return mChannels.first()->GetSensorDisplayOrder();
    OrvikInterfaceChannel* channel = mInterface->FindChannelOfSensor(this);
    return channel ? channel->GetSensorDisplayOrder() : -1;
}

// The first channel that holds this sensor and has an order decides: 0 means first, 2 means not
// first. A negative order counts as none, and if no channel decides, the sensor's index on the
// interface does.
bool OrvikSensor::IsFirstOnInterface()
{
    if (!mInterface)
        return false;
    for (OrvikInterfaceChannel* channel : qAsConst(mChannels)) {
        if (channel->GetOrvikSensor() != this)
            continue;
        const int order = channel->GetSensorDisplayOrder();
        if (order == 0)
            return true;
        if (order > 0)
            return false;
    }
    return mInterface->GetSensorIndex(this) == 0;
}

// Only wireless devices with more than one channel can give false. With a display order the sensor
// must have order 0; without one it must sit on the first channel.
bool OrvikSensor::IsPrimaryOnWirelessDevice()
{
    if (!mInterface || !IsWirelessDeviceType(mInterface->GetType()))
        return true;
    const QVector<OrvikInterfaceChannel*>& channels = mInterface->GetOrvikChannels();
    if (channels.size() == 1)
        return true;
    if (mInterface->HasSensorDisplayOrder()) {
        OrvikInterfaceChannel* channel = mInterface->FindChannelOfSensor(this);
        return channel && channel->GetSensorDisplayOrder() == 0;
    }
    return channels.size() >= 2 && channels.first()->GetOrvikSensor() == this;
}

void OrvikSensor::FinishSampling()
{
    // The derivatives owe the last rows' values: drained first, they go out with what the hold still
    // keeps, after it in time. The hold returns for the next run.
    mMeasurementList.DrainDerivatives();
    // The hold state is read before it is released, so a list that was not held stays that way.
    const bool held = mMeasurementList.IsHeld();
    mMeasurementList.SetHold(false);
    mMeasurementList.SetHold(held);
}
