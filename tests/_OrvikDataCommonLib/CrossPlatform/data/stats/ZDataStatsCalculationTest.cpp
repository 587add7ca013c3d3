#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetFixtures.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/stats/GatedDataSet.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/stats/TwoPassReference.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Waiting.h"
#include "tests/support/data/StubReplayControl.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataReplayTimeUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsCalculation.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

using namespace ZData;
using namespace ZDataStatistics;

namespace {
// Receives the results on the test's thread.
class Owner
{
public:
    void OnCalculationComplete(ZDataStatsCompleteArgs results)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mResults.push_back(results);
    }
    std::vector<ZDataStatsCompleteArgs> Results() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mResults;
    }
    bool HasComplete(double count) const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return !mResults.empty() && mResults.back().mComplete
            && mResults.back().mStatistics.size() == EntryCount
            && mResults.back().mStatistics[Count].GetValue() == count;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mResults.clear();
    }

private:
    mutable std::mutex mMutex;
    std::vector<ZDataStatsCompleteArgs> mResults;
};

// A data set whose block reads fail as those of an input without data while the test says so.
class FailingDataSet : public ZDataSet
{
public:
    using ZDataSet::ZDataSet;

    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override
    {
        if (mFailing) {
            ++mFailures;
            // Its owner's thread connects it while this read answers.
            if (mConnectsAfterTheRead)
                mFailing = false;
            return NoDataConnection;
        }
        return ZDataSet::GetValues(first, count, out);
    }
    // Failing, it may also answer as an input not connected yet: without a data set.
    IDataInfo* GetDataInfo() override
    {
        return mFailing && mWithoutDataSet ? nullptr : ZDataSet::GetDataInfo();
    }

    std::atomic<bool> mFailing { true };
    std::atomic<bool> mWithoutDataSet { false };
    std::atomic<bool> mConnectsAfterTheRead { false };
    std::atomic<int> mFailures { 0 };
};

class ZDataStatsCalculationTest : public StagingFolderTest
{
protected:
    void SetUp() override
    {
        StagingFolderTest::SetUp();
        mMainQueue.Attach(QThread::currentThread());
    }

    static std::unique_ptr<ZDataSet> MakeDataSet(const QVector<double>& values)
    {
        auto dataSet = std::make_unique<ZDataSet>(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false,
            ZDataSet::IndVarTime, MakeCache(Series(0, values.size())), MakeCache(values), nullptr);
        return dataSet;
    }

    std::unique_ptr<ZDataStatsCalculation> MakeCalculation(
        IDataRead* reader, IDataRead* xReader = nullptr, bool wait = false)
    {
        auto calculation = std::make_unique<ZDataStatsCalculation>(QStringLiteral("stats"));
        calculation->SetCompletionCallback(
            new ZDataStatsCalculation::CompletionCallback(&mOwner, &Owner::OnCalculationComplete, wait));
        calculation->SetStatistics(InitStatisticsList());
        calculation->SetSources(reader, xReader, 0);
        return calculation;
    }

    bool WaitComplete(double count, int milliseconds = 5000)
    {
        return QTest::qWaitFor([&] { return mOwner.HasComplete(count); }, milliseconds);
    }

    WinThreadWithMessageQueue mMainQueue;
    Owner mOwner;
};

TEST_F(ZDataStatsCalculationTest, SmallSeriesGiveTheSampleStatistics)
{
    struct Case
    {
        const char* name;
        QVector<double> values;
        double mean;
        double deviation; // < 0: not valid
    };
    const Case cases[] = {
        { "one value", { 5.0 }, 5.0, -1.0 },
        { "two values", { 1.0, 3.0 }, 2.0, std::sqrt(2.0) },
        { "one to four", { 1.0, 2.0, 3.0, 4.0 }, 2.5, 1.2909944487358056 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mOwner.Clear();
        auto dataSet = MakeDataSet(c.values);
        auto calculation = MakeCalculation(dataSet.get());
        calculation->Request(ZDataStatsCalculation::RequestFull);
        ASSERT_TRUE(WaitComplete(c.values.size()));
        const QList<ZPhysicalQuantity> stats = mOwner.Results().back().mStatistics;
        EXPECT_EQ(stats[Minimum].GetValue(), *std::min_element(c.values.begin(), c.values.end()));
        EXPECT_EQ(stats[Maximum].GetValue(), *std::max_element(c.values.begin(), c.values.end()));
        EXPECT_DOUBLE_EQ(stats[Mean].GetValue(), c.mean);
        EXPECT_EQ(stats[StandardDeviation].IsValid(), c.deviation >= 0);
        if (c.deviation >= 0) {
            EXPECT_DOUBLE_EQ(stats[StandardDeviation].GetValue(), c.deviation);
        }
        EXPECT_FALSE(stats[Area].IsValid());
        EXPECT_EQ(mOwner.Results().back().mPercent, 100);
    }
}

TEST_F(ZDataStatsCalculationTest, AreaIsSignedAcrossZero)
{
    struct Case
    {
        const char* name;
        QVector<double> xs;
        QVector<double> ys;
        double area;
    };
    const Case cases[] = {
        { "single point", { 0.0 }, { 4.0 }, 0.0 },
        { "trapezoid", { 0.0, 1.0 }, { 1.0, 3.0 }, 2.0 },
        { "falls through zero", { 0.0, 2.0 }, { 3.0, -1.0 }, 2.0 },
        { "rises through zero", { 0.0, 2.0 }, { -1.0, 1.0 }, 0.0 },
        { "below zero", { 0.0, 1.0, 2.0 }, { -1.0, -1.0, -3.0 }, -3.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mOwner.Clear();
        auto ys = MakeDataSet(c.ys);
        auto xs = MakeDataSet(c.xs);
        auto calculation = MakeCalculation(ys.get(), xs.get());
        calculation->Request(ZDataStatsCalculation::RequestFull);
        ASSERT_TRUE(WaitComplete(c.ys.size()));
        const QList<ZPhysicalQuantity> stats = mOwner.Results().back().mStatistics;
        EXPECT_TRUE(stats[Area].IsValid());
        EXPECT_DOUBLE_EQ(stats[Area].GetValue(), c.area);
    }
}

TEST_F(ZDataStatsCalculationTest, LargeOffsetAndSmallSpreadMatchTwoPasses)
{
    const double offset = 1e9;
    const QVector<double> values = OffsetData(25000, offset, 1e-3);
    auto dataSet = MakeDataSet(values);
    auto calculation = MakeCalculation(dataSet.get());
    calculation->Request(ZDataStatsCalculation::RequestFull);
    ASSERT_TRUE(WaitComplete(values.size()));
    ExpectMatchesReference(mOwner.Results().back().mStatistics, TwoPass(values, offset), values.size());
}

// Values 10⁶ + m/2²⁰, exact doubles whose sum an integer holds exactly: the mean is the exact one
// rounded, to the last place, as the calculator's avg gives it.
TEST_F(ZDataStatsCalculationTest, TheMeanOfExactDataIsRoundedOnce)
{
    const int rows = 30000;
    QVector<double> values;
    __int128 exact = 0;
    uint64_t state = 777;
    for (int k = 0; k < rows; ++k) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const int64_t units = 1000000LL * 1048576LL + int64_t(state >> 44);
        exact += units;
        values << double(units) / 1048576.0;
    }
    auto dataSet = MakeDataSet(values);
    auto calculation = MakeCalculation(dataSet.get());
    calculation->Request(ZDataStatsCalculation::RequestFull);
    ASSERT_TRUE(WaitComplete(values.size()));
    const double mean = double(static_cast<long double>(exact) / 1048576.0L / rows);
    const double seen = mOwner.Results().back().mStatistics[Mean].GetValue();
    EXPECT_LE(std::fabs(seen - mean), std::nextafter(mean, HUGE_VAL) - mean) << seen << " for " << mean;
}

// A replayed data set grows while the worker polls it: progress arrives per block, and the end
// result matches the reference of every value.
TEST_F(ZDataStatsCalculationTest, LiveGrowingDataMatchTwoPasses)
{
    const double offset = 1e9;
    const QVector<double> values = OffsetData(25000, offset, 1e-3);
    auto dataSet = MakeDataSet(values);
    StubReplayControl control;
    dataSet->BeginReplay(&control);
    auto moveTo = [&](double time) {
        ZDataReplayTimeUpdatedEventArgs args(ZDataValue::MakeSet(time));
        control.ReplayTimeUpdated.Raise(control, args);
    };
    moveTo(999.5);
    {
        auto calculation = MakeCalculation(dataSet.get());
        calculation->Request(ZDataStatsCalculation::RequestFull);
        ASSERT_TRUE(WaitComplete(1000));
        // The last step spans two blocks, so one progress result comes before the end.
        for (int limit : { 4000, 11000, 25000 }) {
            moveTo(limit - 0.5);
            calculation->Request(ZDataStatsCalculation::RequestContinue);
            ASSERT_TRUE(WaitComplete(limit));
            ExpectMatchesReference(
                mOwner.Results().back().mStatistics, TwoPass(values.mid(0, limit), offset), limit);
        }
        moveTo(30000);
        ASSERT_TRUE(WaitComplete(25000));
        ExpectMatchesReference(mOwner.Results().back().mStatistics, TwoPass(values, offset), values.size());
        bool sawProgress = false;
        for (const ZDataStatsCompleteArgs& result : mOwner.Results())
            sawProgress = sawProgress || (!result.mComplete && result.mPercent > 0 && result.mPercent < 100);
        EXPECT_TRUE(sawProgress);
    }
    dataSet->EndReplay();
}

TEST_F(ZDataStatsCalculationTest, CancelAndRestartGiveTheSameResult)
{
    const double offset = 1e9;
    const QVector<double> values = OffsetData(400000, offset, 1e-3);
    GatedDataSet dataSet(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false, ZDataSet::IndVarTime,
        MakeCache(Series(0, values.size())), MakeCache(values), nullptr);
    auto calculation = MakeCalculation(&dataSet);
    calculation->Request(ZDataStatsCalculation::RequestFull);
    // The worker stands at its second block when the stop comes.
    ASSERT_TRUE(WaitWithoutEvents([&] { return dataSet.IsReached(); }, 10000));
    calculation->SetStopRequested(true);
    dataSet.Open();
    calculation->RequestStop(true);
    EXPECT_LT(calculation->GetNextIndex(), uint32_t(values.size()));
    // A stopped calculation ignores requests until the stop is lifted.
    calculation->Request(ZDataStatsCalculation::RequestContinue);
    calculation->SetStopRequested(false);
    mOwner.Clear();
    calculation->Request(ZDataStatsCalculation::RequestFull);
    ASSERT_TRUE(WaitComplete(values.size(), 20000));
    ExpectMatchesReference(mOwner.Results().back().mStatistics, TwoPass(values, offset), values.size());
}

// A pass whose x input cannot be read says so once, however often it is asked again, and once more
// when it fails again after a read succeeded.
TEST_F(ZDataStatsCalculationTest, AReadThatKeepsFailingIsLoggedOnceUntilOneSucceeds)
{
    const QVector<double> values = OffsetData(100, 5.0, 1.0);
    auto dataSet = MakeDataSet(values);
    FailingDataSet xs(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false, ZDataSet::IndVarTime,
        MakeCache(Series(0, values.size())), MakeCache(Series(0, values.size())), nullptr);
    const LogCapture log;
    const QString line = QStringLiteral("reading x of");
    auto calculation = MakeCalculation(dataSet.get(), &xs);
    const auto failPasses = [&](int passes) {
        for (int pass = 0; pass < passes; ++pass) {
            const int failures = xs.mFailures;
            calculation->Request(ZDataStatsCalculation::RequestFull);
            ASSERT_TRUE(QTest::qWaitFor([&] { return xs.mFailures > failures; }, 5000));
        }
    };
    ASSERT_NO_FATAL_FAILURE(failPasses(5));
    EXPECT_EQ(log.Count(line), 1);
    xs.mFailing = false;
    calculation->Request(ZDataStatsCalculation::RequestFull);
    ASSERT_TRUE(WaitComplete(values.size()));
    xs.mFailing = true;
    ASSERT_NO_FATAL_FAILURE(failPasses(3));
    EXPECT_EQ(log.Count(line), 2);
}

// An x input that has no data set yet (its bundle connects it after the pass over its pair began) is
// no failed read: nothing is logged, and the pass goes on by itself once the input is connected; also
// when the connection comes between the read that found none and the pass's look at the input.
TEST_F(ZDataStatsCalculationTest, AnXInputNotConnectedYetIsNoFailedReadAndThePassFollowsItsConnection)
{
    for (const bool duringTheRead : { false, true }) {
        SCOPED_TRACE(duringTheRead ? "connected during the read" : "connected later");
        mOwner.Clear();
        const QVector<double> values = OffsetData(100, 5.0, 1.0);
        auto dataSet = MakeDataSet(values);
        FailingDataSet xs(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false, ZDataSet::IndVarTime,
            MakeCache(Series(0, values.size())), MakeCache(Series(0, values.size())), nullptr);
        xs.mWithoutDataSet = true;
        xs.mConnectsAfterTheRead = duringTheRead;
        const LogCapture log;
        auto calculation = MakeCalculation(dataSet.get(), &xs);
        ZDataStatsCalculation::InputState paired;
        paired.mPaired = true;
        calculation->SetInputState(paired);
        calculation->Request(ZDataStatsCalculation::RequestFull);
        ASSERT_TRUE(QTest::qWaitFor([&] { return xs.mFailures >= (duringTheRead ? 1 : 2); }, 5000));
        xs.mFailing = false;
        ASSERT_TRUE(WaitComplete(values.size()));
        EXPECT_EQ(log.Count(QStringLiteral("failed with")), 0)
            << qPrintable(log.Lines().filter(QStringLiteral("failed with")).join(QLatin1Char('\n')));
        ExpectMatchesReference(mOwner.Results().back().mStatistics, TwoPass(values, 5.0), values.size());
    }
}

// The owner goes away mid-pass, also while the worker waits for a result that the owner's thread
// never delivers.
TEST_F(ZDataStatsCalculationTest, DestroyingDuringAPassNeitherHangsNorCrashes)
{
    const QVector<double> values = OffsetData(300000, 5.0, 1.0);
    auto dataSet = MakeDataSet(values);
    for (bool wait : { false, true }) {
        SCOPED_TRACE(wait ? "waiting callback" : "posting callback");
        auto calculation = MakeCalculation(dataSet.get(), nullptr, wait);
        const quint64 posted = PostCountOfThisThread();
        calculation->Request(ZDataStatsCalculation::RequestFull);
        if (wait) {
            // Not pumping: the worker ends its pass and blocks delivering its result.
            ASSERT_TRUE(WaitWithoutEvents([&] { return PostCountOfThisThread() > posted; }, 10000));
        }
        calculation.reset();
    }
    QCoreApplication::processEvents();
}
} // namespace

namespace {
// A full request, a stop and a quit come from the owner's thread, which runs the program's timers and
// paints: none of them waits for a pass that stands still in a block it reads.
TEST_F(ZDataStatsCalculationTest, RequestsStopAndQuitReturnWhileAPassStandsStillInItsRead)
{
    const QVector<double> values = OffsetData(100000, 5.0, 1.0);
    GatedDataSet dataSet(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false, ZDataSet::IndVarTime,
        MakeCache(Series(0, values.size())), MakeCache(values), nullptr);
    auto calculation = MakeCalculation(&dataSet);
    calculation->Request(ZDataStatsCalculation::RequestFull);
    ASSERT_TRUE(WaitWithoutEvents([&] { return dataSet.IsReached(); }, 10000));
    // Each call formerly waited half a second (the quit a whole one) for the pass to end.
    const struct
    {
        const char* mCall;
        std::function<void()> mMake;
    } calls[] = {
        { "full request", [&] { calculation->Request(ZDataStatsCalculation::RequestFull); } },
        { "stop", [&] { calculation->RequestStop(true); } },
        { "quit", [&] { calculation->Quit(); } },
    };
    for (const auto& call : calls) {
        QElapsedTimer took;
        took.start();
        call.mMake();
        EXPECT_LT(took.elapsed(), 250) << call.mCall << " waited for the worker";
    }
    EXPECT_TRUE(calculation->isRunning()) << "the pass still stands in its read";
    dataSet.Open();
    // Destroyed, the calculation joins its worker once the block is read.
    calculation.reset();
    QCoreApplication::processEvents();
}
} // namespace
