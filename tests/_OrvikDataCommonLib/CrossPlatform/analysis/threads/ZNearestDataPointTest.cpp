/*
 * Exercises the search for the row or bar nearest to a target, which a worker runs over a bundle
 * block by block and answers through an event on the asking thread. A listener collects the
 * answers while the test hands out events, and a gate can hold the worker inside a read so that a
 * new request, a data change or a release falls at a known moment. In each test the bundle is set
 * before the first request and must outlive the worker's reads. The last part repeats the checks
 * for histogram bars.
 */
#include "tests/support/Waiting.h"
#include "tests/support/bundles/HistogramTestBundle.h"
#include "tests/support/bundles/TableTestBundle2D.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZNearestDataPoint.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZNearestDataPointHistogram.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Infinity = std::numeric_limits<double>::infinity();

// The answers come on this thread's queue, as on the program's main thread.
struct MainQueue
{
    MainQueue() { mQueue.Attach(QThread::currentThread()); }
    WinThreadWithMessageQueue mQueue;
};

// Every answer the finder raises, with its sender.
class FinderListener : public ZEventHandlerHost
{
public:
    explicit FinderListener(ZNearestDataPoint& finder)
    {
        finder.mNearestPointFound.AddHandler(ZTwoArgDelegate(this, &FinderListener::OnFound));
    }
    // The count is the total since the listener was made, not the number of new answers, so
    // callers pass what they already had plus one. It is a lower bound: tests that must rule out a
    // surplus answer check the size as well.
    bool WaitFor(size_t count)
    {
        return WaitHandingOutEvents([&] { return mAnswers.size() >= count; }, 2000);
    }

    std::vector<ZData::ZFindNearestPointEventArgs> mAnswers;
    // Filled in step with mAnswers, so equal indices belong together. The pointers are only
    // compared, never followed.
    std::vector<ZData::IDataBundle*> mSenders;

private:
    // Taken when the listener is constructed, so it must be made on the thread that will ask.
    QThread* mThread = QThread::currentThread();
    void OnFound(ZData::IDataBundle& sender, ZData::ZFindNearestPointEventArgs& args)
    {
        EXPECT_EQ(QThread::currentThread(), mThread);
        mSenders.push_back(&sender);
        mAnswers.push_back(args);
    }
};

// Holds the worker inside its next block read until released.
class ReadGate
{
public:
    // The callback runs on the worker and keeps a pointer to this gate, so the gate must outlive
    // the bundle's reads.
    void Arm(TableTestBundle2D& bundle)
    {
        bundle.mOnBatchRead = [this](int) {
            std::unique_lock<std::mutex> lock(mMutex);
            mReading = true;
            mChanged.notify_all();
            // Waiting gives up the mutex, which lets Open take it. Once open the gate stays open,
            // so later reads pass straight through.
            mChanged.wait(lock, [this] { return mOpen; });
        };
    }
    bool WaitUntilReading()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        // The condition is tested before waiting, so a worker that reached its read earlier is
        // noticed too. The time limit turns a search that never reads into a failure instead of a
        // hang.
        return mChanged.wait_for(lock, std::chrono::seconds(2), [this] { return mReading; });
    }
    void Open()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mOpen = true;
        mChanged.notify_all();
    }

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    bool mReading = false;
    bool mOpen = false;
};

struct Row
{
    double x;
    double y;
    uint32_t flags;
};

// One request and its expected answer, filled by position in the table below. A case that finds
// nothing expects row -1 and neither neighbour.
struct SearchCase
{
    const char* name;
    std::vector<Row> rows;
    double x, y, scaleX, scaleY;
    bool found;
    int row;
    bool lower;
    bool higher;
};

constexpr uint32_t Excluded = ZData::AttributeExclusion;

// Members are destroyed from the last to the first: the listener, then the finder, and only then
// the bundle its worker reads and the queue.
class NearestDataPointTest : public ::testing::Test
{
protected:
    NearestDataPointTest() { mFinder.SetBundle(&mBundle); }

    ZData::ZFindNearestPointEventArgs Find(double x, double y, double scaleX, double scaleY)
    {
        // Noted before the request, so that the wait is for the answer to this request and not
        // satisfied by an older one.
        const size_t before = mListener.mAnswers.size();
        mFinder.FindNearest(x, y, scaleX, scaleY, false);
        EXPECT_TRUE(mListener.WaitFor(before + 1));
        // After a timeout the expectation has already failed; default arguments are returned
        // because back() on an empty list would be undefined.
        return mListener.mAnswers.size() > before ? mListener.mAnswers.back()
                                                  : ZData::ZFindNearestPointEventArgs();
    }

    MainQueue mMainQueue;
    TableTestBundle2D mBundle;
    ZNearestDataPoint mFinder;
    FinderListener mListener { mFinder };
};

TEST_F(NearestDataPointTest, FindsTheRowNearestOnScreen)
{
    // The neighbour flags are relative to the x of the row found, not to the target, and excluded
    // rows count for them. With an excluded row at x 1 and a target of 1, row 1 at x 5 is found:
    // it has a lower x but no higher one. In the tie, x 0 and x 2 both lie 1 from the target, so
    // row 0 stays. In the weighted case y 10 shrinks to 0.1 and beats an x distance of 10.
    const std::vector<SearchCase> cases = {
        { "no rows", {}, 1, 1, 1, 1, false, -1, false, false },
        { "every row excluded", { { 0, 0, Excluded }, { 5, 5, Excluded } }, 1, 1, 1, 1, false, -1, false,
            false },
        { "an excluded row is passed over", { { 1, 1, Excluded }, { 5, 5, 0 } }, 1, 1, 1, 1, true, 1, true,
            false },
        { "a tie keeps the lower row", { { 0, 0, 0 }, { 2, 0, 0 } }, 1, 0, 1, 1, true, 0, false, true },
        { "x NaN is never chosen", { { NaN, 5, 0 }, { 10, 0, 0 } }, 0, 5, 1, 1, true, 1, false, false },
        { "scale y 0: the first nearest x", { { 1, 100, 0 }, { 1, 0, 0 }, { 3, 0, 0 } }, 1.2, 0, 1, 0, true,
            0, false, true },
        { "y weighs by its scale", { { 0, 10, 0 }, { 10, 0, 0 } }, 0, 0, 1, 0.01, true, 0, false, true },
        { "the smallest x has no lower", { { 0, 0, 0 }, { 3, 0, 0 } }, -2, 0, 1, 1, true, 0, false, true },
        { "the largest x has no higher", { { 0, 0, 0 }, { 3, 0, 0 } }, 9, 0, 1, 1, true, 1, true, false },
        { "x within 1e-9 is no neighbour", { { 5, 0, 0 }, { 5 + 1e-10, 3, 0 }, { 5 - 1e-10, 3, 0 } }, 5, 0, 1,
            1, true, 0, false, false },
        { "a NaN x at the end is no higher x", { { 0, 0, 0 }, { 3, 0, 0 }, { NaN, 9, 0 } }, 9, 0, 1, 1, true,
            1, true, false },
        { "a negative weight squares away", { { 0, 0, 0 }, { 4, 0, 0 } }, 3, 0, -1, 1, true, 1, true, false },
        { "zero weights: every row is as near", { { 0, 0, 0 }, { 4, 9, 0 } }, 3, 0, 0, 0, true, 0, false,
            true },
        { "a NaN target finds nothing", { { 0, 0, 0 }, { 4, 0, 0 } }, NaN, 0, 1, 1, false, -1, false, false },
        { "an infinite weight finds nothing", { { 0, 0, 0 }, { 4, 0, 0 } }, 1, 0, Infinity, 1, false, -1,
            false, false },
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The finder keeps its bundle across the cases, so each search must read the rows afresh
        // and carry nothing over from the case before.
        mBundle.Clear();
        for (const Row& row : c.rows)
            mBundle.Append(row.x, row.y, row.flags);
        const ZData::ZFindNearestPointEventArgs answer = Find(c.x, c.y, c.scaleX, c.scaleY);
        EXPECT_EQ(answer.mFound, c.found);
        EXPECT_EQ(answer.mRow, c.row);
        EXPECT_EQ(answer.mHasLowerX, c.lower);
        EXPECT_EQ(answer.mHasHigherX, c.higher);
    }
    ASSERT_FALSE(mListener.mSenders.empty());
    EXPECT_EQ(mListener.mSenders.front(), &mBundle);
}

TEST_F(NearestDataPointTest, ReadsRowsBlockByBlockWithTheirOwnIndices)
{
    for (int x = 0; x < 100; ++x)
        mBundle.Append(x, double(x) * x);
    // Row 5 lies at (5, 25), a squared distance of 0.04 + 4 = 4.04; row 6 at (6, 36) is already
    // 81.64 away.
    ZData::ZFindNearestPointEventArgs answer = Find(5.2, 27, 1, 1);
    EXPECT_EQ(answer.mRow, 5);
    EXPECT_DOUBLE_EQ(answer.mX.GetValue(), 5.0);
    EXPECT_DOUBLE_EQ(answer.mY.GetValue(), 25.0);
    EXPECT_DOUBLE_EQ(answer.mPointY, 25.0);

    // Three blocks: the answer's row counts from the first block.
    mBundle.Clear();
    for (int x = 0; x < 25000; ++x)
        mBundle.Append(x, 0);
    // The nearest x is 21234, at 0.3 against 0.7 for the next one. A row counted from the start of
    // its own block would come out smaller.
    answer = Find(21234.3, 0, 1, 1);
    EXPECT_EQ(answer.mRow, 21234);
    EXPECT_TRUE(answer.mHasLowerX);
    EXPECT_TRUE(answer.mHasHigherX);
}

TEST_F(NearestDataPointTest, OnlyTheLatestRequestIsAnswered)
{
    for (int x = 0; x < 50000; ++x)
        mBundle.Append(x, 0);
    mFinder.FindNearest(10, 0, 1, 1, false);
    // This thread hands out no events between the two requests, so no answer to the first can be
    // delivered before the second replaces it.
    mFinder.FindNearest(40000, 0, 1, 1, false);
    ASSERT_TRUE(mListener.WaitFor(1));
    // A third request shows what came in between: an answer of the first would have come before.
    mFinder.FindNearest(7, 0, 1, 1, false);
    ASSERT_TRUE(mListener.WaitFor(2));
    // WaitFor also accepts more answers than asked for, so the exact number is checked separately.
    ASSERT_EQ(mListener.mAnswers.size(), 2u);
    EXPECT_EQ(mListener.mAnswers[0].mRow, 40000);
    EXPECT_EQ(mListener.mAnswers[1].mRow, 7);
}

TEST_F(NearestDataPointTest, AnAnswerHeldUpInItsSearchIsNeverReportedForTheNextRequest)
{
    for (int x = 0; x < 30; ++x)
        mBundle.Append(x, 0);
    ReadGate gate;
    gate.Arm(mBundle);
    mFinder.FindNearest(3, 0, 1, 1, false);
    // Without this wait the second request could arrive before the first search had begun, and
    // nothing would be interrupted.
    ASSERT_TRUE(gate.WaitUntilReading());
    // The first search is held inside its read; the second request restarts it with its own target.
    mFinder.FindNearest(25, 0, 1, 1, false);
    gate.Open();
    ASSERT_TRUE(mListener.WaitFor(1));
    // A further request flushes out a stray answer: had the held search reported row 3, it would
    // appear among the two answers.
    mFinder.FindNearest(11, 0, 1, 1, false);
    ASSERT_TRUE(mListener.WaitFor(2));
    ASSERT_EQ(mListener.mAnswers.size(), 2u);
    EXPECT_EQ(mListener.mAnswers[0].mRow, 25);
    EXPECT_EQ(mListener.mAnswers[1].mRow, 11);
}

TEST_F(NearestDataPointTest, AChangeDuringASearchCancelsItAndTheNextRequestIsAnsweredAgain)
{
    for (int x = 0; x < 30; ++x)
        mBundle.Append(x, 0);
    // Leaves a finished answer at x 3 in the finder, which the cancelled search below is expected
    // to show again.
    Find(3, 0, 1, 1);
    ReadGate gate;
    gate.Arm(mBundle);
    mFinder.FindNearest(20, 0, 1, 1, false);
    ASSERT_TRUE(gate.WaitUntilReading());
    ZData::ZBundleDataChangedEventArgs change(0, 29, 29, ZData::ChangeFrameComplete, 0);
    // Raised while the worker is held in its read, so the change is certain to fall within the
    // search.
    mBundle.BundleDataChanged.Raise(mBundle, change);
    gate.Open();
    // A cancelled search still answers, with nothing found and row -1, so whoever asked is not
    // left waiting.
    ASSERT_TRUE(mListener.WaitFor(2));
    EXPECT_FALSE(mListener.mAnswers[1].mFound);
    EXPECT_EQ(mListener.mAnswers[1].mRow, -1);
    // The row stored last is kept, though it means nothing.
    EXPECT_DOUBLE_EQ(mListener.mAnswers[1].mPointX, 3.0);

    // The cancellation applies to the interrupted search only; the next request starts clean on
    // the same bundle.
    EXPECT_EQ(Find(12, 0, 1, 1).mRow, 12);
    // Another change type leaves a search alone.
    ZData::ZBundleDataChangedEventArgs appended(0, 29, 29, ZData::ChangeAppended, 0);
    mBundle.BundleDataChanged.Raise(mBundle, appended);
    EXPECT_EQ(Find(14, 0, 1, 1).mRow, 14);
}

TEST_F(NearestDataPointTest, AfterCancelOrStopANewRequestIsAnswered)
{
    for (int x = 0; x < 10; ++x)
        mBundle.Append(x, 0);
    // Set with no search running, so the flag is still up when the request comes, and the request
    // has to clear it. The second round does the same after a search has been completed.
    mFinder.SetCancel(true);
    EXPECT_EQ(Find(4, 0, 1, 1).mRow, 4);
    mFinder.SetCancel(true);
    EXPECT_EQ(Find(6, 0, 1, 1).mRow, 6);
    // Stop is not final: the next request must get the search going again.
    mFinder.Stop();
    EXPECT_EQ(Find(8, 0, 1, 1).mRow, 8);
}

// Its first reads fail as a column without connection does.
class FailingTableBundle : public TableTestBundle2D
{
public:
    int GetRawDataRange2D(int first, int& count, QVector<ZDataValue>& x, QVector<ZDataValue>& y) override
    {
        // fetch_sub returns the value before the subtraction: 3, 2 and 1 fail, and the fourth read
        // sees 0 and goes through, leaving -1. The counter is atomic because the worker lowers it
        // while the test thread reads it.
        if (mFailures.fetch_sub(1) > 0)
            return ZData::NoDataConnection;
        return TableTestBundle2D::GetRawDataRange2D(first, count, x, y);
    }
    std::atomic<int> mFailures { 3 };
};

TEST(NearestDataPointFailureTest, AFailedReadRunsTheSearchAgain)
{
    MainQueue mainQueue;
    FailingTableBundle bundle;
    for (int x = 0; x < 10; ++x)
        bundle.Append(x, 0);
    ZNearestDataPoint finder;
    FinderListener listener(finder);
    finder.SetBundle(&bundle);
    finder.FindNearest(2, 0, 1, 1, false);
    ASSERT_TRUE(listener.WaitFor(1));
    EXPECT_EQ(listener.mAnswers[0].mRow, 2);
    // Shows that the answer came after the failures were used up, so the finder repeated its
    // search without a new request.
    EXPECT_LE(bundle.mFailures.load(), 0);
}

// No queue is attached here, unlike in the other tests; the thread check in the listener's handler
// proves where the answer arrives.
TEST(NearestDataPointHomeTest, WithoutAMessageQueueTheAnswerStillComesOnTheAskingThread)
{
    TableTestBundle2D bundle;
    for (int x = 0; x < 10; ++x)
        bundle.Append(x, 0);
    ZNearestDataPoint finder;
    FinderListener listener(finder);
    finder.SetBundle(&bundle);
    finder.FindNearest(6, 0, 1, 1, false);
    ASSERT_TRUE(listener.WaitFor(1));
    EXPECT_EQ(listener.mAnswers[0].mRow, 6);
}

TEST(NearestDataPointLifetimeTest, DestroyingTheFinderDuringASearchJoinsItsWorker)
{
    MainQueue mainQueue;
    TableTestBundle2D bundle;
    // So many rows, with the target at the last one, keep the search busy long enough for the
    // finder to be destroyed in the middle of it.
    for (int x = 0; x < 400000; ++x)
        bundle.Append(x, 0);
    std::atomic<bool> reading { false };
    bundle.mOnBatchRead = [&](int) { reading = true; };
    {
        // The inner scope ends the listener and the finder while the bundle and the flag, both
        // used by the worker's reads, are still alive.
        ZNearestDataPoint finder;
        FinderListener listener(finder);
        finder.SetBundle(&bundle);
        finder.FindNearest(399999, 0, 1, 1, false);
        ASSERT_TRUE(WaitWithoutEvents([&] { return reading.load(); }, 2000));
    }
    // The bundle outlived the finder; nothing reads it any more and no answer reaches anyone.
    HandOutPostedEvents();
}

// The bar finder's worker scans with the members and the overrides of its own class, so it is joined
// before that part of it goes: the thread checker sees no virtual call of the scan meet the
// destruction of its class.
TEST(NearestDataPointLifetimeTest, DestroyingTheBarFinderDuringAScanJoinsItsWorkerFirst)
{
    MainQueue mainQueue;
    HistogramTestBundle bundle;
    for (int x = 0; x < 400000; ++x)
        bundle.AppendBar(x, 1);
    std::atomic<bool> reading { false };
    bundle.mOnBatchRead = [&](int) { reading = true; };
    {
        ZNearestDataPointHistogram finder;
        FinderListener listener(finder);
        finder.SetBundle(&bundle);
        finder.FindNearest(399999, 1, 1, 1, false);
        ASSERT_TRUE(WaitWithoutEvents([&] { return reading.load(); }, 2000));
    }
    // The listener is gone by now, so an answer still queued for it would be delivered to a
    // destroyed object here.
    HandOutPostedEvents();
}

// Destroyed idle, its answer given: the worker, woken to end, asks whether to quit through its class's
// overrides, and may have ended before the join begins to wait, which then learns of that through a
// lock of the thread that the thread checker cannot see. The destruction of the worker's class must
// still come after all it did in the checker's view; many finders give that moment many chances.
TEST(NearestDataPointLifetimeTest, IdleBarFindersDestroyedOneAfterAnotherJoinTheirWorkersFirst)
{
    MainQueue mainQueue;
    HistogramTestBundle bundle;
    for (int x = 0; x < 10; ++x)
        bundle.AppendBar(x, 1);
    for (int finders = 0; finders < 1000; ++finders) {
        ZNearestDataPointHistogram finder;
        FinderListener listener(finder);
        finder.SetBundle(&bundle);
        finder.FindNearest(4, 1, 1, 1, false);
        // Waiting for the answer first makes sure that the finder is destroyed with its search
        // finished, not during it.
        ASSERT_TRUE(listener.WaitFor(1));
        ASSERT_EQ(listener.mAnswers[0].mRow, 4);
    }
}

// The same arrangement for bars, with both scales fixed at 1, so distances are in plain x and y
// units.
class NearestBarTest : public ::testing::Test
{
protected:
    NearestBarTest() { mFinder.SetBundle(&mBundle); }

    ZData::ZFindNearestPointEventArgs Find(double x, double y)
    {
        const size_t before = mListener.mAnswers.size();
        mFinder.FindNearest(x, y, 1, 1, false);
        EXPECT_TRUE(mListener.WaitFor(before + 1));
        return mListener.mAnswers.size() > before ? mListener.mAnswers.back()
                                                  : ZData::ZFindNearestPointEventArgs();
    }

    MainQueue mMainQueue;
    HistogramTestBundle mBundle;
    ZNearestDataPointHistogram mFinder;
    FinderListener mListener { mFinder };
};

TEST_F(NearestBarTest, FindsTheNearestBarOfEitherSeries)
{
    mBundle.mBinMode = 2;
    mBundle.mSecondSeries = true;
    mBundle.AppendBar(0, 1, 1);
    mBundle.AppendBar(1, 2, 8);
    // A count that differs from both heights, 2 and 8, so the checks below can tell which of the
    // three was reported.
    mBundle.mCounts[1] = ZDataValue::MakeSet(7);
    // Bar 0 of both series at the same distance: the first series wins.
    ZData::ZFindNearestPointEventArgs answer = Find(0, 1);
    EXPECT_TRUE(answer.mFound);
    EXPECT_EQ(answer.mRow, 0);
    // Bar 1 has a higher x, yet neither flag is set: unlike the search over rows, the one over
    // bars reports no neighbours.
    EXPECT_FALSE(answer.mHasLowerX);
    EXPECT_FALSE(answer.mHasHigherX);
    // A second-series bar: its height stays y.
    answer = Find(1, 8);
    EXPECT_EQ(answer.mRow, 1);
    EXPECT_DOUBLE_EQ(answer.mY.GetValue(), 8.0);
    // A first-series bar in bin mode 2 shows its count, and keeps the compared height as the point.
    answer = Find(1, 2.2);
    EXPECT_EQ(answer.mRow, 1);
    EXPECT_DOUBLE_EQ(answer.mY.GetValue(), 7.0);
    EXPECT_DOUBLE_EQ(answer.mPointY, 2.0);
    EXPECT_EQ(mListener.mSenders.back(), &mBundle);
}

TEST_F(NearestBarTest, AnEmptyBarOfTheSecondBlockIsSkippedAtItsOwnIndex)
{
    mBundle.mBinMode = 2;
    mBundle.mSecondSeries = true;
    for (int bar = 0; bar < 12000; ++bar)
        mBundle.AppendBar(bar, 1, 5);
    mBundle.mCounts[10500] = ZDataValue::MakeSet(0);
    // Bar 10500 would be an exact hit, but its count is 0. Bars 10499 and 10501 are both 1 away
    // and the lower one wins; the second series at height 5 is 4 away. If the count were looked up
    // by the position within the block, bar 10500 would not be skipped.
    const ZData::ZFindNearestPointEventArgs answer = Find(10500, 1);
    EXPECT_TRUE(answer.mFound);
    EXPECT_EQ(answer.mRow, 10499);
}

TEST_F(NearestBarTest, WithoutAHistogramNothingIsFound)
{
    TableTestBundle2D plain;
    // The row lies exactly on the target, so only the kind of bundle can be the reason that
    // nothing is found.
    plain.Append(0, 0);
    mFinder.SetBundle(&plain);
    const ZData::ZFindNearestPointEventArgs answer = Find(0, 0);
    EXPECT_FALSE(answer.mFound);
    EXPECT_EQ(mListener.mSenders.back(), &plain);
    // The finder outlives the local table, so it is pointed back at the fixture's bundle before
    // the table goes. This also shows that it finds bars again after a bundle without any.
    mFinder.SetBundle(&mBundle);
    mBundle.AppendBar(0, 3);
    EXPECT_EQ(Find(0, 3).mRow, 0);
}
} // namespace
