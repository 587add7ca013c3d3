#pragma once
#include "hardware/manager/ISensorChannelIDAcquirer.h"
#include "hardware/transports/ble/driver/IOrvikBLEDriverEvents.h"

#include <cstdint>

class OrvikBLEDriver;

// The sensor ids a control board reports over a driver, collected while it is the driver's event
// sink. Only a control board gets slots: three reported ports and the fixed speaker sensor in slot 3.
// The reports arrive on the driver's thread before the waiting request returns.
class OrvikBLEDriverSensorIDAcquirer : public IOrvikBLEDriverEvents, public ISensorChannelIDAcquirer
{
public:
    static constexpr int RequestWaitMs = 1000;

    OrvikBLEDriverSensorIDAcquirer() = default;
    ~OrvikBLEDriverSensorIDAcquirer() override;
    OrvikBLEDriverSensorIDAcquirer(const OrvikBLEDriverSensorIDAcquirer&) = delete;
    OrvikBLEDriverSensorIDAcquirer& operator=(const OrvikBLEDriverSensorIDAcquirer&) = delete;

    void Attach(OrvikBLEDriver* driver);
    // Attaches, then asks for the ids and waits for the answer; false when unbound or unanswered.
    bool Acquire(OrvikBLEDriver* driver);
    // Whether it was bound.
    bool Detach();

    void OnSensorId(int channelIndex, int sensorId) override;

    bool IsComplete() override { return mComplete; }
    int GetCount() override { return mCount; }
    int GetSensorId(int channelIndex) override;

private:
    bool mComplete = false;
    int32_t mCompletionIndex = 0;
    int32_t mCount = 0;
    int32_t mSensorIds[4] = { 0, 0, 0, 0 };
    OrvikBLEDriver* mDriver = nullptr;
};
