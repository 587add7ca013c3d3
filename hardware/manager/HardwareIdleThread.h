#pragma once
#include <QThread>

#include <atomic>

class OrvikHardware;

// The polling thread of a hardware manager made in thread mode, in place of its timers: every
// 1000 ms a connection poll, every 50 ms a data poll while sampling; while suspended a connection
// poll, then a wait for Resume (at most 240000 ms while the keep-alive window is open). The manager
// owns it; its destruction sets the stop flag, wakes the thread and waits for it.
// Threading: the stop flag is written by the manager's thread and read by this one.
class HardwareIdleThread : public QThread
{
public:
    explicit HardwareIdleThread(OrvikHardware& manager);

    // Set under the manager's suspend mutex, so that a wait about to begin sees it.
    void RequestStop() { mStop.store(true); }
    bool IsStopRequested() const { return mStop.load(); }

protected:
    void run() override;

private:
    OrvikHardware& mManager;
    std::atomic<bool> mStop { false };
};
