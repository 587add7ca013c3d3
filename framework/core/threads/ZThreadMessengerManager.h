#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/timers/ZTimer.h"

#include <QList>
#include <mutex>

class ZThreadMessenger;

// Frees released messengers once a second. One per process, created by the first release on the
// thread that makes it (that thread's event loop drives the tick) and kept until the application
// object ends. Release is safe from any thread; mMutex guards the list.
class ZThreadMessengerManager : public ZEventHandlerHost
{
public:
    static constexpr int TickMilliseconds = 1000;

    ~ZThreadMessengerManager() override;

    // Marks the messenger released and lists it for freeing (at once once the manager has shut
    // down with the application).
    static void Release(ZThreadMessenger* messenger);
    // Released messengers not freed yet.
    static int PendingCount();

private:
    ZThreadMessengerManager();
    void Append(ZThreadMessenger* messenger);
    void OnTick(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    static void ShutDown();

    mutable std::mutex mMutex;
    ZTimer mTimer;
    QList<ZThreadMessenger*> mReleased;
};
