#pragma once
#include "hardware/transports/onboard/OnBoardSensorDriver.h"

#include <memory>

class QSensor;

// An on-board sensor over Qt Sensors: the accelerometer (x, y, z in m/s²), the light sensor (lux) or
// the ambient temperature sensor (°C). Its presence is probed once the application exists; the
// sensor object is made when sampling starts. Main thread only: Qt delivers the readings there.
class QtOnBoardSensorDriver : public OnBoardSensorDriver
{
public:
    enum class Kind { Accelerometer, Light, Temperature };
    // Records kept for a reader that does not come; the oldest go first.
    static constexpr size_t MaxPendingValues = 1 << 20;

    explicit QtOnBoardSensorDriver(Kind kind);
    ~QtOnBoardSensorDriver() override;

    int GetRecordValueCount() const override;
    bool IsDevicePresent() override;
    bool StartSampling(double periodSeconds) override;
    void StopSampling() override;
    bool ReadPendingRecords(std::vector<double>& values) override;
    void ReleaseDevice() override;

private:
    void TakeReading();

    Kind mKind;
    std::unique_ptr<QSensor> mSensor;
    std::vector<double> mPending;
};
