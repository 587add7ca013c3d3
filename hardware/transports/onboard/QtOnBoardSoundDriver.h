#pragma once
#include "hardware/transports/onboard/OnBoardSoundDriver.h"

#include <QAudioDeviceInfo>
#include <QAudioFormat>

class QAudioInput;
class QIODevice;

// The computer's default sound input over Qt Multimedia: it asks for mono signed 16-bit samples at
// the sensor's rate (the device's nearest format when that is refused) and turns what the input
// delivers into records. Main thread only: the input delivers there.
class QtOnBoardSoundDriver : public OnBoardSoundDriver
{
public:
    // Records kept for a reader that does not come; the oldest go first.
    static constexpr size_t MaxPendingValues = 1 << 22;

    QtOnBoardSoundDriver();
    ~QtOnBoardSoundDriver() override;

    bool HasCaptureDevice() override;
    bool Connect() override;
    void Disconnect() override;
    bool StartSampling(double periodSeconds) override;
    void StopSampling() override;
    bool ReadPendingRecords(std::vector<double>& values) override;
    void SetSamplePeriod(double periodSeconds) override { mPeriod = periodSeconds; }
    void SetFrame(double durationSeconds, double periodSeconds) override;
    void SetFrameInteger(int value) override { mFrameInteger = value; }
    void SetFrameDouble(double value) override { mFrameDouble = value; }

private:
    void ReadInput();

    QAudioDeviceInfo mDevice;
    bool mConnected = false;
    double mPeriod = 1.0 / 11025;
    QAudioInput* mInput = nullptr;
    QIODevice* mInputDevice = nullptr;
    QAudioFormat mFormat;
    bool mFormatReported = false;
    std::vector<double> mPending;
    size_t mFrameRecords = 0;
    int mFrameInteger = 0;
    double mFrameDouble = 0.0;
};
