/*
 * Finds y where x passes a key, choosing between a direct search and a scan on a worker thread.
 * Interpolate answers bad requests and sorted x inputs itself; the rest go through PostToWorker
 * and come back in OnInterpolationCompleted. Both ways end in Answer, which raises the event and
 * starts the idle countdown. Each posted item carries the worker's generation at that time, and
 * Cancel and ForgetInput advance it, so items and answers of an earlier generation are dropped.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZInterpolationController.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/InputInterpolation.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/InterpolationThreadCompletionArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZInterpolationWorker.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInterpolatedValuesResultArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/events/ICallback.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/platform/PlatformUtilities.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"
#include "framework/core/threads/ZThreadCompletionCallback.h"
#include "framework/core/timers/ZTimer.h"

#include <QVector>

#include <algorithm>

using namespace InputInterpolation;

namespace {
// One scan, with its own copy of the request.
class InterpolationWorkItem final : public ICallback
{
public:
    InterpolationWorkItem(
        ZInterpolationWorker* worker, const InterpolationParameters& parameters, uint64_t generation)
        : mWorker(worker)
        , mParameters(parameters)
        , mGeneration(generation)
    {
    }
    void Call() override { mWorker->Run(mParameters, mGeneration); }
    bool Equals(const void*, const ZMemberIdentity&) const override { return false; }
    bool IsSameAs(const ICallback&) const override { return false; }

private:
    // Not owned: the controller's destructor lets the thread go before the worker, because queued
    // items still point to it.
    ZInterpolationWorker* mWorker;
    InterpolationParameters mParameters;
    uint64_t mGeneration;
};

// The last row whose x is at most the key, the x values increasing; -1 when the key lies below the
// first. Unreadable rows count as above the key.
int64_t FindKeyRow(ZDataInput& xInput, double key)
{
    // Halves the range until it is empty, keeping the best row so far. For x values 1, 3, 5, 7 and
    // key 4, row 1 is kept (3), row 2 is rejected (5), and the answer is 1. An empty input starts
    // with high at -1 and skips the loop.
    int64_t low = 0;
    int64_t high = int64_t(xInput.GetCount()) - 1;
    int64_t found = -1;
    while (low <= high) {
        const int64_t middle = low + (high - low) / 2;
        ZDataValue x;
        if (xInput.GetValue(uint32_t(middle), x) == ZData::NoError && Compare(x.GetValue(), key) <= 0) {
            found = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return found;
}

// The first row from the row on (forward) or back, before the end, whose x and y are both usable;
// row -1 when none. Answers a failed read's code.
uint32_t FindUsableRow(ZDataInput& xInput, ZDataInput& yInput, int64_t from, bool forward, int64_t end,
    int64_t& row, ZDataValue& x, ZDataValue& y)
{
    row = -1;
    QVector<ZDataValue> xs;
    QVector<ZDataValue> ys;
    // Reads block by block, which saves a call per row. Going back from row 10 with blocks of 4,
    // it reads rows 7 to 10, 3 to 6 and 0 to 2. The end limits only the forward search.
    while (forward ? from < end : from >= 0) {
        const int64_t first
            = forward ? from : std::max<int64_t>(0, from - ZInterpolationWorker::BlockRows + 1);
        const int64_t last
            = forward ? std::min<int64_t>(end, from + ZInterpolationWorker::BlockRows) - 1 : from;
        uint32_t count = uint32_t(last - first + 1);
        if (const uint32_t failed = xInput.GetValues(uint32_t(first), count, xs))
            return failed;
        if (const uint32_t failed = yInput.GetValues(uint32_t(first), count, ys))
            return failed;
        const int n = std::min(xs.size(), ys.size());
        for (int k = 0; k < n; ++k) {
            // Going back, the block is walked from its end, so the usable row nearest the start is
            // found first.
            const int i = forward ? k : n - 1 - k;
            if (IsUsable(xs.at(i)) && IsUsable(ys.at(i))) {
                row = first + i;
                x = xs.at(i);
                y = ys.at(i);
                return ZData::NoError;
            }
        }
        // A short block going forward means the rows have run out; going back, earlier rows still
        // remain to be searched.
        if (n < int(last - first + 1) && forward)
            return ZData::NoError;
        from = forward ? last + 1 : first - 1;
    }
    return ZData::NoError;
}
} // namespace

ZInterpolationController::ZInterpolationController()
    : mIdleTimer(std::make_unique<ZTimer>())
{
    // The timer runs from the start, but with the deadline at Unarmed its ticks raise nothing
    // until an answer or Cancel sets a real one.
    mIdleTimer->SetInterval(IdleCheckMs);
    mIdleTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &ZInterpolationController::OnIdleTimer));
    mIdleTimer->Start();
}

ZInterpolationController::~ZInterpolationController()
{
    mParameters.reset();
    mIdleTimer->Stop();
    mIdleTimer->Elapsed.RemoveHandler(ZTwoArgDelegate(this, &ZInterpolationController::OnIdleTimer));
    if (mWorkerThread) {
        // The order matters. The new generation stops a running scan and voids queued items,
        // DropCompletion then keeps the worker from calling back into this object, and the thread
        // goes before the worker its items use.
        mWorker->NextGeneration();
        mWorker->DropCompletion();
        mWorkerThread->PostQuit();
        mWorkerThread.reset();
        mWorker.reset();
    }
}

void ZInterpolationController::Interpolate(
    int32_t mode, ZDataInput* yInput, ZDataInput* xInput, const ZDataValue& key)
{
    // Disarmed for as long as the request is open, so a long scan is not taken for idleness;
    // Answer or Cancel arms it again.
    mIdleDeadline = Unarmed;
    mIdleTimer->Stop();
    ZData::ZInterpolatedValuesResultArgs args(ZData::NoError, {}, mode, key, false, false, false);
    if (mode == ModeNone || !IsUsable(key)) {
        args.mResult = ZData::InvalidValue;
    } else if (!yInput || !yInput->IsConnected()) {
        args.mResult = ZData::NoDataConnection;
    } else if (!xInput || !xInput->IsConnected() || xInput->HasAlignedCache() || !xInput->GetDataInfo()
        || !xInput->GetDataInfo()->IsDependentIncreasing()) {
        // The direct search needs a connected x input that has no aligned cache and is known to
        // increase. A missing or unconnected x input comes here too, and the worker answers it
        // with NoDataConnection.
        PostToWorker(mode, yInput, xInput, key);
        return;
    } else {
        AnswerSorted(*yInput, *xInput, args);
    }
    Answer(args);
}

void ZInterpolationController::PostToWorker(
    int32_t mode, ZDataInput* yInput, ZDataInput* xInput, const ZDataValue& key)
{
    // Thread and worker are made by the first request that needs them and kept for later ones.
    if (!mWorkerThread) {
        mWorker = std::make_unique<ZInterpolationWorker>(
            new ZInterpolationWorker::Completion(this, &ZInterpolationController::OnInterpolationCompleted));
        mWorkerThread = std::make_unique<WinThreadWithMessageQueue>();
        mWorkerThread->Start();
    }
    if (!mParameters)
        mParameters = std::make_unique<InterpolationParameters>();
    *mParameters = InterpolationParameters { mode, yInput, xInput, key };
    // A scan still running stops at its next check; this item, which clears the flag, runs next.
    mWorker->SetCancel();
    // The item takes a copy of the request, so dropping or replacing mParameters does not touch
    // it. Its generation lets a later Cancel or ForgetInput void it while it is still queued.
    mWorkerThread->PostWork(
        ZCallback(new InterpolationWorkItem(mWorker.get(), *mParameters, mWorker->GetGeneration())));
}

void ZInterpolationController::AnswerSorted(
    ZDataInput& yInput, ZDataInput& xInput, ZData::ZInterpolatedValuesResultArgs& args)
{
    // Stands for the early returns below that set no code of their own, such as a key under the
    // first x.
    args.mResult = ZData::ValueNotFound;
    const double key = args.mKey.GetValue();
    const int64_t keyRow = FindKeyRow(xInput, key);
    if (keyRow < 0)
        return;
    int64_t lower = -1;
    ZDataValue x0;
    ZDataValue y0;
    // Steps back over rows where x or y is unusable, so the lower point may lie well before the
    // key's row.
    if (const uint32_t failed = FindUsableRow(xInput, yInput, keyRow, false, 0, lower, x0, y0)) {
        args.mResult = int32_t(failed);
        return;
    }
    if (lower < 0)
        return;
    args.mLowerFound = lower != 0;
    // An exact hit gives the stored y and needs no higher point, so a key equal to the last x is
    // still answered.
    if (Compare(x0.GetValue(), key) == 0) {
        args.mResult = ZData::NoError;
        args.mValues.push_back(y0);
        args.mHigherFound = lower != int64_t(xInput.GetCount()) - 1;
        return;
    }
    // Rows that only one of the two inputs has form no point and are left out.
    const int64_t end = std::min(xInput.GetCount(), yInput.GetCount());
    int64_t higher = -1;
    ZDataValue x1;
    ZDataValue y1;
    if (const uint32_t failed = FindUsableRow(xInput, yInput, keyRow + 1, true, end, higher, x1, y1)) {
        args.mResult = int32_t(failed);
        return;
    }
    // A key above the last usable x stays ValueNotFound; nothing is extrapolated.
    if (higher < 0)
        return;
    args.mResult = ZData::NoError;
    // For x 1, 3, 5 with y 10, 30, 50 and key 4, the points handed over are (3, 30) and (5, 50).
    args.mValues.push_back(Between(args.mMode, args.mKey, x0, y0, x1, y1));
    args.mHigherFound = true;
}

void ZInterpolationController::Cancel()
{
    mParameters.reset();
    // Items still queued answer nothing either: their inputs may go once the request is dropped.
    if (mWorker)
        mWorker->NextGeneration();
    // A cancelled request brings no answer, so the idle countdown has to start here.
    ArmIdleDeadline();
}

void ZInterpolationController::GetParameters(InterpolationParameters& out) const
{
    if (mParameters)
        out = *mParameters;
}

void ZInterpolationController::ForgetInput(ZDataInput* input)
{
    // Only a remembered request that names this input is dropped, while the new generation below
    // voids the posted items of all inputs.
    if (mParameters && (mParameters->mXInput == input || mParameters->mYInput == input))
        mParameters.reset();
    if (!mWorker)
        return;
    // Every item posted so far may name the input: none of them answers, and the running one ends
    // at its next check.
    mWorker->NextGeneration();
    // Comes after the new generation, otherwise the wait could last for a whole scan. Once it
    // returns, the running scan has ended and queued items leave before they touch an input.
    mWorker->WaitUntilIdle();
}

void ZInterpolationController::OnInterpolationCompleted(InterpolationThreadCompletionArgs args)
{
    // Already on its way when its inputs were let go of.
    if (!mWorker || args.mGeneration != mWorker->GetGeneration())
        return;
    ZData::ZInterpolatedValuesResultArgs answer(args.mResult, std::move(args.mValues), args.mMode, args.mKey,
        true, args.mLowerFound, args.mHigherFound);
    Answer(answer);
}

void ZInterpolationController::Answer(ZData::ZInterpolatedValuesResultArgs& args)
{
    if (mInterpolatedValuesEvent.HandlerCount() > 0)
        mInterpolatedValuesEvent.Raise(*this, args);
    // Armed after the handlers, so the time they take does not count as idle.
    ArmIdleDeadline();
}

void ZInterpolationController::ArmIdleDeadline()
{
    // A tick count of 100000 gives the deadline 115000. The timer looks once a second, so the idle
    // event can come about a second later than that.
    mIdleDeadline = TickCount() + IdleAfterMs;
    mIdleTimer->Start();
}

void ZInterpolationController::OnIdleTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    if (TickCount() < mIdleDeadline)
        return;
    // Disarmed before the event, so one countdown raises it once, and a handler that makes a new
    // request or cancels does not have its timer state undone afterwards.
    mIdleDeadline = Unarmed;
    mIdleTimer->Stop();
    if (mIdleEvent.HandlerCount() > 0)
        mIdleEvent.Raise(*this);
}
