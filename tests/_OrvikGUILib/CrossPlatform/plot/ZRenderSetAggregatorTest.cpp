/*
 * Checks how one render-set aggregator passes a nearest-point search or a range collection to
 * several render sets and reduces their answers to a single report. Each named set joins a
 * scripted bundle, a renderer and a renderer aggregator that is attached to the shared aggregator.
 * The bundles answer when the test tells them to, so a test chooses the order of answers and can
 * look at the state in between. The receiver writes what it hears as text, and a report is
 * expected once the last awaited answer is in.
 */
#include "tests/support/bundles/ScriptedBundle2D.h"
#include "tests/support/data/TemporaryStaging.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/IRenderSetAggregatorOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZTwoDimensionDataRenderAggregator.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <QGraphicsRectItem>
#include <QGraphicsSceneHoverEvent>
#include <QHash>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
// Expects minimum and maximum as two quantities: 0 and 5 become "0..5". A shorter list or an unset
// end reads "none".
QString RangeText(const QList<ZPhysicalQuantity>& range)
{
    if (range.size() < 2 || !range[0].IsSet() || !range[1].IsSet())
        return QStringLiteral("none");
    return QStringLiteral("%1..%2").arg(range[0].GetValue()).arg(range[1].GetValue());
}

// Logs what the render-set aggregator hands over ("nearest r2 row 4 distance 7", "ranges x 0..5 y
// -1..3 reason 1").
class RecordingReceiver : public IRenderSetAggregatorOwner
{
public:
    void NearestPointFound(ZRenderSetAggregator*, ZTwoDimensionDataRender* item,
        const ZData::ZFindNearestPointEventArgs& point, int distance) override
    {
        // A null renderer means that no render set had a point; row and distance are not logged
        // then.
        if (!item) {
            mLog << QStringLiteral("nearest none");
            return;
        }
        mLog << QStringLiteral("nearest %1 row %2 distance %3")
                    .arg(mNames.value(item, QStringLiteral("?")))
                    .arg(point.mRow)
                    .arg(distance);
    }
    // The log gets " incomplete" at its end when the flag is false, so a partial result cannot
    // pass for a full one in the comparisons.
    void RangesCollected(ZRenderSetAggregator*, const QList<ZPhysicalQuantity>& independent,
        const QList<ZPhysicalQuantity>& dependent, bool complete, int reason) override
    {
        mLog << QStringLiteral("ranges x %1 y %2 reason %3%4")
                    .arg(RangeText(independent), RangeText(dependent))
                    .arg(reason)
                    .arg(complete ? "" : " incomplete");
    }

    // Gives the renderers readable names for the log; one that is not entered here shows as "?".
    QHash<const ZTwoDimensionDataRender*, QString> mNames;
    QStringList mLog;
};

// Render sets of one renderer each over scripted bundles, at the data area's origin so that values
// are pixels, managed by one render-set aggregator.
class RenderSetAggregatorTest : public ::testing::Test
{
protected:
    // The renderer is declared after its aggregator and so destroyed before it. The bundle is a
    // plain pointer, because the repository is handed the object.
    struct Set
    {
        std::unique_ptr<ZTwoDimensionDataRenderAggregator> mAggregator;
        std::unique_ptr<ZTwoDimensionDataRender> mRenderer;
        ScriptedBundle2D* mBundle = nullptr;
    };

    void SetUp() override
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        ASSERT_NE(mRepository, nullptr);
    }
    void TearDown() override
    {
        // Renderers are taken out of their aggregator before they are deleted. The sets go before
        // the shared aggregator, and the repository with the bundles goes last.
        for (Set& set : mSets) {
            // A set made without a name has no renderer.
            if (set.mRenderer)
                set.mAggregator->RemoveRenderer(set.mRenderer.get());
            set.mRenderer.reset();
        }
        mSets.clear();
        mAggregator.reset();
        ZDataRepository::DestroyInstance();
    }

    // A render set; with a name, it shows one renderer of that name.
    Set& AddSet(const QString& name = QString())
    {
        // References handed out stay valid: tests make few sets.
        mSets.reserve(8);
        // A ninth set would move the vector's contents and leave earlier references dangling. The
        // tests here make at most three.
        mSets.emplace_back();
        Set& set = mSets.back();
        // Passing the shared aggregator attaches the new one to it, which is what makes GetManaged
        // grow.
        set.mAggregator = std::make_unique<ZTwoDimensionDataRenderAggregator>(nullptr, mAggregator.get());
        if (name.isEmpty())
            return set;
        set.mBundle = new ScriptedBundle2D;
        mRepository->AddBundle(set.mBundle);
        set.mRenderer = std::make_unique<ZTwoDimensionDataRender>(
            &mDataArea, set.mBundle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, true);
        mReceiver.mNames.insert(set.mRenderer.get(), name);
        set.mAggregator->AddRenderer(set.mRenderer.get());
        return set;
    }

    ZDataRepository* mRepository = nullptr;
    QGraphicsRectItem mDataArea { 0, 0, 400, 300 };
    RecordingReceiver mReceiver;
    // Declared after the receiver it is given and so destroyed before it.
    std::unique_ptr<ZRenderSetAggregator> mAggregator = std::make_unique<ZRenderSetAggregator>(&mReceiver);
    std::vector<Set> mSets;
};

TEST_F(RenderSetAggregatorTest, TheNearestOfAllRenderSetsIsReportedOnceAndEqualDistancesKeepTheFirst)
{
    Set& a = AddSet("a");
    Set& b = AddSet("b");
    Set& c = AddSet("c");
    EXPECT_EQ(mAggregator->GetManaged().size(), 3);
    // The set added last stands first, so the order of the managed list is not the order of
    // creation.
    EXPECT_EQ(mAggregator->GetManaged().first()->GetManaged(), c.mAggregator.get());

    mAggregator->BeginFindNearestAt(QPointF(0, 0), &mReceiver, nullptr);
    EXPECT_EQ(mAggregator->GetPendingNearest(), 3);
    // The distance is the sum of both offsets: 12 for a, 7 for b and 3 + 4 = 7 for c. In a
    // straight line c would be 5 away and win. As b and c tie, b stays because it answered
    // earlier, although c comes first in the managed list.
    a.mBundle->AnswerNearest(1, 12, 0);
    b.mBundle->AnswerNearest(2, 7, 0);
    EXPECT_TRUE(mReceiver.mLog.isEmpty());
    c.mBundle->AnswerNearest(3, 3, 4);
    EXPECT_EQ(mReceiver.mLog, QStringList({ "nearest b row 2 distance 7" }));
    EXPECT_EQ(mAggregator->GetPendingNearest(), 0);

    // The hover search asks every render set the same; one restricted to a renderer asks for it alone.
    mReceiver.mLog.clear();
    QGraphicsSceneHoverEvent hover(QEvent::GraphicsSceneHoverMove);
    hover.setScenePos(QPointF(5, 5));
    mAggregator->BeginFindNearestToHover(&hover, &mReceiver);
    // One search from the call above and one from the hover.
    for (Set* set : { &a, &b, &c })
        EXPECT_EQ(set->mBundle->mSearches.size(), 2);
    // Measured from (5, 5): c is 1 away, b 90 and a 0. The best answer comes last here, so a later
    // one must be able to replace an earlier one.
    c.mBundle->AnswerNearest(0, 5, 6);
    b.mBundle->AnswerNearest(0, 50, 50);
    a.mBundle->AnswerNearest(0, 5, 5);
    EXPECT_EQ(mReceiver.mLog, QStringList({ "nearest a row 0 distance 0" }));

    mReceiver.mLog.clear();
    mAggregator->BeginFindNearestAt(QPointF(0, 0), &mReceiver, b.mRenderer.get());
    // b goes from two searches to three, while a stays at two. A single answer is then enough for
    // the report.
    EXPECT_EQ(b.mBundle->mSearches.size(), 3);
    EXPECT_EQ(a.mBundle->mSearches.size(), 2);
    b.mBundle->AnswerNearest(4, 1, 1);
    EXPECT_EQ(mReceiver.mLog, QStringList({ "nearest b row 4 distance 2" }));
}

TEST_F(RenderSetAggregatorTest, ARenderSetWithoutAPointNeverBeatsOneWithAPoint)
{
    Set& empty = AddSet("empty");
    Set& full = AddSet("full");
    // The point first, then a render set that found nothing: the point stays.
    mAggregator->BeginFindNearestAt(QPointF(0, 0), &mReceiver, nullptr);
    full.mBundle->AnswerNearest(1, 9, 0);
    // Row -1 means that nothing was found. The coordinates that come with it are 0 away from the
    // search point, so comparing distances alone would let them beat the 9.
    empty.mBundle->AnswerNearest(-1, 0, 0);
    EXPECT_EQ(mReceiver.mLog, QStringList({ "nearest full row 1 distance 9" }));
    // Nothing first: the point replaces it.
    mReceiver.mLog.clear();
    mAggregator->BeginFindNearestAt(QPointF(0, 0), &mReceiver, nullptr);
    empty.mBundle->AnswerNearest(-1, 0, 0);
    full.mBundle->AnswerNearest(2, 20, 0);
    EXPECT_EQ(mReceiver.mLog, QStringList({ "nearest full row 2 distance 20" }));
    // A render set without renderers answers at once, with nothing.
    mReceiver.mLog.clear();
    // This set has answered by the time the search call returns, which must neither end the search
    // early nor count as a hit.
    AddSet();
    mAggregator->BeginFindNearestAt(QPointF(0, 0), &mReceiver, nullptr);
    empty.mBundle->AnswerNearest(-1, 0, 0);
    full.mBundle->AnswerNearest(3, 4, 0);
    EXPECT_EQ(mReceiver.mLog, QStringList({ "nearest full row 3 distance 4" }));
}

TEST_F(RenderSetAggregatorTest, RangesCombineIntoOneReportAfterTheLastAnswer)
{
    Set& a = AddSet("a");
    Set& b = AddSet("b");
    // Inputs 0 and 1 are x and y. a has its statistics before the collection starts, so it answers
    // at once and b alone stays pending.
    a.mBundle->AnswerStatistics(0, 0, 5, true);
    a.mBundle->AnswerStatistics(1, 0, 5, true);

    mAggregator->BeginCollectDataRanges(1, &mReceiver);
    EXPECT_EQ(mAggregator->GetPendingRanges(), 1);
    EXPECT_TRUE(mReceiver.mLog.isEmpty());
    // The report spans both sets: 0..5 and -2..3 give -2..5.
    b.mBundle->AnswerStatistics(0, -2, 3);
    b.mBundle->AnswerStatistics(1, -2, 3);
    EXPECT_EQ(mReceiver.mLog, QStringList({ "ranges x -2..5 y -2..5 reason 1" }));
    EXPECT_EQ(RangeText(mAggregator->GetIndependentRange()), "-2..5");
    EXPECT_EQ(RangeText(mAggregator->GetDependentRange()), "-2..5");

    // A render set's own request after its data changed goes to it alone.
    mReceiver.mLog.clear();
    // A request made on the set's own aggregator starts no collection in the shared one, so the
    // pending count stays at 0.
    a.mAggregator->RecomputeRanges(2);
    EXPECT_TRUE(mReceiver.mLog.isEmpty());
    EXPECT_EQ(mAggregator->GetPendingRanges(), 0);

    // No render set: no answer comes, so the receiver hears nothing.
    ZRenderSetAggregator lonely(&mReceiver);
    lonely.BeginCollectDataRanges(1, &mReceiver);
    lonely.BeginFindNearestAt(QPointF(0, 0), &mReceiver, nullptr);
    EXPECT_TRUE(mReceiver.mLog.isEmpty());
}

// A collection must not wait forever for a request that the set itself has replaced.
TEST_F(RenderSetAggregatorTest, ARenderSetsOwnRangeRequestDuringACollectionStillLetsItFinish)
{
    Set& a = AddSet("a");
    Set& b = AddSet("b");
    mAggregator->BeginCollectDataRanges(1, &mReceiver);
    ASSERT_EQ(mAggregator->GetPendingRanges(), 2);
    // The render set's own request replaces the one of the collection in its renderer aggregator.
    a.mAggregator->RecomputeRanges(2);
    // These answers serve the set's own request, yet the collection has to count them as a's
    // answer.
    a.mBundle->AnswerStatistics(0, 1, 2);
    a.mBundle->AnswerStatistics(1, 1, 2);
    EXPECT_TRUE(mReceiver.mLog.isEmpty());
    b.mBundle->AnswerStatistics(0, 0, 4);
    b.mBundle->AnswerStatistics(1, 0, 4);
    // a's 1..2 lies within b's 0..4, so the whole is 0..4. The reason is 1 from the collection and
    // not 2 from the set's request.
    EXPECT_EQ(mReceiver.mLog, QStringList({ "ranges x 0..4 y 0..4 reason 1" }));
}

TEST_F(RenderSetAggregatorTest, ARenderSetLeavingIsNoLongerAwaitedAndDestructionLetsGoOfTheRest)
{
    Set& a = AddSet("a");
    Set& b = AddSet("b");
    mAggregator->BeginFindNearestAt(QPointF(0, 0), &mReceiver, nullptr);
    b.mBundle->AnswerNearest(1, 3, 0);
    // b has answered and a was the last one awaited, so a's leaving completes the search and the
    // report comes out now.
    a.mAggregator->SetOwner(nullptr);
    EXPECT_EQ(mReceiver.mLog, QStringList({ "nearest b row 1 distance 3" }));
    EXPECT_EQ(mAggregator->GetManaged().size(), 1);

    // The remaining set must not keep pointers to the destroyed aggregator, since TearDown still
    // uses that set.
    mAggregator.reset();
    EXPECT_EQ(b.mAggregator->GetOwner(), nullptr);
    EXPECT_EQ(b.mAggregator->GetUser(), nullptr);
}
} // namespace
