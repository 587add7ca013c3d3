#include "hardware/interfaces/wireless/BLEInterface.h"

#include "framework/core/platform/IModifierSource.h"
#include "framework/core/platform/PlatformUtilities.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/BatteryStatusChangedEventArgs.h"
#include "hardware/manager/events/ConnectAndHarvestDataQueryEventArgs.h"
#include "hardware/manager/events/ErrorEventArgs.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/InterfaceRemovedEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/transports/ble/IBLEDevice.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"

#include <QDebug>

#include <utility>

namespace {

constexpr int ControlBoardTypeCode = 1057;
constexpr int AccessoryQueryBytes = 4;

bool IsShiftHeld()
{
    const IModifierSource* source = IModifierSource::Current();
    return source && source->IsShiftDown();
}

} // namespace

void BLEInterface::PollForConnections()
{
    if (mReconnectRequested) {
        ConnectToHardware(QString());
        return;
    }
    // The device went for good: the driver said so on its own thread, the interface goes here.
    if (mRemovedPending.exchange(false)) {
        RemoveFromHub();
        return;
    }
    if (HandlePendingError(false))
        return;
    ApplyDeviceReports();
    HandleOverload();
    if (!mConnected && mDriver) {
        ConfirmConnection();
        if (!mDriver)
            return;
    }
    OrvikHardware* hub = OrvikHardware::Instance();
    if (mConnected && hub) {
        Korvel::BatteryStatusChangedEventArgs arguments(this, quint8(mBatteryInfo[2].load()));
        hub->OnBatteryStatusChanged.Raise(*hub, arguments);
    }
    ReconcileSensors(false);
    AnnounceMarkedSensor();
    UpdateDeclination();
    DetectAccessory();
    TrackAccessory();
    CheckMeltTempCompletion();
    HandleGmEvent();
    // The device's own code events, stored by the driver's thread.
    const int status = mOrvcodeStatus.exchange(0);
    if (status != 0)
        RaiseOrvcodeStatus(status);
}

void BLEInterface::DetectAccessory()
{
    if (!mAccessoryPortState.load() || !mDriver) {
        mDetectedAccessory = 0;
        return;
    }
    if (mDetectedAccessory != 0)
        return;
    quint8 exchange[AccessoryQueryBytes] = { OrvikBLEProtocol::AccessoryIdQuery };
    const int id = mDriver->SendAccessoryCommand(exchange, int(sizeof exchange)) ? exchange[1] : 0;
    mDetectedAccessory = id <= OrvikBLEProtocol::MaxAccessoryId ? id : 0;
}

int BLEInterface::GetAccessoryType()
{
    return mDetectedAccessory != 0 ? mDetectedAccessory : mCurrentAccessory;
}

bool BLEInterface::SetAccessoryUnitMode(int mode, double value)
{
    mAccessoryUnitMode = mode;
    mAccessoryUnitValue = value;
    return true;
}

void BLEInterface::PollForData()
{
    if (!mDriver)
        return;
    if (HandlePendingError(true))
        return;
    ApplyDeviceReports();
    HandleOverload();
    RunMeltTempProfile();
    const quint32 now = TickCount();
    if (qint32(now - mNextKeepAliveTick) > 0) {
        mNextKeepAliveTick = now + KeepAliveIntervalMs;
        SendKeepAlive();
    }
    for (int i = 0; i < GetOrvikChannels().size() && mDriver; ++i) {
        OrvikSensor* sensor = SensorOnChannel(i);
        const int size = sensor ? sensor->GetFrameSize() : 0;
        if (size <= 0)
            continue;
        int count = 0;
        if (!mDriver->ReadChannelData(i, mBuffer.get(), DataBufferBytes, size, count) || count <= 0)
            continue;
        if (IsTriggerArmedOn(sensor))
            HandleTriggeredData(i, sensor, count);
        else
            DecodeChannelData(sensor, mBuffer.get(), count);
    }
}

bool BLEInterface::HandlePendingError(bool fromDataPoll)
{
    if (!mErrorPending.exchange(false))
        return false;
    const int code = mErrorCode.load();
    if (OrvikHardware* hub = OrvikHardware::Instance()) {
        Korvel::ErrorEventArgs arguments(code, GetType(), true);
        hub->OnError.Raise(*hub, arguments);
    }
    if (fromDataPoll) {
        if (code != ErrorDataOverflow && code != ErrorDataRead) {
            qDebug("BLEInterface PollForData deleting driver due to error");
            ResetInterface();
        }
    } else if (code != ErrorDataOverflow) {
        qDebug("BLEInterface::PollForConnections deleting driver due to error");
        mReady = false;
        ResetInterface();
    }
    return true;
}

void BLEInterface::ApplyDeviceReports()
{
    quint32 reported = 0;
    quint32 plugged = 0;
    {
        std::lock_guard<std::mutex> lock(mStateMutex);
        reported = std::exchange(mPlugReportMask, 0);
        plugged = mPluggedStates;
    }
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    for (int i = 0; i < channels.size() && i < 32; ++i) {
        if (reported & (1u << i))
            channels[i]->SetPlugged((plugged & (1u << i)) != 0);
    }
    const quint32 fired = mTriggerFiredMask.exchange(0);
    for (int i = 0; i < channels.size() && i < 32; ++i) {
        if ((fired & (1u << i)) && channels[i]->GetOrvikSensor())
            channels[i]->GetOrvikSensor()->SetCaptureComplete(true);
    }
}

void BLEInterface::HandleOverload()
{
    if (!mOverload.exchange(false))
        return;
    if (OrvikSensor* sensor = SensorOnChannel(0))
        sensor->RaiseInterfaceError();
}

void BLEInterface::RemoveFromHub()
{
    OrvikHardware* hub = OrvikHardware::Instance();
    if (hub && !IsInUse()) {
        // Kept for the hub's reset, which deletes it: this object is still running its own poll.
        hub->RemoveInterface(this, true, true);
        return;
    }
    mConnected = false;
    DestroyDriver();
    if (hub) {
        Korvel::InterfaceRemovedEventArgs arguments(this, false);
        hub->OnInterfaceRemoved.Raise(*hub, arguments);
    }
}

void BLEInterface::ConfirmConnection()
{
    IBLEDevice* device = mDriver->GetDevice();
    mConnected = device && device->WaitForConnection(ConnectionWaitMs);
    qDebug("OrvikBLEInterface: Connection %s", mConnected ? "succeeded" : "failed");
    if (!mConnected) {
        mAccessoryPortState.store(false);
        DestroyDriver();
        return;
    }
    bool announce = true;
    if (IsOverRadio()) {
        bool logging = false;
        bool newData = false;
        int length = 0;
        mDriver->GetLogStatus(logging, newData, length, mLogMemorySize);
        newData = newData || IsShiftHeld();
        if (logging || (newData && length != 0)) {
            ReconcileSensors(true);
            Korvel::ConnectAndHarvestDataQueryEventArgs query(this);
            if (OrvikHardware* hub = OrvikHardware::Instance())
                hub->OnConnectAndHarvestDataQuery.Raise(*hub, query);
            if (!query.mConnect) {
                for (int i = 0; i < GetOrvikChannels().size(); ++i)
                    OnSensorUnplugged(i);
                ConnectToHardware(QString());
                return;
            }
            announce = false;
            Announce();
        }
    }
    if (announce) {
        ReconcileSensors(true);
        Announce();
    }
    if (GetType() == WirelessInterfaceType || GetType() == ControlBoardTypeCode)
        mDriver->RequestSensorId(0);
}

void BLEInterface::Announce()
{
    OrvikHardware* hub = OrvikHardware::Instance();
    if (!hub)
        return;
    Korvel::InterfaceEventArgs arguments(this);
    hub->OnInterfaceConnected.Raise(*hub, arguments);
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    for (int i = 0; i < channels.size(); ++i) {
        OrvikSensor* sensor = channels[i]->GetOrvikSensor();
        if (!sensor)
            continue;
        // A port that has not reported its plug yet announces its sensor once it does.
        if (channels[i]->HasPlugDetect() && !channels[i]->IsPlugged()) {
            mWaitingMask |= 1u << i;
            continue;
        }
        Korvel::SensorEventArgs sensorArguments(sensor);
        hub->OnSensorConnected.Raise(*hub, sensorArguments);
    }
}

void BLEInterface::AnnounceMarkedSensor()
{
    quint32 marked = 0;
    {
        std::lock_guard<std::mutex> lock(mStateMutex);
        marked = std::exchange(mSensorEventMask, 0);
    }
    if (marked == 0)
        return;
    // Only the lowest marked channel is announced; the others wait for the device to report again.
    int channel = 0;
    while ((marked & (1u << channel)) == 0)
        ++channel;
    OrvikSensor* sensor = SensorOnChannel(channel);
    OrvikHardware* hub = OrvikHardware::Instance();
    if (sensor && hub) {
        Korvel::SensorEventArgs arguments(sensor);
        hub->OnSensorAdded.Raise(*hub, arguments);
    }
}
