/*
 * Carries a callback to one thread, running it at once if the caller is already there and
 * otherwise posting it to that thread's queue wrapped in a Delivery. Both paths end in
 * Delivery::Run, which holds the shared state's mutex while it checks the released flag and calls
 * the callback. Release sets that flag under the same mutex and passes the messenger to the
 * manager for deletion.
 */
#include "framework/core/threads/ZThreadMessenger.h"

#include "framework/core/events/ICallback.h"
#include "framework/core/threads/ZThreadMessengerManager.h"
#include "framework/core/threads/_ThreadWithMessageQueueQT.h"

#include <QThread>
#include <mutex>

#include <utility>

// Recursive: a delivered callback may release its own messenger on the target thread.
struct ZThreadMessenger::State
{
    std::recursive_mutex mMutex;
    bool mReleased = false;
};

// What travels through the target's queue: the caller's holder, run under the state's mutex only
// while the messenger is not released.
class ZThreadMessenger::Delivery final : public ICallback
{
public:
    Delivery(std::shared_ptr<State> state, ZCallback holder)
        : mState(std::move(state))
        , mHolder(std::move(holder))
    {
    }

    void Call() override { Run(*mState, mHolder); }
    bool Equals(const void* target, const ZMemberIdentity& function) const override
    {
        // Identity is the shared state, so two deliveries of one messenger match whatever
        // callbacks they hold.
        return target == mState.get() && function == ZMemberIdentity();
    }
    bool IsSameAs(const ICallback& other) const override
    {
        return other.Equals(mState.get(), ZMemberIdentity());
    }

    static bool Run(State& state, ZCallback& holder)
    {
        std::lock_guard<std::recursive_mutex> lock(state.mMutex);
        if (state.mReleased)
            return false;
        return holder.Call();
    }

private:
    std::shared_ptr<State> mState;
    ZCallback mHolder;
};

ZThreadMessenger::ZThreadMessenger(_ThreadWithMessageQueueQT* target)
    : mState(std::make_shared<State>())
{
    // The thread and serial are copied and the queue pointer is not kept, so a queue destroyed
    // later is never dereferenced here.
    if (target) {
        mTargetThread = target->GetThread();
        mTargetSerial = target->GetSerial();
    }
}

ZThreadMessenger::ZThreadMessenger(QThread* thread, quint64 serial)
    : mTargetThread(thread)
    , mTargetSerial(serial)
    , mState(std::make_shared<State>())
{
}

ZThreadMessenger::~ZThreadMessenger() = default;

ZThreadMessenger* ZThreadMessenger::CreateWithSameTarget() const
{
    return new ZThreadMessenger(mTargetThread, mTargetSerial);
}

bool ZThreadMessenger::IsOnTargetThread() const
{
    return mTargetThread && mTargetThread == QThread::currentThread();
}

bool ZThreadMessenger::Deliver(ZCallback holder)
{
    if (!mTargetThread)
        return false;
    // A call on the target thread runs ahead of work already waiting in its queue.
    if (IsOnTargetThread())
        return Delivery::Run(*mState, holder);
    {
        // The lock ends before posting; a release that slips in between is still caught when Run
        // checks the flag again.
        std::lock_guard<std::recursive_mutex> lock(mState->mMutex);
        if (mState->mReleased)
            return false;
    }
    // The serial must match too: if the thread has since been registered to another queue, the
    // post is refused.
    return _ThreadWithMessageQueueQT::PostWorkToRegistered(
        mTargetThread, mTargetSerial, ZCallback(new Delivery(mState, std::move(holder))));
}

void ZThreadMessenger::Release()
{
    ZThreadMessengerManager::Release(this);
}

bool ZThreadMessenger::IsReleased() const
{
    std::lock_guard<std::recursive_mutex> lock(mState->mMutex);
    return mState->mReleased;
}

void ZThreadMessenger::MarkReleased()
{
    // Waits for a delivery running on another thread, so nothing it calls runs after this returns.
    std::lock_guard<std::recursive_mutex> lock(mState->mMutex);
    mState->mReleased = true;
}
