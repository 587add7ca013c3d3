/*
 * Drives a ZCalculationThread directly, without a calculation around it: orders for ranges of rows
 * go in, and the rows written to a data set are compared. The fixture supplies two input columns,
 * a formula over them and the data set to write to. A thread that is not configured just queues,
 * which shows how orders merge and split; a synchronous one writes before AddWorkOrder returns;
 * otherwise a worker computes and the rows are applied while the test hands out events. The later
 * tests cover the worker's end: idle, stopped, or stuck and parked.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/Waiting.h"
#include "tests/support/bundles/ColumnsTestBundle.h"
#include "tests/support/data/EmptyRunDataSet.h"
#include "tests/support/data/FixedCalculationExpression.h"
#include "tests/support/data/RowLatch.h"
#include "tests/support/data/StubDataSetContainer.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationWorkOrder.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICalculationThreadOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationThread.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

namespace {
// 2 * column 0 + column 1 (+ the first constant when it is set), x the row; a row may be held on a
// latch, or answer another status.
class TwoColumnExpression : public FixedCalculationExpression
{
public:
    TwoColumnExpression()
        : FixedCalculationExpression([](double, double&) { return false; })
    {
    }

    // The hold comes first, so a worker can be caught before it answers for that row. A failing
    // row answers 3 and ends the order, a row left out answers 1, and a computed row answers
    // mStatus. With the fixture's columns, row 5 gives 2 * 5 + 50 = 60.
    int EvaluateAtIndex(const QUuid&, int index, CalculationDataReader* reader,
        const QVector<ZDataValue>* constants, bool, ZDataValue result[2]) override
    {
        if (index == mHeldRow)
            mLatch.Hold();
        if (index == mFailingRow)
            return 3;
        if (mLeftOut.contains(index))
            return 1;
        ZDataValue a;
        ZDataValue b;
        if (reader->ReadColumnValue(0, index, a) != 0 || reader->ReadColumnValue(1, index, b) != 0)
            return 1;
        double value = 2 * a.GetValue() + b.GetValue();
        if (constants && !constants->isEmpty() && constants->first().GetState() == ZDataValue::StateSet)
            value += constants->first().GetValue();
        result[0] = ZDataValue::MakeSet(index);
        result[1] = ZDataValue::MakeSet(value);
        return mStatus;
    }

    bool WaitUntilHeld() { return mLatch.WaitUntilHeld(); }
    void Release() { mLatch.Release(); }

    // -1 matches no row and so switches the hold off, as it does for the failing row. These fields
    // have no lock and a worker reads them, so the tests change them only while no worker is
    // running.
    int mHeldRow = -1;
    int mFailingRow = -1;
    // The answer for a computed row: 0 keeps a value for each row, 2 makes the whole order give
    // one single value.
    int mStatus = 0;
    QVector<int> mLeftOut;

private:
    RowLatch mLatch;
};

class CountingOwner : public ICalculationThreadOwner
{
public:
    // Keeps one entry per call, so the size of the list tells how often the owner was notified.
    bool OnWorkOrderCompleted(ZData::IDataBundlenD*, ZDataSet*, uint32_t first, uint32_t last) override
    {
        mRanges.append({ first, last });
        return false;
    }
    QVector<QPair<uint32_t, uint32_t>> mRanges;
};

struct Range
{
    uint32_t first;
    uint32_t last;
    bool operator==(const Range& other) const { return first == other.first && last == other.last; }
};

// Lets GoogleTest print a failed comparison as ranges such as 0..19 instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Range& range)
{
    return out << range.first << ".." << range.last;
}

// Keeps the order of the queue, so a comparison checks the sequence as well as the ranges. Both
// ends of a range are inclusive.
std::vector<Range> PendingRanges(const ZCalculationThread& thread)
{
    std::vector<Range> ranges;
    for (const CalculationWorkOrder& order : thread.GetPendingOrders())
        ranges.push_back({ order.mFirst, order.mLast });
    return ranges;
}

// Does not look at the state of a value, so an unset row cannot be recognised in the list. The
// test of left out rows therefore reads the data set itself.
QVector<double> Values(ZDataSet& dataSet)
{
    QVector<double> values;
    for (uint32_t i = 0; i < dataSet.GetCount(); ++i) {
        ZDataValue value;
        dataSet.GetValue(i, value);
        values.append(value.GetValue());
    }
    return values;
}

class CalculationThreadTest : public ::testing::Test
{
protected:
    CalculationThreadTest()
    {
        mMainQueue.Attach(QThread::currentThread());
        TemporaryStaging();
        mDataSet = MakeEmptyRunDataSet(&mContainer);
    }

    // Rows 0..count-1 of both columns: a = i, b = 10 * i.
    void AppendRows(int count)
    {
        QVector<double> a;
        QVector<double> b;
        // Numbering goes on from the rows already there, so repeated calls make one unbroken
        // series: a second call with 50 adds rows 50 to 99.
        const int first = mBundle.GetColumnRowCount(0);
        for (int i = first; i < first + count; ++i) {
            a.append(i);
            b.append(10.0 * i);
        }
        mBundle.Append(0, a);
        mBundle.Append(1, b);
    }

    // The formula gives 2 * i + 10 * i = 12 * i for row i, plus the constant: row 3 is 36, or 136
    // with a constant of 100.
    static QVector<double> Expected(int count, double constant = 0.0)
    {
        QVector<double> values;
        for (int i = 0; i < count; ++i)
            values.append(12.0 * i + constant);
        return values;
    }

    TestClock mClock;
    WinThreadWithMessageQueue mMainQueue;
    StubDataSetContainer mContainer;
    // Made with the address of mContainer and declared after it, so it is destroyed first and
    // never outlives its container.
    std::unique_ptr<ZDataSet> mDataSet;
    ColumnsTestBundle mBundle { 2 };
    TwoColumnExpression mExpression;
};

struct MergeCase
{
    const char* name;
    std::vector<CalculationWorkOrder> orders;
    std::vector<Range> queued;
};

CalculationWorkOrder Order(int32_t kind, uint32_t first, uint32_t last, bool rebuilt = false)
{
    CalculationWorkOrder order;
    order.mKind = kind;
    order.mFirst = first;
    order.mLast = last;
    order.mRebuilt = rebuilt;
    return order;
}
} // namespace

// Two orders join when both are appends and the new range touches the last one queued or reaches
// beyond it: 10..19 and 5..12 give 5..19. A range wholly inside stays an order of its own, and an
// order further back in the queue is not considered, so the sequence of different kinds is kept.
TEST_F(CalculationThreadTest, OrdersMergeOnlyWhenTheirRangesJoin)
{
    constexpr int32_t A = WorkOrderAppended;
    const std::vector<MergeCase> cases = {
        { "touching after", { Order(A, 0, 9), Order(A, 10, 19) }, { { 0, 19 } } },
        { "touching before", { Order(A, 10, 19), Order(A, 0, 9) }, { { 0, 19 } } },
        { "inside", { Order(A, 0, 9), Order(A, 5, 8) }, { { 0, 9 }, { 5, 8 } } },
        { "reaching past the end", { Order(A, 0, 9), Order(A, 5, 15) }, { { 0, 15 } } },
        { "overlapping the start", { Order(A, 10, 19), Order(A, 5, 12) }, { { 5, 19 } } },
        { "gap", { Order(A, 0, 9), Order(A, 11, 19) }, { { 0, 9 }, { 11, 19 } } },
        { "deletions", { Order(WorkOrderDeleted, 0, 9), Order(WorkOrderDeleted, 10, 19) },
            { { 0, 9 }, { 10, 19 } } },
        { "other kind", { Order(A, 0, 9), Order(WorkOrderModified, 10, 19) }, { { 0, 9 }, { 10, 19 } } },
        { "only with the last", { Order(A, 0, 9), Order(WorkOrderModified, 20, 29), Order(A, 10, 19) },
            { { 0, 9 }, { 20, 29 }, { 10, 19 } } },
        { "merged range would reach the limit", { Order(A, 0, 499990), Order(A, 499991, 500010) },
            { { 0, 499990 }, { 499991, 500010 } } },
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Not configured: the orders wait in the queue.
        ZCalculationThread thread(false, nullptr);
        for (const CalculationWorkOrder& order : c.orders)
            thread.AddWorkOrder(order.mKind, order.mFirst, order.mLast, order.mRebuilt, false);
        EXPECT_EQ(PendingRanges(thread), c.queued);
    }
}

// An order takes the constants in force when it is queued. On a merge the rebuilt flag survives
// although the second order does not carry it, and the constants of the second order, 2.0, replace
// the 1.0 of the first.
TEST_F(CalculationThreadTest, AMergeKeepsTheRebuiltFlagAndTheNewestConstants)
{
    ZCalculationThread thread(false, nullptr);
    thread.SetConstants({ ZDataValue::MakeSet(1.0) });
    thread.AddWorkOrder(WorkOrderAppended, 0, 9, true, false);
    thread.SetConstants({ ZDataValue::MakeSet(2.0) });
    thread.AddWorkOrder(WorkOrderAppended, 10, 19, false, false);
    const QList<CalculationWorkOrder> pending = thread.GetPendingOrders();
    ASSERT_EQ(pending.size(), 1);
    EXPECT_TRUE(pending.first().mRebuilt);
    ASSERT_EQ(pending.first().mConstants.size(), 1);
    EXPECT_EQ(pending.first().mConstants.first().GetValue(), 2.0);
}

TEST_F(CalculationThreadTest, LongRangesAreCutIntoChunks)
{
    ZCalculationThread thread(false, nullptr);
    thread.QueueWorkOrder(WorkOrderAppended, 0, 1199999, false, false);
    // Ranges are inclusive, so 0..1199999 is 1,200,000 rows: two chunks of 500,000 and a rest of
    // 200,000. The chunks touch but must not merge again, which would undo the cut.
    EXPECT_EQ(PendingRanges(thread),
        (std::vector<Range> { { 0, 499999 }, { 500000, 999999 }, { 1000000, 1199999 } }));
}

// All rows give 0, 12, 24 up to 60. As a single value, only the result of the last row stays, 12 *
// 5 = 60. With an error at row 3, the rows before it are kept: 0, 12, 24.
TEST_F(CalculationThreadTest, ASynchronousThreadWritesBeforeTheOrderReturns)
{
    struct Case
    {
        const char* name;
        int status;
        int failingRow;
        QVector<double> values;
    };
    const std::vector<Case> cases = {
        { "every row", 0, -1, Expected(6) },
        { "single value", 2, -1, { 12.0 * 5 } },
        { "error at row 3", 0, 3, Expected(3) },
    };
    AppendRows(6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mDataSet->Clear();
        mExpression.mStatus = c.status;
        mExpression.mFailingRow = c.failingRow;
        CountingOwner owner;
        ZCalculationThread thread(true, &owner);
        ASSERT_TRUE(thread.Configure(&mExpression, &mBundle, {}, mDataSet.get()));
        thread.AddWorkOrder(WorkOrderAppended, 0, 5, false, false);
        EXPECT_EQ(Values(*mDataSet), c.values);
        // The owner hears of the order once in all three cases, also when the formula ended it
        // with an error.
        EXPECT_EQ(owner.mRanges.size(), 1);
        EXPECT_FALSE(thread.IsRunning());
    }
}

TEST_F(CalculationThreadTest, RowsTheFormulaLeavesOutKeepEveryOtherRowAtItsOwnIndex)
{
    struct Case
    {
        const char* name;
        bool synchronous;
        int32_t kind;
        QVector<int> leftOut;
        // Row values after the order: NaN where the row is held open unset.
        QVector<double> values;
    };
    // NaN serves as a mark in the tables for a row that must be unset. It compares unequal even to
    // itself, so the loop below asks isnan before it compares.
    const double open = std::numeric_limits<double>::quiet_NaN();
    // Before each order the rows hold 12 i + 100; the order computes 12 i.
    const std::vector<Case> cases = {
        { "appended, a row in the middle", true, WorkOrderAppended, { 2 }, { 0, 12, open, 36, 48, 60 } },
        { "appended, the first rows", true, WorkOrderAppended, { 0, 1 }, { open, open, 24, 36, 48, 60 } },
        { "modified, first and middle rows keep their values", true, WorkOrderModified, { 0, 3 },
            { 100, 12, 24, 136, 48, 60 } },
        { "modified on the worker", false, WorkOrderModified, { 1, 2 }, { 0, 112, 124, 36, 48, 60 } },
    };
    AppendRows(6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mDataSet->Clear();
        mExpression.mLeftOut.clear();
        if (c.kind == WorkOrderModified) {
            // Fills the rows with 12 * i + 100 first, so that a row left out of the modification
            // can be told from one computed again: row 3 keeps 136 instead of 36. It ends with
            // this block, before the thread under test is configured on the same data set.
            ZCalculationThread before(true, nullptr);
            ASSERT_TRUE(
                before.Configure(&mExpression, &mBundle, { ZDataValue::MakeSet(100.0) }, mDataSet.get()));
            before.AddWorkOrder(WorkOrderAppended, 0, 5, false, false);
            ASSERT_EQ(Values(*mDataSet), Expected(6, 100.0));
        }
        mExpression.mLeftOut = c.leftOut;
        ZCalculationThread thread(c.synchronous, nullptr);
        ASSERT_TRUE(thread.Configure(&mExpression, &mBundle, {}, mDataSet.get()));
        thread.AddWorkOrder(c.kind, 0, 5, false, false);
        // Row 0 is computed in the worker's case and goes from 100 to 0, which shows that the
        // order has been applied.
        if (!c.synchronous)
            ASSERT_TRUE(WaitHandingOutEvents([&] { return Values(*mDataSet).value(0) == 0.0; }));
        ASSERT_EQ(mDataSet->GetCount(), uint32_t(c.values.size()));
        for (uint32_t row = 0; row < mDataSet->GetCount(); ++row) {
            ZDataValue value;
            mDataSet->GetValue(row, value);
            if (std::isnan(c.values.at(int(row))))
                EXPECT_TRUE(value.IsUnset()) << "row " << row;
            else
                EXPECT_EQ(value.GetValue(), c.values.at(int(row))) << "row " << row;
        }
        // The worker must be gone before the next pass clears the data set and changes the rows to
        // leave out.
        thread.Stop();
    }
}

TEST_F(CalculationThreadTest, TheWorkerComputesAppendsAndAppliesThemOnThisThread)
{
    CountingOwner owner;
    ZCalculationThread thread(false, &owner);
    ASSERT_TRUE(thread.Configure(&mExpression, &mBundle, {}, mDataSet.get()));
    EXPECT_TRUE(thread.IsRunning());
    // Configure alone marks the data set busy, before any order has been queued.
    EXPECT_TRUE(mDataSet->IsCalculationBusy());
    EXPECT_FALSE(thread.Configure(&mExpression, &mBundle, {}, mDataSet.get())) << "refused while running";
    for (int poll = 0; poll < 20; ++poll) {
        // The input rows have to be in the bundle before the order that names them, because the
        // worker may start on it at once.
        AppendRows(50);
        thread.AddWorkOrder(WorkOrderAppended, uint32_t(poll * 50), uint32_t(poll * 50 + 49), false, false);
        // Each poll's rows arrive without the clock moving on.
        ASSERT_TRUE(WaitHandingOutEvents([&] { return mDataSet->GetCount() == uint32_t(poll * 50 + 50); }));
    }
    EXPECT_EQ(Values(*mDataSet), Expected(1000));
    EXPECT_FALSE(owner.mRanges.isEmpty());
    // A change inside the rows computes them again with the constant queued beside it.
    thread.SetConstants({ ZDataValue::MakeSet(0.5) });
    thread.AddWorkOrder(WorkOrderModified, 990, 999, false, false);
    ASSERT_TRUE(WaitHandingOutEvents([&] { return Values(*mDataSet).last() == 12.0 * 999 + 0.5; }));
    // Row 989 lies just before the modified range and keeps its value without the constant; row
    // 990 is the first to get the 0.5.
    EXPECT_EQ(Values(*mDataSet)[989], 12.0 * 989);
    EXPECT_EQ(Values(*mDataSet)[990], 12.0 * 990 + 0.5);
}

namespace {
// Notes whether the thread reported writing while the data set announced each change.
class WritingWatch : public ZEventHandlerHost
{
public:
    // Keeps a reference to the thread, so it has to be declared after it and end before it. The
    // handler asks the thread at the very moment a change is announced.
    WritingWatch(ZDataSet& dataSet, const ZCalculationThread& thread)
        : mThread(thread)
    {
        dataSet.DataChanged.AddHandler(ZTwoArgDelegate(this, &WritingWatch::OnChanged));
    }
    int mChanges = 0;
    int mWriting = 0;

private:
    void OnChanged(ZData::IDataRead&, ZData::ZDataChangedEventArgs&)
    {
        ++mChanges;
        mWriting += mThread.IsWriting() ? 1 : 0;
    }
    const ZCalculationThread& mThread;
};
} // namespace

TEST_F(CalculationThreadTest, TheThreadReportsWritingWhileItWritesOnly)
{
    AppendRows(20);
    ZCalculationThread thread(false, nullptr);
    WritingWatch watch(*mDataSet, thread);
    ASSERT_TRUE(thread.Configure(&mExpression, &mBundle, {}, mDataSet.get()));
    thread.AddWorkOrder(WorkOrderAppended, 0, 9, false, false);
    ASSERT_TRUE(WaitHandingOutEvents([&] { return mDataSet->GetCount() == 10u; }));
    thread.AddWorkOrder(WorkOrderDeleted, 5, 9, false, false);
    ASSERT_TRUE(WaitHandingOutEvents([&] { return mDataSet->GetCount() == 5u; }));
    // One append and one deletion make at least two changes; the exact number is left open. Equal
    // counters then show that not one of them was announced outside of writing.
    EXPECT_GE(watch.mChanges, 2);
    EXPECT_EQ(watch.mWriting, watch.mChanges);
    EXPECT_FALSE(thread.IsWriting());
}

TEST_F(CalculationThreadTest, TheWorkerEndsWhenIdleOnlyOnceNoInputCollects)
{
    StubDataSetContainer inputContainer;
    ZDataSet input(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, true, ZDataSet::IndVarTime,
        new ZDataCache(false), new ZDataCache(false), &inputContainer);
    input.SetCollecting(true);
    // Makes the collecting data set the source of column 0, which is how the worker can learn that
    // more rows may still come.
    mBundle.SetColumnDataSet(0, &input);
    ZCalculationThread thread(false, nullptr);
    ASSERT_TRUE(thread.Configure(&mExpression, &mBundle, {}, mDataSet.get()));
    // Several idle periods while the input still collects.
    for (int period = 0; period < 3; ++period) {
        mClock.AdvanceMs(ZCalculationThread::IdleEndMs);
        HandOutPostedEvents();
        EXPECT_TRUE(thread.IsRunning());
    }
    input.SetCollecting(false);
    // No events are handed out during this wait, so the worker has to end by itself. The clock
    // moves a full idle period at each poll, since it may have begun a new period just before
    // collecting stopped.
    EXPECT_TRUE(WaitWithoutEvents([&] {
        mClock.AdvanceMs(ZCalculationThread::IdleEndMs);
        return !thread.IsRunning();
    }));
    EXPECT_FALSE(mDataSet->IsCalculationBusy());
    // The input is a local of this test, while the bundle belongs to the fixture and outlives it,
    // so the pointer is taken out again.
    mBundle.SetColumnDataSet(0, nullptr);
}

TEST_F(CalculationThreadTest, AnOrderQueuedAsTheWorkerGoesIdleIsComputed)
{
    ZCalculationThread thread(false, nullptr);
    ASSERT_TRUE(thread.Configure(&mExpression, &mBundle, {}, mDataSet.get()));
    // Each round queues while the idle end may be under way on the worker.
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        AppendRows(4);
        // Moving the clock just before queueing sets the worker's idle end against the new order.
        // An order that slips in between must still be computed; if it were lost, the wait below
        // would fail in that round.
        mClock.AdvanceMs(ZCalculationThread::IdleEndMs);
        thread.AddWorkOrder(WorkOrderAppended, uint32_t(round * 4), uint32_t(round * 4 + 3), false, false);
        ASSERT_TRUE(WaitHandingOutEvents([&] { return mDataSet->GetCount() == uint32_t(round * 4 + 4); }));
    }
    EXPECT_EQ(Values(*mDataSet), Expected(200));
}

TEST_F(CalculationThreadTest, StoppingInsideAnOrderAppliesNoneOfIt)
{
    AppendRows(10);
    mExpression.mHeldRow = 5;
    ZCalculationThread thread(false, nullptr);
    ASSERT_TRUE(thread.Configure(&mExpression, &mBundle, {}, mDataSet.get()));
    thread.AddWorkOrder(WorkOrderAppended, 0, 9, false, false);
    ASSERT_TRUE(mExpression.WaitUntilHeld());
    // Released once Stop has told the worker.
    std::thread releaser([&] {
        // Stop blocks this thread until the worker ends, and the worker sits in row 5, so the
        // release has to come from another thread. Releasing before Stop has told the worker would
        // let it finish the order normally.
        WaitWithoutEvents([&] { return !thread.IsRunning(); }, 10000);
        mExpression.Release();
    });
    EXPECT_TRUE(thread.Stop());
    releaser.join();
    // Gives anything the worker may still have posted the chance to arrive. Rows 0 to 4 were
    // computed before the hold, yet none of them may show up.
    HandOutPostedEvents();
    EXPECT_EQ(mDataSet->GetCount(), 0u);
    EXPECT_FALSE(mDataSet->IsCalculationBusy());
    EXPECT_EQ(ZCalculationThread::ParkedWorkerCount(), 0);
    // A later configuration computes again.
    mExpression.mHeldRow = -1;
    // A stopped thread can be configured again, with the same expression and data set, and takes
    // orders as before.
    ASSERT_TRUE(thread.Configure(&mExpression, &mBundle, {}, mDataSet.get()));
    thread.AddWorkOrder(WorkOrderAppended, 0, 9, false, false);
    ASSERT_TRUE(WaitHandingOutEvents([&] { return mDataSet->GetCount() == 10u; }));
    EXPECT_EQ(Values(*mDataSet), Expected(10));
}

TEST_F(CalculationThreadTest, AWorkerStuckInARowIsParkedAndReachesNothingOnceReleased)
{
    AppendRows(10);
    mExpression.mHeldRow = 2;
    auto thread = std::make_unique<ZCalculationThread>(false, nullptr);
    ASSERT_TRUE(thread->Configure(&mExpression, &mBundle, {}, mDataSet.get()));
    thread->AddWorkOrder(WorkOrderAppended, 0, 9, false, false);
    ASSERT_TRUE(mExpression.WaitUntilHeld());
    bool released = false;
    LogCapture log;
    const qint64 before = mClock.NowMs();
    // The row is not released this time, so Stop gives up after StopWaitMs, returns false and
    // parks the worker instead of waiting for good.
    EXPECT_FALSE(thread->Stop());
    EXPECT_GE(mClock.NowMs() - before, ZCalculationThread::StopWaitMs);
    EXPECT_TRUE(log.Contains("parked"));
    EXPECT_EQ(ZCalculationThread::ParkedWorkerCount(), 1);
    // With a worker parked, the callback is kept for later instead of being run at once; it runs
    // when the parked worker has ended.
    ZCalculationThread::RunWhenParkedEnd([&] { released = true; });
    EXPECT_FALSE(released);
    // The thread object goes while its worker is still held in the row. Once released, the worker
    // may touch neither that object nor the data set, which has to stay empty.
    thread.reset();
    mExpression.Release();
    // Waiting for the count to reach 0 also keeps the fixture's expression alive until the worker
    // has left it.
    EXPECT_TRUE(WaitHandingOutEvents([&] { return ZCalculationThread::ParkedWorkerCount() == 0; }));
    EXPECT_TRUE(released);
    EXPECT_EQ(mDataSet->GetCount(), 0u);
}
