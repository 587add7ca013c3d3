#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// The sampling thread of a standard Bluetooth LE interface: from its start time it takes one sample
// every period of the time source (a test clock in tests), on a fixed grid, so a late round is
// followed at once by the next. It looks at the clock at least every SliceMs of real time, and a
// stop is seen at once. Threading: Start, Stop and the setters from the owner's thread; the sample
// function runs on the thread.
class BleIfaceSampleThread
{
public:
    static constexpr int SliceMs = 5;
    static constexpr int StopBoundMs = 5000;

    explicit BleIfaceSampleThread(std::function<void()> takeSample);
    ~BleIfaceSampleThread();
    BleIfaceSampleThread(const BleIfaceSampleThread&) = delete;
    BleIfaceSampleThread& operator=(const BleIfaceSampleThread&) = delete;

    // Starts sampling every periodMs from now; a period of 0 takes no samples.
    void Start(quint32 periodMs);
    // Ends the thread; false when it did not end within StopBoundMs (it is joined all the same).
    bool Stop();
    bool IsRunning() const { return mThread.joinable(); }

private:
    void Run(quint32 periodMs, double startMs);

    const std::function<void()> mTakeSample;
    std::thread mThread;
    std::mutex mWaitMutex;
    std::condition_variable mWaitCondition;
    bool mStopRequested = false; // under mWaitMutex
    bool mEnded = false; // under mWaitMutex
};
