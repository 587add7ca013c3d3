#pragma once
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"

#include <QString>

#include <chrono>
#include <thread>

// An interface whose cap text read takes as long as it is told and is counted. The text "ABCD2110YL70"
// is a cap of the 2110 series.
class SlowProbeInterface : public OrvikInterface
{
public:
    bool GetProbeVersions(int* first, int* second, QString* text) override
    {
        ++mReads;
        std::this_thread::sleep_for(mDelay);
        *first = 2;
        *second = 0;
        *text = mCap;
        return true;
    }

    std::chrono::milliseconds mDelay { 0 };
    QString mCap = QStringLiteral("ABCD2110YL70");
    int mReads = 0;
};

// A connected sensor of the given datasheet id on a SlowProbeInterface, whose ozone sensitivity read
// takes as long as the interface's reads and is counted; uploads succeed.
class SlowProbeSensor : public OrvikSensor
{
public:
    explicit SlowProbeSensor(int sensorId, std::chrono::milliseconds delay = std::chrono::milliseconds(0))
        : mId(sensorId)
    {
        mProbe.mDelay = delay;
    }

    int GetSensorID() override { return mId; }
    bool IsConnected() override { return true; }
    Korvel::IInterface* GetInterface() const override { return &mProbe; }
    bool ReadSensitivity(QString* out) override
    {
        ++mOzoneReads;
        std::this_thread::sleep_for(mProbe.mDelay);
        *out = QStringLiteral("-50.0 1234 99");
        return true;
    }
    bool SetOzoneCalibration(const QString&, int* code) override
    {
        *code = 0;
        return true;
    }

    mutable SlowProbeInterface mProbe;
    int mOzoneReads = 0;

private:
    int mId;
};
