#pragma once
#include "tests/support/hardware/NullHub.h"

#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <mutex>

// A hub whose wireless scan start and stop each take a set time of the time source (so, under a test
// clock, until the test has moved it on), or, while it holds, until it is released: a start that never
// returns. Once released, every call returns at once. It records its scan calls in order and whether a start
// and a stop ever ran at once. A call still waiting after StuckMs of real time (its caller holds up whoever
// moves the clock) ends and is recorded as stuck, so a test fails rather than hangs. Threading: the scan
// calls on any thread, the rest on the test's; the record is under a mutex.
class SlowScanHub : public NullHub
{
public:
    static constexpr int StuckMs = 10000;

    explicit SlowScanHub(qint64 callMs = 5000);
    // Releases what still waits.
    ~SlowScanHub() override;

    bool StartScanning() override;
    bool StopScanning() override;
    bool HasStandardBLEInterface() override { return mStandardDevice.load(); }

    // What the starts answer (true at first).
    void SetStartResult(bool result) { mStartResult.store(result); }
    // From now on every call waits for Release, whatever the time.
    void Hold();
    // Ends every waiting call at once; later calls return at once too.
    void Release();

    int StartCount() const { return mStarts.load(); }
    int StopCount() const { return mStops.load(); }
    // Calls begun and not ended.
    int RunningCount() const { return mRunning.load(); }
    bool Overlapped() const { return mOverlapped.load(); }
    bool WasStuck() const { return mStuck.load(); }
    // "start", "start ended", "stop", "stop ended", in the order they happened.
    QStringList Calls() const;

    std::atomic<bool> mStandardDevice { false };

private:
    void Take(const char* name, std::atomic<int>& count);

    const qint64 mCallMs;
    std::atomic<bool> mStartResult { true };
    std::atomic<int> mStarts { 0 };
    std::atomic<int> mStops { 0 };
    std::atomic<int> mRunning { 0 };
    std::atomic<bool> mOverlapped { false };
    std::atomic<bool> mStuck { false };
    mutable std::mutex mMutex;
    std::condition_variable mReleaseSignal;
    bool mHolding = false; // under mMutex
    bool mReleased = false; // under mMutex
    QStringList mCalls; // under mMutex
};
