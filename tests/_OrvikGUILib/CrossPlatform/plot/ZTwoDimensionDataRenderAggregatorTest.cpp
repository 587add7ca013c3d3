#include "tests/support/bundles/ScriptedBundle2D.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/plot/RecordingRenderSetCollector.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZManagedDataRenderer.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZTwoDimensionDataRenderAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

class AggregatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        ASSERT_NE(mRepository, nullptr);
        mAggregator = std::make_unique<ZTwoDimensionDataRenderAggregator>(nullptr, &mCollector);
    }
    void TearDown() override
    {
        while (!mRenderers.empty())
            Destroy(mRenderers.back().get());
        mAggregator.reset();
        ZDataRepository::DestroyInstance();
    }

    // A shown renderer over a scripted bundle at the data area's origin (scene and item positions
    // agree, and without axes values are pixels), known to the aggregator.
    ZTwoDimensionDataRender* Add(const QString& name, ScriptedBundle2D*& bundle)
    {
        bundle = new ScriptedBundle2D;
        mRepository->AddBundle(bundle);
        // The test joins and leaves the aggregator for the renderer, so that it may outlive it.
        mRenderers.push_back(std::make_unique<ZTwoDimensionDataRender>(
            &mDataArea, bundle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, true));
        ZTwoDimensionDataRender* renderer = mRenderers.back().get();
        mCollector.mNames.insert(renderer, name);
        mAggregator->AddRenderer(renderer);
        return renderer;
    }
    // As a renderer going away does.
    void Destroy(ZTwoDimensionDataRender* renderer)
    {
        if (mAggregator)
            mAggregator->RemoveRenderer(renderer);
        for (auto it = mRenderers.begin(); it != mRenderers.end(); ++it) {
            if (it->get() == renderer) {
                mRenderers.erase(it);
                return;
            }
        }
    }
    QList<ZTwoDimensionDataRender*> Renderers(const QList<ZManagedDataRenderer*>& records) const
    {
        QList<ZTwoDimensionDataRender*> renderers;
        for (const ZManagedDataRenderer* record : records)
            renderers << record->GetRenderer();
        return renderers;
    }

    ZDataRepository* mRepository = nullptr;
    QGraphicsRectItem mDataArea { 0, 0, 400, 300 };
    RecordingRenderSetCollector mCollector;
    std::unique_ptr<ZTwoDimensionDataRenderAggregator> mAggregator;
    std::vector<std::unique_ptr<ZTwoDimensionDataRender>> mRenderers;
};

TEST_F(AggregatorTest, WithoutRenderersBothRequestsAnswerAtOnceAndEmpty)
{
    ASSERT_EQ(mCollector.mManaged, QList<ZTwoDimensionDataRenderAggregator*> { mAggregator.get() });
    mAggregator->AddRenderer(nullptr);

    mAggregator->RecomputeRanges(1);
    mAggregator->FindNearestPointAt(QPointF(3, 4), nullptr);

    EXPECT_EQ(mCollector.mLog, QStringList({ "ranges x none y none reason 1", "nearest none" }));
}

TEST_F(AggregatorTest, WithoutOwnerNothingIsReported)
{
    mAggregator = std::make_unique<ZTwoDimensionDataRenderAggregator>(nullptr, nullptr);
    mCollector.mLog.clear();
    mAggregator->SetUser(&mCollector);
    ScriptedBundle2D* bundle = nullptr;
    Add("r1", bundle);
    bundle->AnswerStatistics(0, 0, 1, true);
    bundle->AnswerStatistics(1, 0, 1, true);

    mAggregator->RecomputeRanges(0);
    mAggregator->FindNearestPointAt(QPointF(3, 4), nullptr);
    bundle->AnswerNearest(0, 3, 4);

    EXPECT_EQ(mAggregator->GetPendingRanges(), 0);
    EXPECT_EQ(mAggregator->GetPendingNearest(), 0);
    EXPECT_TRUE(mCollector.mLog.isEmpty()) << mCollector.mLog.join('|').toStdString();
}

TEST_F(AggregatorTest, RecordsFollowShowingHidingAndRemoval)
{
    ScriptedBundle2D* first = nullptr;
    ScriptedBundle2D* second = nullptr;
    ZTwoDimensionDataRender* r1 = Add("r1", first);
    ZTwoDimensionDataRender* r2 = Add("r2", second);
    mAggregator->AddRenderer(r1);
    EXPECT_EQ(Renderers(mAggregator->GetManagedRecords()), QList<ZTwoDimensionDataRender*>({ r1, r2 }));

    mAggregator->HideRenderer(r1);
    EXPECT_EQ(Renderers(mAggregator->GetManagedRecords()), QList<ZTwoDimensionDataRender*>({ r2 }));
    EXPECT_EQ(Renderers(mAggregator->GetHiddenRecords()), QList<ZTwoDimensionDataRender*>({ r1 }));
    // Shown again, the same record comes back at the end.
    ZManagedDataRenderer* record = mAggregator->GetHiddenRecords().first();
    mAggregator->AddRenderer(r1);
    EXPECT_EQ(Renderers(mAggregator->GetManagedRecords()), QList<ZTwoDimensionDataRender*>({ r2, r1 }));
    EXPECT_EQ(mAggregator->GetManagedRecords().last(), record);
    EXPECT_TRUE(mAggregator->GetHiddenRecords().isEmpty());

    Destroy(r2);
    EXPECT_EQ(Renderers(mAggregator->GetManagedRecords()), QList<ZTwoDimensionDataRender*>({ r1 }));
    // A hidden renderer a search asks nothing of.
    mAggregator->HideRenderer(r1);
    mAggregator->FindNearestPointAt(QPointF(1, 1), nullptr);
    EXPECT_TRUE(first->mSearches.isEmpty());
    EXPECT_EQ(mCollector.mLog, QStringList({ "nearest none" }));
}

TEST_F(AggregatorTest, RangesAreReportedOnceEveryShownRendererHasBothInputs)
{
    ScriptedBundle2D* ready = nullptr;
    ScriptedBundle2D* late = nullptr;
    ScriptedBundle2D* invisible = nullptr;
    ScriptedBundle2D* hidden = nullptr;
    Add("ready", ready);
    Add("late", late);
    Add("invisible", invisible)->SetShown(false);
    mAggregator->HideRenderer(Add("hidden", hidden));
    ready->AnswerStatistics(0, 0, 5, true);
    ready->AnswerStatistics(1, -1, 3, true);
    // Statistics of a renderer that is not shown never count.
    invisible->AnswerStatistics(0, -100, 100, true);
    invisible->AnswerStatistics(1, -100, 100, true);

    mAggregator->RecomputeRanges(2);
    EXPECT_EQ(mAggregator->GetPendingRanges(), 1);
    late->AnswerStatistics(0, -2, 1);
    EXPECT_TRUE(mCollector.mLog.isEmpty());
    late->AnswerStatistics(1, 0, 8);

    EXPECT_EQ(mCollector.mLog, QStringList({ "ranges x -2..5 y -1..8 reason 2" }));
    EXPECT_EQ(hidden->mStatisticsReads, 0);
    EXPECT_EQ(RecordingRenderSetCollector::Text(mAggregator->GetIndependentMinima()), "-2..1");
    EXPECT_EQ(RecordingRenderSetCollector::Text(mAggregator->GetIndependentMaxima()), "0..5");
    // Later statistics of the answered request change nothing.
    late->AnswerStatistics(1, 0, 80);
    EXPECT_EQ(mCollector.mLog.size(), 1);
}

TEST_F(AggregatorTest, UnusableStatisticsTakeDefaultRanges)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double xMin, xMax, yMin, yMax;
        const char* expected;
    };
    const Case cases[] = {
        { 2, 2, 3, 3, "ranges x 2..12 y 3..13 reason 0" },
        { nan, 4, nan, 4, "ranges x -1..4 y -10..4 reason 0" },
        { 1, inf, 1, nan, "ranges x 1..11 y 1..11 reason 0" },
        { nan, nan, nan, nan, "ranges x -1..9 y -10..0 reason 0" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ScriptedBundle2D* bundle = nullptr;
        ZTwoDimensionDataRender* renderer = Add("r", bundle);
        bundle->AnswerStatistics(0, c.xMin, c.xMax, true);
        bundle->AnswerStatistics(1, c.yMin, c.yMax, true);
        mCollector.mLog.clear();
        mAggregator->RecomputeRanges(0);
        EXPECT_EQ(mCollector.mLog, QStringList({ c.expected }));
        Destroy(renderer);
    }
}

TEST_F(AggregatorTest, NearestKeepsTheFirstOfEqualWholeDistances)
{
    ScriptedBundle2D* first = nullptr;
    ScriptedBundle2D* second = nullptr;
    Add("r1", first);
    Add("r2", second);

    mAggregator->FindNearestPointAt(QPointF(10.4, 20.6), nullptr);
    ASSERT_EQ(first->mSearches.size(), 1);
    EXPECT_DOUBLE_EQ(first->mSearches[0].mX, 10);
    EXPECT_DOUBLE_EQ(first->mSearches[0].mY, 21);
    EXPECT_DOUBLE_EQ(first->mSearches[0].mRatio, 1);
    first->AnswerNearest(3, 14, 24.9);
    EXPECT_TRUE(mCollector.mLog.isEmpty());
    second->AnswerNearest(5, 13.5, 24.7);

    EXPECT_EQ(mCollector.mLog, QStringList({ "nearest r1 row 3 distance 7" }));
    EXPECT_EQ(first->NearestPointFound.HandlerCount(), 0);

    // The pointer's own position is searched as it is.
    QGraphicsSceneHoverEvent hover(QEvent::GraphicsSceneHoverMove);
    hover.setScenePos(QPointF(10.4, 20.6));
    mAggregator->FindNearestPoint(&hover);
    ASSERT_EQ(first->mSearches.size(), 2);
    EXPECT_DOUBLE_EQ(first->mSearches[1].mX, 10.4);
    EXPECT_DOUBLE_EQ(first->mSearches[1].mY, 20.6);
}

TEST_F(AggregatorTest, SearchesInAxisValuesAndMeasuresTheAnswerInPixels)
{
    QGraphicsScene scene;
    auto* xAxis = new ZLinearAxis(nullptr, nullptr, nullptr, true, false);
    auto* yAxis = new ZLinearAxis(nullptr, nullptr, nullptr, false, false);
    scene.addItem(xAxis);
    scene.addItem(yAxis);
    xAxis->setGeometry(QRectF(0, 0, 400, 40));
    yAxis->setGeometry(QRectF(0, 0, 60, 300));
    ASSERT_TRUE(xAxis->SetRange(0, 10));
    ASSERT_TRUE(yAxis->SetRange(0, 3));
    auto* bundle = new ScriptedBundle2D;
    mRepository->AddBundle(bundle);
    ZTwoDimensionDataRender renderer(
        &mDataArea, bundle, nullptr, nullptr, xAxis, yAxis, nullptr, mAggregator.get(), false, true);
    mCollector.mNames.insert(&renderer, "r");
    mAggregator->AddRenderer(&renderer);

    mAggregator->FindNearestPointAt(QPointF(200, 150), nullptr);
    ASSERT_EQ(bundle->mSearches.size(), 1);
    const ScriptedBundle2D::Search search = bundle->mSearches[0];
    EXPECT_DOUBLE_EQ(search.mX, xAxis->PixelToValue(200));
    EXPECT_DOUBLE_EQ(search.mY, yAxis->PixelToValue(150));
    EXPECT_DOUBLE_EQ(search.mRatio, yAxis->GetPixelsPerUnit() / xAxis->GetPixelsPerUnit());
    ASSERT_NE(search.mX, search.mY);
    ASSERT_NE(search.mRatio, 1.0);
    bundle->AnswerNearest(4, 6, 1);

    const int distance
        = int(std::fabs(200 - xAxis->ValueToPixel(6)) + std::fabs(150 - yAxis->ValueToPixel(1)));
    EXPECT_EQ(mCollector.mLog, QStringList({ QStringLiteral("nearest r row 4 distance %1").arg(distance) }));
    mAggregator->RemoveRenderer(&renderer);
}

TEST_F(AggregatorTest, AnAnswerOfAnEarlierSearchDoesNotCountForTheNext)
{
    ScriptedBundle2D* first = nullptr;
    ScriptedBundle2D* second = nullptr;
    Add("r1", first);
    ZTwoDimensionDataRender* r2 = Add("r2", second);

    mAggregator->FindNearestPointAt(QPointF(50, 50), nullptr);
    mAggregator->FindNearestPointAt(QPointF(50, 50), r2);
    // Asked again while searching, the bundle drops its first search.
    EXPECT_EQ(second->mCancels, 1);
    EXPECT_EQ(first->mCancels, 0);

    first->AnswerNearest(1, 50, 50);
    EXPECT_TRUE(mCollector.mLog.isEmpty());
    EXPECT_EQ(mAggregator->GetPendingNearest(), 1);
    EXPECT_EQ(first->NearestPointFound.HandlerCount(), 0);
    second->AnswerNearest(2, 51, 52);

    EXPECT_EQ(mCollector.mLog, QStringList({ "nearest r2 row 2 distance 3" }));
}

TEST_F(AggregatorTest, RequestsDoNotWaitForRenderersThatLeave)
{
    ScriptedBundle2D* first = nullptr;
    ScriptedBundle2D* second = nullptr;
    ZTwoDimensionDataRender* r1 = Add("r1", first);
    ZTwoDimensionDataRender* r2 = Add("r2", second);

    mAggregator->FindNearestPointAt(QPointF(0, 0), nullptr);
    mAggregator->HideRenderer(r1);
    EXPECT_EQ(first->mCancels, 1);
    second->AnswerNearest(0, 2, 2);
    EXPECT_EQ(mCollector.mLog, QStringList({ "nearest r2 row 0 distance 4" }));

    mAggregator->AddRenderer(r1);
    first->AnswerStatistics(0, 0, 1, true);
    first->AnswerStatistics(1, 0, 2, true);
    mAggregator->RecomputeRanges(1);
    ASSERT_EQ(mAggregator->GetPendingRanges(), 1);
    Destroy(r2);
    EXPECT_EQ(mCollector.mLog.last(), "ranges x 0..1 y 0..2 reason 1");
}

TEST_F(AggregatorTest, DestructionLeavesTheOwnerAndDeletesHiddenRecords)
{
    ScriptedBundle2D* bundle = nullptr;
    mAggregator->HideRenderer(Add("r1", bundle));

    mAggregator.reset();

    EXPECT_EQ(mCollector.mLog, QStringList({ "removed" }));
    EXPECT_TRUE(mCollector.mManaged.isEmpty());
}

} // namespace

namespace {

// A run added while it is still empty: its record gives no range (its statistics hold the fresh
// extremes of no values) and, for the request that follows the shown data, has the ranges asked
// for again once the run's values are in; a request of the person's is answered once.
TEST_F(AggregatorTest, ARunEmptyAtTheRequestIsAnsweredAgainOnceItsValuesAreIn)
{
    struct Case
    {
        const char* mName;
        int mReason;
        QStringList mLog;
    };
    const Case cases[] = {
        { "following the shown data", ZTwoDimensionDataRenderAggregator::FollowReason,
            { "ranges x 0..1 y -1..1 reason 2", "ranges x 0..2 y -3..1 reason 2" } },
        { "asked by the person", 1, { "ranges x 0..1 y -1..1 reason 1" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        ScriptedBundle2D* recorded = nullptr;
        ScriptedBundle2D* added = nullptr;
        ZTwoDimensionDataRender* first = Add("recorded", recorded);
        ZTwoDimensionDataRender* second = Add("added", added);
        recorded->AnswerStatistics(0, 0, 1, true);
        recorded->AnswerStatistics(1, -1, 1, true);
        added->AnswerNoValues(0, true);
        added->AnswerNoValues(1, true);
        mCollector.mLog.clear();

        mAggregator->RecomputeRanges(c.mReason);
        // The render set tells the answer to the arrived values from the first, so that a graph whose
        // axes only widen does not narrow them to the run's values.
        EXPECT_FALSE(mAggregator->AsksForArrivedValues());
        // The values of the added run come in input by input, as its statistics pass ends.
        added->AnswerStatistics(0, 0, 2);
        added->AnswerStatistics(1, -3, 0.5);

        EXPECT_EQ(mCollector.mLog, c.mLog);
        EXPECT_EQ(mAggregator->AsksForArrivedValues(), c.mLog.size() == 2);
        mAggregator->RecomputeRanges(c.mReason);
        EXPECT_FALSE(mAggregator->AsksForArrivedValues())
            << "a later request is not the one that asked again";
        Destroy(second);
        Destroy(first);
    }
}

// A run answered with a single point gives its axes a range made up around it; once its values spread
// (another comment typed), a request that follows the shown data is made again and its answer fits the
// axes; a request of the person's is not, nor is one whose point stays alone.
TEST_F(AggregatorTest, ARunOfOnePointIsAnsweredAgainOnceItsValuesSpread)
{
    struct Case
    {
        const char* mName;
        int mReason;
        double mLaterX;
        QStringList mLog;
    };
    const Case cases[] = {
        { "following the shown data", ZTwoDimensionDataRenderAggregator::FollowReason, 0.4,
            { "ranges x 0.2..10.2 y 0.1..10.1 reason 2", "ranges x 0.2..0.4 y 0.1..10.1 reason 2" } },
        { "asked by the person", 1, 0.4, { "ranges x 0.2..10.2 y 0.1..10.1 reason 1" } },
        { "still one point", ZTwoDimensionDataRenderAggregator::FollowReason, 0.2,
            { "ranges x 0.2..10.2 y 0.1..10.1 reason 2" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        ScriptedBundle2D* bundle = nullptr;
        ZTwoDimensionDataRender* renderer = Add("one point", bundle);
        bundle->AnswerStatistics(0, 0.2, 0.2, true);
        bundle->AnswerStatistics(1, 0.1, 0.1, true);
        mCollector.mLog.clear();

        mAggregator->RecomputeRanges(c.mReason);
        bundle->AnswerStatistics(0, 0.2, c.mLaterX);

        EXPECT_EQ(mCollector.mLog, c.mLog) << mCollector.mLog.join('|').toStdString();
        EXPECT_FALSE(mAggregator->AsksForArrivedValues()) << "the answer would only widen the axes";
        Destroy(renderer);
    }
}

} // namespace

namespace {

// The rows a print reads for a run whose statistics have not come: x from 0 in steps of 0.5, y a
// swing between -2 and 3; a row without a y value, one excluded and one not a number in between.
void ScriptBlockRows(ScriptedBundle2D& bundle, int rows)
{
    for (QVector<ZDataValue>& column : bundle.mColumns)
        column.clear();
    for (int row = 0; row < rows; ++row) {
        bundle.mColumns[0].append(ZDataValue::MakeSet(row * 0.5));
        ZDataValue y = ZDataValue::MakeSet(0.5 + 2.5 * std::sin(row * 0.01));
        if (row == 7)
            y = ZDataValue();
        if (row == 8)
            y = ZDataValue::MakeSet(std::numeric_limits<double>::quiet_NaN());
        if (row == rows - 1) {
            y = ZDataValue::MakeSet(100.0);
            y.SetAttribute(ZData::AttributeExclusion);
        }
        bundle.mColumns[1].append(y);
    }
}

// What the statistics of those rows give, widened to take in the other ranges: the extremes of the rows
// whose values both count, as the collector logs them.
QString ExtremesOfBlockRows(
    const ScriptedBundle2D& bundle, double xLow, double xHigh, double yLow, double yHigh)
{
    for (int row = 0; row < bundle.mColumns[1].size(); ++row) {
        const ZDataValue& x = bundle.mColumns[0][row];
        const ZDataValue& y = bundle.mColumns[1][row];
        if (!y.IsSet() || !std::isfinite(y.GetValue()) || (y.GetAttribute() & ZData::AttributeExclusion))
            continue;
        xLow = std::min(xLow, x.GetValue());
        xHigh = std::max(xHigh, x.GetValue());
        yLow = std::min(yLow, y.GetValue());
        yHigh = std::max(yHigh, y.GetValue());
    }
    return QStringLiteral("x %1..%2 y %3..%4").arg(xLow).arg(xHigh).arg(yLow).arg(yHigh);
}

// A page printing asks the records still waiting for statistics to answer from their rows at once: the
// ranges are reported as the statistics would report them, a bundle that has not aligned its rows is
// aligned first; a run still recording waits for its statistics.
TEST_F(AggregatorTest, RangesAwaitedFromStatisticsAreAnsweredFromTheRowsWhileAPagePrints)
{
    struct Case
    {
        const char* mName;
        int mRows;
        bool mAligned;
        bool mRecording;
        int mToldRows;
        bool mAnswered;
    };
    const Case cases[] = {
        { "a run whose statistics have not come", 70000, true, false, -1, true },
        { "a run its bundle has not aligned yet", 500, false, false, 500, true },
        { "a run still recording", 500, true, true, -1, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        ScriptedBundle2D* answered = nullptr;
        ScriptedBundle2D* waiting = nullptr;
        ZTwoDimensionDataRender* first = Add("answered", answered);
        ZTwoDimensionDataRender* second = Add("waiting", waiting);
        answered->AnswerStatistics(0, 1, 2, true);
        answered->AnswerStatistics(1, 0, 1, true);
        ScriptBlockRows(*waiting, c.mRows);
        waiting->mAligned = c.mAligned;
        waiting->mToldRows = c.mToldRows;
        waiting->mStatistics[0].mCollecting = c.mRecording;
        mCollector.mLog.clear();
        mAggregator->RecomputeRanges(ZTwoDimensionDataRenderAggregator::FollowReason);
        ASSERT_TRUE(mCollector.mLog.isEmpty());

        mAggregator->AnswerRangesFromRows();

        const QString expected = ExtremesOfBlockRows(*waiting, 1, 2, 0, 1);
        if (c.mAnswered) {
            ASSERT_EQ(mCollector.mLog.size(), 1);
            EXPECT_EQ(mCollector.mLog.first(), QStringLiteral("ranges %1 reason 2").arg(expected))
                << "the rows hold " << expected.toStdString();
            // A row count of more than one block is read in blocks.
            EXPECT_EQ(waiting->mBlockReads, (c.mRows + 65535) / 65536 + 1);
            // Its statistics coming later change nothing.
            waiting->AnswerStatistics(0, 0, 1);
            waiting->AnswerStatistics(1, 0, 1);
            EXPECT_EQ(mCollector.mLog.size(), 1);
        } else {
            EXPECT_TRUE(mCollector.mLog.isEmpty()) << mCollector.mLog.join('|').toStdString();
            EXPECT_EQ(mAggregator->GetPendingRanges(), 1);
            EXPECT_TRUE(waiting->mAlignments.isEmpty());
        }
        EXPECT_EQ(waiting->mAlignments, c.mAligned ? QVector<int>() : QVector<int> { c.mRows });
        Destroy(second);
        Destroy(first);
    }
}

// Nothing awaited, nothing read: a request answered already and a renderer not shown stay as they are.
// A run that was empty at the request and holds values now has the ranges asked for again, answered
// from its rows too.
TEST_F(AggregatorTest, APrintReadsRowsOnlyForWhatIsStillAwaited)
{
    ScriptedBundle2D* answered = nullptr;
    ScriptedBundle2D* invisible = nullptr;
    ScriptedBundle2D* added = nullptr;
    ZTwoDimensionDataRender* first = Add("answered", answered);
    Add("invisible", invisible)->SetShown(false);
    answered->AnswerStatistics(0, 1, 2, true);
    answered->AnswerStatistics(1, 0, 1, true);
    ScriptBlockRows(*answered, 100);
    ScriptBlockRows(*invisible, 100);
    mAggregator->RecomputeRanges(ZTwoDimensionDataRenderAggregator::FollowReason);
    mAggregator->AnswerRangesFromRows();
    EXPECT_EQ(mCollector.mLog, QStringList({ "ranges x 1..2 y 0..1 reason 2" }));
    EXPECT_EQ(answered->mBlockReads + invisible->mBlockReads, 0);

    Add("added", added);
    added->AnswerNoValues(0, true);
    added->AnswerNoValues(1, true);
    mCollector.mLog.clear();
    mAggregator->RecomputeRanges(ZTwoDimensionDataRenderAggregator::FollowReason);
    ASSERT_EQ(mCollector.mLog, QStringList({ "ranges x 1..2 y 0..1 reason 2" }));
    // Its values have come, their statistics not yet.
    ScriptBlockRows(*added, 300);
    added->mStatistics[0] = ZStatisticsRecord();
    added->mStatistics[1] = ZStatisticsRecord();

    mAggregator->AnswerRangesFromRows();

    ASSERT_EQ(mCollector.mLog.size(), 2);
    EXPECT_EQ(mCollector.mLog.last(),
        QStringLiteral("ranges %1 reason 2").arg(ExtremesOfBlockRows(*added, 1, 2, 0, 1)));
    Destroy(first);
}

// The rows of a long run, four times those a print read before for its axes (a lesson's 36 million
// take too long under the checking build), made up as they are read: x every 75 µs, a slow wave, its
// highest value in the last row and its lowest late in the run; a row without a y value, one not a
// number and one excluded far beyond the wave.
constexpr int LongRunRows = 4 << 20;
void LongRunRow(int row, ZDataValue& x, ZDataValue& y)
{
    x = ZDataValue::MakeSet(row * 75e-6);
    if (row == LongRunRows - 1)
        y = ZDataValue::MakeSet(4.25);
    else if (row == 3500001)
        y = ZDataValue::MakeSet(-3.5);
    else if (row == 1000)
        y = ZDataValue();
    else if (row == 2000)
        y = ZDataValue::MakeSet(std::numeric_limits<double>::quiet_NaN());
    else
        y = ZDataValue::MakeSet(0.5 * std::sin(row * 3e-6));
    if (row == 4000000) {
        y = ZDataValue::MakeSet(100.0);
        y.SetAttribute(ZData::AttributeExclusion);
    }
}

// A teacher prints the workbook right after a long run: the graph of a page not shown fits its axes to
// every row of the run, read in blocks, as its statistics would once they come.
TEST_F(AggregatorTest, APrintFitsTheAxesToEveryRowOfALongRun)
{
    ScriptedBundle2D* run = nullptr;
    Add("run", run);
    run->mMadeRows = LongRunRows;
    run->mRowOf = LongRunRow;
    mAggregator->RecomputeRanges(ZTwoDimensionDataRenderAggregator::FollowReason);
    ASSERT_TRUE(mCollector.mLog.isEmpty());

    mAggregator->AnswerRangesFromRows();

    double xLow = HUGE_VAL, xHigh = -HUGE_VAL, yLow = HUGE_VAL, yHigh = -HUGE_VAL;
    for (int row = 0; row < LongRunRows; ++row) {
        ZDataValue x, y;
        LongRunRow(row, x, y);
        if (!y.IsSet() || !std::isfinite(y.GetValue()) || (y.GetAttribute() & ZData::AttributeExclusion))
            continue;
        xLow = std::min(xLow, x.GetValue());
        xHigh = std::max(xHigh, x.GetValue());
        yLow = std::min(yLow, y.GetValue());
        yHigh = std::max(yHigh, y.GetValue());
    }
    ASSERT_EQ(yHigh, 4.25);
    ASSERT_EQ(yLow, -3.5);
    ASSERT_EQ(mCollector.mLog.size(), 1);
    EXPECT_EQ(mCollector.mLog.first(),
        QStringLiteral("ranges x %1..%2 y %3..%4 reason 2").arg(xLow).arg(xHigh).arg(yLow).arg(yHigh));
    EXPECT_LE(run->mBlockReads, LongRunRows / 65536 + 2);
    EXPECT_EQ(mAggregator->GetPendingRanges(), 0);
}

} // namespace

namespace {

// Pairs typed quickly: the statistics pass that answers the request began before the last pair came,
// whose row had already grown the axes, so the answer fits them to the pairs before it. Once the
// statistics count that row, a value of it outside the answer has the ranges asked again, as after a
// change of the shown data, for a request of the person's too (whose answer then only widens the axes
// of a graph that only widens). A row inside the answer, or one that came after an answer that counted
// every row (the growth takes it in), asks nothing again.
TEST_F(AggregatorTest, AnAnswerCountedBeforeRowsItsBundleHeldIsAskedAgainOnceTheyAreCounted)
{
    struct Case
    {
        const char* mName;
        int mReason;
        // The rows the bundle holds at the answer, which counted three.
        int mHeldRows;
        double mLastX;
        double mLastY;
        QStringList mLog;
    };
    const int follow = ZTwoDimensionDataRenderAggregator::FollowReason;
    const Case cases[] = {
        // Each input's statistics widen the answer as they come.
        { "the last row outside", follow, 4, 4, 5,
            { "ranges x 1..3 y 2..4 reason 2", "ranges x 1..4 y 2..4 reason 2",
                "ranges x 1..4 y 2..5 reason 2" } },
        { "asked by the person", 1, 4, 4, 5,
            { "ranges x 1..3 y 2..4 reason 1", "ranges x 1..4 y 2..4 reason 2",
                "ranges x 1..4 y 2..5 reason 2" } },
        { "only one input outside", follow, 4, 2.5, 5,
            { "ranges x 1..3 y 2..4 reason 2", "ranges x 1..3 y 2..5 reason 2" } },
        { "the last row inside", follow, 4, 2.5, 3, { "ranges x 1..3 y 2..4 reason 2" } },
        { "typed after an answer of every row", follow, 3, 4, 5, { "ranges x 1..3 y 2..4 reason 2" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        ScriptedBundle2D* bundle = nullptr;
        ZTwoDimensionDataRender* renderer = Add("typed", bundle);
        bundle->mToldRows = c.mHeldRows;
        bundle->AnswerCounted(0, 1, 3, 3, true);
        bundle->AnswerCounted(1, 2, 4, 3, true);
        mCollector.mLog.clear();

        mAggregator->RecomputeRanges(c.mReason);
        const ZManagedDataRenderer* record = mAggregator->GetManagedRecords().first();
        EXPECT_EQ(record->IsAwaitingRows(), c.mHeldRows > 3);
        // The fourth row counted, input by input, as the pass that goes on after the first ends.
        bundle->mToldRows = 4;
        bundle->AnswerCounted(0, std::min(1.0, c.mLastX), std::max(3.0, c.mLastX), 4);
        bundle->AnswerCounted(1, std::min(2.0, c.mLastY), std::max(4.0, c.mLastY), 4);

        EXPECT_EQ(mCollector.mLog, c.mLog) << mCollector.mLog.join('|').toStdString();
        EXPECT_EQ(mAggregator->AsksForArrivedValues(), c.mReason != follow)
            << "only the answer to the person's request widens";
        EXPECT_FALSE(record->IsAwaitingRows());
        Destroy(renderer);
    }
}

} // namespace
