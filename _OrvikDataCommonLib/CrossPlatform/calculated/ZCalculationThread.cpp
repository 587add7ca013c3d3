#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationThread.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationWorkOrder.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICalculationThreadOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZThreadCompletionArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/events/ICallback.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"
#include "framework/core/threads/ZThreadCompletionCallback.h"
#include "framework/core/threads/ZThreadMessenger.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/timing/ZTimeSource.h"

#include <QDebug>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace {
constexpr int RowSingleValueStatus = 2;
constexpr int RowNoValueStatus = 1;
// How long Stop waits for the worker's end before it looks at the time source again.
constexpr auto CalculationStopWaitSlice = std::chrono::milliseconds(10);
constexpr quint32 CalculationStopClockStepMs = 25;

// The bundle's rows as the expression reads them. The rows of the order are read in blocks per
// column; a row outside them, or whose value in the block is not usable, is read on its own, as is
// every row of a column whose reads keep leaving its block (a formula looking far back and ahead).
class CalculationBundleReader final : public CalculationDataReader
{
public:
    CalculationBundleReader(ZData::IDataBundlenD* bundle, uint32_t first, uint32_t last)
        : mBundle(bundle)
        , mFirst(int64_t(first))
        , mLast(int64_t(last))
        , mBlocks(size_t(bundle ? std::max(bundle->GetNumberOfInputs(), 0) : 0))
    {
    }
    int32_t SeriesRowCount() override { return mBundle ? mBundle->GetMaxRowCount() : 0; }
    int32_t ReadColumnValue(int32_t column, int32_t row, ZDataValue& out) override
    {
        if (!mBundle)
            return ZData::NoDataConnection;
        if (const ZDataValue* read = FromBlock(column, row)) {
            out = *read;
            return ZData::NoError;
        }
        return mBundle->GetCellValue(column, row, out);
    }

private:
    static constexpr int BlockRows = 4096;
    static constexpr int BlockLead = 512;
    // Loads beyond these, and more than one per this many reads, end the column's blocks.
    static constexpr int FreeLoads = 4;
    static constexpr int ReadsPerLoad = 64;

    struct Block
    {
        int64_t mStart = 0;
        QVector<ZDataValue> mValues;
        int mLoads = 0;
        int mReads = 0;
        bool mOff = false;
    };

    const ZDataValue* FromBlock(int32_t column, int32_t row)
    {
        if (column < 0 || size_t(column) >= mBlocks.size() || row < mFirst || row > mLast)
            return nullptr;
        Block& block = mBlocks[size_t(column)];
        if (block.mOff)
            return nullptr;
        ++block.mReads;
        if (row < block.mStart || row - block.mStart >= block.mValues.size()) {
            if (block.mLoads >= FreeLoads && int64_t(block.mLoads) * ReadsPerLoad > block.mReads) {
                block.mOff = true;
                return nullptr;
            }
            ++block.mLoads;
            block.mStart = std::max(mFirst, int64_t(row) - BlockLead);
            const int count = int(std::min<int64_t>(BlockRows, mLast - block.mStart + 1));
            if (mBundle->GetCellValues(column, int(block.mStart), count, block.mValues) != 0) {
                block.mValues.clear();
                block.mOff = true;
                return nullptr;
            }
            if (row - block.mStart >= block.mValues.size())
                return nullptr;
        }
        const ZDataValue& value = block.mValues.at(int(row - block.mStart));
        return value.IsUsable() ? &value : nullptr;
    }

    ZData::IDataBundlenD* mBundle;
    const int64_t mFirst;
    const int64_t mLast;
    std::vector<Block> mBlocks;
};

// A call of a function, for message queues.
class CalculationThreadCall final : public ICallback
{
public:
    explicit CalculationThreadCall(std::function<void()> call)
        : mCall(std::move(call))
    {
    }
    void Call() override { mCall(); }
    bool Equals(const void*, const ZMemberIdentity&) const override { return false; }
    bool IsSameAs(const ICallback&) const override { return false; }

private:
    std::function<void()> mCall;
};

// What an order asks of the thread: rows to evaluate, a change of the rows to pass on as it is, or
// nothing (a kind no data change has, dropped).
enum class CalculationOrderWork { Evaluate, PassOn, Drop };

CalculationOrderWork WorkOfOrder(int32_t kind)
{
    switch (kind) {
    case WorkOrderAppended:
    case WorkOrderInserted:
    case WorkOrderModified:
        return CalculationOrderWork::Evaluate;
    case WorkOrderDeleted:
    case WorkOrderAttributePreview:
        return CalculationOrderWork::PassOn;
    default:
        return CalculationOrderWork::Drop;
    }
}

// Whether the times written from the row read back as they were written: an own data set of an evenly
// spaced run keeps its times as that spacing, and a time off it (a row left out, a gap in the run)
// needs a stored value.
bool TimesReadBack(ZDataSet& dataSet, uint32_t row, const QVector<ZDataValue>& written)
{
    QVector<ZDataValue> read;
    uint32_t count = uint32_t(written.size());
    if (dataSet.GetIndependentValues(row, count, read) != ZData::NoError || read.size() != written.size())
        return false;
    for (int i = 0; i < written.size(); ++i) {
        if (read.at(i).IsSet() != written.at(i).IsSet() || read.at(i).GetValue() != written.at(i).GetValue())
            return false;
    }
    return true;
}

// Rows evaluated under one hold of the evaluation lock: the runs of one expression take turns often
// enough that each moves on while the others compute.
constexpr uint32_t RowsPerEvaluationHold = 1024;

// Evaluates the order's rows into its value vectors; a status above the single-value one ends the
// order with what it holds. False when the stop flag was seen after a row: the order is dropped. The
// lock, when given, is held over each stretch of rows.
bool EvaluateCalculationRows(ZCalculationSupport::ICalculationExpression* expression,
    ZData::IDataBundlenD* bundle, const QUuid& dataSetId, CalculationWorkOrder& order,
    const std::atomic<bool>* stop, std::mutex* evaluationLock)
{
    if (order.mFirst > order.mLast || !expression)
        return true;
    CalculationBundleReader reader(bundle, order.mFirst, order.mLast);
    std::unique_lock<std::mutex> held;
    uint32_t heldRows = 0;
    for (uint32_t row = order.mFirst;; ++row) {
        if (evaluationLock && (!held.owns_lock() || heldRows == RowsPerEvaluationHold)) {
            if (held.owns_lock())
                held.unlock();
            held = std::unique_lock<std::mutex>(*evaluationLock);
            heldRows = 0;
        }
        ++heldRows;
        ZDataValue result[2] = { ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(0.0) };
        const int status = expression->EvaluateAtIndex(
            dataSetId, int(row), &reader, &order.mConstants, order.mIndexMode, result);
        if (status == 0) {
            order.AppendRow(row, result[0], result[1]);
        } else if (status == RowSingleValueStatus) {
            if (order.mDependent.isEmpty()) {
                order.AppendRow(row, result[0], result[1]);
            } else {
                order.mIndependent[0] = result[0];
                order.mDependent[0] = result[1];
            }
            order.mSingleValue = true;
        } else if (status != RowNoValueStatus) {
            return true;
        }
        if (stop && stop->load())
            return false;
        if (row == order.mLast)
            return true;
    }
}
} // namespace

// What the worker of one run shares with the thread object. A parked worker keeps it after the
// object went; its completion callback is released by then, so nothing reaches the object.
struct ZCalculationThread::Run : public ZEventHandlerHost
{
    using Completion = ZThreadCompletionCallback<ZThreadCompletionArgs&>;

    explicit Run(ZCalculationThread* thread)
        : mCompletion(new Completion(thread, &ZCalculationThread::ApplyCompletedOrder))
        , mHome(new ZThreadMessenger(WinThreadWithMessageQueue::GetCurrentThreadQueue()))
    {
    }
    ~Run() override
    {
        {
            std::lock_guard<std::mutex> lock(mCallbackMutex);
            mCompletion.reset();
        }
        mHome->Release();
    }

    // Worker side.
    void Drain();
    // Waits while the making thread has not applied the orders evaluated before; false once stopped.
    bool WaitForApplying();
    void ProcessWorkOrder(CalculationWorkOrder& order);
    void PostCompletion(CalculationWorkOrder& order);
    void ArmIdleTimer();
    void OnIdleTimer(ZTimer& timer, ZTimerElapsedEventArgs& args);
    bool InputsActive();
    void Finish();
    // Making thread: the inputs' data sets the idle end looks at, each until it is destroyed.
    void WatchInputs(std::vector<ZDataSet*> inputs);

    // Lets go of an input's data set as it is destroyed (making thread only).
    class InputWatch : public ZEventHandlerHost
    {
    public:
        explicit InputWatch(Run& run)
            : mRun(run)
        {
        }
        void OnDestroyed(ZDataSet& dataSet, ZData::ZDataSetDeletedEventArgs&)
        {
            std::lock_guard<std::mutex> lock(mRun.mInputsMutex);
            mRun.mInputs.erase(
                std::remove(mRun.mInputs.begin(), mRun.mInputs.end(), &dataSet), mRun.mInputs.end());
        }

    private:
        Run& mRun;
    };

    std::mutex mCallbackMutex;
    std::unique_ptr<Completion> mCompletion;
    ZThreadMessenger* mHome; // released, not deleted

    std::mutex mQueueMutex;
    std::deque<CalculationWorkOrder> mPending;
    bool mWakePosted = false;
    // The worker decided to end: the next order needs a new one.
    bool mEnding = false;

    // Evaluated orders waiting to be applied; the worker evaluates no further while this many wait,
    // so that the making thread writes one order at a time and holds few orders' values.
    static constexpr size_t MostCompletedWaiting = 2;
    std::mutex mCompletedMutex;
    std::condition_variable mCompletedChanged;
    std::deque<CalculationWorkOrder> mCompleted;

    std::atomic<bool> mRunning { false };
    std::atomic<bool> mStop { false };

    // Written by the making thread before the worker starts.
    ZCalculationSupport::ICalculationExpression* mExpression = nullptr;
    ZData::IDataBundlenD* mBundle = nullptr;
    ZDataSet* mDataSet = nullptr;
    QUuid mDataSetId;
    std::shared_ptr<std::mutex> mEvaluationLock;
    WinThreadWithMessageQueue* mWorkerThread = nullptr;

    std::mutex mInputsMutex;
    std::vector<ZDataSet*> mInputs;
    std::unique_ptr<InputWatch> mInputWatch;

    // Worker thread only.
    std::unique_ptr<ZTimer> mIdleTimer;

    std::mutex mEndMutex;
    std::condition_variable mEndChanged;
    bool mEnded = false;
    bool mParked = false;
};

namespace {
// Workers parked by Stop, and tasks that wait for them; the making thread only.
struct ParkedCalculationWorker
{
    std::unique_ptr<WinThreadWithMessageQueue> mThread;
    std::shared_ptr<ZCalculationThread::Run> mRun;
};
std::vector<ParkedCalculationWorker>& ParkedCalculationWorkers()
{
    static std::vector<ParkedCalculationWorker> workers;
    return workers;
}
std::vector<std::function<void()>>& TasksAfterParkedWorkers()
{
    static std::vector<std::function<void()>> tasks;
    return tasks;
}

void CollectEndedParkedWorkers()
{
    std::vector<ParkedCalculationWorker>& workers = ParkedCalculationWorkers();
    for (auto it = workers.begin(); it != workers.end();) {
        bool ended = false;
        {
            std::lock_guard<std::mutex> lock(it->mRun->mEndMutex);
            ended = it->mRun->mEnded;
        }
        if (ended) {
            it->mThread.reset();
            it = workers.erase(it);
        } else {
            ++it;
        }
    }
    if (!workers.empty())
        return;
    std::vector<std::function<void()>> tasks;
    tasks.swap(TasksAfterParkedWorkers());
    for (std::function<void()>& task : tasks)
        task();
}

// Waits for the worker's end, at most StopWaitMs on the time source. A clock that moves only when
// told to (a test clock advanced from this thread) is moved on from here.
bool WaitForCalculationWorkerEnd(ZCalculationThread::Run& run)
{
    const qint64 deadline = ZTimeSource::NowNs() + qint64(ZCalculationThread::StopWaitMs) * 1000000;
    std::unique_lock<std::mutex> lock(run.mEndMutex);
    for (;;) {
        if (run.mEnded)
            return true;
        const qint64 before = ZTimeSource::NowNs();
        if (before >= deadline)
            return false;
        run.mEndChanged.wait_for(lock, CalculationStopWaitSlice);
        if (run.mEnded)
            return true;
        if (ZTimeSource::NowNs() == before) {
            lock.unlock();
            ZTimeSource::SleepMs(
                quint32(std::min<qint64>(CalculationStopClockStepMs, (deadline - before) / 1000000 + 1)));
            lock.lock();
        }
    }
}
} // namespace

void ZCalculationThread::Run::Drain()
{
    if (mIdleTimer)
        mIdleTimer->Stop();
    for (;;) {
        if (mStop || !WaitForApplying())
            return;
        CalculationWorkOrder order;
        {
            std::lock_guard<std::mutex> lock(mQueueMutex);
            if (mPending.empty()) {
                mWakePosted = false;
                break;
            }
            order = std::move(mPending.front());
            mPending.pop_front();
        }
        ProcessWorkOrder(order);
    }
    ArmIdleTimer();
}

bool ZCalculationThread::Run::WaitForApplying()
{
    std::unique_lock<std::mutex> lock(mCompletedMutex);
    mCompletedChanged.wait(lock, [&] { return mStop || mCompleted.size() < MostCompletedWaiting; });
    return !mStop;
}

void ZCalculationThread::Run::ProcessWorkOrder(CalculationWorkOrder& order)
{
    const CalculationOrderWork work = WorkOfOrder(order.mKind);
    if (work == CalculationOrderWork::Drop)
        return;
    if (work == CalculationOrderWork::Evaluate
        && !EvaluateCalculationRows(mExpression, mBundle, mDataSetId, order, &mStop, mEvaluationLock.get()))
        return;
    PostCompletion(order);
}

void ZCalculationThread::Run::PostCompletion(CalculationWorkOrder& order)
{
    {
        std::lock_guard<std::mutex> lock(mCompletedMutex);
        mCompleted.push_back(std::move(order));
    }
    std::lock_guard<std::mutex> lock(mCallbackMutex);
    if (mCompletion) {
        ZThreadCompletionArgs args;
        mCompletion->Invoke(args);
    }
}

void ZCalculationThread::Run::ArmIdleTimer()
{
    if (mStop)
        return;
    if (!mIdleTimer) {
        mIdleTimer = std::make_unique<ZTimer>(ZTimer::SingleShot);
        mIdleTimer->SetInterval(IdleEndMs);
        mIdleTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &Run::OnIdleTimer));
    }
    mIdleTimer->Start();
}

void ZCalculationThread::Run::WatchInputs(std::vector<ZDataSet*> inputs)
{
    // A new watch: the old one lets go of the data sets it listened to.
    mInputWatch = std::make_unique<InputWatch>(*this);
    for (ZDataSet* input : inputs)
        input->DataSetDeleted.AddHandler(ZTwoArgDelegate(mInputWatch.get(), &InputWatch::OnDestroyed));
    std::lock_guard<std::mutex> lock(mInputsMutex);
    mInputs = std::move(inputs);
}

bool ZCalculationThread::Run::InputsActive()
{
    std::lock_guard<std::mutex> lock(mInputsMutex);
    for (const ZDataSet* input : mInputs) {
        if (input->IsCollecting() || input->IsCalculationBusy())
            return true;
    }
    return false;
}

void ZCalculationThread::Run::OnIdleTimer(ZTimer& timer, ZTimerElapsedEventArgs&)
{
    if (mStop)
        return;
    // Decided under the queue lock, so that an order queued meanwhile finds the worker ending and
    // starts another one.
    std::lock_guard<std::mutex> lock(mQueueMutex);
    if (!mPending.empty() || mWakePosted)
        return;
    if (InputsActive()) {
        timer.Start();
        return;
    }
    mEnding = true;
    // Whoever sees the worker ended sees its data set free.
    if (mDataSet)
        mDataSet->SetCalculationBusy(false);
    mRunning = false;
    mWorkerThread->PostQuit(ZCallback(new CalculationThreadCall([this] { Finish(); })));
}

void ZCalculationThread::Run::Finish()
{
    if (mIdleTimer) {
        mIdleTimer->Stop();
        mIdleTimer->Elapsed.RemoveHandler(ZTwoArgDelegate(this, &Run::OnIdleTimer));
        mIdleTimer.reset();
    }
    bool parked = false;
    {
        std::lock_guard<std::mutex> lock(mEndMutex);
        mEnded = true;
        parked = mParked;
        mEndChanged.notify_all();
    }
    if (parked)
        mHome->Deliver(ZCallback(new CalculationThreadCall(&CollectEndedParkedWorkers)));
}

ZCalculationThread::ZCalculationThread(bool synchronous, ICalculationThreadOwner* owner)
    // Results could not come home to a thread without a message queue: such a thread computes
    // itself.
    : mSynchronous(synchronous || !WinThreadWithMessageQueue::GetCurrentThreadQueue())
    , mOwner(owner)
    , mRun(std::make_shared<Run>(this))
{
}

ZCalculationThread::~ZCalculationThread()
{
    StopWorker(false);
}

bool ZCalculationThread::Configure(ZCalculationSupport::ICalculationExpression* expression,
    ZData::IDataBundlenD* bundle, const QVector<ZDataValue>& constants, ZDataSet* dataSet)
{
    ReapEndedWorker();
    if (IsRunning())
        return false;
    mExpression = expression;
    mBundle = bundle;
    mConstants = constants;
    mDataSet = dataSet;
    if (!mSynchronous)
        EnsureWorker();
    return true;
}

void ZCalculationThread::SetConstants(const QVector<ZDataValue>& constants)
{
    mConstants = constants;
}

void ZCalculationThread::ReapEndedWorker()
{
    if (!mWorker)
        return;
    bool ending = false;
    {
        std::lock_guard<std::mutex> lock(mRun->mQueueMutex);
        ending = mRun->mEnding;
    }
    // All that is left of an ending worker is its quit.
    if (ending)
        JoinOrPark();
}

bool ZCalculationThread::JoinOrPark()
{
    bool ended = WaitForCalculationWorkerEnd(*mRun);
    if (!ended) {
        std::lock_guard<std::mutex> lock(mRun->mEndMutex);
        ended = mRun->mEnded;
        mRun->mParked = !ended;
    }
    if (ended) {
        mWorker.reset();
        return true;
    }
    qWarning().noquote() << "ZCalculationThread : the calculation of" << mRun->mDataSetId.toString()
                         << "is still inside a row after" << StopWaitMs
                         << "ms; its worker is parked until the row ends";
    ParkedCalculationWorkers().push_back({ std::move(mWorker), mRun });
    mParkedRuns.push_back(mRun);
    mRun = std::make_shared<Run>(this);
    return false;
}

bool ZCalculationThread::ParkedRunsEnded()
{
    const auto ended = [](const std::weak_ptr<Run>& parked) {
        const std::shared_ptr<Run> run = parked.lock();
        if (!run)
            return true;
        std::lock_guard<std::mutex> lock(run->mEndMutex);
        return run->mEnded;
    };
    mParkedRuns.erase(std::remove_if(mParkedRuns.begin(), mParkedRuns.end(), ended), mParkedRuns.end());
    return mParkedRuns.empty();
}

void ZCalculationThread::EnsureWorker()
{
    ReapEndedWorker();
    if (mWorker || mSynchronous || !mExpression || !mDataSet || mStopping)
        return;
    Run& run = *mRun;
    run.mExpression = mExpression;
    run.mBundle = mBundle;
    run.mDataSet = mDataSet;
    run.mDataSetId = mDataSet->GetID();
    run.mEvaluationLock = mEvaluationLock;
    std::vector<ZDataSet*> inputs;
    const int columns = mBundle ? mBundle->GetNumberOfInputs() : 0;
    for (int i = 0; i < columns; ++i) {
        if (ZDataSet* input = mBundle->GetColumnDataSet(i))
            inputs.push_back(input);
    }
    run.WatchInputs(std::move(inputs));
    run.mStop = false;
    run.mEnded = false;
    {
        std::lock_guard<std::mutex> lock(run.mQueueMutex);
        run.mEnding = false;
        // The first drain also arms the idle end when nothing is queued.
        run.mWakePosted = true;
    }
    run.mRunning = true;
    mDataSet->SetCalculationBusy(true);
    mWorker = std::make_unique<WinThreadWithMessageQueue>();
    run.mWorkerThread = mWorker.get();
    mWorker->Start();
    mWorker->PostWork(ZCallback(new CalculationThreadCall([&run] { run.Drain(); })));
}

void ZCalculationThread::AddWorkOrder(
    int32_t kind, uint32_t first, uint32_t last, bool rebuilt, bool indexMode)
{
    if (mStopping)
        return;
    CalculationWorkOrder order;
    order.mKind = kind;
    order.mFirst = first;
    order.mLast = last;
    order.mRebuilt = rebuilt;
    order.mIndexMode = indexMode;
    order.mConstants = mConstants;
    if (mSynchronous) {
        ComputeInline(order);
        return;
    }
    bool wake = false;
    bool needsWorker = false;
    {
        std::lock_guard<std::mutex> lock(mRun->mQueueMutex);
        if (mRun->mPending.empty() || !mRun->mPending.back().Absorb(order))
            mRun->mPending.push_back(std::move(order));
        if (!mWorker || mRun->mEnding)
            needsWorker = true;
        else if (!mRun->mWakePosted)
            wake = mRun->mWakePosted = true;
    }
    if (needsWorker) {
        EnsureWorker();
    } else if (wake) {
        Run* run = mRun.get();
        mWorker->PostWork(ZCallback(new CalculationThreadCall([run] { run->Drain(); })));
    }
}

void ZCalculationThread::QueueWorkOrder(
    int32_t kind, uint32_t first, uint32_t last, bool rebuilt, bool indexMode)
{
    while (last - first > CalculationWorkOrder::MaxRows) {
        AddWorkOrder(kind, first, first + CalculationWorkOrder::MaxRows - 1, rebuilt, indexMode);
        first += CalculationWorkOrder::MaxRows;
    }
    AddWorkOrder(kind, first, last, rebuilt, indexMode);
}

void ZCalculationThread::ComputeInline(CalculationWorkOrder& order)
{
    // As the worker would: deleted rows and a preview refresh are passed on without evaluating.
    const CalculationOrderWork work = WorkOfOrder(order.mKind);
    if (work == CalculationOrderWork::Drop)
        return;
    if (work == CalculationOrderWork::Evaluate) {
        const QUuid id = mDataSet ? mDataSet->GetID() : QUuid();
        EvaluateCalculationRows(mExpression, mBundle, id, order, nullptr, mEvaluationLock.get());
    }
    ApplyWorkOrder(order);
}

void ZCalculationThread::ApplyCompletedOrder(ZThreadCompletionArgs&)
{
    CalculationWorkOrder order;
    {
        std::lock_guard<std::mutex> lock(mRun->mCompletedMutex);
        if (mRun->mCompleted.empty())
            return;
        order = std::move(mRun->mCompleted.front());
        mRun->mCompleted.pop_front();
    }
    mRun->mCompletedChanged.notify_all();
    ApplyWorkOrder(order);
}

uint32_t ZCalculationThread::ApplyWorkOrder(CalculationWorkOrder& order)
{
    if (!mDataSet)
        return ZData::NoError;
    mWriting = true;
    uint32_t result = ZData::NoError;
    const auto writeRows = [&](uint32_t row, const QVector<ZDataValue>& independent,
                               const QVector<ZDataValue>& dependent) -> uint32_t {
        // A row without a time is off any spacing: the times are stored before it is written.
        if (mTimesFollowColumns && mDataSet->IsIndependentEvenlySpaced()
            && std::any_of(independent.cbegin(), independent.cend(),
                [](const ZDataValue& time) { return !time.IsSet(); }))
            mDataSet->MaterializeIntervalStorages();
        const uint32_t written
            = mDataSet->WriteValues(row, independent, dependent, false, ZDataSet::EditPolicy::Forced);
        if (written != ZData::NoError || !mTimesFollowColumns || independent.isEmpty()
            || !mDataSet->IsIndependentEvenlySpaced() || TimesReadBack(*mDataSet, row, independent))
            return written;
        mDataSet->MaterializeIntervalStorages();
        return mDataSet->WriteValues(row, independent, dependent, false, ZDataSet::EditPolicy::Forced);
    };
    const auto writeAt = [&](uint32_t row, const QVector<ZDataValue>& independent,
                             const QVector<ZDataValue>& dependent) -> uint32_t {
        // Rows left out past the end are held open, unset, so the rows after them keep their index.
        const uint32_t count = mDataSet->GetCount();
        if (row > count) {
            const QVector<ZDataValue> open(int(row - count));
            const uint32_t padded
                = writeRows(count, independent.isEmpty() ? QVector<ZDataValue>() : open, open);
            if (padded != ZData::NoError)
                return padded;
        }
        return writeRows(row, independent, dependent);
    };
    const auto write = [&](uint32_t row, bool independentRequired) -> uint32_t {
        if (order.mDependent.isEmpty())
            return ZData::NoError;
        if (independentRequired && order.mIndependent.isEmpty())
            return ZData::InvalidOperation;
        if (order.mSingleValue || order.mBlocks.size() <= 1)
            return writeAt(row, order.mIndependent, order.mDependent);
        for (int i = 0; i < order.mBlocks.size(); ++i) {
            const int from = order.mBlocks.at(i).second;
            const int to
                = i + 1 < order.mBlocks.size() ? order.mBlocks.at(i + 1).second : order.mDependent.size();
            const QVector<ZDataValue> independent = order.mIndependent.isEmpty()
                ? QVector<ZDataValue>()
                : order.mIndependent.mid(from, to - from);
            const uint32_t written
                = writeAt(order.mBlocks.at(i).first, independent, order.mDependent.mid(from, to - from));
            if (written != ZData::NoError)
                return written;
        }
        return ZData::NoError;
    };
    // The first computed row: the order's first unless the formula left rows out at its start.
    const uint32_t firstRow = order.mBlocks.isEmpty() ? order.mFirst : order.mBlocks.first().first;
    if (order.mSingleValue && order.mKind != WorkOrderDeleted) {
        result = write(0, true);
    } else {
        switch (order.mKind) {
        case WorkOrderAppended:
            result = write(firstRow, true);
            break;
        case WorkOrderModified: {
            const bool lastIsPlaceholder
                = !order.mDependent.isEmpty() && order.mDependent.last().HasFlags(ZData::AttributePreview);
            result = write(firstRow, order.mRebuilt && !lastIsPlaceholder);
            break;
        }
        case WorkOrderInserted:
            result = write(firstRow, false);
            break;
        case WorkOrderDeleted: {
            QUuid transaction;
            result = mDataSet->DeleteData(transaction, order.mFirst, order.mLast, false);
            break;
        }
        case WorkOrderAttributePreview:
            mDataSet->RefreshPreview();
            break;
        default:
            break;
        }
    }
    mWriting = false;
    if (mOwner && mOwner->OnWorkOrderCompleted(mBundle, mDataSet, order.mFirst, order.mLast))
        mOwner = nullptr;
    return result;
}

bool ZCalculationThread::Stop()
{
    return StopWorker(true);
}

bool ZCalculationThread::StopWorker(bool renew)
{
    mStopping = true;
    {
        // Under the lock, so that a worker waiting for its orders to be applied sees it.
        std::lock_guard<std::mutex> lock(mRun->mCompletedMutex);
        mRun->mStop = true;
    }
    mRun->mCompletedChanged.notify_all();
    mRun->mRunning = false;
    {
        std::lock_guard<std::mutex> lock(mRun->mCallbackMutex);
        if (mRun->mCompletion)
            mRun->mCompletion->Release();
    }
    ZDataSet* const dataSet = mRun->mDataSet;
    bool ended = true;
    if (mWorker) {
        Run* run = mRun.get();
        mWorker->PostQuit(ZCallback(new CalculationThreadCall([run] { run->Finish(); })));
        ended = JoinOrPark();
    }
    if (dataSet)
        dataSet->SetCalculationBusy(false);
    // Fresh queues and a fresh callback for the next Configure.
    if (renew)
        mRun = std::make_shared<Run>(this);
    else
        mRun.reset();
    mStopping = false;
    // A worker parked by an earlier stop may still be inside its row.
    return ParkedRunsEnded() && ended;
}

bool ZCalculationThread::IsRunning() const
{
    return mRun->mRunning;
}

QList<CalculationWorkOrder> ZCalculationThread::GetPendingOrders() const
{
    std::lock_guard<std::mutex> lock(mRun->mQueueMutex);
    return QList<CalculationWorkOrder>(mRun->mPending.begin(), mRun->mPending.end());
}

int ZCalculationThread::ParkedWorkerCount()
{
    return int(ParkedCalculationWorkers().size());
}

void ZCalculationThread::RunWhenParkedEnd(std::function<void()> task)
{
    if (ParkedCalculationWorkers().empty()) {
        task();
        return;
    }
    TasksAfterParkedWorkers().push_back(std::move(task));
}
