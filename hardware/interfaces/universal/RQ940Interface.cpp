/*
 * Serves two interface types with one class: the type given at construction picks a channel map,
 * and many queries are range tests against that map, with expansion channels on the RQ940 alone.
 * Traffic to the hardware goes through the owned RQ940Device. Attaching a driver runs a fixed
 * sequence of query, stop, reset and calibration before the connected outputs start, and a null
 * driver detaches.
 */
#include "hardware/interfaces/universal/RQ940Interface.h"

#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikOutput.h"
#include "hardware/transports/usb/RQ940Device.h"
#include "hardware/transports/usb/UsbDriver.h"

#include <QDebug>

namespace {
constexpr RQ940Interface::ChannelMap RQ940Channels
    = { 0, 3, 4, 14, 4, 7, 23, 34, 23, 26, 35, 37, 38, 40, 41, 51 };
constexpr RQ940Interface::ChannelMap RQ620Channels = { 0, 1, 2, 5, 2, 3, 6, 7, 6, 7, 8, 8, 9, 9, 10, 13 };
constexpr int FirstExpansionDigital = 27;
constexpr int LastExpansionDigital = 34;
} // namespace

// Any type other than RQ940Type becomes an RQ620. The map is chosen by mIsRQ940, so that member
// has to be declared before mMap, as members are initialised in order of declaration.
RQ940Interface::RQ940Interface(int type)
    : mDevice(std::make_unique<RQ940Device>())
    , mIsRQ940(type == RQ940Type)
    , mMap(mIsRQ940 ? RQ940Channels : RQ620Channels)
{
    SetType(mIsRQ940 ? RQ940Type : RQ620Type);
    BuildChannels(GetType());
}

RQ940Interface::~RQ940Interface()
{
    // The driver is let go first, so that Shutdown runs without one.
    mDevice->SetUsbDriver(nullptr);
    mDevice->Shutdown();
}

double RQ940Interface::GetZeroOffset(int converter) const
{
    return converter == 0 || converter == 1 ? mZeroOffset[converter] : 0.0;
}

// An input outside 0 .. 3 gives 0 instead of a read past the array.
double RQ940Interface::GetInputGain(int input) const
{
    return input >= 0 && input < 4 ? mGain[input] : 0.0;
}

// Null for an index outside the list, so loops over a map range have to test each result.
OrvikInterfaceChannel* RQ940Interface::ChannelAt(int index) const
{
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    return index >= 0 && index < channels.size() ? channels[index] : nullptr;
}

// The same number can differ by type: 8 is an expansion channel on the RQ940 and not on the RQ620.
bool RQ940Interface::IsExpansionChannelNumber(int number) const
{
    return mIsRQ940
        && (InRange(number, 8, 10) || InRange(number, 45, 47)
            || InRange(number, FirstExpansionDigital, LastExpansionDigital));
}

bool RQ940Interface::IsExpansionChannel(int channel)
{
    return IsExpansionChannelNumber(channel);
}

QVector<Korvel::IOutput*> RQ940Interface::GetOutputs()
{
    QVector<Korvel::IOutput*> outputs;
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    for (int index = 0; index < channels.size(); ++index) {
        // Channels 27 .. 34 lie outside the map's output range on the RQ940 and are added here; a
        // channel without an output object is skipped.
        const bool outputChannel = InRange(index, mMap.firstOutput, mMap.lastOutput)
            || (mIsRQ940 && InRange(index, FirstExpansionDigital, LastExpansionDigital));
        if (outputChannel && channels[index]->GetOrvikOutput())
            outputs.append(channels[index]->GetOrvikOutput());
    }
    return outputs;
}

bool RQ940Interface::HasEnabledOutput()
{
    for (OrvikInterfaceChannel* channel : GetOrvikChannels()) {
        if (channel->GetOrvikOutput() && channel->GetOrvikOutput()->IsEnabled())
            return true;
    }
    return false;
}

// Narrower than HasEnabledOutput: only the digital expansion channels 27 .. 34 count, so an output
// enabled elsewhere does not make this true, and the RQ620 answers false.
bool RQ940Interface::HasOutputOn()
{
    if (!mIsRQ940)
        return false;
    for (OrvikInterfaceChannel* channel : GetOrvikChannels()) {
        OrvikOutput* output = channel->GetOrvikOutput();
        if (output && output->IsEnabled()
            && InRange(channel->GetChannelNumber(), FirstExpansionDigital, LastExpansionDigital))
            return true;
    }
    return false;
}

int RQ940Interface::GetFirstDigitalOutputChannel()
{
    return mIsRQ940 ? FirstExpansionDigital : 0;
}

UsbDriver* RQ940Interface::GetUsbDriver()
{
    return mDevice->GetUsbDriver();
}

bool RQ940Interface::IsInUse()
{
    return true;
}

// Presence is fixed by the type; whether the port is active is separate state, and
// IsChannelEnabled needs the latter.
bool RQ940Interface::IsExpansionPortPresent()
{
    return mIsRQ940;
}

bool RQ940Interface::IsExpansionPortActive()
{
    return mExpansionPortActive;
}

bool RQ940Interface::SetUsbDriver(UsbDriver* driver)
{
    mDevice->SetUsbDriver(driver);
    // Detaching succeeds at once and leaves the product id and port status at their last values.
    if (!driver)
        return true;
    mProductId = driver->GetProductId();
    mPortStatus = 0;
    int first = 0;
    int second = 0;
    int third = 0;
    mDevice->ReadInterfaceInfo(first, second, third);
    // Streams stop before the reset, and calibration follows it, so the converters are measured on
    // a device in its reset state.
    mDevice->StopStreams();
    mDevice->ResetDevice();
    // The converters then read uncorrected; the interface still works.
    Calibrate();
    // Comes after the reset, which could otherwise undo what is started here.
    StartConnectedOutputs();
    return true;
}

// A single sensor with the id below on any meter channel occupies every analog input at once,
// whichever was asked about. Other channels are reported free without a look.
bool RQ940Interface::IsChannelFree(int channel)
{
    if (!IsAnalogInput(channel))
        return true;
    for (int index = mMap.firstMeter; index <= mMap.lastMeter; ++index) {
        OrvikInterfaceChannel* meter = ChannelAt(index);
        if (meter && meter->GetOrvikSensor() && meter->GetOrvikSensor()->GetSensorID() == 20304)
            return false;
    }
    return true;
}

// The sensors sharing the analog range with this one. A sensor found on several channels is listed
// once, and one without a channel or outside the range has no relatives.
QVector<Korvel::ISensor*> RQ940Interface::GetRelatedSensors(OrvikSensor* sensor)
{
    QVector<Korvel::ISensor*> related;
    OrvikInterfaceChannel* own = FindChannelOfSensor(sensor);
    if (!own || !InRange(own->GetChannelNumber(), mMap.firstAnalog, mMap.lastAnalog))
        return related;
    for (int index = mMap.firstAnalog; index <= mMap.lastAnalog; ++index) {
        OrvikInterfaceChannel* channel = ChannelAt(index);
        OrvikSensor* other = channel ? channel->GetOrvikSensor() : nullptr;
        if (other && other != sensor && !related.contains(other))
            related.append(other);
    }
    return related;
}

bool RQ940Interface::IsAnalogInput(int channel)
{
    return InRange(channel, mMap.firstGainInput, mMap.lastGainInput);
}

int RQ940Interface::ReadSensorId(int channel)
{
    return mDevice->ReadSensorId(channel);
}

bool RQ940Interface::WriteAnalogInputWord(int channel, uint16_t word)
{
    // A channel that is not an analog input is refused before anything is sent to the device.
    return IsAnalogInput(channel) && mDevice->WriteChannelWord(channel, word);
}

bool RQ940Interface::IsChannelEnabled(OrvikInterfaceChannel* channel)
{
    if (!channel)
        return false;
    // Ordinary channels are enabled whatever the port does; expansion channels need both an active
    // port and an accessory on it.
    if (!IsExpansionChannelNumber(channel->GetChannelNumber()))
        return true;
    return IsExpansionPortActive() && IsExpansionAccessoryPresent();
}
