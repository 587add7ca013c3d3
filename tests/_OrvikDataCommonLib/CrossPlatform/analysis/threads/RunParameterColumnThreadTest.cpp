#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/analysis/RecordingInputOwner.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/data/ThreadNotingReferenceServices.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QTest>
#include <QThread>

#include <algorithm>
#include <numeric>

namespace {
constexpr int32_t ClassRuns = 30;

// A class of thirty runs in one trial, and the runs' comments and names shown as measurements.
class RunParameterColumnThreadTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        UseEnglishNumberTexts();
        mMainQueue.Attach(QThread::currentThread());
        mRepository->CreateTrial(1, QStringLiteral("Trial 1"));
        mRepository->SetCurrentTrial(1);
        for (int32_t run = 1; run <= ClassRuns; ++run)
            mRepository->CreateParameterRun(0, run, QStringLiteral("Run %1").arg(run));
        mComment = ParameterMeasurement(BuiltInParameterIds[RunCommentParameter]);
    }

    ZDataParameterMeasurement* ParameterMeasurement(const QUuid& parameterId)
    {
        const ZDataToken made = mRepository->CreateDataParameterMeasurement(parameterId);
        auto* measurement
            = dynamic_cast<ZDataParameterMeasurement*>(mRepository->GetDataSource(made.GetEUID()));
        EXPECT_NE(measurement, nullptr);
        EXPECT_NE(measurement ? measurement->GetAllRunsDataSet() : nullptr, nullptr);
        return measurement;
    }

    static ZDataParameterManager& Manager() { return *ZDataRepository::GetDataParameterManager(); }

    WinThreadWithMessageQueue mMainQueue;
    ZDataParameterMeasurement* mComment = nullptr;
};

// Every row of a column as one block, as a statistics pass reads it.
uint32_t ReadWholeColumn(ZDataInput& column, QVector<ZDataValue>& values)
{
    uint32_t count = column.GetCount();
    values.clear();
    return count == 0 ? uint32_t(ZData::NoError) : column.GetValues(0, count, values);
}
} // namespace

// A statistics pass over a column of the runs' comments counts them on its worker, while the comments
// change on the main thread by ways that do not go through the column (the Run Parameters dialog types
// a run's comment, a new run's start writes its row). The comments live in the parameter manager, which
// answers on the main thread only: the pass counts copies of them handed over at its start, so no read
// of the column's references reaches the manager from the worker; and its figures are the comments'.
TEST_F(RunParameterColumnThreadTest, AStatisticsPassCountsTheCommentsWithoutAskingTheManagerOffItsThread)
{
    using namespace ZDataStatistics;
    const QUuid commentId = BuiltInParameterIds[RunCommentParameter];
    for (uint32_t run = 1; run <= uint32_t(ClassRuns); ++run)
        ASSERT_EQ(Manager().SetRunParameterValue(run, commentId, QString::number(run * 10)), 0);
    ThreadNotingReferenceServices services;
    RecordingInputOwner owner;
    ZDataInput comments(&owner);
    comments.SetDataConnection(mComment, mComment->GetAllRunsDataSet()->GetID(), false);
    ASSERT_EQ(comments.GetCount(), uint32_t(ClassRuns));
    comments.StartStatistics(nullptr);
    comments.RenameStatistics();

    // Each change restarts the pass, as the column's owner does when told of it; the passes run on.
    std::vector<double> typed;
    for (uint32_t run = 1; run <= uint32_t(ClassRuns); ++run) {
        typed.push_back(run * 20.0);
        ASSERT_EQ(Manager().SetRunParameterValue(run, commentId, QString::number(run * 20)), 0);
        comments.RecalculateStatistics();
    }
    mRepository->CreateParameterRun(0, ClassRuns + 1, QStringLiteral("Run %1").arg(ClassRuns + 1));
    typed.push_back(5.0);
    ASSERT_EQ(Manager().SetRunParameterValue(ClassRuns + 1, commentId, QStringLiteral("5")), 0);
    comments.RecalculateStatistics();

    const double rows = double(typed.size());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const ZStatisticsRecord& last = owner.mLastStatistics;
            return owner.mStatisticsReports > 0 && last.mComplete && last.mStatistics.at(Count).IsValid()
                && last.mStatistics.at(Count).GetValue() == rows;
        },
        10000))
        << "the pass ends with every run's comment counted";
    const QList<ZPhysicalQuantity>& figures = owner.mLastStatistics.mStatistics;
    EXPECT_EQ(figures.at(Minimum).GetValue(), *std::min_element(typed.begin(), typed.end()));
    EXPECT_EQ(figures.at(Maximum).GetValue(), *std::max_element(typed.begin(), typed.end()));
    EXPECT_DOUBLE_EQ(figures.at(Mean).GetValue(), std::accumulate(typed.begin(), typed.end(), 0.0) / rows);
    EXPECT_EQ(services.OffHomeCalls(), 0) << "the worker asked the parameter manager for values";
    comments.StopStatistics();

    // The column itself still reads the comments where they live.
    QVector<ZDataValue> values;
    ASSERT_EQ(ReadWholeColumn(comments, values), uint32_t(ZData::NoError));
    ASSERT_EQ(values.size(), ClassRuns + 1);
    for (int row = 0; row < values.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(values.at(row).GetValue(), typed.at(size_t(row)));
    }
}
