/*
 * Takes in the driver's events and leaves them as flags, codes and bit masks. Single values go
 * through atomics, while the sensor ids and their masks change together under mStateMutex. A newer
 * event overwrites an older value of the same kind, but channel flags add up in a mask. Errors
 * always store their code before raising mErrorPending, so that a poll that sees the flag finds a
 * code.
 */
#include "hardware/interfaces/wireless/BLEInterface.h"

#include <QDebug>

// The driver's events come on the transport's thread: each handler stores what it was told and the
// polls act on it on the main thread.

namespace {

constexpr int EventChannels = 32;
constexpr int DeviceSpecificErrorReport = 123456;

} // namespace

void BLEInterface::OnDeviceStatus(int voltage, int level, int status)
{
    mBatteryInfo[0].store(voltage);
    mBatteryInfo[1].store(level);
    mBatteryInfo[2].store(status);
}

void BLEInterface::OnSensorId(int channelIndex, int sensorId)
{
    // The masks have 32 bits, and a shift outside 0 to 31 would be undefined.
    if (channelIndex < 0 || channelIndex >= EventChannels)
        return;
    const quint32 bit = 1u << channelIndex;
    {
        std::lock_guard<std::mutex> lock(mStateMutex);
        if (channelIndex >= mSensorIds.size())
            return;
        // Set for an empty report too: it tells that the channel has answered, while
        // mPluggedStates tells whether a sensor is there.
        mPlugReportMask |= bit;
        if (sensorId != 0)
            mPluggedStates |= bit;
        else
            mPluggedStates &= ~bit;
        const bool requested = (mRequestedMask & bit) != 0;
        // An empty report does not overrule an id that an experiment asked for.
        if (sensorId != 0 || !requested) {
            // The id is kept before it is overwritten, to tell whether the report confirms the
            // request. Say channel 2 was asked for id 12: a report of 0 changes neither id nor
            // request, 12 clears the request and sets bit 4 in mSensorEventMask, and 15 replaces
            // the id without that mark.
            const int expected = mSensorIds[channelIndex];
            mSensorIds[channelIndex] = sensorId;
            mRequestedMask &= ~bit;
            if (requested && sensorId == expected)
                mSensorEventMask |= bit;
        }
    }
    qDebug("Sensor ID: %d", sensorId);
}

void BLEInterface::OnTimeSynced()
{
    mSyncPending.store(false);
}

void BLEInterface::OnInterfaceConnected()
{
    qDebug("BLE OnInterfaceConnected");
}

void BLEInterface::OnInterfaceDisconnected(int code)
{
    qDebug() << "BLE OnInterfaceDisconnected with code " << code;
    // A disconnection with code 0 is not an error and is only logged.
    if (code != 0) {
        mErrorCode.store(ErrorGeneral);
        mErrorPending.store(true);
    }
}

void BLEInterface::OnInterfaceRemoved()
{
    qDebug("BLEInterface OnInterfaceRemoved");
    mRemovedPending.store(true);
}

void BLEInterface::OnStateChanged(bool state)
{
    mAccessoryPortState.store(state);
}

void BLEInterface::OnInterfaceError(int code)
{
    qDebug() << "OrvikBLE Interface Error" << code;
    // Two codes have errors of their own; every other code counts as a failed read.
    const int error = code == DeviceSpecificErrorReport ? ErrorDeviceSpecific
        : code == 1                                     ? ErrorGeneral
                                                        : ErrorDataRead;
    mErrorCode.store(error);
    mErrorPending.store(true);
}

// Apart from an overflow, each kind is reported as a failed read; the second argument is not used.
void BLEInterface::OnError(int kind, int)
{
    mErrorCode.store(kind == ErrorDataOverflow ? ErrorDataOverflow : ErrorDataRead);
    mErrorPending.store(true);
}

void BLEInterface::OnChannelFlagged(int channelIndex)
{
    // Bits gather until they are taken: events on channels 0 and 3 leave 9 in an empty mask.
    if (channelIndex >= 0 && channelIndex < EventChannels)
        mTriggerFiredMask.fetch_or(1u << channelIndex);
}

void BLEInterface::OnOrvcodeEvent(int event, int code)
{
    qDebug("OnOrvcodeEvent: evt=%d code=%d", event, code);
    // Only events 3 and 4 change the status; others are logged and leave it as it was.
    if (event == 3)
        mOrvcodeStatus.store(5);
    else if (event == 4)
        mOrvcodeStatus.store(6);
}

void BLEInterface::OnMeltTempEvent(int event)
{
    qDebug("OnMeltTempEvent: evt=%d", event);
    mMeltTempEvent.store(event);
}

void BLEInterface::OnGMEvent(int event)
{
    qDebug("OnGMEvent: evt=%d", event);
    mGmEvent.store(event);
}

void BLEInterface::OnOverload()
{
    qDebug("OnOverload");
    mOverload.store(true);
}
