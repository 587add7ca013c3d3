#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <QList>
#include <QVector>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class ICalculationThreadOwner;
class WinThreadWithMessageQueue;
class ZDataSet;
class ZThreadCompletionArgs;
struct CalculationWorkOrder;

namespace ZCalculationSupport {
class ICalculationExpression;
}
namespace ZData {
class IDataBundlenD;
}

// Computes one run of a calculated measurement: work orders (row ranges of one kind) are queued,
// merged when they join, evaluated row by row by the expression over the run's bundle on a worker
// thread, and applied to the run's data set on the thread that made this object, oldest first. A
// synchronous calculation (also every one made on a thread without a message queue) evaluates and
// applies each order at once on the caller's thread instead.
// The worker ends 250 ms (on the time source) after its queue ran dry, once no input collects or
// computes any more; the next order starts a new one.
// Threads: every operation on the thread that made the object, which needs a message queue for the
// results. The worker reads the bundle, whose locking is its own, and evaluates the expression under
// the evaluation lock it shares with the other runs of the expression (an expression is evaluated by
// one thread at a time); only the making thread writes the data set. Stop waits at most 5 s for a worker
// inside a row; a worker that overruns is parked (keeping its queue state alive, never touching this object
// again) and joined once it ends; tasks given to RunWhenParkedEnd (releasing the bundle or the expression it
// reads) run then.
class ZCalculationThread
{
public:
    static constexpr int IdleEndMs = 250;
    static constexpr int StopWaitMs = 5000;

    ZCalculationThread(bool synchronous, ICalculationThreadOwner* owner);
    ~ZCalculationThread();
    ZCalculationThread(const ZCalculationThread&) = delete;
    ZCalculationThread& operator=(const ZCalculationThread&) = delete;

    // False, changing nothing, while a worker runs. Neither expression, bundle nor data set is owned.
    bool Configure(ZCalculationSupport::ICalculationExpression* expression, ZData::IDataBundlenD* bundle,
        const QVector<ZDataValue>& constants, ZDataSet* dataSet);
    // The single-value inputs' values that orders queued from now on carry.
    void SetConstants(const QVector<ZDataValue>& constants);
    // The lock held while rows are evaluated, shared by every thread that evaluates the same
    // expression; null (the default) for an expression no other thread evaluates. Taken by the next
    // worker started.
    void ShareEvaluationLock(std::shared_ptr<std::mutex> lock) { mEvaluationLock = std::move(lock); }
    // The data set keeps its times as the spacing its run's columns have: the times written are read
    // back, and one off that spacing turns them into stored values.
    void SetTimesFollowColumns(bool follow) { mTimesFollowColumns = follow; }
    // Queues the rows first..last (first <= last), merged with the last queued order when they join;
    // a synchronous calculation has written them when this returns. A worker that ended is replaced.
    void AddWorkOrder(int32_t kind, uint32_t first, uint32_t last, bool rebuilt, bool indexMode);
    // AddWorkOrder in chunks of at most 500000 rows.
    void QueueWorkOrder(int32_t kind, uint32_t first, uint32_t last, bool rebuilt, bool indexMode);
    // Applies the oldest evaluated order; nothing when none waits.
    void ApplyCompletedOrder(ZThreadCompletionArgs& args);
    // Drops every queued and evaluated order and ends the worker, waiting at most 5 s on the time
    // source; false (logged) when the worker is still inside a row and was parked, and false again as
    // long as a worker this object parked has not ended (it still reads the bundle and expression).
    bool Stop();
    bool IsRunning() const;
    bool IsSynchronous() const { return mSynchronous; }
    // While an order is written into the data set.
    bool IsWriting() const { return mWriting; }
    void DetachOwner() { mOwner = nullptr; }

    // The orders waiting for the worker, oldest first (copies).
    QList<CalculationWorkOrder> GetPendingOrders() const;

    // Workers parked by a Stop that ran out of time and not ended yet.
    static int ParkedWorkerCount();
    // Runs the task once every worker parked so far has ended: at once when none is parked.
    static void RunWhenParkedEnd(std::function<void()> task);

    struct Run;

private:
    bool StopWorker(bool renew);
    void EnsureWorker();
    void ComputeInline(CalculationWorkOrder& order);
    uint32_t ApplyWorkOrder(CalculationWorkOrder& order);
    // Joins a worker that ended by itself; a fresh run state replaces a stopped one.
    void ReapEndedWorker();
    // Waits for the worker's end (at most 5 s); parks it when it overruns, giving this object a
    // fresh run state.
    bool JoinOrPark();
    // Whether every worker this object parked has ended.
    bool ParkedRunsEnded();

    const bool mSynchronous;
    ICalculationThreadOwner* mOwner;
    ZCalculationSupport::ICalculationExpression* mExpression = nullptr;
    ZData::IDataBundlenD* mBundle = nullptr;
    ZDataSet* mDataSet = nullptr;
    QVector<ZDataValue> mConstants;
    std::shared_ptr<std::mutex> mEvaluationLock;
    bool mWriting = false;
    bool mStopping = false;
    bool mTimesFollowColumns = false;
    // Queues, flags and the completion callback, shared with the worker (and kept by a parked one).
    std::shared_ptr<Run> mRun;
    std::unique_ptr<WinThreadWithMessageQueue> mWorker;
    std::vector<std::weak_ptr<Run>> mParkedRuns;
};
