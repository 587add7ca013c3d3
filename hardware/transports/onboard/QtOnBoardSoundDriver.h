#pragma once
#include "hardware/transports/onboard/OnBoardSoundDriver.h"

#include <QAudioDeviceInfo>

#include <memory>

class QThread;

// The computer's default sound input over Qt Multimedia: it asks for mono signed 16-bit samples at
// the sensor's rate (the device's nearest format when that is refused) and turns what the input
// delivers into records. Called on the main thread; the input itself lives on a worker of its own,
// because starting it waits on the sound server, which may never answer.
class QtOnBoardSoundDriver : public OnBoardSoundDriver
{
public:
    // Records kept for a reader that does not come; past it the oldest half goes at once.
    static constexpr size_t MaxPendingValues = 1 << 22;
    // How long a start waits for the sound server before it reports the input as not starting.
    static constexpr int StartTimeoutMs = 2000;
    // The length of the fragments the input asks its server for.
    static constexpr int FragmentMs = 20;

    QtOnBoardSoundDriver();
    ~QtOnBoardSoundDriver() override;

    bool HasCaptureDevice() override;
    bool Connect() override;
    void Disconnect() override;
    // False within StartTimeoutMs when the input does not start; while that start still waits on the
    // server, later starts are false at once.
    bool StartSampling(double periodSeconds) override;
    void StopSampling() override;
    bool ReadPendingRecords(std::vector<double>& values) override;
    void DropPendingRecords() override;
    qint64 PendingStartNs() override;
    bool HasRecordsUntil(qint64 takenNs) override;
    int DeliveryDelayMs() override;
    double SilentForMs() override;
    void SetSamplePeriod(double periodSeconds) override { mPeriod = periodSeconds; }
    void SetFrame(double durationSeconds, double periodSeconds) override;
    void SetFrameInteger(int value) override { mFrameInteger = value; }
    void SetFrameDouble(double value) override { mFrameDouble = value; }

    // What the worker and the main thread share; defined with the driver's source.
    struct Capture;

private:
    void StartWorker();

    QAudioDeviceInfo mDevice;
    bool mConnected = false;
    double mPeriod = 1.0 / 11025;
    std::shared_ptr<Capture> mCapture;
    QThread* mWorker = nullptr;
    size_t mFrameRecords = 0;
    int mFrameInteger = 0;
    double mFrameDouble = 0.0;
};
