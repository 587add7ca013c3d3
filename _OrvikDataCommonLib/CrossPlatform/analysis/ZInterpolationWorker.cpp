/*
 * Scans two inputs row by row on the worker thread and collects y at each place where x passes the
 * key. Run drops outdated items, checks the request, lets Scan gather the results and hands them
 * to Complete. One mutex is held for a whole run, one guards the cancel flag with the generation,
 * and one guards the callback. Where they nest, they are taken in the order run, callback, cancel,
 * and new code has to keep to that.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZInterpolationWorker.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/InputInterpolation.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/threads/ZThreadCompletionCallback.h"

#include <QVector>

#include <algorithm>

using namespace InputInterpolation;

ZInterpolationWorker::ZInterpolationWorker(Completion* completion)
    : mCompletionCallback(completion)
{
}

ZInterpolationWorker::~ZInterpolationWorker() = default;

void ZInterpolationWorker::SetCancel()
{
    // Stops the running scan only: the generation stays, so items already queued remain valid.
    std::lock_guard<std::mutex> lock(mCancelMutex);
    mCancel = true;
}

uint64_t ZInterpolationWorker::GetGeneration()
{
    std::lock_guard<std::mutex> lock(mCancelMutex);
    return mGeneration;
}

uint64_t ZInterpolationWorker::NextGeneration()
{
    // Flag and generation change together. With items of generation 3 queued, the step to 4 makes
    // Run leave each of them at its first check.
    std::lock_guard<std::mutex> lock(mCancelMutex);
    mCancel = true;
    return ++mGeneration;
}

void ZInterpolationWorker::WaitUntilIdle()
{
    // Run holds this mutex until it has delivered its answer, so getting it means the current run
    // is over. It does not keep a later item from starting, and calling it from within Run would
    // deadlock.
    std::lock_guard<std::mutex> wait(mRunMutex);
}

void ZInterpolationWorker::DropCompletion()
{
    // Complete holds the same mutex while it calls back, so this waits for a call in progress, and
    // none follows.
    std::lock_guard<std::mutex> lock(mCallbackMutex);
    mCompletionCallback.reset();
}

bool ZInterpolationWorker::IsCancelled(uint64_t generation)
{
    std::lock_guard<std::mutex> lock(mCancelMutex);
    return mCancel || generation != mGeneration;
}

void ZInterpolationWorker::Run(const InterpolationParameters& parameters, uint64_t generation)
{
    std::lock_guard<std::mutex> running(mRunMutex);
    {
        std::lock_guard<std::mutex> lock(mCancelMutex);
        // An item of an earlier generation is about inputs that may be gone.
        if (generation != mGeneration)
            return;
        mResults.clear();
        // Cleared under the same lock as the generation check. Otherwise a NextGeneration between
        // the two would have its stop request wiped out.
        mCancel = false;
    }
    InterpolationThreadCompletionArgs args;
    args.mGeneration = generation;
    args.mKey = parameters.mKey;
    args.mMode = parameters.mMode;
    if (parameters.mMode == ModeNone || !IsUsable(parameters.mKey)) {
        args.mResult = ZData::InvalidValue;
    } else if (!parameters.mYInput || !parameters.mXInput || !parameters.mYInput->IsConnected()
        || !parameters.mXInput->IsConnected()) {
        args.mResult = ZData::NoDataConnection;
    } else {
        bool cancelled = false;
        const uint32_t failed = Scan(parameters, generation, cancelled, args.mLowerFound, args.mHigherFound);
        // A cancelled scan reports nothing, not even the crossings found so far.
        if (cancelled)
            return;
        // A failed read takes precedence over crossings already found, though these still go along
        // in the values.
        args.mResult = int32_t(failed != ZData::NoError ? failed
                : mResults.empty()                      ? uint32_t(ZData::ValueNotFound)
                                                        : uint32_t(ZData::NoError));
        args.mValues = mResults;
    }
    Complete(std::move(args), generation);
}

// Compares each usable point with the usable one before it. With x 1, 5, 2 and key 3 both steps
// cross the key, so there are two results, in row order.
uint32_t ZInterpolationWorker::Scan(const InterpolationParameters& parameters, uint64_t generation,
    bool& cancelled, bool& lowerFound, bool& higherFound)
{
    ZDataInput& xInput = *parameters.mXInput;
    ZDataInput& yInput = *parameters.mYInput;
    const double key = parameters.mKey.GetValue();
    const uint32_t rows = std::min(xInput.GetCount(), yInput.GetCount());
    uint32_t nextCheck = CancelCheckRows;
    bool haveEarlier = false;
    ZDataValue x0;
    ZDataValue y0;
    QVector<ZDataValue> xs;
    QVector<ZDataValue> ys;
    for (uint32_t first = 0; first < rows;) {
        // The flag is looked at only between blocks and after at least CancelCheckRows rows, which
        // keeps the locking rare.
        if (first >= nextCheck) {
            if (IsCancelled(generation)) {
                cancelled = true;
                return ZData::NoError;
            }
            nextCheck = first + CancelCheckRows;
        }
        uint32_t count = std::min(BlockRows, rows - first);
        if (const uint32_t failed = xInput.GetValues(first, count, xs))
            return failed;
        if (const uint32_t failed = yInput.GetValues(first, count, ys))
            return failed;
        // The reads may deliver fewer rows than asked for. With none at all, the loop has to end,
        // as the position would not move on.
        count = uint32_t(std::min(xs.size(), ys.size()));
        if (count == 0)
            break;
        for (uint32_t i = 0; i < count; ++i) {
            const ZDataValue& x = xs.at(int(i));
            const ZDataValue& y = ys.at(int(i));
            // An unusable row leaves the earlier point in place, so a crossing is also found
            // across a gap.
            if (!IsUsable(x) || !IsUsable(y))
                continue;
            const int side = Compare(x.GetValue(), key);
            lowerFound = lowerFound || side < 0;
            higherFound = higherFound || side > 0;
            if (!haveEarlier) {
                x0 = x;
                y0 = y;
                haveEarlier = true;
                continue;
            }
            // A point on the key counts when it has become the earlier point, and the strict
            // comparisons below leave it out. With x 1, 4, 6 and key 4 its y is therefore added
            // once, not once for each neighbour.
            if (Compare(x0.GetValue(), key) == 0) {
                mResults.push_back(y0);
                x0 = x;
                y0 = y;
                continue;
            }
            const double low = std::min(x0.GetValue(), x.GetValue());
            const double high = std::max(x0.GetValue(), x.GetValue());
            if (Compare(low, key) < 0 && Compare(key, high) < 0)
                mResults.push_back(Between(parameters.mMode, parameters.mKey, x0, y0, x, y));
            x0 = x;
            y0 = y;
        }
        first += count;
    }
    // The last point is compared with the key only here: it never became an earlier point.
    if (haveEarlier && Compare(x0.GetValue(), key) == 0)
        mResults.push_back(y0);
    return ZData::NoError;
}

void ZInterpolationWorker::Complete(InterpolationThreadCompletionArgs args, uint64_t generation)
{
    // Held during the call, so the callback cannot be dropped while it is in use.
    std::lock_guard<std::mutex> lock(mCallbackMutex);
    if (!mCompletionCallback)
        return;
    {
        std::lock_guard<std::mutex> current(mCancelMutex);
        // The generation may have moved on since the scan's last check. If it moves after this
        // one, OnInterpolationCompleted discards the answer.
        if (generation != mGeneration)
            return;
    }
    mCompletionCallback->Invoke(std::move(args));
}
