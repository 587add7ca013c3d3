#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/analysis/RecordingInputOwner.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/data/ThreadNotingReferenceServices.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZFindNearestPointEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"

#include <QTest>
#include <QThread>

#include <algorithm>
#include <limits>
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

// A graph's bundle of the runs' numbers against their comments, as a graph of the class's points
// builds it, with what its nearest-point searches and selection passes answered.
class RunsAgainstComments : public ZEventHandlerHost
{
public:
    RunsAgainstComments(
        ZDataRepository& repository, ZDataParameterMeasurement& x, ZDataParameterMeasurement& y)
        : mRepository(repository)
        , mBundle(dynamic_cast<ZData::IDataBundle2D*>(repository.CreateBundle2D(nullptr)))
    {
        // The display's selection scope, and a set of the graph's own, as its render set gives them.
        mBundle->SetSelectionSetId(QUuid::createUuid());
        mBundle->SetUseOwnSelectionSet(true);
        for (ZDataParameterMeasurement* column : { &x, &y }) {
            ZDataToken token = column->GetDataToken();
            token.SetDataSetID(column->GetAllRunsDataSet()->GetID());
            mBundle->SetInput(column == &x ? 0 : 1, token);
        }
        mBundle->NearestPointFound.AddHandler(ZTwoArgDelegate(this, &RunsAgainstComments::OnFound));
        mBundle->SelectionUpdated.AddHandler(ZTwoArgDelegate(this, &RunsAgainstComments::OnSelection));
    }
    ~RunsAgainstComments() override
    {
        mBundle->NearestPointFound.RemoveHandler(ZTwoArgDelegate(this, &RunsAgainstComments::OnFound));
        mBundle->SelectionUpdated.RemoveHandler(ZTwoArgDelegate(this, &RunsAgainstComments::OnSelection));
        mRepository.DeleteBundle(mBundle);
    }
    RunsAgainstComments(const RunsAgainstComments&) = delete;
    RunsAgainstComments& operator=(const RunsAgainstComments&) = delete;

    ZDataRepository& mRepository;
    ZData::IDataBundle2D* mBundle;
    QVector<ZData::ZFindNearestPointEventArgs> mFound;
    QVector<ZData::ZSelectionUpdatedEventArgs> mSelections;

private:
    void OnFound(ZData::IDataBundle&, ZData::ZFindNearestPointEventArgs& args) { mFound.append(args); }
    void OnSelection(ZData::IDataBundle&, ZData::ZSelectionUpdatedEventArgs& args)
    {
        mSelections.append(args);
    }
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

// The graph of the class's peaks against their heights, here the runs' numbers against the heights typed
// as their comments: the pointer moves over it, which starts a nearest-point search at every move, and a
// box is dragged over it, which starts a selection pass at every move, while the teacher types the
// heights. Both workers read the comments, which live in the parameter manager, and the manager answers
// on the main thread only: no worker asks it, and the last search and the last pass answer from the
// heights as they were typed last.
TEST_F(
    RunParameterColumnThreadTest, ASearchAndASelectionPassReadTheHeightsTypedMeanwhileWithoutAskingTheManager)
{
    const QUuid commentId = BuiltInParameterIds[RunCommentParameter];
    const auto typed = [](uint32_t run, int round) {
        return round == 0 ? 140.0 + run : 200.0 - 1.5 * run + 4.0 * (run % 3);
    };
    for (uint32_t run = 1; run <= uint32_t(ClassRuns); ++run)
        ASSERT_EQ(Manager().SetRunParameterValue(run, commentId, QString::number(typed(run, 0))), 0);
    ThreadNotingReferenceServices services;
    ZDataParameterMeasurement* numbers = ParameterMeasurement(BuiltInParameterIds[RunNumberParameter]);
    ASSERT_NE(numbers, nullptr);
    RunsAgainstComments graph(*mRepository, *numbers, *mComment);
    ASSERT_TRUE(QTest::qWaitFor([&] { return graph.mBundle->GetNumberOfRows() == ClassRuns; }, 10000))
        << "the graph has " << graph.mBundle->GetNumberOfRows() << " rows";

    // Typed one run after the other; between two, the pointer and the box move on.
    for (uint32_t run = 1; run <= uint32_t(ClassRuns); ++run) {
        ASSERT_EQ(Manager().SetRunParameterValue(run, commentId, QString::number(typed(run, 1))), 0);
        graph.mBundle->FindNearestPoint(double(run), typed(run, 0), 1.0, 0.5, false);
        ZSelection x;
        ZSelection y;
        graph.mBundle->MakeValueSelections(0, ZDataValue::MakeSet(0.5), ZDataValue::MakeSet(run + 0.5), x, 1,
            ZDataValue::MakeSet(100.0), ZDataValue::MakeSet(300.0), y);
        QCoreApplication::processEvents();
    }
    const double targetX = 17.2;
    const double targetY = 172.4;
    const double ratio = 0.5;
    graph.mFound.clear();
    graph.mBundle->FindNearestPoint(targetX, targetY, 1.0, ratio, false);
    ZSelection x;
    ZSelection y;
    graph.mBundle->MakeValueSelections(0, ZDataValue::MakeSet(4.5), ZDataValue::MakeSet(20.5), x, 1,
        ZDataValue::MakeSet(170.0), ZDataValue::MakeSet(185.0), y);

    // What a person reads off the heights typed last: the point nearest on screen, and the points in the
    // box.
    double nearestRun = 0.0;
    double nearest = std::numeric_limits<double>::max();
    int inside = 0;
    for (uint32_t run = 1; run <= uint32_t(ClassRuns); ++run) {
        const double height = typed(run, 1);
        const double distance
            = (targetX - run) * (targetX - run) + ratio * ratio * (targetY - height) * (targetY - height);
        if (distance < nearest) {
            nearest = distance;
            nearestRun = run;
        }
        if (run >= 4.5 && run <= 20.5 && height >= 170.0 && height <= 185.0)
            ++inside;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !graph.mFound.isEmpty(); }, 10000))
        << "the search never answered";
    const ZData::ZFindNearestPointEventArgs& found = graph.mFound.last();
    ASSERT_TRUE(found.mFound);
    EXPECT_EQ(found.mX.GetValue(), nearestRun);
    EXPECT_EQ(found.mY.GetValue(), typed(uint32_t(nearestRun), 1));
    const auto boxAnswered = [&] {
        return std::any_of(graph.mSelections.cbegin(), graph.mSelections.cend(),
            [&](const ZData::ZSelectionUpdatedEventArgs& update) {
                return update.mSelection.mSelectionID == y.mSelectionID
                    && update.mSelection.mUpperValue.GetValue() == 185.0 && update.mSummary.mCount == inside;
            });
    };
    EXPECT_TRUE(QTest::qWaitFor(boxAnswered, 10000))
        << "no pass over the last box counted the " << inside << " points inside it";
    EXPECT_EQ(services.OffHomeCalls(), 0) << "a worker asked the parameter manager for values";
}
