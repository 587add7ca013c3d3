#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZNearestDataPointThread.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/events/ICallbackWithOutput.h"
#include "framework/core/numeric/NumericTolerance.h"

#include <QDebug>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr unsigned long JoinTimeoutMs = 5000;
constexpr int RestartPauseMs = 10;

} // namespace

ZNearestDataPointThread::ZNearestDataPointThread() = default;

double ZNearestDataPointThread::NumberOf(const ZDataValue& value)
{
    return value.GetState() == ZDataValue::StateImaginary || value.IsUnset()
        ? std::numeric_limits<double>::quiet_NaN()
        : value.GetValue();
}

ZNearestDataPointThread::~ZNearestDataPointThread()
{
    QuitAndJoin();
    DeleteCallback();
}

void ZNearestDataPointThread::QuitAndJoin()
{
    SetQuit(true);
    Wake();
    if (!wait(JoinTimeoutMs)) {
        // The scan looks at quit before every row; deleting a running thread would crash, so wait on.
        qWarning() << "ZNearestDataPointThread still searching after" << JoinTimeoutMs << "ms; waiting";
        wait();
    }
    // The wait learns of the end through a lock of the thread that the thread sanitizer cannot see;
    // the worker's last step takes this one, so the destruction that follows comes after all it did.
    std::lock_guard<std::mutex> ended(mWakeMutex);
}

void ZNearestDataPointThread::InstallCallback(Completion* callback)
{
    std::lock_guard<std::mutex> lock(mCallbackMutex);
    mCallback.reset(callback);
}

void ZNearestDataPointThread::DeleteCallback()
{
    std::lock_guard<std::mutex> lock(mCallbackMutex);
    mCallback.reset();
}

// Request fields

void ZNearestDataPointThread::SetBundle(ZData::IDataBundle* bundle)
{
    std::unique_lock<std::shared_mutex> lock(mParamLock);
    mBundle = bundle;
}

uint64_t ZNearestDataPointThread::StartSearch(
    double x, double y, double scaleX, double scaleY, bool requestFlag)
{
    uint64_t number = 0;
    SetRequestFlag(requestFlag);
    {
        std::unique_lock<std::shared_mutex> lock(mParamLock);
        mTargetX = x;
        mTargetY = y;
        mScaleX = scaleX;
        mScaleY = scaleY;
        number = ++mRequestNumber;
    }
    SetCancel(false);
    SetQuit(false);
    Wake();
    return number;
}

void ZNearestDataPointThread::Stop()
{
    StopAndWake();
}

void ZNearestDataPointThread::StopAndWake()
{
    SetQuit(true);
    Wake();
}

void ZNearestDataPointThread::Wake()
{
    std::lock_guard<std::mutex> lock(mWakeMutex);
    mWakePending = true;
    mWakeCondition.notify_all();
}

#define Z_NEAREST_GETTER(Type, Name, Field)                                                                  \
    Type ZNearestDataPointThread::Name()                                                                     \
    {                                                                                                        \
        std::shared_lock<std::shared_mutex> lock(mParamLock);                                                \
        return Field;                                                                                        \
    }
#define Z_NEAREST_SETTER(Type, Name, Field)                                                                  \
    void ZNearestDataPointThread::Name(Type value)                                                           \
    {                                                                                                        \
        std::unique_lock<std::shared_mutex> lock(mParamLock);                                                \
        Field = value;                                                                                       \
    }

Z_NEAREST_GETTER(ZData::IDataBundle*, GetBundle, mBundle)
Z_NEAREST_GETTER(bool, IsCancelRequested, mCancel)
Z_NEAREST_GETTER(uint32_t, GetFoundIndex, mFoundIndex)
Z_NEAREST_GETTER(double, GetFoundX, mFoundX)
Z_NEAREST_GETTER(double, GetFoundY, mFoundY)
Z_NEAREST_GETTER(double, GetSpareValue1, mSpareValue1)
Z_NEAREST_GETTER(double, GetSpareValue2, mSpareValue2)
Z_NEAREST_GETTER(uint32_t, GetSpareInt1, mSpareInt1)
Z_NEAREST_GETTER(int32_t, GetSpareInt2, mSpareInt2)
Z_NEAREST_GETTER(uint32_t, GetRowCount, mRowCount)
Z_NEAREST_GETTER(bool, GetRequestFlag, mRequestFlag)
Z_NEAREST_GETTER(double, GetScaleX, mScaleX)
Z_NEAREST_GETTER(double, GetScaleY, mScaleY)
Z_NEAREST_GETTER(bool, IsQuitRequested, mQuit)
Z_NEAREST_GETTER(bool, IsRestartRequested, mRestart)
Z_NEAREST_GETTER(double, GetTargetX, mTargetX)
Z_NEAREST_GETTER(double, GetTargetY, mTargetY)
Z_NEAREST_GETTER(uint64_t, GetRequestNumber, mRequestNumber)
Z_NEAREST_SETTER(uint32_t, SetFoundIndex, mFoundIndex)
Z_NEAREST_SETTER(double, SetFoundX, mFoundX)
Z_NEAREST_SETTER(double, SetFoundY, mFoundY)
Z_NEAREST_SETTER(double, SetSpareValue1, mSpareValue1)
Z_NEAREST_SETTER(double, SetSpareValue2, mSpareValue2)
Z_NEAREST_SETTER(uint32_t, SetSpareInt1, mSpareInt1)
Z_NEAREST_SETTER(uint32_t, SetRowCount, mRowCount)
Z_NEAREST_SETTER(bool, SetRequestFlag, mRequestFlag)
Z_NEAREST_SETTER(int32_t, SetSpareInt2, mSpareInt2)
Z_NEAREST_SETTER(double, SetScaleX, mScaleX)
Z_NEAREST_SETTER(double, SetScaleY, mScaleY)
Z_NEAREST_SETTER(double, SetTargetX, mTargetX)
Z_NEAREST_SETTER(double, SetTargetY, mTargetY)

#undef Z_NEAREST_GETTER
#undef Z_NEAREST_SETTER

// The flags a running scan watches also tell it through the change count.
void ZNearestDataPointThread::SetCancel(bool cancel)
{
    {
        std::unique_lock<std::shared_mutex> lock(mParamLock);
        mCancel = cancel;
    }
    Changed();
}

void ZNearestDataPointThread::SetQuit(bool quit)
{
    {
        std::unique_lock<std::shared_mutex> lock(mParamLock);
        mQuit = quit;
    }
    Changed();
}

void ZNearestDataPointThread::SetRestart(bool restart)
{
    {
        std::unique_lock<std::shared_mutex> lock(mParamLock);
        mRestart = restart;
    }
    Changed();
}

void ZNearestDataPointThread::SetRequest(double x, double y, double scaleX, double scaleY)
{
    {
        std::unique_lock<std::shared_mutex> lock(mParamLock);
        mTargetX = x;
        mTargetY = y;
        mScaleX = scaleX;
        mScaleY = scaleY;
        ++mRequestNumber;
    }
    Changed();
}

double ZNearestDataPointThread::GetMaxDistance()
{
    return std::numeric_limits<double>::max();
}

ZNearestDataPointThread::Request ZNearestDataPointThread::ReadRequest()
{
    std::shared_lock<std::shared_mutex> lock(mParamLock);
    return Request { mTargetX, mTargetY, mScaleX, mScaleY, mRequestNumber };
}

ZNearestDataPointThread::RowCheck ZNearestDataPointThread::CheckRow(uint64_t& seen, uint64_t request)
{
    const uint64_t changes = mChanges.load(std::memory_order_acquire);
    if (changes == seen)
        return RowCheck::Go;
    seen = changes;
    std::shared_lock<std::shared_mutex> lock(mParamLock);
    if (mQuit || mRestart)
        return RowCheck::Stop;
    if (mRequestNumber != request)
        return RowCheck::Restart;
    return mCancel ? RowCheck::Cancelled : RowCheck::Go;
}

// The loop

void ZNearestDataPointThread::run()
{
    RunRequests();
    // Taken after every call the worker made, its own class's overrides included: see QuitAndJoin.
    std::lock_guard<std::mutex> ended(mWakeMutex);
}

void ZNearestDataPointThread::RunRequests()
{
    if (IsQuitRequested())
        return;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mWakeMutex);
            mWakeCondition.wait(lock, [this] { return mWakePending; });
            mWakePending = false;
        }
        if (IsQuitRequested())
            return;
        if (GetBundle())
            Search();
        if (IsRestartRequested()) {
            // A failed read: the whole search again after a pause that a request or quit cuts short.
            SetRestart(false);
            std::unique_lock<std::mutex> lock(mWakeMutex);
            mWakeCondition.wait_for(
                lock, std::chrono::milliseconds(RestartPauseMs), [this] { return mWakePending; });
            mWakePending = true;
        }
    }
}

NearestDataPointFoundArgs ZNearestDataPointThread::StoredResult(uint64_t request, bool found)
{
    NearestDataPointFoundArgs args;
    std::shared_lock<std::shared_mutex> lock(mParamLock);
    args.index = int32_t(mFoundIndex);
    args.x = mFoundX;
    args.y = mFoundY;
    args.spareValue1 = mSpareValue1;
    args.spareValue2 = mSpareValue2;
    args.requestFlag = mRequestFlag;
    args.requestNumber = request;
    args.found = found;
    return args;
}

void ZNearestDataPointThread::Post(uint64_t request, bool found, bool hasLowerX, bool hasHigherX)
{
    NearestDataPointFoundArgs args = StoredResult(request, found);
    args.hasLowerX = hasLowerX;
    args.hasHigherX = hasHigherX;
    std::lock_guard<std::mutex> lock(mCallbackMutex);
    if (mCallback)
        mCallback->Invoke(args);
}

void ZNearestDataPointThread::Search()
{
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(GetBundle());
    if (!bundle) {
        Post(ReadRequest().mNumber, false, false, false);
        return;
    }
    if (GetRequestFlag() || IsQuitRequested() || IsRestartRequested())
        return;
    for (;;) {
        // The request read next is the one this scan answers: an earlier wake needs no search of its own.
        ClearWake();
        if (Scan(ReadRequest()))
            return;
    }
}

void ZNearestDataPointThread::ClearWake()
{
    std::lock_guard<std::mutex> lock(mWakeMutex);
    mWakePending = false;
}

void ZNearestDataPointThread::StoreFound(int blockRow, int blockStart, double x, double y)
{
    if (blockRow < 0)
        return;
    SetFoundX(x);
    SetFoundY(y);
    SetFoundIndex(uint32_t(blockStart + blockRow));
}

// Out of line: with no call in its loop, the figures stay in registers.
Q_NEVER_INLINE int ZNearestDataPointThread::ScanRows(const ZDataValue* xs, const ZDataValue* ys, int first,
    int rows, const std::atomic<uint64_t>& changes, uint64_t seen, const Request& request,
    ScanFigures& figures)
{
    const double targetX = request.mTargetX;
    const double targetY = request.mTargetY;
    const double scaleX = request.mScaleX;
    const double scaleY = request.mScaleY;
    double best = figures.mBest;
    double minX = figures.mMinX;
    double maxX = figures.mMaxX;
    double foundX = figures.mFoundX;
    double bestY = figures.mBestY;
    int blockBest = figures.mBlockBest;
    bool found = figures.mFound;
    // The change count is looked at every few rows, not on every one: the loop then keeps to its
    // figures, and a request or cancel still stops it within microseconds.
    constexpr int RowsBetweenLooks = 256;
    int i = first;
    while (i < rows && changes.load(std::memory_order_relaxed) == seen) {
        const int stretchEnd = std::min(rows, i + RowsBetweenLooks);
        for (; i < stretchEnd; ++i) {
            const double x = NumberOf(xs[i]);
            const double y = NumberOf(ys[i]);
            // The tolerant test of a lower or higher x: a plainly lower x whose distance is not within the
            // tolerance; that distance is the plain difference. A NaN x passes neither.
            minX = minX - x >= NeighbourTolerance ? x : minX;
            maxX = x - maxX >= NeighbourTolerance ? x : maxX;
            if ((xs[i].GetFlags() | ys[i].GetFlags()) & ZData::AttributeExclusion)
                continue;
            const double dx = scaleX * (targetX - x);
            const double dy = scaleY * (targetY - y);
            const double distance = dx * dx + dy * dy;
            // Strictly nearer: the lowest of equally near rows stays, and NaN never wins.
            if (best > distance) {
                best = distance;
                foundX = x;
                bestY = y;
                blockBest = i;
                found = true;
            }
        }
    }
    figures = ScanFigures { best, minX, maxX, foundX, bestY, blockBest, found };
    return i;
}

bool ZNearestDataPointThread::Scan(const Request& request)
{
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(GetBundle());
    if (!bundle)
        return true;
    const double maximum = GetMaxDistance();
    ScanFigures figures { maximum, maximum, -maximum, 0.0, 0.0, -1, false };
    uint64_t seen = mChanges.load(std::memory_order_acquire);
    // A change before the first row is looked at under the lock.
    --seen;
    QVector<ZDataValue> xs;
    QVector<ZDataValue> ys;
    for (int start = 0;;) {
        int count = BlockRows;
        xs.clear();
        ys.clear();
        const int code = bundle->GetRawDataRange2D(start, count, xs, ys);
        if (code == ZData::InvalidIndex)
            break; // past the last row
        if (code != ZData::NoError) {
            SetRestart(true);
            return true;
        }
        // A block without rows would be read again and again.
        if (count <= 0)
            break;
        const int rows = std::min({ count, int(xs.size()), int(ys.size()) });
        // The best row of the block is stored once at its end: the setters lock.
        figures.mBlockBest = -1;
        figures.mBestY = 0.0;
        for (int i = 0; i < count;) {
            // Only a change since the last look needs the lock.
            if (mChanges.load(std::memory_order_relaxed) != seen) {
                switch (CheckRow(seen, request.mNumber)) {
                case RowCheck::Go:
                    break;
                case RowCheck::Stop:
                    return true;
                case RowCheck::Restart:
                    return false;
                case RowCheck::Cancelled:
                    StoreFound(figures.mBlockBest, start, figures.mFoundX, figures.mBestY);
                    Post(request.mNumber, false, false, false);
                    return true;
                }
            }
            if (i >= rows)
                ++i;
            else
                i = ScanRows(xs.constData(), ys.constData(), i, rows, mChanges, seen, request, figures);
        }
        StoreFound(figures.mBlockBest, start, figures.mFoundX, figures.mBestY);
        start += count;
        SetRowCount(uint32_t(start));
        QThread::yieldCurrentThread();
    }
    const bool found = figures.mFound;
    const double foundX = figures.mFoundX;
    const double minX = figures.mMinX;
    const double maxX = figures.mMaxX;
    const bool lower = found && minX != maximum && CompareWithTolerance(minX, foundX, NeighbourTolerance) < 0;
    const bool higher
        = found && maxX != -maximum && CompareWithTolerance(maxX, foundX, NeighbourTolerance) > 0;
    // A request that came during the last block is answered by a new scan.
    if (CheckRow(seen, request.mNumber) == RowCheck::Restart)
        return false;
    Post(request.mNumber, found, lower, higher);
    return true;
}
