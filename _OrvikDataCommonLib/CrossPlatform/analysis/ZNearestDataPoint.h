#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/NearestDataPointFoundArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZFindNearestPointEventArgs.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <cstdint>
#include <functional>
#include <memory>

template <typename T> class ICallbackWithOutput;
template <typename T, typename M, typename A, typename R> class ZCallbackWithOutput1;
template <typename T> class ZThreadCompletionCallback;
class QObject;
class QThread;
class ZNearestDataPointThread;

namespace ZData {
class IDataBundle;
}

// Finds the x-y row of a bundle nearest to a point on a worker thread, so that a large bundle never
// stalls the window, and raises the answer on the thread that asked. x and y differences are weighed
// by the caller's scales. Requests are numbered: only the answer of the latest one is raised, once.
// A cancel makes a running search answer with found false; Stop ends the worker for good, though a
// later request starts it again. Owned by its bundle, which deletes it before its inputs go.
// Threads: every operation and the event on the finder's (the main) thread.
class ZNearestDataPoint : public ZEventHandlerHost
{
public:
    ZNearestDataPoint();
    virtual ~ZNearestDataPoint();
    ZNearestDataPoint(const ZNearestDataPoint&) = delete;
    ZNearestDataPoint& operator=(const ZNearestDataPoint&) = delete;

    virtual void SetBundle(ZData::IDataBundle* bundle);
    // Returns at once; the answer comes as mNearestPointFound.
    virtual void FindNearest(double x, double y, double scaleX, double scaleY, bool requestFlag);
    virtual void Stop();
    // Breaks the running search off: it answers with found false. The next request clears it.
    virtual void SetCancel(bool cancel);
    // A deletion or a completed frame cancels the running search.
    virtual void OnBundleDataChanged(ZData::IDataBundle& bundle, ZData::ZBundleDataChangedEventArgs& args);

    ZData::IDataBundle* GetBundle() const { return mBundle; }

    ZEvent<ZData::IDataBundle&, ZData::ZFindNearestPointEventArgs&> mNearestPointFound;

protected:
    virtual void AttachBundle();
    virtual void CreateWorker();

    // Starts the worker again after Stop; then stores the request.
    void Request(
        ZNearestDataPointThread& worker, double x, double y, double scaleX, double scaleY, bool flag);
    void Attach(ZNearestDataPointThread& worker);
    // True once for an answer of the latest request; stale and repeated answers are dropped.
    bool TakeAnswer(uint64_t requestNumber);
    static void Fill(const NearestDataPointFoundArgs& args, ZData::ZFindNearestPointEventArgs& out);
    // A thread without a message queue gets its answers through the event loop; false when the call
    // is already home.
    bool SendHome(std::function<void()> call);
    // The result's way home: the asking thread's queue, or, without one, the handler on the worker,
    // which sends the call home through the event loop.
    template <typename Self, typename Args>
    static ICallbackWithOutput<Args>* MakeCallback(Self* self, void (Self::*handler)(Args));
    static bool HasHomeQueue();

    ZData::IDataBundle* mBundle = nullptr;
    QThread* mHome = nullptr;
    std::unique_ptr<QObject> mContext;

private:
    void OnNearestPointFound(NearestDataPointFoundArgs args);

    std::unique_ptr<ZNearestDataPointThread> mWorker;
    uint64_t mRequestNumber = 0;
    uint64_t mAnsweredNumber = 0;
    bool mSubscribed = false;
};

template <typename Self, typename Args>
ICallbackWithOutput<Args>* ZNearestDataPoint::MakeCallback(Self* self, void (Self::*handler)(Args))
{
    if (HasHomeQueue())
        return new ZThreadCompletionCallback<Args>(self, handler);
    return new ZCallbackWithOutput1<Self, Self, Args, void>(self, handler);
}
