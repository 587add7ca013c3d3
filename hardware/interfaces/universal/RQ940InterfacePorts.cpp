/*
 * Turns changes in the device's port status word into plug, unplug and expansion port events, and
 * saves and loads whether the expansion port is active. PollForConnections reads the word,
 * HandlePortStatus compares it with the remembered mPortStatus, and the selected bits go to the
 * channel or accessory handler. Handlers read mPortStatus as well, so it must be updated before
 * they run. Without an available hardware hub the state still changes, but the events are dropped.
 */
#include "hardware/interfaces/universal/RQ940Interface.h"

#include "framework/core/platform/PlatformUtilities.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/ChannelEventArgs.h"
#include "hardware/manager/events/ExpansionPortActivatedEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/transports/usb/RQ940Device.h"

#include <QDebug>
#include <QDomElement>

namespace {
constexpr int AccessoryBit = 12;
// Bits 0 to 12, or 0x1FFF; changes in higher bits are masked off.
constexpr quint32 ExaminedBits = (1u << (AccessoryBit + 1)) - 1;
// The plug settles before the sensor answers its id.
constexpr quint32 PlugSettleMs = 100;
const QString ExpansionPortAttribute = QStringLiteral("ExpansionPortIsActive");

// Takes the event as a pointer to member so that connecting and disconnecting share one path. A
// missing hub or sensor makes it do nothing.
void RaiseUniversalSensorEvent(
    Korvel::IKorvel::HubEvent<Korvel::SensorEventArgs> Korvel::IKorvel::*event, OrvikSensor* sensor)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub || !sensor)
        return;
    Korvel::SensorEventArgs arguments(sensor);
    (hub->*event).Raise(*hub, arguments);
}
} // namespace

bool RQ940Interface::IsExpansionAccessoryPresent()
{
    // Needs both the accessory's id, read now, and its bit in the last status word handled.
    return mDevice->ReadRearPanelID() == ExpansionAccessoryId && (mPortStatus >> AccessoryBit) & 1u;
}

// Raises the event even when the flag does not change; ActivateExpansionPort and Load rely on that
// announcement.
void RQ940Interface::SetExpansionPortActive(bool active)
{
    mExpansionPortActive = active;
    RaiseExpansionPortEvent((mPortStatus >> AccessoryBit) & 1u);
}

void RQ940Interface::RaiseExpansionPortEvent(bool present)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return;
    Korvel::ExpansionPortActivatedEventArgs arguments(this, present ? 1 : 0, mExpansionPortActive);
    hub->OnExpansionPortActivated.Raise(*hub, arguments);
}

// The sensor event goes out before the channel event. A channel without a sensor still gets its
// channel event.
void RQ940Interface::RaiseChannelEvents(OrvikInterfaceChannel* channel, bool connected)
{
    RaiseUniversalSensorEvent(
        connected ? &OrvikHardware::OnSensorConnected : &OrvikHardware::OnSensorDisconnected,
        channel->GetOrvikSensor());
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return;
    Korvel::ChannelEventArgs arguments(channel);
    (connected ? hub->OnChannelConnected : hub->OnChannelDisconnected).Raise(*hub, arguments);
}

void RQ940Interface::AnnounceExpansionSensors(bool connected)
{
    for (OrvikInterfaceChannel* channel : GetOrvikChannels()) {
        if (channel->GetOrvikSensor() && IsExpansionChannelNumber(channel->GetChannelNumber()))
            RaiseChannelEvents(channel, connected);
    }
}

// Either branch raises one port event before the sensors are announced. In the second, presence
// comes from mPortStatus, which HandlePortStatus has already updated.
void RQ940Interface::ActivateExpansionPort()
{
    if (mExpansionPortActive)
        RaiseExpansionPortEvent(true);
    else
        SetExpansionPortActive(true);
    AnnounceExpansionSensors(true);
}

// Reports the accessory as absent but keeps mExpansionPortActive, so plugging it in again takes
// the first branch of ActivateExpansionPort.
void RQ940Interface::DeactivateExpansionPort()
{
    RaiseExpansionPortEvent(false);
    AnnounceExpansionSensors(false);
}

void RQ940Interface::PollForConnections()
{
    if (!mDevice->GetUsbDriver())
        return;
    quint32 status = 0;
    if (!mDevice->ReadPortStatus(status)) {
        qWarning("RQ940Interface::PollForConnections : the port status did not read; nothing changes");
        // mPortStatus keeps its old value, so a change missed here still shows as a difference at
        // the next successful poll.
        return;
    }
    HandlePortStatus(status);
    CheckOvercurrent(true);
    for (int index = mMap.firstPort; index <= mMap.lastPort; ++index) {
        OrvikInterfaceChannel* port = ChannelAt(index);
        if (port && port->GetOrvikSensor())
            port->GetOrvikSensor()->UpdateInputStatus();
    }
}

void RQ940Interface::HandlePortStatus(quint32 status)
{
    // With 0x0001 remembered and 0x0012 read, bits 0, 1 and 4 differ: the first port is unplugged,
    // and the second port and the first analog input are plugged in.
    const quint32 changed = (status ^ mPortStatus) & ExaminedBits;
    mPortStatus = status;
    bool takeWholeWord = false;
    for (int bit = 0; bit <= AccessoryBit; ++bit) {
        const quint32 mask = 1u << bit;
        // Once a channel handler sets takeWholeWord, later bits are selected for being set rather
        // than for having changed.
        if (!((takeWholeWord ? status : changed) & mask))
            continue;
        const bool set = status & mask;
        if (bit == AccessoryBit)
            HandleAccessoryBit(set);
        else if (bit < 4)
            HandleChannelBit(mMap.firstPort + bit, set, takeWholeWord);
        else if (bit < 8)
            HandleChannelBit(mMap.firstAnalog + bit - 4, set, takeWholeWord);
        else
            HandleChannelBit(mMap.firstDigital + bit - 8, set, takeWholeWord);
    }
}

// Updates the plug state and the digital measurements first, so event handlers see current values.
// Identification follows the events.
void RQ940Interface::HandleChannelBit(int channelIndex, bool set, bool& takeWholeWord)
{
    OrvikInterfaceChannel* channel = ChannelAt(channelIndex);
    if (!channel)
        return;
    if (channel->HasPlugDetect())
        channel->SetPlugged(set);
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance())
        hub->GetDigitalInterface()->RefreshMeasurements();
    OrvikSensor* sensor = channel->GetOrvikSensor();
    if (sensor && channel->GetKind() == OrvikInterfaceChannel::DigitalInput)
        sensor->UpdateAvailability();
    RaiseChannelEvents(channel, set);
    // Digital channels stop here; ports and analog inputs go on to have their sensor identified or
    // removed.
    if (!InRange(channelIndex, mMap.firstPort, mMap.lastAnalog))
        return;
    if (!set) {
        OnSensorUnplugged(channelIndex);
        return;
    }
    // Blocks the calling thread, so several sensors plugged in at once each add this delay to the
    // poll.
    SleepMs(PlugSettleMs);
    bool queried = false;
    OnSensorIdentified(channelIndex, mDevice->ReadSensorId(channelIndex), &queried, false, true);
    if (queried)
        takeWholeWord = true;
}

void RQ940Interface::HandleAccessoryBit(bool set)
{
    // A newly set bit uses the stable id read, since the id decides about activation; on removal
    // the id is merely logged.
    const int id = set ? mDevice->ReadRearPanelIDStable() : mDevice->ReadRearPanelID();
    qInfo("Detected RQ940 rear port accessory: id=0x%04x", unsigned(id));
    if (set && id == ExpansionAccessoryId)
        ActivateExpansionPort();
    else if (!set && mExpansionPortActive)
        DeactivateExpansionPort();
}

bool RQ940Interface::Save(QDomElement& element)
{
    element.setAttribute(
        ExpansionPortAttribute, mExpansionPortActive ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    // The base keys come from the interface base, which answers for itself.
    OrvikInterface::Save(element);
    return true;
}

bool RQ940Interface::Load(const QDomElement& element)
{
    // A missing attribute reads as an empty string and so leaves the port inactive.
    const bool active
        = element.attribute(ExpansionPortAttribute).compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    SetExpansionPortActive(active);
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        // Presence is given as 0 here whatever the status word holds, unlike the event
        // SetExpansionPortActive has just raised.
        Korvel::ExpansionPortActivatedEventArgs arguments(this, 0, mExpansionPortActive);
        hub->OnExpansionPortLoaded.Raise(*hub, arguments);
        if (mExpansionPortActive)
            hub->OnExpansionPortActivated.Raise(*hub, arguments);
    }
    OrvikInterface::Load(element);
    return true;
}
