#pragma once
#include <QtGlobal>

#include <condition_variable>
#include <mutex>
#include <thread>

// The loop of a device object's stream thread: it runs passes (one bounded bulk read each) while
// its device streams, pauses between them as the pass asks, and sleeps until woken while the
// device is idle. Stop ends it within one pass, since every read in a pass is bounded by its
// time-out; nothing is given up on a timer. Threading: Start, Stop and Wake from the owner's thread
// (Wake also from the thread itself); a derived class stops the thread in its destructor, before
// anything a pass touches goes.
class UsbDriver;

class UsbStreamThread
{
public:
    UsbStreamThread();
    virtual ~UsbStreamThread();
    UsbStreamThread(const UsbStreamThread&) = delete;
    UsbStreamThread& operator=(const UsbStreamThread&) = delete;

    void Start();
    void Stop();
    // Ends an idle wait or a pause at once.
    void Wake();
    bool IsStarted() const { return mThread.joinable(); }

    // What a pass returns to wait for a wake.
    static constexpr int Idle = -1;
    // One bounded read of a stream chunk from the stream pipe, holding driverUse so that the driver
    // is not replaced meanwhile; false without a driver or when the read failed.
    static bool ReadChunk(std::mutex& driverUse, UsbDriver* const& driver, quint8* chunk, int& received);

protected:
    // One pass on the thread: the pause in milliseconds before the next one (0: none), or Idle to
    // wait for a wake.
    virtual int Pass() = 0;

private:
    void Run();

    std::thread mThread;
    std::mutex mMutex;
    std::condition_variable mWoken;
    bool mStopping = false;
    bool mWakePending = false;
};
