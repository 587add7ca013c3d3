#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/timing/IIdleTimeSource.h"

#include <QtGlobal>
#include <atomic>
#include <memory>
#include <mutex>

class CheckInactivityThread;

// Tells whether the user has left the computer alone: its own thread checks the idle time every
// check interval and sets the inactive flag once no input came for the time-out. The flag is
// polled. Built, set and destroyed by the owner's thread; the values below are shared with the
// checking thread under mMutex, the flag is atomic.
class ZInactivityListener : public ZEventHandlerHost
{
public:
    // Idle time from the X11 display when there is one, else from the application's own input.
    ZInactivityListener();
    explicit ZInactivityListener(std::unique_ptr<IIdleTimeSource> idleSource);
    ~ZInactivityListener() override;

    bool IsInactive() const { return mInactive.load(); }
    // 0 switches checking off.
    void SetCheckInterval(qint32 milliseconds);
    void SetTimeoutSeconds(qint32 seconds);
    qint32 CheckInterval() const;
    // Clears the flag and does not look at the input for one time-out.
    void Reset();

    // One check; called by the checking thread.
    virtual void Check();

    ZInactivityListener(const ZInactivityListener&) = delete;
    ZInactivityListener& operator=(const ZInactivityListener&) = delete;

private:
    void StartThread();

    std::atomic<bool> mInactive { false };
    qint32 mTimeoutMs = 30000;
    qint32 mCheckIntervalMs = 500;
    qint32 mGraceMs = 0;
    std::unique_ptr<IIdleTimeSource> mIdleSource;
    CheckInactivityThread* mThread = nullptr;
    mutable std::mutex mMutex;
};
