/*
 * Drives a data bundle with a single input through the repository that creates it, and checks what
 * it reports while runs are added, appended to and deleted. Each test gets its bundle from the
 * repository and hands it back for deletion at the end; all but the cancel test bind input 0 by
 * the data token of a source. Counts and values are read at once, row changes are collected by a
 * listener, and statistics are polled because they arrive later over the thread's message queue.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle1D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZStatisticsRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QTest>
#include <QThread>

#include <cmath>

namespace {
class RowLog : public ZEventHandlerHost
{
public:
    QStringList mLines;
    void OnChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs& args)
    {
        // mLastAlignedRow is an index, so one is added to print a count: the second row appended
        // to a run gives "1-1 of 2".
        mLines << QStringLiteral("%1-%2 of %3")
                      .arg(args.mFirstRow)
                      .arg(args.mLastRow)
                      .arg(args.mLastAlignedRow + 1);
    }
};

using ZDataBundle1DTest = RepositoryTest;

void Append(ZDataSet& run, double time, double value)
{
    run.AppendValue(ZDataValue::MakeSet(time), ZDataValue::MakeSet(value));
}
} // namespace

TEST_F(ZDataBundle1DTest, TheSingleInputFollowsTheLatestRunOfItsSourceOnceOpened)
{
    auto* bundle = dynamic_cast<ZData::IDataBundle1D*>(mRepository->CreateBundle1D(nullptr));
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetNumberOfInputs(), 1);
    EXPECT_EQ(bundle->GetNumberOfValues(), 0);
    ZDataValue last;
    // Nothing is bound yet, so the missing value is told by the status and not by a value.
    EXPECT_EQ(bundle->GetLastRawValue(last), int(ZData::NoDataConnection));

    WatchedMeasurement* source = Register(1007, "speed");
    ZDataSet* first = source->Add(1);
    Append(*first, 0, 1);
    RowLog rows;
    bundle->BundleDataChanged.AddHandler(ZTwoArgDelegate(&rows, &RowLog::OnChanged));
    // No data set id is put on this token, which leaves the input free to move on to a newer run.
    bundle->SetInput(0, source->GetDataToken());
    EXPECT_EQ(bundle->GetNumberOfValues(), 1);
    // The bound run can be read before Open, but an append to it raises no row event yet.
    Append(*first, 1, 2);
    EXPECT_TRUE(rows.mLines.isEmpty());

    bundle->Open();
    ZDataSet* second = source->Add(2);
    // The input has moved from run 1, which holds two values, to the empty run 2, so the rows
    // heard next start at 0 again.
    EXPECT_EQ(bundle->GetInputToken(0).GetDataSetID(), second->GetID());
    Append(*second, 0, 7);
    Append(*second, 1, 8);
    EXPECT_EQ(rows.mLines, (QStringList { "0-0 of 1", "1-1 of 2" }));
    EXPECT_EQ(bundle->GetLastRawValue(last), int(ZData::NoError));
    EXPECT_EQ(last.GetValue(), 8.0);
    EXPECT_EQ(bundle->AddInputAdapter(1, nullptr), 1);

    // Deleted for good, the source is let go before it is destroyed.
    ASSERT_TRUE(mRepository->DeleteDataSource(source->GetEUID(), false));
    EXPECT_EQ(bundle->GetInputDataSource(0), nullptr);
    EXPECT_EQ(bundle->GetNumberOfValues(), 0);
    mRepository->DeleteBundle(bundle);
}

TEST_F(ZDataBundle1DTest, TheSingleInputsStatisticsReadItsRunOnceConnected)
{
    // The statistics' results come back through this thread's queue.
    WinThreadWithMessageQueue mainQueue;
    mainQueue.Attach(QThread::currentThread());
    auto* bundle = dynamic_cast<ZData::IDataBundle1D*>(mRepository->CreateBundle1D(nullptr));
    ASSERT_NE(bundle, nullptr);
    WatchedMeasurement* source = Register(1007, "speed");
    ZDataSet* run = source->Add(1);
    for (int i = 0; i < 4; ++i)
        Append(*run, i, 2.0 * i);
    bundle->SetInput(0, source->GetDataToken());
    bundle->RestartInputStatistics(0);
    // mComplete and the size are tested before the entries are indexed, since a record fetched too
    // early may not hold the mean yet.
    const auto settled = [bundle](double count, double mean) {
        return QTest::qWaitFor(
            [&] {
                const ZStatisticsRecord record = bundle->GetInputStatistics(0);
                const QList<ZPhysicalQuantity>& entries = record.mStatistics;
                return record.mComplete && entries.size() > ZDataStatistics::Mean
                    && entries[ZDataStatistics::Count].GetValue() == count
                    && std::abs(entries[ZDataStatistics::Mean].GetValue() - mean) < 1e-9;
            },
            5000);
    };
    // The values are 0, 2, 4 and 6: 12 over 4 gives 3.
    EXPECT_TRUE(settled(4, 3.0));
    // A value appended later counts too.
    Append(*run, 4, 8.0);
    // With 8 added, 20 over 5 gives 4.
    EXPECT_TRUE(settled(5, 4.0));
    mRepository->DeleteBundle(bundle);
}

TEST_F(ZDataBundle1DTest, ASingleTimeInputReadsTheRunsOfTheTimeMeasurementItWasGiven)
{
    WatchedMeasurement* source = Register(1007, "speed");
    ZDataSet* run = source->Add(1);
    for (int i = 0; i < 3; ++i)
        Append(*run, 0.5 * i, 10.0 + i);
    ZTimeMeasurement* master = mRepository->GetMasterTime();
    ASSERT_NE(master, nullptr);
    // As the repository tells its masters of each measurement it registers.
    master->AddAssociation(source->GetDataToken());
    ZDataToken token = master->GetDataToken();
    // The data set id on the time token picks the run whose times are read.
    token.SetDataSetID(run->GetID());
    ASSERT_NE(master->LookupDataSet(run->GetID()), nullptr) << "the master follows the run";

    auto* bundle = dynamic_cast<ZData::IDataBundle1D*>(mRepository->CreateBundle1D(nullptr));
    ASSERT_NE(bundle, nullptr);
    bundle->SetInput(0, token);
    ASSERT_NE(bundle->GetInputDataSource(0), static_cast<ZData::IDataSource*>(master)) << "a private one";
    EXPECT_TRUE(bundle->IsInputConnected(0));
    EXPECT_EQ(bundle->GetNumberOfValues(), 3);
    ZDataValue last;
    ASSERT_EQ(bundle->GetLastRawValue(last), int(ZData::NoError));
    // The times are 0, 0.5 and 1.0, so the last value is a time and not the speed 12.
    EXPECT_EQ(last.GetValue(), 1.0);
    mRepository->DeleteBundle(bundle);
}

TEST_F(ZDataBundle1DTest, ACancelOfTheNearestPointSearchIsHarmlessAndRepeatable)
{
    auto* bundle = dynamic_cast<ZData::IDataBundle1D*>(mRepository->CreateBundle1D(nullptr));
    ASSERT_NE(bundle, nullptr);
    // No search was started, so the first call has nothing to stop, and the second meets the state
    // that the first left.
    EXPECT_EQ(bundle->CancelFindNearestPoint(), int(ZData::NoError));
    EXPECT_EQ(bundle->CancelFindNearestPoint(), int(ZData::NoError));
    // The finder it made goes with it.
    mRepository->DeleteBundle(bundle);
}
