#pragma once
#include "framework/core/events/ZCallback.h"

#include <memory>

class QThread;
class _ThreadWithMessageQueueQT;

// Delivers callbacks to the thread whose queue it was made for (normally the thread that made it).
// Deliver is safe from any thread. Release is the owner's last use: deliveries still queued are
// dropped, and one that is running on the target thread is waited for when Release comes from
// another thread. Queued deliveries share the messenger's state, so freeing the messenger never
// leaves them pointing at freed memory.
class ZThreadMessenger
{
public:
    // A null queue gives a messenger whose deliveries do nothing.
    explicit ZThreadMessenger(_ThreadWithMessageQueueQT* target);
    ZThreadMessenger(const ZThreadMessenger&) = delete;
    ZThreadMessenger& operator=(const ZThreadMessenger&) = delete;
    ~ZThreadMessenger();

    // A new, unreleased messenger to the same thread.
    ZThreadMessenger* CreateWithSameTarget() const;

    bool HasTarget() const noexcept { return mTargetThread != nullptr; }
    QThread* GetTargetThread() const noexcept { return mTargetThread; }
    bool IsOnTargetThread() const;

    // Runs the callback on the target thread: at once when called there, otherwise through the
    // target's queue. False (the callback deleted unrun) without target, after Release, or when
    // the target queue is gone.
    bool Deliver(ZCallback holder);

    // Marks the messenger released and hands it to ZThreadMessengerManager, which frees it later;
    // the owner must not use it afterwards.
    void Release();
    bool IsReleased() const;

private:
    friend class ZThreadMessengerManager;
    struct State;
    class Delivery;

    ZThreadMessenger(QThread* thread, quint64 serial);
    void MarkReleased();

    QThread* mTargetThread = nullptr;
    quint64 mTargetSerial = 0;
    std::shared_ptr<State> mState;
};
