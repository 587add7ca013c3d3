/*
 * Takes interfaces out of the list and brings them back with their sensors, and carries digital
 * inputs over when one interface family replaces another. The switch runs in two halves joined by
 * mPendingChannels: DetachAllInterfaces empties the interfaces and records position, probe, sensor
 * and timers of the channels to carry over, and AttachPendingChannels later uses up those records
 * on the new interface. In between, a recorded photogate timer is in no other list, so leftover
 * records must go through ClearPendingChannelRecords. FinishTimerTransfer ends the switch by
 * removing the timers that found no input and announcing the others.
 */
#include "hardware/manager/OrvikHardware.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/stream/MeasurementEventArgs.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/interfaces/computer/ComputerInterface.h"
#include "hardware/interfaces/halvex/HL300Interface.h"
#include "hardware/interfaces/halvex/HL450Interface.h"
#include "hardware/interfaces/sensorbus/TolvaneInterface.h"
#include "hardware/interfaces/wireless/BLEInterface.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/macros/OrvikTimerTests.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/InterfaceRemovedEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/ICustomTimer.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikOutput.h"

#include <algorithm>
#include <utility>

// Interfaces that leave and come back with their sensors (undo and redo), and the switch between the
// interface families that carries the digital inputs' timers over to the new interface.

namespace {

constexpr int AdapterInterfaceType = 1;
constexpr int ComputerInterfaceType = 14;
constexpr int SwitchHL300Type = 10;
constexpr int SwitchHL450Type = 9;
constexpr int RetiredSensorGroup = 3;
constexpr int AnalogAdapterGroup = 6;
constexpr int FirstTimingProbeId = 21000;
constexpr int LastTimingProbeId = 21999;

bool IsTimingProbeId(int sensorId)
{
    return sensorId >= FirstTimingProbeId && sensorId <= LastTimingProbeId;
}

// The timer tests of the sensor's measurements take their channels afresh from its channel list.
void RebindTimerTests(OrvikSensor* sensor)
{
    // A measurement without a macro, or a macro without timer tests, is passed over. The sensor's
    // channel list must be set before this runs.
    for (OrvikMeasurement* measurement : sensor->GetMeasurements(true)) {
        OrvikMeasurementMacro* macro = measurement->GetMacro();
        if (OrvikTimerTests* tests = macro ? macro->GetTimerTests() : nullptr)
            tests->BindChannels(true);
    }
}

} // namespace

// Puts back an interface without placing its sensors, which is RestoreInterface's task. False
// comes back for a null or foreign object and for the adapter interface, type 1.
bool OrvikHardware::ReAddInterface(Korvel::IInterface* added)
{
    auto* iface = dynamic_cast<OrvikInterface*>(added);
    if (!iface || iface->GetType() == AdapterInterfaceType)
        return false;
    if (!mInterfaces.contains(iface))
        mInterfaces.append(iface);
    // Leaves the removed list here; listed in both places, the interface would be in use and still
    // due for deletion by the reset.
    TakeBackRemovedInterface(iface);
    iface->RestoreKeptOutputs();
    UpdateInterfaceIdentifiers(0, false);
    UpdateCartColors(iface);
    if (!mLoading) {
        Korvel::InterfaceEventArgs arguments(iface);
        OnInterfaceAdded.Raise(*this, arguments);
        AnnounceInterfaceOutputs(iface);
    }
    return true;
}

Korvel::IInterface* OrvikHardware::RestoreInterface(Korvel::IInterface* restored, SensorChannelMap sensors)
{
    auto* iface = dynamic_cast<OrvikInterface*>(restored);
    if (!iface)
        return nullptr;
    if (!mInterfaces.contains(iface))
        mInterfaces.append(iface);
    const bool wasRemoved = TakeBackRemovedInterface(iface);
    iface->OnRestored();
    iface->RestoreKeptOutputs();
    UpdateInterfaceIdentifiers(0, false);
    {
        Korvel::InterfaceEventArgs arguments(iface);
        OnInterfaceAdded.Raise(*this, arguments);
    }
    for (auto entry = sensors.cbegin(); entry != sensors.cend(); ++entry) {
        auto* sensor = dynamic_cast<OrvikSensor*>(entry.key());
        if (!sensor)
            continue;
        RemoveFromUnconnectedList(sensor);
        QVector<OrvikInterfaceChannel*> channels;
        for (Korvel::IInterfaceChannel* channel : entry.value()) {
            if (auto* own = dynamic_cast<OrvikInterfaceChannel*>(channel))
                channels.append(own);
        }
        if (iface->AssignSensorToChannels(sensor, channels)) {
            Korvel::SensorEventArgs arguments(sensor);
            OnSensorRestored.Raise(*this, arguments);
        }
    }
    if (wasRemoved && !mRemovedAccessories.isEmpty()) {
        // keys() returns a list of its own, so RestoreAccessory may take entries out of
        // mRemovedAccessories during the loop.
        for (Korvel::IOutput* output : mRemovedAccessories.keys()) {
            auto* own = dynamic_cast<OrvikOutput*>(output);
            if (own && own->GetOrvikInterface() == iface)
                RestoreAccessory(output);
        }
    }
    OfferUnusedUsbDevice(iface);
    return iface;
}

// Settles the sensors first, while they still know their owner, then removes the interface and
// empties its channels. A photogate timer is removed, an idle digital adapter skipped, a sensor of
// the retired group handed to its owner, and the rest go to the unconnected list.
void OrvikHardware::RemoveInterfaceWithSensors(
    Korvel::IInterface* removed, SensorChannelMap sensors, bool disconnect)
{
    for (auto entry = sensors.cbegin(); entry != sensors.cend(); ++entry) {
        auto* sensor = dynamic_cast<OrvikSensor*>(entry.key());
        if (!sensor)
            continue;
        if (sensor->IsPhotogateTimer()) {
            RemoveSensor(sensor, true, nullptr);
            continue;
        }
        if (sensor->IsDigitalAdapter()) {
            bool used = false;
            // An adapter counts as used when at least one port has a sensor, a probe type other
            // than 0 or a custom timer. With two ports, one empty and one holding just a timer, it
            // goes on to the steps below; with both empty it is passed over.
            for (OrvikInterfaceChannel* port : GetTolvaneDigitalInterface(true)->GetPortAssignments(sensor)) {
                used = used
                    || (port
                        && (port->GetOrvikSensor() || port->GetProbeType() != 0
                            || !port->GetCustomTimers().isEmpty()));
            }
            if (!used)
                continue;
        }
        OrvikInterface* owner = sensor->GetOrvikInterface();
        const bool retires = (dynamic_cast<TolvaneInterface*>(owner) || dynamic_cast<BLEInterface*>(owner))
            && ZDatasheetCatalog::Instance().SensorGroupContains(sensor->GetSensorID(), RetiredSensorGroup);
        if (retires)
            owner->RetireSensor(sensor, false);
        else
            AddToUnconnectedList(sensor);
    }
    auto* iface = dynamic_cast<OrvikInterface*>(removed);
    if (!iface)
        return;
    // Taken before RemoveInterface and used after it: that call unlists and reports the interface
    // but does not itself delete it, so the channels can still be emptied. The disconnect argument
    // goes in as keepForReset; the USB driver is taken away in either case.
    const QVector<OrvikInterfaceChannel*> channels = iface->GetOrvikChannels();
    RemoveInterface(iface, true, disconnect);
    // A sensor on several channels is told once.
    QVector<OrvikSensor*> told;
    for (OrvikInterfaceChannel* channel : channels) {
        OrvikSensor* sensor = channel->GetOrvikSensor();
        if (!sensor)
            continue;
        // Emptied before the told check, so a sensor on two channels is cleared from both though
        // its event goes out once.
        channel->StoreSensor(nullptr);
        if (told.contains(sensor))
            continue;
        told.append(sensor);
        Korvel::SensorEventArgs arguments(sensor);
        OnSensorDisconnected.Raise(*this, arguments);
    }
}

void OrvikHardware::MoveAdapterInterfaceLast()
{
    // DetachAllInterfaces walks the list backwards and so meets the adapter interface first, which
    // settles keep before the others are handled. The count test keeps an unlisted adapter
    // interface from being added.
    if (mTolvaneDigitalInterface && mInterfaces.removeAll(mTolvaneDigitalInterface) > 0)
        mInterfaces.append(mTolvaneDigitalInterface);
}

void OrvikHardware::DetachAllInterfaces()
{
    MoveAdapterInterfaceLast();
    ClearPendingChannelRecords();
    bool keep = false;
    // Backwards, because DetachInterfaceSensors takes the handled interface out of mInterfaces;
    // the entries still to come keep their index.
    for (int index = mInterfaces.size() - 1; index >= 0; --index) {
        OrvikInterface* iface = mInterfaces.value(index);
        if (!iface || (iface->GetType() == ComputerInterfaceType && mVideoServices))
            continue;
        DetachInterfaceSensors(iface, keep);
    }
    if (!mPendingChannels.isEmpty()) {
        for (Korvel::ICustomTimer* timer : CollectPendingTimers()) {
            if (Korvel::IMeasurement* measurement = timer->GetMeasurement()) {
                Korvel::MeasurementEventArgs arguments(measurement);
                OnMeasurementDetached.Raise(*this, arguments);
            }
        }
    }
    // DetachInterfaceSensors just clears the adapters of this interface, so its removal event and
    // deletion follow here, once the others are done.
    if (!keep && mTolvaneDigitalInterface) {
        Korvel::InterfaceRemovedEventArgs arguments(mTolvaneDigitalInterface, false);
        OnInterfaceRemoved.Raise(*this, arguments);
        DeleteTolvaneDigitalInterface();
    }
    for (OrvikSensor* sensor : qAsConst(mUnconnectedSensors)) {
        sensor->SetChannels({});
        sensor->AttachToInterface(nullptr);
    }
}

// Empties one interface and, unless keep is set, reports and deletes it. The keep flag is shared
// between the calls of DetachAllInterfaces: once a sensor's adapter is found among the unconnected
// sensors, the adapter interface stays, and so do the interfaces handled after it.
void OrvikHardware::DetachInterfaceSensors(OrvikInterface* iface, bool& keep)
{
    auto* adapters = iface == mTolvaneDigitalInterface ? mTolvaneDigitalInterface : nullptr;
    const QVector<OrvikInterfaceChannel*> channels = iface->GetOrvikChannels();
    for (int i = 0; i < channels.size(); ++i) {
        OrvikInterfaceChannel* channel = channels[i];
        OrvikSensor* sensor = channel->GetOrvikSensor();
        if (!sensor) {
            // The channel has timers but no sensor; the record keeps them for the new interface.
            if (!channel->GetCustomTimers().isEmpty())
                RecordPendingChannel(i, channel);
            continue;
        }
        const QVector<OrvikInterfaceChannel*> held = sensor->GetOrvikChannels();
        const bool reserved = !held.isEmpty() && held.first()->IsExpansionDigitalChannel();
        if (sensor->CanRemove() || reserved) {
            if (adapters) {
                OrvikSensor* adapter = adapters->FindPortAssignment(channel);
                if (adapter && mUnconnectedSensors.contains(adapter)) {
                    keep = true;
                    continue;
                }
            }
            sensor->AttachToInterface(nullptr);
            iface->RemoveSensor(channel, false, false, nullptr);
            if (adapters) {
                adapters->DetachAdapter(sensor);
                adapters->DetachSensor(sensor);
            }
            continue;
        }
        sensor->AttachToInterface(nullptr);
        // A sensor may cover consecutive channels. With two inputs from channel 0, the loop
        // empties channels 0 and 1 and i moves on by 1, so the outer loop goes on at channel 2. A
        // count of 0 is taken as 1, and the end of the channel list bounds the loop.
        const int inputs = std::max(1, static_cast<int>(sensor->GetInputCount()));
        for (int input = 0; input < inputs && i + input < channels.size(); ++input) {
            OrvikInterfaceChannel* taken = channels[i + input];
            // The record reads the sensor from the channel, so it has to be written before
            // StoreSensor(nullptr).
            if (sensor->IsPhotogateTimer())
                RecordPendingChannel(i + input, taken);
            taken->StoreSensor(nullptr);
        }
        // A photogate timer waits in its records instead, and AttachPendingChannels or
        // ClearPendingChannelRecords takes it from there.
        if (!sensor->IsPhotogateTimer())
            AddToUnconnectedList(sensor);
        i += inputs - 1;
        Korvel::SensorEventArgs arguments(sensor);
        OnSensorDisconnected.Raise(*this, arguments);
    }
    if (keep)
        return;
    if (adapters) {
        adapters->ClearAdapters();
        return;
    }
    Korvel::InterfaceRemovedEventArgs arguments(iface, false);
    OnInterfaceRemoved.Raise(*this, arguments);
    if (dynamic_cast<TolvaneInterface*>(iface))
        iface->SetUsbDriver(nullptr);
    else
        iface->SetSerialDriver(nullptr);
    if (iface->IsExpansionPortPresent() && mSpecialSensor) {
        OrvikSensor* special = mSpecialSensor;
        mSpecialSensor = nullptr;
        delete special;
    }
    iface->ResetInterface();
    // The lists and mConnectingInterface let go of the interface before it is deleted; a pointer
    // left in one of them would dangle.
    mInterfaces.removeAll(iface);
    mRemovedInterfaces.removeAll(iface);
    if (mConnectingInterface == iface)
        mConnectingInterface = nullptr;
    delete iface;
}

// Keeps what the new interface needs: position is the channel's index on the old interface and
// later selects the timer's channel slot in AttachPendingTimers.
void OrvikHardware::RecordPendingChannel(int position, OrvikInterfaceChannel* channel)
{
    PendingChannelRecord record;
    record.probe = channel->GetProbeType();
    record.position = position;
    record.sensor = channel->GetOrvikSensor();
    record.timers = channel->GetCustomTimers();
    mPendingChannels.append(record);
}

QVector<Korvel::ICustomTimer*> OrvikHardware::CollectPendingTimers() const
{
    QVector<Korvel::ICustomTimer*> timers;
    for (const PendingChannelRecord& record : mPendingChannels) {
        for (Korvel::ICustomTimer* timer : record.timers) {
            // A timer over two channels sits in two records but is collected once.
            if (!timers.contains(timer))
                timers.append(timer);
        }
    }
    return timers;
}

void OrvikHardware::ClearPendingChannelRecords()
{
    // A photogate timer in a record is in no list: without a channel it becomes unconnected, so that
    // it is neither lost nor leaked.
    const QVector<PendingChannelRecord> records = std::exchange(mPendingChannels, {});
    for (const PendingChannelRecord& record : records) {
        if (record.sensor && !record.sensor->GetOrvikInterface())
            AddToUnconnectedList(record.sensor);
    }
}

void OrvikHardware::DetachUnconnectedAdapterSensors()
{
    // Backwards, so that removeAt does not shift entries still to be visited.
    for (int index = mUnconnectedSensors.size() - 1; index >= 0; --index) {
        OrvikSensor* sensor = mUnconnectedSensors[index];
        if (!sensor || !sensor->IsDigitalAdapter())
            continue;
        if (mTolvaneDigitalInterface)
            mTolvaneDigitalInterface->DetachAdapter(sensor);
        mUnconnectedSensors.removeAt(index);
    }
}

OrvikInterfaceChannel* OrvikHardware::FirstFreeDigitalChannel(OrvikInterface* iface)
{
    const QVector<OrvikInterfaceChannel*> channels = iface->GetOrvikChannels();
    for (OrvikInterfaceChannel* channel : channels) {
        // Free means no sensor, no probe type and no timers. A channel given to one record fails
        // this test for the next, so successive calls move along the inputs; null tells the caller
        // that none is left.
        if (channel->GetKind() == OrvikInterfaceChannel::DigitalInput && !channel->GetOrvikSensor()
            && channel->GetProbeType() == 0 && channel->GetCustomTimers().isEmpty())
            return channel;
    }
    return nullptr;
}

void OrvikHardware::AttachPendingTimers(OrvikInterfaceChannel* channel, const PendingChannelRecord& record,
    QVector<Korvel::ICustomTimer*>& attached)
{
    for (Korvel::ICustomTimer* timer : record.timers) {
        channel->AddCustomTimer(timer);
        channel->StoreProbe(record.probe, channel->GetProbeLabel());
        timer->SetChannelByIndex(record.position, channel);
        // A timer with records at positions 0 and 1 gets both channels but is noted once.
        if (!attached.contains(timer))
            attached.append(timer);
    }
}

void OrvikHardware::DropPendingTimers(
    const PendingChannelRecord& record, QVector<Korvel::ICustomTimer*>& attached)
{
    for (Korvel::ICustomTimer* timer : record.timers) {
        // Out of attached, so FinishTimerTransfer does not announce it as reattached.
        attached.removeAll(timer);
        RemoveCustomTimer(timer);
    }
}

void OrvikHardware::AttachPendingChannels(Korvel::IInterface* added)
{
    // Gathered up front, because takeFirst empties the records during the loop.
    const QVector<Korvel::ICustomTimer*> collected = CollectPendingTimers();
    QVector<Korvel::ICustomTimer*> attached;
    auto* iface = dynamic_cast<OrvikInterface*>(added);
    if (iface && (dynamic_cast<HL300Interface*>(iface) || dynamic_cast<HL450Interface*>(iface))) {
        bool firstRecord = true;
        while (!mPendingChannels.isEmpty()) {
            const PendingChannelRecord record = mPendingChannels.takeFirst();
            OrvikSensor* sensor = record.sensor;
            if (sensor) {
                const int sensorId = sensor->GetSensorID();
                if (ZDatasheetCatalog::Instance().SensorGroupContains(sensorId, AnalogAdapterGroup)) {
                    OrvikInterfaceChannel* target = nullptr;
                    // Analog adapters need an analog input that has no sensor and is no analog
                    // output channel; the first in channel order is taken.
                    for (OrvikInterfaceChannel* channel :
                        QVector<OrvikInterfaceChannel*>(iface->GetOrvikChannels())) {
                        if (channel->GetKind() == OrvikInterfaceChannel::AnalogInput
                            && !channel->GetOrvikSensor() && !channel->IsAnalogOutputChannel()) {
                            target = channel;
                            break;
                        }
                    }
                    if (target) {
                        target->StoreSensor(sensor);
                        sensor->AttachToInterface(iface);
                        sensor->SetChannels({ target });
                        Korvel::SensorEventArgs arguments(sensor);
                        OnSensorConnected.Raise(*this, arguments);
                        OnSensorDisplayNameChanged.Raise(*this, arguments);
                    } else {
                        AddToUnconnectedList(sensor);
                    }
                } else if (!IsTimingProbeId(sensorId)) {
                    AddToUnconnectedList(sensor);
                } else if (OrvikInterfaceChannel* channel = FirstFreeDigitalChannel(iface)) {
                    channel->StoreSensor(sensor);
                    channel->StoreProbe(record.probe, channel->GetProbeLabel());
                    if (firstRecord) {
                        sensor->AttachToInterface(iface);
                        sensor->SetChannels({ channel });
                        sensor->UpdateAvailability();
                        Korvel::SensorEventArgs arguments(sensor);
                        OnSensorDisplayNameChanged.Raise(*this, arguments);
                    } else {
                        // Further records of the same sensor extend its channel list; the first
                        // one replaced it, since the old channels belonged to the previous
                        // interface.
                        QVector<OrvikInterfaceChannel*> channels = sensor->GetOrvikChannels();
                        channels.append(channel);
                        sensor->SetChannels(channels);
                    }
                    // Records of one sensor lie next to each other. For S, S, T the flag turns
                    // false after the first S, as the next record has the same sensor, and true
                    // again after the second.
                    firstRecord = mPendingChannels.isEmpty() || mPendingChannels.first().sensor != sensor;
                    RebindTimerTests(sensor);
                    AttachPendingTimers(channel, record, attached);
                } else {
                    // No free input: the sensor waits among the unconnected ones instead of being lost.
                    if (firstRecord)
                        AddToUnconnectedList(sensor);
                    if (!record.timers.isEmpty() && !attached.isEmpty())
                        DropPendingTimers(record, attached);
                }
            } else if (!record.timers.isEmpty()) {
                if (OrvikInterfaceChannel* channel = FirstFreeDigitalChannel(iface))
                    AttachPendingTimers(channel, record, attached);
                else if (!attached.isEmpty())
                    DropPendingTimers(record, attached);
            }
        }
    }
    FinishTimerTransfer(collected, attached);
}

void OrvikHardware::FinishTimerTransfer(
    const QVector<Korvel::ICustomTimer*>& collected, const QVector<Korvel::ICustomTimer*>& attached)
{
    if (collected.isEmpty())
        return;
    // Timers that found no input are removed through the digital interface; the others are
    // announced through their measurement, if they have one.
    for (Korvel::ICustomTimer* timer : collected) {
        if (!attached.contains(timer))
            GetDigitalInterface()->RemoveCustomTimer(timer, false);
    }
    for (Korvel::ICustomTimer* timer : attached) {
        if (Korvel::IMeasurement* measurement = timer->GetMeasurement()) {
            Korvel::MeasurementEventArgs arguments(measurement);
            OnMeasurementReattached.Raise(*this, arguments);
        }
    }
}

bool OrvikHardware::CanSwitchToHalvex(int type)
{
    MoveAdapterInterfaceLast();
    int digital = 0;
    int analog = 0;
    for (OrvikInterface* iface : qAsConst(mInterfaces)) {
        // Counts channels, not sensors, so a sensor on two digital inputs counts twice. An input
        // with timers alone counts as well. Three digital and two analog inputs in use fit type 9
        // but not type 10; a type other than these two yields false.
        for (OrvikInterfaceChannel* channel : iface->GetOrvikChannels()) {
            if (channel->GetKind() == OrvikInterfaceChannel::DigitalInput
                && (channel->GetOrvikSensor() || !channel->GetCustomTimers().isEmpty()))
                ++digital;
            else if (channel->GetKind() == OrvikInterfaceChannel::AnalogInput && channel->GetOrvikSensor())
                ++analog;
        }
    }
    if (type == SwitchHL300Type)
        return digital <= 2 && analog <= 3;
    if (type == SwitchHL450Type)
        return digital <= 4 && analog <= 3;
    return false;
}
