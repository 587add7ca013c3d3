/*
 * Collects the sensor ids of a control board: Attach sizes the slots and makes this object the
 * driver's event sink, OnSensorId fills them as reports come in, and GetSensorId reads them.
 * Detach, also run on destruction, takes the sink back so that the driver keeps no pointer to a
 * dead object.
 */
#include "hardware/manager/OrvikBLEDriverSensorIDAcquirer.h"

#include "hardware/transports/ble/driver/OrvikBLEDriver.h"

namespace {

constexpr int ControlBoardDeviceId = 1057;
constexpr int SpeakerSensorId = 2082;

} // namespace

OrvikBLEDriverSensorIDAcquirer::~OrvikBLEDriverSensorIDAcquirer()
{
    Detach();
}

void OrvikBLEDriverSensorIDAcquirer::Attach(OrvikBLEDriver* driver)
{
    mDriver = driver;
    if (!driver || driver->GetDeviceId() != ControlBoardDeviceId)
        return;
    mCount = 4;
    mCompletionIndex = 2;
    mSensorIds[3] = SpeakerSensorId;
    driver->SetEventSink(this);
}

bool OrvikBLEDriverSensorIDAcquirer::Acquire(OrvikBLEDriver* driver)
{
    Attach(driver);
    return mDriver && mDriver->RequestSensorId(0, RequestWaitMs);
}

bool OrvikBLEDriverSensorIDAcquirer::Detach()
{
    if (!mDriver)
        return false;
    mDriver->SetEventSink(nullptr);
    mDriver = nullptr;
    return true;
}

void OrvikBLEDriverSensorIDAcquirer::OnSensorId(int channelIndex, int sensorId)
{
    if (channelIndex < 0 || channelIndex >= mCount)
        return;
    mSensorIds[channelIndex] = sensorId;
    mComplete = channelIndex == mCompletionIndex;
}

int OrvikBLEDriverSensorIDAcquirer::GetSensorId(int channelIndex)
{
    // Without slots the count is 0, so any index gives -1; a slot still unreported reads 0.
    return channelIndex >= 0 && channelIndex < mCount ? mSensorIds[channelIndex] : -1;
}
