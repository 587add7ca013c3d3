#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/analysis/RecordingInputOwner.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QTest>
#include <QThread>

// The statistics of an input poll its data set while it records; deleting the data set for good
// must end that worker first, whether or not the input has an owner to release it.
namespace {
class ReleasingInputOwner : public RecordingInputOwner
{
public:
    void OnInputDataSetDeleted(ZDataInput& input, ZData::ZDataSetDeletedEventArgs& args) override
    {
        RecordingInputOwner::OnInputDataSetDeleted(input, args);
        input.ReleaseDataSet();
    }
};

class ZDataInputStatisticsDeletionTest : public RepositoryTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        mMainQueue.Attach(QThread::currentThread());
        mSource = Register(1007, QStringLiteral("count"));
        mRun = mSource->Add(1);
        for (int i = 1; i <= 100; ++i)
            mRun->AppendValue(ZDataValue::MakeSet(0.1 * i), ZDataValue::MakeSet(i));
        mRun->SetCollecting(true);
    }

    WinThreadWithMessageQueue mMainQueue;
    ReleasingInputOwner mOwner;
    WatchedMeasurement* mSource = nullptr;
    ZDataSet* mRun = nullptr;
};
} // namespace

TEST_P(ZDataInputStatisticsDeletionTest, ARecordingDataSetDeletedForGoodEndsTheStatisticsFirst)
{
    const bool owned = GetParam();
    ZDataInput input(owned ? &mOwner : nullptr);
    input.SetDataConnection(mSource, mRun->GetID(), false);
    input.StartStatistics(nullptr);
    input.RenameStatistics();
    ZStatisticsRecord summary;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            input.GetStatistics(summary);
            return summary.mStatistics.size() > ZDataStatistics::NumberOfPoints
                && summary.mStatistics.at(ZDataStatistics::NumberOfPoints).GetValue() == 100.0;
        },
        10000));

    // The worker now polls the recording data set.
    mSource->DeleteDataSet(mRun->GetID(), false);
    mRun = nullptr;
    EXPECT_EQ(input.GetDataInfo(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutOwner, ZDataInputStatisticsDeletionTest, ::testing::Bool());
