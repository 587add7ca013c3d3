#pragma once
#include "hardware/transports/onboard/OnBoardSensorDriver.h"
#include "hardware/transports/onboard/OnBoardSoundDriver.h"

#include <QtGlobal>

#include <deque>
#include <functional>
#include <vector>

// Hands out records on the test clock: once started at a period, one record of the cycle per period
// that passed since its start latency, whole records only; records the test queues come first, also outside a
// run.
class FakeRecordSource
{
public:
    FakeRecordSource(int valuesPerRecord, std::vector<std::vector<double>> cycle);

    void Start(double periodSeconds);
    void Stop() { mSampling = false; }
    bool IsSampling() const { return mSampling; }
    double PeriodSeconds() const { return mPeriodMs / 1000.0; }
    // While sampling, the milliseconds of its start latency passed so far (0 once past it); -1 otherwise.
    double SilentForMs() const;
    void Queue(const std::vector<double>& record) { mQueued.push_back(record); }
    // A device that opens late: the first record is taken that long after the start.
    void SetStartLatencyMs(double latencyMs) { mStartLatencyMs = latencyMs; }
    // A server between the device and the reader: a record can be read that long after it was taken,
    // in blocks of that many records.
    void SetDeliveryLatencyMs(double latencyMs) { mDeliveryLatencyMs = latencyMs; }
    void SetBlockRecords(int records) { mBlockRecords = records > 1 ? records : 1; }
    // The records made from the program clock's time (ms) each was taken at, in place of the cycle.
    using RecordAt = std::function<std::vector<double>(double takenMs)>;
    void SetRecordsByTime(RecordAt records) { mRecordAt = std::move(records); }
    // When the next record to be read was taken (program clock, ns); -1 while queued records go first
    // or nothing samples.
    qint64 PendingStartNs() const;
    // The program clock's milliseconds at which the record taken at that moment can be read.
    double ReadableAtMs(double takenMs) const;
    // How long after a moment the records taken up to it can be read at the most.
    double DeliveryDelayMs() const { return mDeliveryLatencyMs + double(mBlockRecords) * mPeriodMs; }
    bool Read(std::vector<double>& values);
    // The records handed out so far, in order.
    const std::vector<std::vector<double>>& HandedOut() const { return mHandedOut; }

private:
    int mValuesPerRecord;
    std::vector<std::vector<double>> mCycle;
    std::deque<std::vector<double>> mQueued;
    std::vector<std::vector<double>> mHandedOut;
    bool mSampling = false;
    double mPeriodMs = 0.0;
    double mStartMs = 0.0;
    double mStartLatencyMs = 0.0;
    double mDeliveryLatencyMs = 0.0;
    int mBlockRecords = 1;
    RecordAt mRecordAt;
    long long mDue = 0;
};

// An accelerometer, light or temperature sensor whose presence and readings the test sets.
class FakeOnBoardSensorDriver : public OnBoardSensorDriver
{
public:
    FakeOnBoardSensorDriver(int valuesPerRecord, std::vector<std::vector<double>> cycle);

    int GetRecordValueCount() const override { return mValuesPerRecord; }
    bool IsDevicePresent() override { return mPresent; }
    bool StartSampling(double periodSeconds) override;
    void StopSampling() override;
    bool ReadPendingRecords(std::vector<double>& values) override;
    void ReleaseDevice() override { ++mReleases; }

    int mValuesPerRecord;
    bool mPresent = true;
    FakeRecordSource mSource;
    int mStarts = 0;
    int mStops = 0;
    int mReleases = 0;
    double mLastPeriod = 0.0;
};

// The sound input with its capture device, connection and records set by the test.
class FakeOnBoardSoundDriver : public OnBoardSoundDriver
{
public:
    explicit FakeOnBoardSoundDriver(std::vector<std::vector<double>> cycle = { { 0.0, 0.0 } });

    bool HasCaptureDevice() override { return mHasCaptureDevice; }
    bool Connect() override;
    void Disconnect() override;
    bool StartSampling(double periodSeconds) override;
    void StopSampling() override;
    bool ReadPendingRecords(std::vector<double>& values) override;
    qint64 PendingStartNs() override { return mSource.PendingStartNs(); }
    // Whether the records taken up to then can be read by now on the program clock.
    bool HasRecordsUntil(qint64 takenNs) override;
    // Its delivery latency and one block, as the real input measures them.
    int DeliveryDelayMs() override;
    double SilentForMs() override { return mSource.SilentForMs(); }
    void SetSamplePeriod(double periodSeconds) override { mSamplePeriod = periodSeconds; }
    void SetFrame(double durationSeconds, double periodSeconds) override;
    void SetFrameInteger(int value) override { mFrameInteger = value; }
    void SetFrameDouble(double value) override { mFrameDouble = value; }

    bool mHasCaptureDevice = true;
    bool mConnectSucceeds = true;
    // False: the input does not start, as when the sound server does not answer.
    bool mStartSucceeds = true;
    bool mConnected = false;
    int mConnects = 0;
    int mDisconnects = 0;
    int mStarts = 0;
    int mStops = 0;
    double mSamplePeriod = 0.0;
    double mFrameDuration = 0.0;
    double mFramePeriod = 0.0;
    int mFrameInteger = 0;
    double mFrameDouble = 0.0;
    FakeRecordSource mSource;
};
