#pragma once
#include <QtGlobal>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// The thread of a simulated device: it runs what is posted to it, one piece at a time in posting
// order, as a transport's own thread delivers a device's callbacks. Posting is allowed from any
// thread, the device's own included. The destructor ends it as End does.
class SimulatedDeviceThread
{
public:
    SimulatedDeviceThread();
    ~SimulatedDeviceThread();
    SimulatedDeviceThread(const SimulatedDeviceThread&) = delete;
    SimulatedDeviceThread& operator=(const SimulatedDeviceThread&) = delete;

    // Runs what is queued, then ends the thread; what is posted later never runs. Not from the thread
    // itself.
    void End();
    void Post(std::function<void()> work);
    // True once everything posted so far has run (or the thread is ending); bounded in real time.
    bool WaitUntilDelivered(int timeoutMs = 5000);
    bool IsCurrent() const { return std::this_thread::get_id() == mThread.get_id(); }

private:
    void Run();

    std::mutex mMutex;
    std::condition_variable mChanged;
    std::deque<std::function<void()>> mWork;
    quint64 mQueued = 0;
    quint64 mDone = 0;
    bool mClosing = false;
    std::thread mThread; // last: started once the rest exists
};
