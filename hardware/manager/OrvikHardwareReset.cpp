#include "hardware/manager/OrvikHardware.h"

#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/InterfaceRemovedEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikTriggerState.h"
#include "hardware/transports/ble/ZBLEScanner.h"

namespace {
// Serial analog interfaces, re-created at once by a reset while they are the current interface type.
constexpr int ResetHL450Type = 9;
constexpr int ResetHL300Type = 10;
// Types from here on are Bluetooth LE sensors, deleted by a reset without being announced.
constexpr int FirstWirelessSensorType = 1024;
} // namespace

void OrvikHardware::ResetHardware()
{
    mConnectionPollCount.store(0);
    if (IsSampling())
        StopSampling(false, false);
    const bool wasPolling = IsPolling();
    if (wasPolling)
        StopTimers();
    mTriggerState->Reset();
    ClearWatchedMeasurement();
    ClearPendingChannelRecords();
    DeleteSensorsOffChannels();
    DeleteTolvaneDigitalInterface();
    const QStringList rememberedNames = mRememberedNames;
    mTurnedOnBeforeReset.clear();
    for (OrvikInterface* iface : qAsConst(mInterfaces)) {
        for (OrvikInterfaceChannel* channel : iface->GetOrvikChannels()) {
            OrvikSensor* sensor = channel->GetOrvikSensor();
            if (sensor && sensor->IsUserTurnedOn())
                mTurnedOnBeforeReset.insert(qMakePair(iface->GetType(), sensor->GetSensorID()));
        }
    }
    {
        // In thread mode the idle thread polls meanwhile: the device work waits for its poll.
        std::unique_lock<std::recursive_mutex> lock(mMutex, std::defer_lock);
        if (!mTimerMode)
            lock.lock();
        ResetHardwareDevices();
    }
    DeleteDigitalInterface();
    mRemovedAdapterPorts.clear();
    DeleteRemovedSensors();
    DeleteRemovedVideoSensors();
    DeleteRemovedAccessories();
    if (mCurrentInterfaceType == ResetHL450Type || mCurrentInterfaceType == ResetHL300Type)
        AddInterface(mCurrentInterfaceType, 0);
    mVirtualWirelessSensorIndex = 1;
    OnHardwareReset.Raise(*this);
    if (wasPolling)
        StartTimers();
    mRememberedNames = rememberedNames;
}

bool OrvikHardware::TakeTurnedOnBeforeReset(int interfaceType, int sensorId)
{
    return mTurnedOnBeforeReset.remove(qMakePair(interfaceType, sensorId));
}

void OrvikHardware::ForgetTurnedOnBeforeReset()
{
    mTurnedOnBeforeReset.clear();
}

void OrvikHardware::ResetHardwareDevices()
{
    mRemovingInterfaces = true;
    // Last to first; subscribers still find the interface in the list while they hear of it.
    while (!mInterfaces.isEmpty()) {
        OrvikInterface* iface = mInterfaces.last();
        if (iface->GetType() < FirstWirelessSensorType) {
            Korvel::InterfaceRemovedEventArgs arguments(iface, false);
            OnInterfaceRemoved.Raise(*this, arguments);
            iface->ResetInterface();
            iface->SetUsbDriver(nullptr);
            iface->SetSerialDriver(nullptr);
        }
        mInterfaces.removeOne(iface);
        delete iface;
    }
    mRemovingInterfaces = false;
    while (!mRemovedInterfaces.isEmpty()) {
        OrvikInterface* iface = mRemovedInterfaces.takeFirst();
        iface->ResetInterface();
        if (iface->GetType() < FirstWirelessSensorType) {
            Korvel::InterfaceRemovedEventArgs arguments(iface, false);
            OnInterfaceRemoved.Raise(*this, arguments);
        }
        delete iface;
    }
    ReleaseDevices();
    TellScanners([](ZBLEScanner& scanner) { scanner.ReleaseDevices(); });
}
