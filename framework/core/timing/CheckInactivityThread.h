#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>

class ZInactivityListener;

// The inactivity listener's thread: checks, then waits one check interval, until stopped. Start,
// Stop and Wait are called by the listener's owner thread; Stop wakes the wait at once.
// A standard thread, so that the thread checker follows its start and end.
class CheckInactivityThread
{
public:
    explicit CheckInactivityThread(ZInactivityListener* listener);
    // Stops and waits for the thread.
    ~CheckInactivityThread();

    void Start();
    void Stop();
    void Wait();

    CheckInactivityThread(const CheckInactivityThread&) = delete;
    CheckInactivityThread& operator=(const CheckInactivityThread&) = delete;

private:
    void Run();

    ZInactivityListener* mListener;
    bool mStop = false;
    std::mutex mStopMutex;
    std::condition_variable mStopCondition;
    std::thread mThread;
};
