#pragma once
#include <QVector>
#include <QtGlobal>

#include <vector>

// The computer's default sound input as the on-board sensor interface drives it: connected only
// while its sensor is on, sampling at a period, and the records it took since the last read, each
// the raw sample value and the sample as a fraction of full scale. With a frame set it hands out
// whole frames only. One process-wide driver; tests give the interface their own. Called on the main
// thread.
class OnBoardSoundDriver
{
public:
    static constexpr int RecordValueCount = 2;

    virtual ~OnBoardSoundDriver() = default;

    // At least one sound input is listed.
    virtual bool HasCaptureDevice() = 0;
    virtual bool IsAvailable() { return true; }
    virtual bool Connect() = 0;
    virtual void Disconnect() = 0;
    virtual bool StartSampling(double periodSeconds) = 0;
    virtual void StopSampling() = 0;
    // Appends the pending records' values, two per record; false when nothing could be read.
    virtual bool ReadPendingRecords(std::vector<double>& values) = 0;
    // The wall-clock milliseconds since the open input last delivered sound, or since it was started
    // when it has delivered none; -1 when it is not running.
    virtual double SilentForMs() = 0;
    // Lets every pending record go, a part of a frame too; the input goes on.
    virtual void DropPendingRecords()
    {
        std::vector<double> dropped;
        ReadPendingRecords(dropped);
    }
    // When the first pending record was taken at the input, on the program clock (nanoseconds); the
    // others follow at the sample period. -1 while that is not known.
    virtual qint64 PendingStartNs() { return -1; }
    // Whether the input has delivered the records taken up to that moment of the program clock. Never
    // waits: a stop asks again on each poll until they came.
    virtual bool HasRecordsUntil(qint64 takenNs)
    {
        Q_UNUSED(takenNs);
        return true;
    }
    // How long after a moment the records taken up to it may still come, from the input's own
    // deliveries: its latency and the longest gap between its recent deliveries; -1 while it has not
    // delivered twice.
    virtual int DeliveryDelayMs() { return 0; }
    virtual void SetSamplePeriod(double periodSeconds) = 0;
    // Records are handed out in frames of that duration (0: as they come).
    virtual void SetFrame(double durationSeconds, double periodSeconds) = 0;
    virtual void SetFrameInteger(int value) = 0;
    virtual void SetFrameDouble(double value) = 0;
    // The rates the driver offers, ascending.
    virtual QVector<int> GetSupportedSampleRates() { return { 8000, 11025, 16000, 22050, 44100, 48000 }; }
};
