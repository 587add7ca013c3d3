#include "hardware/interfaces/heartrate/StandardBLEInterface.h"

#include "framework/core/timing/ZTimeSource.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/ErrorEventArgs.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/transports/ble/IBLEDevice.h"
#include "hardware/transports/ble/ZBLEScanner.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

constexpr int HeartRateDataReadError = 2;

qint64 HeartRateNowMs()
{
    return ZTimeSource::NowNs() / 1000000;
}

IBLEDevice* FindBelt(OrvikHardware* hub, const QString& address, bool dongleFirst)
{
    if (!hub)
        return nullptr;
    ZBLEScanner* bridge = hub->GetBridgeScanner();
    ZBLEScanner* dongle = hub->GetDongleScanner();
    for (ZBLEScanner* scanner : { dongleFirst ? dongle : bridge, dongleFirst ? bridge : dongle }) {
        if (IBLEDevice* device = scanner ? scanner->FindDevice(address) : nullptr)
            return device;
    }
    return nullptr;
}

} // namespace

StandardBLEInterface::StandardBLEInterface()
{
    SetType(HeartRateType);
    BuildChannels(HeartRateType);
    const QDomElement element = ZDatasheetCatalog::Instance().GetInterfaceElement(HeartRateType);
    for (QDomElement channel = element.firstChildElement(QStringLiteral("Channel")); !channel.isNull();
         channel = channel.nextSiblingElement(QStringLiteral("Channel")))
        mPendingSensorIds.append(channel.attribute(QStringLiteral("SensorID")).toInt());
}

StandardBLEInterface::~StandardBLEInterface()
{
    qInfo("StandardBLEInterface destroyed");
    ResetInterface();
    mSampleThread.Stop();
    if (IBLEDevice* device = mDevice.exchange(nullptr))
        device->SetEventSink(nullptr);
}

bool StandardBLEInterface::DecodeHeartRate(const quint8* bytes, int count, double& rate)
{
    if (!bytes || count < 2)
        return false;
    int value = bytes[1];
    if ((bytes[0] & 0x01) && count >= 3)
        value |= int(bytes[2]) << 8;
    rate = value;
    return true;
}

void StandardBLEInterface::OnNotification(quint32, const quint8* bytes, int count)
{
    double rate = 0.0;
    // No contact reads as 0: the last rate stays.
    if (DecodeHeartRate(bytes, count, rate) && rate != 0.0)
        mHeartRate.store(rate);
}

void StandardBLEInterface::OnDisconnected(int)
{
    IBLEDevice* device = mDevice.exchange(nullptr);
    if (device)
        device->SetEventSink(nullptr);
    mPreviousDevice.store(device);
    mConnectedNotice.store(false);
    mDisconnectedNotice.store(true);
    mErrorPending.store(true);
}

bool StandardBLEInterface::Connect(const QString& address)
{
    mPreviousDevice.store(nullptr);
    mAutoReconnect = !address.isEmpty();
    if (IBLEDevice* device = mDevice.exchange(nullptr)) {
        device->SetEventSink(nullptr);
        if (address.isEmpty()) {
            device->Disconnect();
            mDisconnectedNotice.store(true);
        }
    }
    if (address.isEmpty())
        return false;
    IBLEDevice* device = FindBelt(OrvikHardware::AvailableInstance(), address, false);
    if (!device) {
        qWarning().noquote() << "StandardBLEInterface failed to find BLE device for " + address;
        return false;
    }
    if (!device->WaitForConnection(ConnectWaitMs)) {
        qWarning().noquote() << "StandardBLEInterface failed to connect to BLE device " + address;
        return false;
    }
    mDevice.store(device);
    device->SetEventSink(this);
    device->EnableNotifications(HeartRateCharacteristic, true);
    qInfo().noquote() << "StandardBLEInterface successfully connected to " + address;
    mAddress = address;
    mConnectedNotice.store(true);
    return true;
}

bool StandardBLEInterface::IsConnected()
{
    IBLEDevice* device = mDevice.load();
    return device && device->IsConnected();
}

OrvikSensor* StandardBLEInterface::ChannelSensor() const
{
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    return channels.isEmpty() ? nullptr : channels.first()->GetOrvikSensor();
}

void StandardBLEInterface::AnnounceConnection(bool connected)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return;
    Korvel::InterfaceEventArgs arguments(this);
    (connected ? hub->OnInterfaceConnected : hub->OnInterfaceDisconnected).Raise(*hub, arguments);
    for (OrvikInterfaceChannel* channel : GetOrvikChannels()) {
        if (OrvikSensor* sensor = channel->GetOrvikSensor()) {
            Korvel::SensorEventArgs sensorArguments(sensor);
            (connected ? hub->OnSensorConnected : hub->OnSensorDisconnected).Raise(*hub, sensorArguments);
        }
    }
}

void StandardBLEInterface::DropPreviousDevice()
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    IBLEDevice* previous = mPreviousDevice.exchange(nullptr);
    if (!previous || !hub)
        return;
    // The record leaves the scanner that holds it; the next advertisement makes a fresh one.
    for (ZBLEScanner* scanner : { hub->GetDongleScanner(), hub->GetBridgeScanner() }) {
        if (scanner && scanner->FindDevice(previous->GetName()) == previous) {
            scanner->RemoveDevice(previous);
            return;
        }
    }
}

void StandardBLEInterface::PollForConnections()
{
    // A loss is announced before a reconnection, so the last event tells the state.
    if (mDisconnectedNotice.exchange(false)) {
        AnnounceConnection(false);
        DropPreviousDevice();
    }
    const qint64 now = HeartRateNowMs();
    if (mAutoReconnect && now > mNextReconnectMs) {
        mNextReconnectMs = now + ReconnectIntervalMs;
        if (!IsConnected() && !mAddress.isEmpty()) {
            if (IBLEDevice* device = FindBelt(OrvikHardware::AvailableInstance(), mAddress, true)) {
                device->SetInUse(false);
                Connect(mAddress);
            }
        }
    }
    if (!mPendingSensorIds.isEmpty()) {
        const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
        for (int i = 0; i < mPendingSensorIds.size() && i < channels.size(); ++i) {
            if (!channels[i]->GetOrvikSensor())
                AddSensorToChannel(channels[i], mPendingSensorIds[i], false);
        }
        mPendingSensorIds.clear();
    }
    if (mConnectedNotice.exchange(false))
        AnnounceConnection(true);
}

void StandardBLEInterface::DeliverSample(OrvikSensor* sensor, double sample, bool single)
{
    const qint16 word = qint16(std::max(-32768.0, std::min(32767.0, std::trunc(sample))));
    const quint8 bytes[2] = { quint8(quint16(word) & 0xFF), quint8(quint16(word) >> 8) };
    sensor->DeliverRawSamples(bytes, 2, single);
}

void StandardBLEInterface::TakeSample()
{
    const double rate = mHeartRate.load();
    std::lock_guard<std::mutex> lock(mQueueMutex);
    mQueue.append(rate);
}

int StandardBLEInterface::GetQueuedSampleCount()
{
    std::lock_guard<std::mutex> lock(mQueueMutex);
    return mQueue.size();
}

void StandardBLEInterface::PollForData()
{
    if (mErrorPending.exchange(false)) {
        if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
            Korvel::ErrorEventArgs arguments(HeartRateDataReadError, 0, true);
            hub->OnError.Raise(*hub, arguments);
        }
        return;
    }
    OrvikSensor* sensor = ChannelSensor();
    if (!mDevice.load() || !sensor)
        return;
    QVector<double> samples;
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        // The newest sample stays for the next poll.
        if (mQueue.size() >= 2) {
            samples = mQueue.mid(0, mQueue.size() - 1);
            mQueue.remove(0, samples.size());
        }
    }
    for (double sample : qAsConst(samples))
        DeliverSample(sensor, sample, false);
}

bool StandardBLEInterface::PrepareSampling()
{
    OrvikSensor* sensor = ChannelSensor();
    if (!mDevice.load() || !sensor)
        return false;
    if (!sensor->IsOn()) {
        mPeriodMs = 0;
        return true;
    }
    sensor->ResetForSampling();
    mPeriodMs = quint32(sensor->GetSamplePeriod(true) * 1000.0);
    std::lock_guard<std::mutex> lock(mQueueMutex);
    mQueue.clear();
    return true;
}

bool StandardBLEInterface::StartSampling(int)
{
    if (!mDevice.load() || !ChannelSensor())
        return false;
    mErrorPending.store(false);
    mSampling = true;
    mSampleThread.Start(mPeriodMs);
    return true;
}

bool StandardBLEInterface::StopSampling()
{
    mSampleThread.Stop();
    OrvikInterface::StopSampling();
    return false;
}

double StandardBLEInterface::ReadSingleSample(OrvikMeasurement* measurement)
{
    OrvikSensor* sensor = ChannelSensor();
    if (!mDevice.load() || !measurement || !sensor || measurement->GetOrvikSensor() != sensor)
        return 0.0;
    DeliverSample(sensor, mHeartRate.load(), true);
    OrvikMeasurementMacro* macro = measurement->GetMacro();
    return macro ? macro->GetValue() : 0.0;
}

double StandardBLEInterface::CoerceSampleRate(OrvikSensor* sensor, double period, bool)
{
    if (!sensor || !FindChannelOfSensor(sensor))
        return 0.0;
    const double whole = std::trunc(period * 1000000.0 + 0.001) / 1000000.0;
    return std::max(1.0, whole);
}

bool StandardBLEInterface::IsInUse()
{
    return true;
}

QString StandardBLEInterface::GetDeviceName()
{
    IBLEDevice* device = mDevice.load();
    return device ? device->GetName() : QString();
}

int StandardBLEInterface::GetBatteryLevel(bool*, bool*)
{
    return 0;
}

int StandardBLEInterface::GetErrorCode()
{
    return 0;
}

void StandardBLEInterface::ResetInterface()
{
    qInfo("StandardBLEInterface::ResetInterface");
}
