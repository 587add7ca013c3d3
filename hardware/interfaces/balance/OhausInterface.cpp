/*
 * Ties a balance driver to the hub's sensor model. Connect and SetSerialDriver open a new driver
 * and keep it only when that succeeds; PollForConnections then announces a connection made by
 * Connect and puts the sensor on the channel. StartSampling sets the driver reading, and
 * PollForData moves its queued readings to the sensor. Driver events only raise atomic counters,
 * which both polls empty.
 */
#include "hardware/interfaces/balance/OhausInterface.h"

#include "hardware/interfaces/balance/BalanceBLEPort.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/ErrorEventArgs.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/transports/ble/IBLEDevice.h"
#include "hardware/transports/ble/ZBLEScanner.h"
#include "hardware/transports/serial/OhausBalanceDriver.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

constexpr int BalanceGeneralError = 1;
constexpr int BalanceDataReadError = 2;
// Size of one raw sample: three readings reach the sensor as 24 bytes.
constexpr int BalanceReadingBytes = int(sizeof(double));
constexpr int BalanceSingleReadBytes = 64;

// The Bluetooth LE device of that name on one of the hub's scanners, marked in use; none when no
// scanner knows it.
IBLEDevice* FindBalanceDevice(const QString& name)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return nullptr;
    // The bridge scanner is asked first, so its device wins when both scanners know the name. A
    // missing scanner is skipped.
    for (ZBLEScanner* scanner : { hub->GetBridgeScanner(), hub->GetDongleScanner() }) {
        if (IBLEDevice* device = scanner ? scanner->FindDevice(name) : nullptr)
            return device;
    }
    return nullptr;
}

} // namespace

OhausInterface::OhausInterface(int type)
{
    // Any type other than AdamType becomes OhausType, so SensorId has just two cases to tell
    // apart.
    SetType(type == AdamType ? AdamType : OhausType);
    BuildChannels(GetType());
}

OhausInterface::~OhausInterface()
{
    // The reader ends before the sink it calls goes.
    mDriver.reset();
}

int OhausInterface::SensorId() const
{
    return const_cast<OhausInterface*>(this)->GetType() == AdamType ? AdamSensorId : OhausSensorId;
}

OrvikSensor* OhausInterface::ChannelSensor() const
{
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    return channels.isEmpty() ? nullptr : channels.first()->GetOrvikSensor();
}

bool OhausInterface::Connect(const QString& portName)
{
    // The old connection goes before the new name is tried, so a failed Connect leaves the
    // interface without a driver.
    if (mDriver)
        mDriver->Close();
    mDriver.reset();
    mWireless = false;
    if (portName.isEmpty()) {
        // The sensor is unplugged only if there is one, but the hub hears of the disconnection
        // even when nothing was connected.
        if (ChannelSensor())
            OnSensorUnplugged(0);
        if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
            Korvel::InterfaceEventArgs arguments(this);
            hub->OnInterfaceDisconnected.Raise(*hub, arguments);
        }
        return false;
    }
    auto driver = std::make_unique<OhausBalanceDriver>();
    IBLEDevice* device = FindBalanceDevice(portName);
    const bool opened
        = device ? driver->Open(std::make_unique<BalanceBLEPort>(device)) : driver->Open(portName);
    if (!opened) {
        // The device came from the scanner already marked in use; without this a failed open would
        // leave it marked.
        if (device)
            device->SetInUse(false);
        return false;
    }
    driver->SetEventSink(this);
    mDriver = std::move(driver);
    mWireless = device != nullptr;
    // The hub is not told here: the next PollForConnections raises the event, once.
    mConnectPending = true;
    return true;
}

bool OhausInterface::IsBluetoothConnection()
{
    return mDriver && mWireless;
}

bool OhausInterface::SetSerialDriver(ISerialPort* port)
{
    // The old driver goes even if the new port then fails to open. A null port is a plain detach
    // and counts as success.
    mDriver.reset();
    mWireless = false;
    if (!port)
        return true;
    auto driver = std::make_unique<OhausBalanceDriver>();
    driver->SetEventSink(this);
    if (!driver->Open(port))
        return false;
    // The hardware manager announces a port's interface itself.
    mDriver = std::move(driver);
    return true;
}

ISerialPort* OhausInterface::GetSerialDriver()
{
    return mDriver ? mDriver->GetSerialPort() : nullptr;
}

bool OhausInterface::IsInUse()
{
    return true;
}

QString OhausInterface::GetDeviceName()
{
    return mDriver ? mDriver->GetName() : QString();
}

void OhausInterface::PollForConnections()
{
    RaiseStoredErrors();
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (mConnectPending) {
        // Cleared before the event is raised, so a handler that polls again does not announce the
        // balance twice.
        mConnectPending = false;
        if (hub) {
            Korvel::InterfaceEventArgs arguments(this);
            hub->OnInterfaceConnected.Raise(*hub, arguments);
        }
    }
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    // This does not depend on a driver: an empty channel gets its sensor at the first poll, with
    // or without a connection.
    if (!channels.isEmpty() && !ChannelSensor()) {
        AddSensorToChannel(channels.first(), SensorId(), false);
        OnSensorIdentified(0, SensorId(), nullptr, false, true);
    }
}

void OhausInterface::DeliverReading(OrvikSensor* sensor, const double* values, int count)
{
    if (count > 0)
        sensor->DeliverRawSamples(
            reinterpret_cast<const uint8_t*>(values), count * BalanceReadingBytes, false);
}

void OhausInterface::PollForData()
{
    RaiseStoredErrors();
    OrvikSensor* sensor = ChannelSensor();
    if (!mDriver || !sensor || !mDriver->IsReading())
        return;
    const QVector<double> readings = mDriver->TakeReadings();
    DeliverReading(sensor, readings.constData(), readings.size());
}

bool OhausInterface::PrepareSampling()
{
    OrvikSensor* sensor = ChannelSensor();
    if (!mDriver || !sensor)
        return false;
    sensor->ResetForSampling();
    return true;
}

bool OhausInterface::StartSampling(int)
{
    OrvikSensor* sensor = ChannelSensor();
    if (!mDriver || !sensor)
        return false;
    // The cast drops any fraction, so a period under 1 would become 0; CoerceSampleRate keeps
    // periods at 1 or above.
    mDriver->StartReadings(int(sensor->GetSamplePeriod(true)));
    return true;
}

bool OhausInterface::StopSampling()
{
    if (mDriver)
        mDriver->StopReadings();
    return OrvikInterface::StopSampling();
}

double OhausInterface::ReadSingleSample(OrvikMeasurement* measurement)
{
    OrvikSensor* sensor = ChannelSensor();
    // The measurement must belong to this channel's own sensor. A refused request and a failed
    // read both give 0.0.
    if (!measurement || !mDriver || !sensor || measurement->GetOrvikSensor() != sensor)
        return 0.0;
    double value = 0.0;
    if (!mDriver->ReadNow(value))
        return 0.0;
    // The value is delivered only if the sensor's frame can hold a whole double: a frame of 8
    // bytes passes, one of 4 does not. The result is then taken from the measurement's macro and
    // not from value itself.
    const int bytes = std::min(sensor->GetFrameSize(), BalanceSingleReadBytes);
    if (bytes >= BalanceReadingBytes)
        DeliverReading(sensor, &value, 1);
    OrvikMeasurementMacro* macro = measurement->GetMacro();
    return macro ? macro->GetValue() : 0.0;
}

// The added 0.001 keeps a period just short of a whole second from losing one: 2.9995 gives 3,
// while 2.7 gives 2 and 0.4 gives 1.
double OhausInterface::CoerceSampleRate(OrvikSensor*, double period, bool)
{
    // Whole seconds rounded down; below one second the balance would never be asked.
    return std::max(1.0, std::floor(period + 0.001));
}

void OhausInterface::OnInterfaceDisconnected(int code)
{
    // A disconnection with code 0 is not counted and so raises no error.
    if (code != 0)
        ++mDisconnectErrors;
}

void OhausInterface::OnInterfaceError(int)
{
    ++mReadErrors;
}

void OhausInterface::OnError(int, int)
{
    ++mReadErrors;
}

void OhausInterface::RaiseStoredErrors()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    // Each exchange reads and zeroes in one step, so an event that comes in meanwhile is kept for
    // the next poll. Several events of one kind become a single hub error, and without a hub the
    // counts are dropped.
    const int disconnections = mDisconnectErrors.exchange(0);
    const int readErrors = mReadErrors.exchange(0);
    if (!hub)
        return;
    if (disconnections > 0) {
        qWarning("OhausInterface : the balance on %s went away", qPrintable(GetDeviceName()));
        Korvel::ErrorEventArgs arguments(BalanceGeneralError, GetType(), true);
        hub->OnError.Raise(*hub, arguments);
    }
    if (readErrors > 0) {
        Korvel::ErrorEventArgs arguments(BalanceDataReadError, GetType(), true);
        hub->OnError.Raise(*hub, arguments);
    }
}
