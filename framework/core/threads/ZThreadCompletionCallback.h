#pragma once
#include "framework/core/events/ICallback.h"
#include "framework/core/events/ICallbackWithOutput.h"
#include "framework/core/events/ZCallback.h"
#include "framework/core/events/ZCallbackWithOutput1.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"
#include "framework/core/threads/ZThreadMessenger.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

// Brings a worker's results home: made on the owner's thread around the owner's handler, invoked
// by the worker with each result, it runs the handler with a copy of the result on the owner's
// thread, in posting order with other work posted there. When the owner's thread has no queue, or
// the worker already runs on it, the handler runs at once on the invoking thread. In wait mode
// Invoke returns only after the handler ran, or after the delivery was dropped, or after the owner
// called Release, so a worker never waits on an owner that is shutting down.
//
// Threads: Invoke from any thread; Release, Clone and destruction on the owner's thread. The owner
// calls Release (which wakes a waiting worker), stops and joins its worker, then deletes the
// callback. The handler must not delete the callback that runs it.
template <typename T> class ZThreadCompletionCallback final : public ICallbackWithOutput<T>
{
public:
    using Result = std::decay_t<T>;

    // Takes ownership of the handler.
    explicit ZThreadCompletionCallback(ICallbackWithOutput<T>* handler, bool waitForCompletion = false)
        : ZThreadCompletionCallback(handler,
            new ZThreadMessenger(WinThreadWithMessageQueue::GetCurrentThreadQueue()), waitForCompletion)
    {
    }

    template <typename Owner, typename M, typename R>
    ZThreadCompletionCallback(Owner* owner, R (M::*handler)(T), bool waitForCompletion = false)
        : ZThreadCompletionCallback(
            new ZCallbackWithOutput1<Owner, M, T, R>(owner, handler), waitForCompletion)
    {
    }

    ~ZThreadCompletionCallback() override
    {
        Release();
        mMessenger->Release();
    }

    void Invoke(T result) override
    {
        const std::shared_ptr<Shared> shared = mShared;
        if (IsReleased(*shared))
            return;
        if (!mMessenger->HasTarget() || mMessenger->IsOnTargetThread()) {
            std::lock_guard<std::recursive_mutex> run(shared->mRunMutex);
            if (!IsReleased(*shared))
                mHandler->Invoke(std::forward<T>(result));
            return;
        }
        std::shared_ptr<bool> finished = mWaitForCompletion ? std::make_shared<bool>(false) : nullptr;
        mMessenger->Deliver(ZCallback(new Delivery(this, shared, Result(std::forward<T>(result)), finished)));
        if (!finished)
            return;
        // Only the shared state is touched from here on: the owner may delete this callback as
        // soon as it has released it.
        std::unique_lock<std::mutex> lock(shared->mMutex);
        shared->mChanged.wait(lock, [&] { return *finished || shared->mReleased; });
    }

    ICallbackWithOutput<T>* Clone() const override
    {
        return new ZThreadCompletionCallback(
            mHandler->Clone(), mMessenger->CreateWithSameTarget(), mWaitForCompletion);
    }

    // Results still on their way, and later ones, are dropped; a waiting worker wakes. When called
    // from another thread than the owner's, waits for a handler that is running.
    void Release()
    {
        std::lock_guard<std::recursive_mutex> run(mShared->mRunMutex);
        std::lock_guard<std::mutex> lock(mShared->mMutex);
        mShared->mReleased = true;
        mShared->mChanged.notify_all();
    }

    bool IsReleased() const { return IsReleased(*mShared); }
    bool IsWaitingForCompletion() const noexcept { return mWaitForCompletion; }

private:
    // Standard mutexes rather than Qt's: the thread sanitizer sees through them.
    struct Shared
    {
        std::recursive_mutex mRunMutex; // held while the handler runs; the handler may release
        std::mutex mMutex; // guards mReleased and the finished flags of deliveries
        std::condition_variable mChanged;
        bool mReleased = false;
    };

    // One result on its way to the owner's thread. Whether it runs or is dropped unrun, its end
    // wakes the worker that waits for it.
    class Delivery final : public ICallback
    {
    public:
        Delivery(ZThreadCompletionCallback* completion, std::shared_ptr<Shared> shared, Result result,
            std::shared_ptr<bool> finished)
            : mCompletion(completion)
            , mShared(std::move(shared))
            , mResult(std::move(result))
            , mFinished(std::move(finished))
        {
        }
        ~Delivery() override { MarkFinished(); }

        void Call() override
        {
            {
                std::lock_guard<std::recursive_mutex> run(mShared->mRunMutex);
                // Not released means the completion is alive: it is released before it dies.
                if (!ZThreadCompletionCallback::IsReleased(*mShared))
                    mCompletion->RunOnTargetThread(mResult);
            }
            MarkFinished();
        }
        bool Equals(const void* target, const ZMemberIdentity& function) const override
        {
            return target == mCompletion
                && function == ZMemberIdentity::Of(&ZThreadCompletionCallback::RunOnTargetThread);
        }
        bool IsSameAs(const ICallback& other) const override
        {
            return other.Equals(
                mCompletion, ZMemberIdentity::Of(&ZThreadCompletionCallback::RunOnTargetThread));
        }

    private:
        void MarkFinished()
        {
            if (!mFinished)
                return;
            std::lock_guard<std::mutex> lock(mShared->mMutex);
            *mFinished = true;
            mShared->mChanged.notify_all();
            mFinished.reset();
        }

        ZThreadCompletionCallback* mCompletion;
        std::shared_ptr<Shared> mShared;
        Result mResult;
        std::shared_ptr<bool> mFinished;
    };

    ZThreadCompletionCallback(
        ICallbackWithOutput<T>* handler, ZThreadMessenger* messenger, bool waitForCompletion)
        : mHandler(handler)
        , mMessenger(messenger)
        , mWaitForCompletion(waitForCompletion)
        , mShared(std::make_shared<Shared>())
    {
    }

    static bool IsReleased(Shared& shared)
    {
        std::lock_guard<std::mutex> lock(shared.mMutex);
        return shared.mReleased;
    }

    void RunOnTargetThread(Result& result) { mHandler->Invoke(result); }

    std::unique_ptr<ICallbackWithOutput<T>> mHandler;
    ZThreadMessenger* mMessenger; // released, not deleted: the manager frees it
    const bool mWaitForCompletion;
    std::shared_ptr<Shared> mShared;
};
