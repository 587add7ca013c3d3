/*
 * Checks how a plot area chooses axis ranges from data: fitting on its own, with linked axes, with
 * aligned grid lines, with damaged numbers, and finally in a drawn picture. The fixture scripts
 * the range each render set reports and the statistics each bundle answers, so a test knows the
 * right fit in advance. A typical test builds a plot area, collects the ranges through the
 * aggregator, applies the scaling, and then reads the axes and the position of the undo stack.
 * Collecting has to come before scaling wherever the collected range is expected on an axis. The
 * data repository and the undo stack are shared by the whole process, so the fixture sets them up
 * for each test and clears the stack after building.
 */
#include "tests/support/bundles/ScriptedBundle2D.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/plot/PlotAreaFixtures.h"
#include "tests/support/plot/ScenePicture.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"
#include "_OrvikGUILib/CrossPlatform/plot/ExtendRangeToZero.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSetAggregator.h"

#include <QElapsedTimer>
#include <QFont>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// A render set whose shown data span a range the test gives, as its renderers would report it.
class FixedRangeRenderSet : public ZRenderSet
{
public:
    using ZRenderSet::ZRenderSet;
    // Index 0 of both arrays is x and index 1 is y. Without data it returns false and leaves the
    // arrays and hasY untouched, so a caller must look at the result first.
    bool GetDataRange(double mins[2], double maxs[2], bool& hasY) override
    {
        if (!mHasData)
            return false;
        mins[0] = mX.first;
        maxs[0] = mX.second;
        mins[1] = mY.first;
        maxs[1] = mY.second;
        hasY = true;
        return true;
    }

    // Starts false, so a new render set reports no range until a test switches it on. Setting mX
    // or mY alone has no effect on GetDataRange.
    bool mHasData = false;
    std::pair<double, double> mX { 0.0, 10.0 };
    std::pair<double, double> mY { 0.0, 1.0 };
};

// Supplies its own render set type through CreateRenderSet, which is what lets a test set the
// reported ranges by hand.
class FixedRangePlotArea : public ConcretePlotArea
{
public:
    using ConcretePlotArea::ConcretePlotArea;
    ZRenderSet* CreateRenderSet() override
    {
        auto* renderSet = new FixedRangeRenderSet(this, GetRenderSetAggregator());
        renderSet->SetRenderSetAggregator(nullptr);
        return renderSet;
    }
    FixedRangeRenderSet* RenderSet(int index) const
    {
        // The unchecked cast holds because CreateRenderSet makes nothing but FixedRangeRenderSet.
        // The index must be an existing position; render sets stand in the order in which their
        // axes were added.
        return static_cast<FixedRangeRenderSet*>(GetRenderSets().at(index));
    }
};

using Range = std::pair<double, double>;

// Keeps one plot area per test in mPlotArea and deletes it at the end. Tests that loop over cases
// delete the old one themselves before they assign the next.
class PlotAreaScalingTest : public PlotAreaTest
{
protected:
    void SetUp() override
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        ZUndoStack::Initialize(true);
    }
    void TearDown() override
    {
        // The plot area goes first, while the repository that was given its renderers' bundles
        // still exists. A test that made no plot area leaves null here, and deleting null does
        // nothing.
        delete mPlotArea;
        ZDataRepository::DestroyInstance();
        PlotAreaTest::TearDown();
    }

    // Two dependent axes, the second on the right, each with data of its own.
    FixedRangePlotArea* MakeWithData(const std::vector<Range>& ranges, int mode, const Range& x = { 0, 10 })
    {
        // Only plain pointers are dropped here, no bundle is deleted. Afterwards mBundles[i] again
        // belongs to ranges[i] of the newest plot area.
        mBundles.clear();
        auto* plotArea = new FixedRangePlotArea(nullptr, &mOwner);
        mScene.addItem(plotArea);
        plotArea->setGeometry(QRectF(0, 0, 600, 400));
        // Set while there is no dependent axis yet, so the axes added below join a plot area that
        // already has its mode.
        plotArea->SetAxisSynchronizationMode(mode);
        // Only index 1 goes to the right side. One range gives a single left axis, two ranges give
        // one axis on each side.
        for (size_t index = 0; index < ranges.size(); ++index) {
            ZLinearAxis* axis
                = plotArea->AddAxisWithRenderSet(index == 1 ? ZPlotArea::RightAxis : ZPlotArea::LeftAxis);
            axis->SetRange(0, 1);
            // AddAxisWithRenderSet appends one render set per axis, so the loop index also finds
            // the render set just made.
            FixedRangeRenderSet* renderSet = plotArea->RenderSet(int(index));
            renderSet->mHasData = true;
            renderSet->mY = ranges[index];
            renderSet->mX = x;
            // The renderer's statistics feed the collection of ranges.
            auto* bundle = new ScriptedBundle2D;
            ZDataRepository::Instance()->AddBundle(bundle);
            mBundles.push_back(bundle);
            // Input 0 carries x and input 1 carries y. The answers repeat what the render set
            // reports, so at first both sources of a range agree; a test can change one of them
            // later to see which is used.
            bundle->AnswerStatistics(0, renderSet->mX.first, renderSet->mX.second, true);
            bundle->AnswerStatistics(1, ranges[index].first, ranges[index].second, true);
            new ZTwoDimensionDataRender(plotArea->GetDataArea(), bundle, renderSet, nullptr,
                plotArea->GetIndependentAxis(), axis, plotArea, renderSet->GetRendererAggregator(), false,
                true);
        }
        // A known range that differs from most scaled results, so a test can tell whether the
        // independent axis was touched.
        plotArea->GetIndependentAxis()->SetRange(0, 10);
        // Building may leave steps behind. With an empty stack, ActiveIndex() counts just the
        // steps the test itself causes.
        ZUndoStack::Instance()->Clear();
        return plotArea;
    }
    // Every render set reports its renderers' ranges; the aggregator combines them.
    static void Collect(ZPlotArea* plotArea)
    {
        plotArea->GetRenderSetAggregator()->BeginCollectDataRanges(1, nullptr);
        // A fatal assertion in a helper returns from the helper only; the calling test goes on
        // with its next line.
        ASSERT_EQ(plotArea->GetRenderSetAggregator()->GetPendingRanges(), 0);
    }
    static Range RangeOf(const ZLinearAxis* axis) { return { axis->GetMinimum(), axis->GetMaximum() }; }
    // Asks for containment, not equality, since a fit may round outwards to the grid: an axis of
    // 0..10 shows 2..8. An axis end that is not a number makes both comparisons fail.
    static bool Shows(const ZLinearAxis* axis, const Range& data)
    {
        return axis->GetMinimum() <= data.first && axis->GetMaximum() >= data.second;
    }

    // Owned by the fixture and deleted in TearDown, so a test must not leave a deleted pointer
    // here.
    FixedRangePlotArea* mPlotArea = nullptr;
    // Does not own the bundles. The order is that of the ranges given to MakeWithData.
    std::vector<ScriptedBundle2D*> mBundles;
};

// A range wholly on one side of zero gets its nearer end moved to zero: 2..10 becomes 0..10 and
// -8..-3 becomes -8..0. Ranges that cross or touch zero stay as they are.
TEST(ExtendRangeToZero, StretchesOneSidedRangesToZero)
{
    const struct
    {
        Range mIn;
        Range mOut;
    } cases[] = { { { 2, 10 }, { 0, 10 } }, { { -8, -3 }, { -8, 0 } }, { { -2, 5 }, { -2, 5 } },
        { { 0, 5 }, { 0, 5 } }, { { -4, 0 }, { -4, 0 } } };
    for (const auto& c : cases) {
        // Works on a copy because the function changes both ends in place, and the input is still
        // needed for the failure message.
        Range range = c.mIn;
        ExtendRangeToZero(range.first, range.second);
        EXPECT_EQ(range, c.mOut) << c.mIn.first << ".." << c.mIn.second;
    }
}

// Ranges that share a class keep it. For two mixed ranges the larger share of the minor side wins
// (0.5 and 1.0 give 1.0), for two one-sided ranges the smaller share (0.2 and 0.25 give 0.2). As
// soon as the ranges pull in different directions the result is class 3 with 1.0 on both sides,
// which puts zero in the middle.
TEST(CombineZeroClasses, PlacesZeroForAllRangesTogether)
{
    using ZC = ZPlotArea::ZeroClass;
    const struct
    {
        const char* mName;
        QVector<ZC> mIn;
        // 0 is wholly above zero, 1 wholly below, 2 across zero and mostly below, 3 across zero
        // and mostly above or even.
        int mClass;
        // For a range across zero the longer side counts as 1.0 and the other as its fraction of
        // that: -5..10 gives 1.0 above and 5 / 10 = 0.5 below.
        double mPositive;
        double mNegative;
    } cases[] = {
        // -5..10 and -1..1: both across zero and mostly above.
        { "MixedAbove", { ZC { 3, 1.0, 0.5 }, ZC { 3, 1.0, 1.0 } }, 3, 1.0, 1.0 },
        { "AllAbove", { ZC { 0, 0.2, 0.0 }, ZC { 0, 0.25, 0.0 } }, 0, 0.2, 0.0 },
        { "AllBelow", { ZC { 1, 0.0, 0.5 }, ZC { 1, 0.0, 0.1 } }, 1, 0.0, 0.1 },
        { "AboveAndBelow", { ZC { 0, 0.5, 0.0 }, ZC { 1, 0.0, 0.5 } }, 3, 1.0, 1.0 },
        { "MixedBelow", { ZC { 2, 0.4, 1.0 }, ZC { 2, 0.2, 1.0 } }, 2, 0.4, 1.0 },
        { "BothMixes", { ZC { 2, 0.4, 1.0 }, ZC { 3, 1.0, 0.2 }, ZC { 0, 0.1, 0.0 }, ZC { 1, 0.0, 0.1 } }, 3,
            1.0, 1.0 },
        { "MoreAboveThanBelow", { ZC { 3, 1.0, 0.2 }, ZC { 0, 0.5, 0.0 }, ZC { 1, 0.0, 0.1 } }, 3, 1.0, 1.0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        const ZC combined = ZPlotArea::CombineZeroClasses(c.mIn);
        EXPECT_EQ(combined.mClass, c.mClass);
        EXPECT_DOUBLE_EQ(combined.mPositive, c.mPositive);
        EXPECT_DOUBLE_EQ(combined.mNegative, c.mNegative);
    }
}

// Two axes with data -5..10 and -1..1 scaled to fit under each synchronisation mode.
TEST_F(PlotAreaScalingTest, SynchronisationModesScaleTheAxesTogether)
{
    const Range first { -5, 10 };
    const Range second { -1, 1 };
    const struct
    {
        int mMode;
        // Unlinked axes are fitted one by one and leave a step each, so mode 0 gives two. In the
        // linked modes the whole scaling is one step.
        int mUndoSteps;
        // The first axis shows the collected range itself rather than a fit of its own data.
        bool mCollectedOnFirst;
        // Not checked for mode 4, where grid alignment settles the ranges.
        bool mSameRange;
        // Means that value 0 lies at the same height on both axes, whatever their ranges are.
        bool mSameZero;
    } cases[] = { { 0, 2, false, false, false }, { 1, 1, true, true, true }, { 2, 1, true, true, true },
        // Grid lines aligned: the axes take the collected range through their link, on the grid.
        { 4, 1, false, false, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mMode);
        // Every mode starts from a new plot area. Its old axes and links must not carry over into
        // the next case.
        delete mPlotArea;
        mPlotArea = MakeWithData({ first, second }, c.mMode);
        ZLinearAxis* left = mPlotArea->GetLeftAxes().first();
        ZLinearAxis* right = mPlotArea->GetRightAxes().first();

        // Both are of class 3 and so is their combination.
        QVector<ZPlotArea::ZeroClass> classes;
        for (int index = 0; index < 2; ++index) {
            ZPlotArea::ZeroClass x, y;
            mPlotArea->RenderSet(index)->GetZeroProportions(
                x.mClass, x.mPositive, x.mNegative, y.mClass, y.mPositive, y.mNegative);
            EXPECT_EQ(y.mClass, 3);
            classes.append(y);
        }
        EXPECT_EQ(ZPlotArea::CombineZeroClasses(classes).mClass, 3);

        // Modes 1 and 2 put the collected range itself on the first axis, so it has to exist
        // before the scaling. It is the union of both data ranges, -5..10 here.
        Collect(mPlotArea);
        const Range leftBefore = RangeOf(left);
        const Range rightBefore = RangeOf(right);
        // The first flag asks for the dependent axes, the second for the independent one.
        mPlotArea->ApplyAutoScale(true, false);

        EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), c.mUndoSteps);
        EXPECT_TRUE(Shows(left, first));
        EXPECT_TRUE(Shows(right, second));
        if (c.mCollectedOnFirst)
            EXPECT_EQ(RangeOf(left), Range(-5, 10));
        // On its own the right axis fits data with a span of 2. If it had wrongly taken the shared
        // range -5..10 its span would be 15, so the bound of 5 tells the two apart.
        if (c.mMode == 0)
            EXPECT_LT(right->GetMaximum() - right->GetMinimum(), 5.0);
        if (c.mMode != 4)
            EXPECT_EQ(RangeOf(left) == RangeOf(right), c.mSameRange);
        // Compared in pixels with a tolerance of one, because the two zeros come from separate
        // value-to-pixel conversions.
        if (c.mSameZero)
            EXPECT_NEAR(left->ValueToPixel(0), right->ValueToPixel(0), 1.0);
        // The independent axis was not asked for.
        EXPECT_EQ(RangeOf(mPlotArea->GetIndependentAxis()), Range(0, 10));

        // Undone, every axis puts its range back, also one that only followed a link; redone, both
        // show the fit again.
        const Range leftFitted = RangeOf(left);
        const Range rightFitted = RangeOf(right);
        ZUndoStack* stack = ZUndoStack::Instance();
        // The stack was empty after building, so going back to index 0 undoes the scaling and
        // nothing else, whether it took one step or two.
        while (stack->ActiveIndex() > 0)
            stack->Undo();
        EXPECT_EQ(RangeOf(left), leftBefore);
        EXPECT_EQ(RangeOf(right), rightBefore);
        while (stack->CanRedo())
            stack->Redo();
        EXPECT_EQ(RangeOf(left), leftFitted);
        EXPECT_EQ(RangeOf(right), rightFitted);
    }
}

// No ranges are collected here, yet the single axis must still come to show 2..8, and in one undo
// step even though the mode links axes.
TEST_F(PlotAreaScalingTest, OneRenderSetZoomsItsAxisToPutZeroInPlace)
{
    mPlotArea = MakeWithData({ { 2, 8 } }, 2);
    mPlotArea->ApplyAutoScale(true, false);
    ZLinearAxis* axis = mPlotArea->GetLeftAxes().first();
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 1);
    EXPECT_TRUE(Shows(axis, { 2, 8 }));
    EXPECT_LE(axis->GetMinimum(), 2.0);
}

// The first major division the grid-aligned scaling chooses, as the plain search over every multiple
// from 1 up to the bound finds it; the plot area's own search must agree.
struct ReferenceLoopResult
{
    std::vector<Range> mRanges;
    std::vector<double> mFirstMajors;
};

// Gives every render set's data range to its axis as the commanded range, then tries each multiple
// from 1 to the bound on all axes together. The largest multiple at which every axis still holds
// its commanded range is applied, and the plot area is laid out once at the end.
void RunReferenceLoop(FixedRangePlotArea* plotArea)
{
    QVector<ZLinearAxis*> axes;
    for (ZRenderSet* renderSet : plotArea->GetRenderSets()) {
        renderSet->StoreDataRangeAsCommanded();
        axes.append(renderSet->GetDependentAxis());
    }
    // The starting bound of 5 is replaced by the first axis looked at, whatever its value, and
    // would count only without axes.
    int bound = 5, majorCount = 0, minorCount = 0;
    bool found = false;
    for (ZLinearAxis* axis : axes) {
        int minor = 0, major = 0, decimals = 0;
        double first = 0, size = 0, three = 0;
        axis->GetGridInfo(minor, major, first, size, three, decimals);
        // Ends up as the count of the last axis, whereas the major count follows the axis that
        // sets the bound.
        minorCount = minor;
        // How many whole major divisions lie between zero and the first major line: a first line
        // at 20 with a size of 10 gives 2. A first line at 0 gives 0; then the search below runs
        // no round and the multiple stays 1.
        const int units = int(first / size);
        if (!found || units < bound) {
            bound = units;
            majorCount = major;
            found = true;
        }
    }
    // SetDivisionLayout changes the scale values, so the grids from before the search are kept to
    // give every attempt the same start.
    QVector<ZLinearScaleValues::Snapshot> grids;
    for (ZLinearAxis* axis : axes)
        grids.append(axis->GetScaleValues().GetSnapshot());
    int chosen = 1;
    // Runs upwards and overwrites the choice, so the largest fitting multiple wins even if a
    // smaller one in between did not fit. If none fits, 1 remains.
    for (int units = 1; units <= bound; ++units) {
        bool all = true;
        for (int index = 0; index < axes.size(); ++index) {
            ZLinearAxis* axis = axes[index];
            axis->GetScaleValues().SetSnapshot(grids[index]);
            axis->SetDivisionLayout(majorCount, minorCount, units, 0);
            // A result of 0 counts as fitting. One axis that does not fit rules out the multiple
            // for all, and the axes after it are not tried.
            if (axis->ClassifyCommandedRange() != 0) {
                all = false;
                break;
            }
        }
        if (all)
            chosen = units;
    }
    // The search leaves the layout of its last attempt on the axes, perhaps on only some of them.
    // Every grid is therefore restored before the chosen multiple is applied.
    for (int index = 0; index < axes.size(); ++index) {
        axes[index]->GetScaleValues().SetSnapshot(grids[index]);
        axes[index]->SetDivisionLayout(majorCount, minorCount, chosen, 0);
    }
    plotArea->LayOut();
}

// Run 0 uses the plot area's own scaling and run 1 the reference loop, each on a new plot area
// with the same data and start. Both must end on the same ranges.
TEST_F(PlotAreaScalingTest, GridAlignedScalingOfPositiveDataMatchesTheFullSearch)
{
    const struct
    {
        Range mFirst;
        Range mSecond;
        // Set on both axes before the scaling. It determines the grid from which the search takes
        // its bound, so different starts exercise different bounds.
        Range mStart;
    } cases[] = { { { 2, 10 }, { 1, 4 }, { 0, 1 } }, { { 12, 30 }, { 3, 9 }, { 10, 40 } },
        { { 0.5, 2 }, { 40, 90 }, { 20, 100 } }, { { 101, 140 }, { 7, 9 }, { 100, 150 } } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mFirst.first);
        std::vector<Range> results[2];
        std::vector<std::vector<int>> grids[2];
        for (int run = 0; run < 2; ++run) {
            delete mPlotArea;
            mPlotArea = MakeWithData({ c.mFirst, c.mSecond }, 4);
            for (ZLinearAxis* axis : { mPlotArea->GetLeftAxes().first(), mPlotArea->GetRightAxes().first() })
                axis->SetRange(c.mStart.first, c.mStart.second);
            if (run == 0)
                mPlotArea->ScaleDependentAxesToFit();
            else
                RunReferenceLoop(mPlotArea);
            // Read before the undo below, which puts the start ranges back.
            for (ZLinearAxis* axis : { mPlotArea->GetLeftAxes().first(), mPlotArea->GetRightAxes().first() })
                results[run].push_back(RangeOf(axis));
            if (run == 0) {
                // The aligned grids are one undo step, which puts both axes back.
                ZUndoStack* stack = ZUndoStack::Instance();
                EXPECT_EQ(stack->ActiveIndex(), 1);
                stack->Undo();
                for (ZLinearAxis* axis :
                    { mPlotArea->GetLeftAxes().first(), mPlotArea->GetRightAxes().first() })
                    EXPECT_EQ(RangeOf(axis), c.mStart);
            }
        }
        // Left range, then right range, compared exactly and without a tolerance.
        EXPECT_EQ(results[0], results[1]);
    }
}

// Air pressure in half-pascal steps: the grid lies some 200,000 divisions from zero.
TEST_F(PlotAreaScalingTest, GridAlignedScalingFarFromZeroIsQuick)
{
    mPlotArea = MakeWithData({ { 101315, 101335 }, { 101320, 101330 } }, 4);
    for (ZLinearAxis* axis : { mPlotArea->GetLeftAxes().first(), mPlotArea->GetRightAxes().first() })
        axis->SetRange(101310, 101340);
    int minor = 0, major = 0, decimals = 0;
    double first = 0, size = 0, three = 0;
    mPlotArea->GetLeftAxes().first()->GetGridInfo(minor, major, first, size, three, decimals);
    // Makes sure the case is really far from zero; otherwise the time limit below would prove
    // nothing. With the first line near 101310 this holds for any division size below about 10.
    ASSERT_GT(first / size, 10000.0);

    QElapsedTimer timer;
    timer.start();
    mPlotArea->ScaleDependentAxesToFit();
    // elapsed() counts whole milliseconds. Trying every multiple as RunReferenceLoop does would
    // take more than ten thousand rounds over both axes.
    EXPECT_LT(timer.elapsed(), 10);
    EXPECT_TRUE(Shows(mPlotArea->GetLeftAxes().first(), { 101315, 101335 }));
    EXPECT_TRUE(Shows(mPlotArea->GetRightAxes().first(), { 101320, 101330 }));
}

// No numbers, and data at the ends of the doubles, whose span is infinite.
TEST_F(PlotAreaScalingTest, DamagedRangesScaleNothingAndCrashNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The ends of the second and third range are finite, but their spans of 3.4e308 and 2e308
    // exceed the largest double, about 1.8e308, and become infinite. Checking only the ends for
    // finiteness would let them through.
    for (const Range& damaged : { Range(nan, nan), Range(-1.7e308, 1.7e308), Range(-1e308, 1e308) }) {
        for (int mode : { 0, 1, 2, 4 }) {
            SCOPED_TRACE(
                testing::Message() << damaged.first << " .. " << damaged.second << ", mode " << mode);
            delete mPlotArea;
            // The damaged range serves as y of the first axis and as x of both render sets, while
            // the second axis has ordinary data. This shows whether damage spreads through the
            // links or the collected range.
            mPlotArea = MakeWithData({ damaged, { 1, 4 } }, mode, damaged);
            Collect(mPlotArea);
            mPlotArea->ApplyAutoScale(true, true);
            for (ZLinearAxis* axis : { mPlotArea->GetLeftAxes().first(), mPlotArea->GetRightAxes().first(),
                     mPlotArea->GetIndependentAxis() }) {
                // The difference is tested rather than each end, since it also exposes two finite
                // ends with an infinite span.
                EXPECT_TRUE(std::isfinite(axis->GetMaximum() - axis->GetMinimum()));
                EXPECT_TRUE(std::isfinite(axis->GetScaleValues().GetMajorDivisionSize()));
                EXPECT_TRUE(std::isfinite(axis->GetScaleValues().GetFirstMajorDivisionValue()));
            }
        }
    }
}

TEST_F(PlotAreaScalingTest, IndependentAxisFitsTheCollectedRange)
{
    mPlotArea = MakeWithData({ { 1, 4 } }, 0, { 3, 8 });
    ZLinearAxis* independent = mPlotArea->GetIndependentAxis();

    // Nothing collected yet.
    mPlotArea->ApplyAutoScale(false, true);
    // With nothing collected the axis goes to this fixed range and not to the data at 3..8, and
    // that still counts as an undo step.
    EXPECT_EQ(RangeOf(independent), Range(-6.6, 66.6));
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 1);

    Collect(mPlotArea);
    mPlotArea->ApplyAutoScale(false, true);
    EXPECT_EQ(RangeOf(independent), Range(3, 8));
    // The owner's setting stretches the collected 3..8 to 0..8. It is read when scaling, so no new
    // collection is needed.
    mOwner.mIncludeZero = true;
    mPlotArea->ApplyAutoScale(false, true);
    EXPECT_EQ(RangeOf(independent), Range(0, 8));
    // One step for each of the three scalings so far. Undoing the last one returns to 3..8, the
    // range of the step before.
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 3);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(RangeOf(independent), Range(3, 8));

    // Quietly: no undo step, and every render set fits its own axis.
    mOwner.mIncludeZero = false;
    // Only the statistics change; the render set itself still reports 3..8. The result of -8..-3
    // therefore shows that the independent axis follows the collected statistics. With zero still
    // included it would be -8..0.
    mBundles[0]->AnswerStatistics(0, -8, -3, true);
    Collect(mPlotArea);
    ZUndoStack::Instance()->Clear();
    mPlotArea->ApplyAutoScaleQuietly(true, true);
    EXPECT_EQ(RangeOf(independent), Range(-8, -3));
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), 0);
    EXPECT_TRUE(Shows(mPlotArea->GetLeftAxes().first(), { 1, 4 }));
}

TEST_F(PlotAreaScalingTest, DataExtentsSpanEveryRenderSet)
{
    mPlotArea = MakeWithData({ { -5, 10 }, { -1, 1 } }, 0);
    mPlotArea->RenderSet(0)->mX = { 2, 6 };
    mPlotArea->RenderSet(1)->mX = { -3, 4 };
    QPointF minimum, maximum;
    EXPECT_TRUE(mPlotArea->GetDataExtents(minimum, maximum));
    EXPECT_EQ(minimum, QPointF(-3, -5));
    EXPECT_EQ(maximum, QPointF(6, 10));

    // With no render set reporting data the call returns false, so the caller must not rely on the
    // points.
    for (int index = 0; index < 2; ++index)
        mPlotArea->RenderSet(index)->mHasData = false;
    EXPECT_FALSE(mPlotArea->GetDataExtents(minimum, maximum));
}

// Values 0 to 5 go unchanged to every axis. Value 6 splits into 3 for the dependent axes and 5 for
// the independent one, and values outside 0 to 6 fall back to 3.
TEST_F(PlotAreaScalingTest, BehaviourValuesChooseTheScrollModes)
{
    mPlotArea = MakeWithData({ { 1, 4 }, { 2, 3 } }, 0);
    ZLinearAxis* independent = mPlotArea->GetIndependentAxis();
    const struct
    {
        int mValue;
        int mDependent;
        int mIndependent;
        // Whether a question about both sides at once has one answer. It is false only for value
        // 6, where the sides differ; the mode handed out is then that of the dependent axes.
        bool mAgree;
    } cases[] = { { 0, 0, 0, true }, { 1, 1, 1, true }, { 2, 2, 2, true }, { 3, 3, 3, true },
        { 4, 4, 4, true }, { 5, 5, 5, true }, { 6, 3, 5, false }, { 7, 3, 3, true }, { -1, 3, 3, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mValue);
        mPlotArea->SetAutoScalingBehaviorWhenDataPointChanges(c.mValue);
        for (ZLinearAxis* axis : { mPlotArea->GetLeftAxes().first(), mPlotArea->GetRightAxes().first() })
            EXPECT_EQ(axis->ScrollMode(), c.mDependent);
        EXPECT_EQ(independent->ScrollMode(), c.mIndependent);
        int mode = -1;
        EXPECT_EQ(mPlotArea->GetAxisAutoScalingBehaviorWhenDataPointChanges(0, mode), c.mAgree);
        EXPECT_EQ(mode, c.mDependent);
        ASSERT_TRUE(mPlotArea->GetAxisAutoScalingBehaviorWhenDataPointChanges(2, mode));
        EXPECT_EQ(mode, c.mIndependent);
    }
    // 9 is no scroll mode, so it shows that a question about an unknown choice leaves the output
    // alone.
    int mode = 9;
    EXPECT_FALSE(mPlotArea->GetAxisAutoScalingBehaviorWhenDataPointChanges(3, mode));
    EXPECT_EQ(mode, 9);

    // The last case left every axis at 3. Choice 2 changes the independent axis only and choice 1
    // the dependent axes only, so each side must keep its value while the other is set.
    mPlotArea->SetAxisAutoScalingBehavior(2, 4);
    EXPECT_EQ(independent->ScrollMode(), 4);
    EXPECT_EQ(mPlotArea->GetLeftAxes().first()->ScrollMode(), 3);
    mPlotArea->SetAxisAutoScalingBehavior(1, 1);
    EXPECT_EQ(mPlotArea->GetRightAxes().first()->ScrollMode(), 1);
    EXPECT_EQ(independent->ScrollMode(), 4);
}

TEST_F(PlotAreaScalingTest, TheUsersChoiceForNewRunsIsOneUndoStep)
{
    mPlotArea = MakeWithData({ { 1, 4 } }, 0);
    mPlotArea->UserSetBehaviorWhenNewDataSetAdded(2);
    EXPECT_EQ(mPlotArea->GetBehaviorWhenNewDataSetAdded(), 2);
    ZUndoStack* stack = ZUndoStack::Instance();
    EXPECT_EQ(stack->ActiveIndex(), 1);
    stack->Undo();
    // MakeWithData does not set this behaviour, so 0 is the value a new plot area starts with.
    EXPECT_EQ(mPlotArea->GetBehaviorWhenNewDataSetAdded(), 0);
}

TEST_F(PlotAreaScalingTest, IndependentAxisFollowsAnotherPlotAreas)
{
    mPlotArea = MakeWithData({ { 1, 4 } }, 0);
    auto* other = new FixedRangePlotArea(nullptr, &mOwner);
    mScene.addItem(other);
    other->setGeometry(QRectF(0, 0, 600, 400));
    mPlotArea->SynchronizeIndependentAxisWith(other->GetIndependentAxis(), 1);
    EXPECT_EQ(mPlotArea->GetIndependentAxis()->GetSynchronizedAxis(), other->GetIndependentAxis());
    EXPECT_EQ(mPlotArea->GetIndependentAxis()->GetSynchronizationMode(), 1);
    // The link is dropped before the other plot area goes, so no axis is left following a deleted
    // one. TearDown knows only mPlotArea, so the other one is deleted here.
    mPlotArea->SynchronizeIndependentAxisWith(nullptr, 0);
    delete other;
}

} // namespace

namespace {

// Three runs far apart in value, on two left axes and one right axis that show none of them well.
class PlotAreaScaledPictureTest : public PlotAreaScalingTest
{
protected:
    // The scale values read as the program shows them: without its number texts they lose their
    // decimal points and minus signs ("0.0040" read "00040").
    void SetUp() override
    {
        PlotAreaScalingTest::SetUp();
        UseEnglishNumberTexts();
    }
    // Gives a render set a recorded run in place of scripted statistics, with x in steps of 0.1.
    // The reported range is worked out from the same values and so matches what is drawn. ys must
    // not be empty, since its smallest and largest elements are dereferenced.
    ZTwoDimensionDataRender* ShowOn(int renderSetIndex, const std::vector<double>& ys, const QColor& colour)
    {
        FixedRangeRenderSet* renderSet = mPlotArea->RenderSet(renderSetIndex);
        auto* bundle
            = dynamic_cast<ZData::IDataBundle2D*>(ZDataRepository::Instance()->CreateBundle2D(nullptr));
        bundle->SetAlignmentMode(1);
        std::vector<double> xs;
        for (size_t index = 0; index < ys.size(); ++index)
            xs.push_back(index * 0.1);
        bundle->SetInput(0, RecordRun(Register(), xs));
        bundle->SetInput(1, RecordRun(Register(), ys));
        renderSet->mHasData = true;
        // Five values end at x = 0.1 * 4 = 0.4.
        renderSet->mX = { 0.0, 0.1 * (ys.size() - 1) };
        renderSet->mY = { *std::min_element(ys.begin(), ys.end()), *std::max_element(ys.begin(), ys.end()) };
        auto* renderer = new ZTwoDimensionDataRender(mPlotArea->GetDataArea(), bundle, renderSet, nullptr,
            mPlotArea->GetIndependentAxis(), renderSet->GetDependentAxis(), mPlotArea,
            renderSet->GetRendererAggregator(), false, true);
        ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
        properties.mBaseColor = colour;
        // Opacity and antialiasing would blend the line with the background. The test compares
        // pixels with the exact run colours, so both are off.
        properties.mApplyMasterOpacity = false;
        properties.mAntialiasedDrawing = false;
        return renderer;
    }
    TestDataMeasurement* Register()
    {
        auto* measurement = new TestDataMeasurement(1007);
        ZDataRepository::Instance()->AddDataSource(measurement);
        return measurement;
    }
};

// Checks the fit where the user sees it: each sample must lie inside the data area, its pixel must
// have a run's colour, and the scale texts must fit their axes.
TEST_F(PlotAreaScaledPictureTest, ScaledToFitEveryRunLiesInsideTheDataArea)
{
    mPlotArea = new FixedRangePlotArea(nullptr, &mOwner);
    mScene.addItem(mPlotArea);
    mPlotArea->setGeometry(QRectF(0, 0, 600, 400));
    // The order left, left, right fixes the render set indices 0, 1 and 2, which the values and
    // colours below use. The start range 0..10 suits none of the runs.
    for (int role : { ZPlotArea::LeftAxis, ZPlotArea::LeftAxis, ZPlotArea::RightAxis })
        mPlotArea->AddAxisWithRenderSet(role)->SetRange(0, 10);
    ZLinearAxis* independent = mPlotArea->GetIndependentAxis();
    independent->SetRange(0, 0.5);
    const std::vector<double> values[]
        = { { 100, 450, 250, 500, 120 }, { -3, 2, -1, 0.5, -2.5 }, { 0.001, 0.004, 0.002, 0.003, 0.0015 } };
    const QColor colours[] = { QColor(200, 0, 100), QColor(0, 60, 200), QColor(230, 140, 0) };
    ZTwoDimensionDataRender* renderers[3];
    for (int index = 0; index < 3; ++index)
        renderers[index] = ShowOn(index, values[index], colours[index]);
    const QFont font(QStringLiteral("DejaVu Sans"), 9);
    for (ZRenderSet* renderSet : mPlotArea->GetRenderSets())
        renderSet->GetDependentAxis()->SetScaleValueFont(font);

    mPlotArea->ApplyAutoScale(true, false);
    // Unlike every run colour, so a sample that was not drawn cannot pass as one.
    const QColor background(10, 220, 30);
    mScene.setBackgroundBrush(background);
    for (ZTwoDimensionDataRender* renderer : renderers)
        renderer->ResetDrawing();

    const QImage image = ScenePicture(mScene, QSize(600, 400));
    const QRectF data = mPlotArea->GetDataArea()->sceneBoundingRect();
    for (int index = 0; index < 3; ++index) {
        ZLinearAxis* axis = mPlotArea->GetRenderSets().at(index)->GetDependentAxis();
        for (size_t sample = 0; sample < values[index].size(); ++sample) {
            // x comes from the independent axis and y from the run's own axis, each mapped to the
            // scene on its own. The zero in each local point is only a filler for the coordinate
            // that is not used.
            const QPointF scene(
                independent->mapToScene(QPointF(independent->ValueToPixel(sample * 0.1), 0)).x(),
                axis->mapToScene(QPointF(0, axis->ValueToPixel(values[index][sample]))).y());
            SCOPED_TRACE(QStringLiteral("run %1 sample %2 at %3,%4")
                             .arg(index)
                             .arg(sample)
                             .arg(scene.x())
                             .arg(scene.y())
                             .toStdString());
            EXPECT_TRUE(data.contains(scene));
            // Runs that meet at a pixel show the one drawn last.
            const QColor drawn = image.pixelColor(scene.toPoint());
            EXPECT_TRUE(std::find(std::begin(colours), std::end(colours), drawn) != std::end(colours))
                << drawn.name().toStdString();
        }
    }

    // Every scale value fits beside its tick inside its axis, also one wider than the end labels.
    const QFontMetricsF metrics(font);
    for (ZRenderSet* renderSet : mPlotArea->GetRenderSets()) {
        const ZLinearAxis* axis = renderSet->GetDependentAxis();
        const ZLinearScaleValues& scale = axis->GetScaleValues();
        // Includes the upper bound because n divisions have n + 1 lines.
        for (int index = 0; index <= int(scale.GetNumberOfMajorDivisions()); ++index) {
            const double value = scale.GetFirstMajorDivisionValue() + index * scale.GetMajorDivisionSize();
            // The first or last grid line can lie outside the shown range, and such a line has no
            // text that needs room.
            if (value < axis->GetMinimum() || value > axis->GetMaximum())
                continue;
            const QString text = axis->FormatLabel(value, false);
            EXPECT_LE(metrics.horizontalAdvance(text) + axis->GetScaleValueGap() + axis->GetMajorTickLength(),
                axis->size().width())
                << text.toStdString();
        }
    }
}

} // namespace
