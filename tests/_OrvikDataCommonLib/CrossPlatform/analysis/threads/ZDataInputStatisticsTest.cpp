/*
 * Runs an input's statistics over a run of the values 1 to 100 and checks the figures its owner is
 * given. The calculation works on another thread, so a test starts it, then waits in an event loop
 * until the recording owner holds a complete record. The same input is then asked directly for its
 * summary and range, suspended, or fed one more row to see the figures follow.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/analysis/RecordingInputOwner.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QTest>
#include <QThread>

#include <cmath>

using namespace ZDataStatistics;

namespace {
class ZDataInputStatisticsTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        // Attached before an input exists, so the worker has a queue on this thread to report to
        // while the test waits.
        mMainQueue.Attach(QThread::currentThread());
        WatchedMeasurement* source = Register(1007, QStringLiteral("count"));
        mRun = source->Add(1);
        for (int i = 1; i <= 100; ++i)
            mRun->AppendValue(ZDataValue::MakeSet(0.1 * i), ZDataValue::MakeSet(i));
        mSource = source;
    }

    bool WaitForCompleteStatistics()
    {
        return QTest::qWaitFor(
            [&] {
                const ZStatisticsRecord& last = mOwner.mLastStatistics;
                // The order matters: before the first report the list may hold no entries, and
                // at() must not be reached with an index outside it.
                return mOwner.mStatisticsReports > 0 && last.mComplete
                    && last.mStatistics.at(NumberOfPoints).IsValid();
            },
            10000);
    }

    WinThreadWithMessageQueue mMainQueue;
    RecordingInputOwner mOwner;
    ZData::IDataSource* mSource = nullptr;
    ZDataSet* mRun = nullptr;
};
} // namespace

// The statistics object reads the input on its worker and announces the result through the input,
// which completes it with its index and data set for its owner.
TEST_F(ZDataInputStatisticsTest, StatisticsOfOneToAHundred)
{
    ZDataInput input(&mOwner);
    // The index set here must come back in both the reported record and the summary fetched later.
    input.SetInputIndex(2);
    input.SetDataConnection(mSource, mRun->GetID(), false);
    input.StartStatistics(nullptr);
    input.RenameStatistics();
    ASSERT_TRUE(WaitForCompleteStatistics());

    const ZStatisticsRecord& reported = mOwner.mLastStatistics;
    EXPECT_EQ(reported.mInputIndex, 2);
    EXPECT_EQ(reported.mDataSetId, mRun->GetID());
    EXPECT_FALSE(reported.mCollecting);
    EXPECT_FALSE(reported.mMonitoring);
    EXPECT_EQ(reported.mPercent, 100);
    const QList<ZPhysicalQuantity>& entries = reported.mStatistics;
    EXPECT_EQ(entries.at(Minimum).GetValue(), 1.0);
    EXPECT_EQ(entries.at(Maximum).GetValue(), 100.0);
    EXPECT_DOUBLE_EQ(entries.at(Mean).GetValue(), 50.5);
    // The deviation of a sample, divided by n - 1: for 1 to n its square is n(n + 1)/12, here
    // 841.67, which gives about 29.01.
    EXPECT_NEAR(entries.at(StandardDeviation).GetValue(), std::sqrt(100.0 * 101.0 / 12.0), 1e-9);
    EXPECT_EQ(entries.at(Count).GetValue(), 100.0);
    EXPECT_EQ(entries.at(NumberOfPoints).GetValue(), 100.0);
    EXPECT_FALSE(entries.at(Area).IsValid()) << "no x values for an area";

    ZStatisticsRecord summary;
    input.GetStatistics(summary);
    EXPECT_DOUBLE_EQ(summary.mStatistics.at(Mean).GetValue(), 50.5);
    EXPECT_EQ(summary.mInputIndex, 2);
    EXPECT_FALSE(summary.mCollecting);
    mOwner.mAlignmentComplete = false;
    // The same record is filled a second time, so the false checked just above has to be
    // overwritten.
    input.GetStatistics(summary);
    EXPECT_TRUE(summary.mCollecting) << "rows still being aligned count as live";

    ZDataValue first;
    ZDataValue last;
    bool empty = true;
    ASSERT_EQ(input.GetTimeRange(first, last, empty), uint32_t(ZData::NoError));
    EXPECT_FALSE(empty);
    // The range is that of the input's values, 1 to 100, and not of the times 0.1 to 10 the rows
    // were appended with.
    EXPECT_EQ(first.GetValue(), 1.0);
    EXPECT_EQ(last.GetValue(), 100.0);

    // A suspended input keeps no statistics and starts none.
    input.SetSuspended(true);
    EXPECT_FALSE(input.HasStatistics());
    input.UpdateStatistics();
    input.StartStatistics(nullptr);
    EXPECT_FALSE(input.HasStatistics());
    // The variables still hold the earlier answer, so the failing call itself must set them back
    // to empty and unset.
    ASSERT_EQ(input.GetTimeRange(first, last, empty), uint32_t(ZData::ValueNotFound));
    EXPECT_TRUE(empty);
    EXPECT_TRUE(first.IsUnset());
}

// Without statistics an update starts them, named after the source; appended rows are counted on.
TEST_F(ZDataInputStatisticsTest, AnUpdateStartsTheStatisticsAndAppendsAreCounted)
{
    ZDataInput input(&mOwner);
    input.SetDataConnection(mSource, mRun->GetID(), false);
    input.UpdateStatistics();
    ASSERT_TRUE(input.HasStatistics());
    ASSERT_TRUE(WaitForCompleteStatistics());
    EXPECT_EQ(mOwner.mLastStatistics.mStatistics.at(Count).GetValue(), 100.0);

    mRun->AppendValue(ZDataValue::MakeSet(10.1), ZDataValue::MakeSet(202.0));
    // The last record is already complete with 100 rows, so completeness alone would end this wait
    // too early; the count must reach 101 as well.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const ZStatisticsRecord& last = mOwner.mLastStatistics;
            return last.mComplete && last.mStatistics.at(Count).GetValue() == 101.0;
        },
        10000));
    EXPECT_EQ(mOwner.mLastStatistics.mStatistics.at(Maximum).GetValue(), 202.0);

    // No events are handed out between the two counts, so the additional report must be made
    // inside UpdateStatistics itself.
    const int reports = mOwner.mStatisticsReports;
    input.UpdateStatistics();
    EXPECT_EQ(mOwner.mStatisticsReports, reports + 1) << "complete statistics are reported at once";
    input.StopStatistics();
    input.DropStatistics();
    EXPECT_FALSE(input.HasStatistics());
}
