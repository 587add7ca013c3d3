#pragma once
#include <vector>

// One of the computer's own sensors (accelerometer, light, temperature) as the on-board sensor
// interface drives it: whether its device is there, sampling at a period, and the records it took
// since the last read, each a fixed number of doubles. One process-wide driver per sensor; tests give
// the interface their own. Called on the main thread; a driver that samples on another thread keeps
// its records under its own lock.
class OnBoardSensorDriver
{
public:
    virtual ~OnBoardSensorDriver() = default;

    // Doubles per record: 3 for the accelerometer, 1 for light and temperature.
    virtual int GetRecordValueCount() const = 0;
    virtual bool IsDevicePresent() = 0;
    virtual bool StartSampling(double periodSeconds) = 0;
    virtual void StopSampling() = 0;
    // Appends the pending records' values, whole records only; false when nothing could be read.
    virtual bool ReadPendingRecords(std::vector<double>& values) = 0;
    // Lets go of the device; a later start takes it again.
    virtual void ReleaseDevice() = 0;
};
