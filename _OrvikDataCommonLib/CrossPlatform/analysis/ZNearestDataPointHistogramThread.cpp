/*
 * Scans a histogram's bars block by block for the point nearest to the request's target and posts
 * the result through a callback of its own. The base's loop calls Search, which repeats ScanBars
 * for as long as a newer request interrupts it. The best bar so far is kept in the base's locked
 * found fields, from which PostBar builds the answer. A failed read posts nothing and leaves the
 * repeat to the base's loop.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZNearestDataPointHistogramThread.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleHistogram.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/events/ICallbackWithOutput.h"

#include <QVector>

#include <algorithm>
#include <cmath>

ZNearestDataPointHistogramThread::~ZNearestDataPointHistogramThread()
{
    // Waits for an answer being delivered; a scan that ends later finds no callback and sends
    // nothing.
    DeleteHistogramCallback();
    // Joined here, not in the base: the running scan uses this class's members and overrides.
    QuitAndJoin();
}

void ZNearestDataPointHistogramThread::InstallHistogramCallback(HistogramCompletion* callback)
{
    std::lock_guard<std::mutex> lock(mHistogramCallbackMutex);
    mHistogramCallback.reset(callback);
}

void ZNearestDataPointHistogramThread::DeleteHistogramCallback()
{
    std::lock_guard<std::mutex> lock(mHistogramCallbackMutex);
    mHistogramCallback.reset();
}

void ZNearestDataPointHistogramThread::PostBar(uint64_t request, bool found, bool primarySeriesHit)
{
    HistogramNearestDataPointFoundArgs args;
    static_cast<NearestDataPointFoundArgs&>(args) = StoredResult(request, found);
    args.primarySeriesHit = primarySeriesHit;
    // Taken after StoredResult has released the parameter lock, so the two are never nested. It is
    // held during Invoke, so a handler called directly must not install or delete the callback:
    // the mutex is not recursive.
    std::lock_guard<std::mutex> lock(mHistogramCallbackMutex);
    if (mHistogramCallback)
        mHistogramCallback->Invoke(args);
}

void ZNearestDataPointHistogramThread::Search()
{
    if (!dynamic_cast<ZData::IDataBundleHistogram*>(GetBundle())) {
        // Answered as not found, so that the request does not stay open.
        PostBar(ReadRequest().mNumber, false, false);
        return;
    }
    if (GetRequestFlag() || IsQuitRequested() || IsRestartRequested())
        return;
    for (;;) {
        // Cleared before the read, so that the wake of the request read here does not cause a
        // second search.
        ClearWake();
        if (ScanBars(ReadRequest()))
            return;
    }
}

// Returns false only when a newer request should be scanned from the first bar; true means
// answered, stopped or left to a restart.
bool ZNearestDataPointHistogramThread::ScanBars(const Request& request)
{
    double best = GetMaxDistance();
    bool found = false;
    bool bestSecond = false;
    int mode = 0;
    // One behind the change count, so the first CheckRow sees a difference and looks at the flags
    // under the lock.
    uint64_t seen = mChanges.load(std::memory_order_acquire) - 1;
    QVector<ZDataValue> xs1;
    QVector<ZDataValue> ys1;
    QVector<ZDataValue> xs2;
    QVector<ZDataValue> ys2;
    const auto consider = [&](double x, double y, uint32_t bar, bool second) {
        const double dx = request.mScaleX * (request.mTargetX - x);
        const double dy = request.mScaleY * (request.mTargetY - y);
        const double distance = dx * dx + dy * dy;
        // Distances stay squared. With target (10, 5) and scales 2 and 1, a bar at (8, 2) gives 4
        // * 4 + 3 * 3 = 25. A later bar at 25 does not replace it, and a NaN distance never wins.
        if (best > distance) {
            best = distance;
            SetFoundX(x);
            SetFoundY(y);
            SetFoundIndex(bar);
            found = true;
            bestSecond = second;
        }
    };
    for (uint32_t start = 0;;) {
        // Fetched anew for each block, since SetBundle can change it between blocks.
        auto* histogram = dynamic_cast<ZData::IDataBundleHistogram*>(GetBundle());
        if (!histogram) {
            PostBar(request.mNumber, false, false);
            return true;
        }
        mode = histogram->GetBinMode();
        // The top of a stack offers its stacked tops as a second series beside its own segments.
        bool second = mode == SecondSeriesBinMode && histogram->IsTopOfStack();
        int count = int(BlockRows);
        xs1.clear();
        ys1.clear();
        xs2.clear();
        ys2.clear();
        bool atTop = false;
        int code = histogram->GetBarPoints(int(start), count, xs1, ys1, atTop);
        if (code == ZData::InvalidIndex)
            break;
        if (code == ZData::NoError && second) {
            // The flag selects the second series, and count now holds what the first read
            // returned, so both cover the same bars.
            atTop = true;
            code = histogram->GetBarPoints(int(start), count, xs2, ys2, atTop);
        }
        if (code != ZData::NoError) {
            // RunRequests clears this flag, pauses up to 10 ms and searches again from the first
            // bar.
            SetRestart(true);
            return true;
        }
        // Without bars start would not move, and the same block would be read forever.
        if (count <= 0)
            break;
        const uint32_t firstRows = uint32_t(std::min(xs1.size(), ys1.size()));
        const uint32_t secondRows = second ? uint32_t(std::min(xs2.size(), ys2.size())) : 0;
        for (uint32_t i = 0; i < uint32_t(count); ++i) {
            switch (CheckRow(seen, request.mNumber)) {
            case RowCheck::Go:
                break;
            case RowCheck::Stop:
                return true;
            case RowCheck::Restart:
                return false;
            case RowCheck::Cancelled:
                PostBar(request.mNumber, false, false);
                return true;
            }
            if (i < firstRows) {
                bool empty = false;
                if (mode == SecondSeriesBinMode) {
                    ZDataValue position;
                    ZDataValue height;
                    // A bar counted as exactly 0 is not offered by its first series. If the lookup
                    // fails or the count is not set, the bar still competes.
                    empty = histogram->GetBinCountAtIndex(int(start + i), position, height) == ZData::NoError
                        && height.IsSet() && height.GetValue() == 0.0;
                }
                if (!empty)
                    consider(NumberOf(xs1.at(int(i))), NumberOf(ys1.at(int(i))), start + i, false);
            }
            if (i < secondRows)
                consider(NumberOf(xs2.at(int(i))), NumberOf(ys2.at(int(i))), start + i, true);
        }
        start += uint32_t(count);
        SetRowCount(start);
        QThread::yieldCurrentThread();
    }
    // A request that came after the last bar's check makes this result stale. A cancel or quit
    // this late does not hold the answer back.
    if (CheckRow(seen, request.mNumber) == RowCheck::Restart)
        return false;
    PostBar(request.mNumber, found, mode == SecondSeriesBinMode && !bestSecond);
    return true;
}
