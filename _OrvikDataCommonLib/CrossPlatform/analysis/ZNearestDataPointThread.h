#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/NearestDataPointFoundArgs.h"

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>

class ZDataValue;
template <typename T> class ICallbackWithOutput;

namespace ZData {
class IDataBundle;
}

// The worker of a nearest-point finder: it sleeps until a request comes, then scans the x-y rows of
// its bundle in blocks for the row nearest to the target, with x and y differences weighed by the
// request's scales, and posts the answer through its completion callback.
// Threads: run and Search on the worker; the rest from the finder's thread. Every request field, flag
// and result field is read and written under mParamLock, one at a time. A wake is remembered, so a
// request made while the worker searches is not lost: the scan starts again from row 0 with it.
// Standard mutexes rather than Qt's: the thread sanitizer sees through them.
class ZNearestDataPointThread : public QThread
{
public:
    // A completion callback that brings the result home, or a plain one when the asking thread has
    // no message queue.
    using Completion = ICallbackWithOutput<NearestDataPointFoundArgs>;
    static constexpr int BlockRows = 10000;
    // Values closer than this to the found x are not its neighbours.
    static constexpr double NeighbourTolerance = 1e-9;

    ZNearestDataPointThread();
    ~ZNearestDataPointThread() override;

    // Takes the callback; deletes the one installed before.
    void InstallCallback(Completion* callback);
    // No result reaches the finder after this returns.
    void DeleteCallback();

    virtual void SetBundle(ZData::IDataBundle* bundle);
    // Stores the request and wakes the worker; answers the request's number.
    virtual uint64_t StartSearch(double x, double y, double scaleX, double scaleY, bool requestFlag);
    virtual void Stop();
    virtual void SetCancel(bool cancel);
    virtual ZData::IDataBundle* GetBundle();
    virtual bool IsCancelRequested();
    virtual uint32_t GetFoundIndex();
    virtual double GetFoundX();
    virtual double GetFoundY();
    virtual double GetSpareValue1();
    virtual double GetSpareValue2();
    virtual uint32_t GetSpareInt1();
    virtual uint32_t GetRowCount();
    virtual bool GetRequestFlag();
    virtual double GetScaleX();
    virtual double GetScaleY();
    virtual bool IsQuitRequested();
    virtual bool IsRestartRequested();
    virtual double GetTargetX();
    virtual double GetTargetY();
    virtual void SetFoundIndex(uint32_t index);
    virtual void SetFoundX(double x);
    virtual void SetFoundY(double y);
    virtual void SetSpareValue1(double value);
    virtual void SetSpareValue2(double value);
    virtual void SetSpareInt1(uint32_t value);
    virtual void SetRowCount(uint32_t count);
    virtual void SetRequestFlag(bool flag);
    virtual void SetSpareInt2(int32_t value);
    virtual void SetScaleX(double scale);
    virtual void SetScaleY(double scale);
    // The target and both scales together.
    virtual void SetRequest(double x, double y, double scaleX, double scaleY);
    virtual void SetQuit(bool quit);
    virtual void SetRestart(bool restart);
    virtual void SetTargetX(double x);
    virtual void SetTargetY(double y);
    virtual void StopAndWake();
    virtual void Wake();
    virtual void Search();
    virtual double GetMaxDistance();

    uint64_t GetRequestNumber();
    int32_t GetSpareInt2();

protected:
    // A snapshot of the request that one scan works with.
    struct Request
    {
        double mTargetX = 0.0;
        double mTargetY = 0.0;
        double mScaleX = 0.0;
        double mScaleY = 0.0;
        uint64_t mNumber = 0;
    };
    // What a scan learnt at a row: go on, stop without answer, answer cancelled, or begin again.
    enum class RowCheck { Go, Stop, Cancelled, Restart };

    void run() override;
    // Tells the worker to end and waits until it has: every class of the hierarchy with a part the worker
    // uses (its overrides, its members) calls this first in its destructor, before that part goes.
    void QuitAndJoin();
    // A value in the not-a-number state, or unset, reads as NaN.
    static double NumberOf(const ZDataValue& value);
    Request ReadRequest();
    // One relaxed load while nothing changed; the flags under the lock otherwise.
    RowCheck CheckRow(uint64_t& seen, uint64_t request);
    // Stores the block's best row, when it has one, as the found row.
    void StoreFound(int blockRow, int blockStart, double x, double y);
    // The result fields stored last, with the search's own flags, as the answer to the request the scan
    // read (a newer request's number would make the receiver take them for its answer); to the callback.
    void Post(uint64_t request, bool found, bool hasLowerX, bool hasHigherX);
    NearestDataPointFoundArgs StoredResult(uint64_t request, bool found);
    void Changed() { mChanges.fetch_add(1, std::memory_order_release); }
    void ClearWake();

    std::mutex mCallbackMutex;
    std::unique_ptr<Completion> mCallback;
    // Moves on with every change of a flag or of the request that a running scan must see.
    std::atomic<uint64_t> mChanges { 0 };

private:
    // The running figures of one scan.
    struct ScanFigures
    {
        double mBest;
        double mMinX;
        double mMaxX;
        double mFoundX;
        double mBestY;
        int mBlockBest;
        bool mFound;
    };

    // Sleeps until a request comes and searches for it, until told to end.
    void RunRequests();
    // One scan of the rows; false when it is to run again for a newer request.
    bool Scan(const Request& request);
    // The block's rows from first on, below rows and while the change count stays at seen; answers the
    // row it stopped at.
    static int ScanRows(const ZDataValue* xs, const ZDataValue* ys, int first, int rows,
        const std::atomic<uint64_t>& changes, uint64_t seen, const Request& request, ScanFigures& figures);

    std::mutex mWakeMutex;
    std::shared_mutex mParamLock;
    std::condition_variable mWakeCondition;
    bool mWakePending = false; // under mWakeMutex
    bool mQuit = false;
    bool mRestart = false;
    ZData::IDataBundle* mBundle = nullptr;
    double mTargetX = 0.0;
    double mTargetY = 0.0;
    double mScaleX = 0.0;
    double mScaleY = 0.0;
    uint32_t mRowCount = 0;
    uint32_t mSpareInt1 = 0;
    uint32_t mFoundIndex = 0;
    double mFoundX = 0.0;
    double mFoundY = 0.0;
    double mSpareValue1 = 0.0;
    double mSpareValue2 = 0.0;
    int32_t mSpareInt2 = 0;
    bool mRequestFlag = false;
    bool mCancel = false;
    uint64_t mRequestNumber = 0;
};
