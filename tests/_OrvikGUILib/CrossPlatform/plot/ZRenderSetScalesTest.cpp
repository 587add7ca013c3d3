#include "tests/support/plot/RecordingRenderSetCollector.h"
#include "tests/support/plot/ScriptedRenderSet.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QGraphicsScene>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/_OrvikGUILib/CrossPlatform/plot/RenderSetFixture.h"

namespace {

// A render set over two runs whose bundles answer the statistics the test gives, on a 400-pixel
// dependent axis and a 600-pixel independent one.
class RenderSetScalesTest : public RenderSetTest
{
protected:
    void SetUp() override
    {
        RenderSetTest::SetUp();
        mDependent = new ZLinearAxis(nullptr, nullptr, nullptr, false, true);
        mIndependent = new ZLinearAxis(nullptr, nullptr, nullptr, true, true);
        mScene.addItem(mDependent);
        mScene.addItem(mIndependent);
        mDependent->setGeometry(QRectF(0, 0, 60, 400));
        mIndependent->setGeometry(QRectF(0, 0, 600, 60));
        mDependent->SetRange(0, 1);
        mIndependent->SetRange(0, 1);
        mPlotArea.mIndependentAxis = mIndependent;
        mScripted = new ScriptedRenderSet(&mPlotArea, &mCollector);
        mRenderSet.reset(mScripted);
        mScripted->SetDependentAxis(mDependent);
        mPlotArea.mBehavior = 2;
        mScripted->AddInput(WideToken(Register({ 1, 1 })), true, false);
        ASSERT_EQ(mScripted->mBundles.size(), 2);
        ZUndoStack::Initialize(true);
    }
    void TearDown() override
    {
        ZUndoStack::DestroyInstance();
        mRenderSet.reset();
        mPlotArea.mIndependentAxis = nullptr;
        RenderSetTest::TearDown();
    }

    // Each run's statistics (independent then dependent minimum and maximum), read by a new request.
    void Answer(const double (&first)[4], const double (&second)[4])
    {
        const double* values[] = { first, second };
        for (int run = 0; run < 2; ++run) {
            mScripted->mBundles[run]->AnswerStatistics(0, values[run][0], values[run][1], true);
            mScripted->mBundles[run]->AnswerStatistics(1, values[run][2], values[run][3], true);
        }
        mScripted->RecomputeAggregatorRanges(2);
    }
    // The data extents: the aggregator's ranges padded by the axes and for the markers.
    std::pair<double, double> Extent(int index)
    {
        double mins[2] = { 0, 0 };
        double maxs[2] = { 0, 0 };
        bool hasY = false;
        mScripted->GetDataRange(mins, maxs, hasY);
        return { mins[index], maxs[index] };
    }
    static std::pair<double, double> Padded(ZLinearAxis* axis, double low, double high)
    {
        axis->PadRange(low, high);
        return { low, high };
    }
    // Padded by the axis and then for the renderers' markers.
    std::pair<double, double> Restored(ZLinearAxis* axis, double low, double high)
    {
        axis->PadRange(low, high);
        double otherLow = 0, otherHigh = 1;
        if (axis == mDependent)
            mScripted->PadRangeForMarkers(false, true, otherLow, otherHigh, low, high);
        else
            mScripted->PadRangeForMarkers(true, false, low, high, otherLow, otherHigh);
        return { low, high };
    }
    // The dependent measurement's display range: its placeholder, or -1 to 1 of its own (a sensor's).
    static void GiveTheSourceARange(ZData::IDataSource& source, bool own)
    {
        source.InitDefaults();
        if (own) {
            source.SetDefaultMinimumDisplayValue(-1.0);
            source.SetDefaultMaximumDisplayValue(1.0);
        }
    }
    static std::pair<double, double> RangeOf(const ZLinearAxis* axis)
    {
        return { axis->GetMinimum(), axis->GetMaximum() };
    }

    QGraphicsScene mScene;
    RecordingRenderSetCollector mCollector;
    ScriptedRenderSet* mScripted = nullptr;
    ZLinearAxis* mDependent = nullptr;
    ZLinearAxis* mIndependent = nullptr;
};

// The extents of the runs, padded once as extents and once more by the fit, as one undo step, on the
// long independent axis; on the dependent one the margins together take a fifth of it at most. Runs
// without valid numbers fit the ranges of their defaults.
TEST_F(RenderSetScalesTest, ScaleToFitCoversTheRunsWithMarginsAsOneUndoStep)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* mName;
        double mFirst[4];
        double mSecond[4];
        std::pair<double, double> mIndependent;
        std::pair<double, double> mDependent;
    };
    const Case cases[] = {
        { "runs -2..3 and 0..5", { 0, 1, -2, 3 }, { 0, 2, 0, 5 }, { 0, 2 }, { -2, 5 } },
        { "no valid numbers", { nan, nan, nan, nan }, { nan, nan, nan, nan }, { -1, 9 }, { -10, 0 } },
        { "single values", { 4, 4, 3, 3 }, { 4, 4, 3, 3 }, { 4, 14 }, { 3, 13 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mDependent->SetRange(0, 1);
        mIndependent->SetRange(0, 1);
        Answer(c.mFirst, c.mSecond);
        const auto dependentExtent = Extent(1);
        const auto independentExtent = Extent(0);
        EXPECT_LT(dependentExtent.first, c.mDependent.first);
        EXPECT_GT(dependentExtent.second, c.mDependent.second);
        ZUndoStack* stack = ZUndoStack::Instance();
        const int steps = stack->ActiveIndex();

        mScripted->FitScalesToData(true, true);

        const auto independent = Padded(mIndependent, independentExtent.first, independentExtent.second);
        EXPECT_LE(mDependent->GetMinimum(), dependentExtent.first);
        EXPECT_GE(mDependent->GetMaximum(), dependentExtent.second);
        const double span = c.mDependent.second - c.mDependent.first;
        EXPECT_LE(mDependent->GetMaximum() - mDependent->GetMinimum(), 1.25 * span * (1 + 1e-12));
        EXPECT_DOUBLE_EQ(mIndependent->GetMinimum(), independent.first);
        EXPECT_DOUBLE_EQ(mIndependent->GetMaximum(), independent.second);
        EXPECT_EQ(stack->ActiveIndex(), steps + 1);
        stack->Undo();
        EXPECT_EQ(RangeOf(mDependent), std::make_pair(0.0, 1.0));
        EXPECT_EQ(RangeOf(mIndependent), std::make_pair(0.0, 1.0));
    }
}

// Scale every axis with one run shown: the axis holds the run with margins that together take at most
// a fifth of it, whatever the run's offset and span and the axis's length; a long axis keeps margins of
// at least 30 pixels on each side.
TEST_F(RenderSetScalesTest, AFitHoldsTheRunWithSmallMarginsOnAxesOfAnyLength)
{
    struct Run
    {
        const char* mName;
        double mLow;
        double mHigh;
    };
    const Run runs[] = { { "about -10 V", -11.03, -8.97 }, { "0 to 5", 0.0, 5.0 },
        { "a millivolt at a megavolt", 1e6, 1e6 + 1e-3 } };
    for (const double length : { 60.0, 120.0, 400.0, 1000.0 }) {
        mDependent->setGeometry(QRectF(0, 0, 60, length));
        for (const Run& run : runs) {
            SCOPED_TRACE(std::to_string(length) + " pixels, " + run.mName);
            mDependent->SetRange(0, 1);
            Answer({ 0, 1, run.mLow, run.mHigh }, { 0, 1, run.mLow, run.mHigh });
            mScripted->FitScalesToData(true, false);
            const double low = mDependent->GetMinimum();
            const double high = mDependent->GetMaximum();
            EXPECT_LE(low, run.mLow);
            EXPECT_GE(high, run.mHigh);
            const double span = run.mHigh - run.mLow;
            EXPECT_LE((high - low) - span, 0.2 * (high - low) * (1 + 1e-5))
                << "the axis runs from " << low << " to " << high;
            if (length >= 1000.0) {
                EXPECT_GE(
                    std::fabs(mDependent->ValueToPixel(run.mLow) - mDependent->ValueToPixel(low)), 30.0);
                EXPECT_GE(
                    std::fabs(mDependent->ValueToPixel(high) - mDependent->ValueToPixel(run.mHigh)), 30.0);
            }
        }
    }
}

// Without any extent both axis steps are still one macro, and neither range moves.
TEST_F(RenderSetScalesTest, FittingWithoutDataPushesOneMacroAndKeepsTheRanges)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    mScripted->FitScalesToData(true, true);
    EXPECT_EQ(stack->ActiveIndex(), 1);
    EXPECT_EQ(RangeOf(mDependent), std::make_pair(0.0, 1.0));
    EXPECT_EQ(RangeOf(mIndependent), std::make_pair(0.0, 1.0));
}

// A locked axis keeps what is locked: one with its scaling locked moves by the change of the maximum;
// one with its origin locked scales and keeps zero where it was.
TEST_F(RenderSetScalesTest, ALockedDependentAxisMovesOrScalesInsteadOfTakingTheRange)
{
    Answer({ 0, 1, 2, 8 }, { 0, 1, 2, 8 });

    mDependent->SetScalingLocked(true);
    mScripted->FitScalesToData(true, false);
    EXPECT_NEAR(mDependent->GetMaximum(), Extent(1).second, 1e-9);
    EXPECT_NEAR(mDependent->GetMaximum() - mDependent->GetMinimum(), 1.0, 1e-9);

    mDependent->SetScalingLocked(false);
    mDependent->SetRange(0, 1);
    const double zeroPixel = mDependent->ValueToPixel(0);
    mDependent->SetTranslationLocked(true);
    mScripted->FitScalesToData(true, false);
    EXPECT_GT(mDependent->GetMaximum(), 1.5);
    EXPECT_NEAR(mDependent->ValueToPixel(0), zeroPixel, 1.0);
}

// Preset zooms by kind over dependent data wholly above zero (the padded extent m..M).
TEST_F(RenderSetScalesTest, PresetZoomsSetTheDependentRangeByKind)
{
    Answer({ 2, 4, 2, 8 }, { 2, 4, 2, 8 });
    double mins[2] = { 0, 0 };
    double maxs[2] = { 0, 0 };
    bool hasY = false;
    ASSERT_TRUE(mScripted->GetDataRange(mins, maxs, hasY));
    ASSERT_GT(mins[1], 0);
    ASSERT_GT(mins[0], 0);
    const double m = mins[1];
    const double M = maxs[1];
    struct Case
    {
        int mKind;
        double mA;
        double mB;
        double mLow;
        double mHigh;
    };
    const Case cases[] = {
        { 0, 0.5, 0, M * 0.5, M },
        { 1, 0, 2, -M, -M * 2 },
        { 2, 0, 0.25, -(M * 0.25), M },
        { 3, 0, 0.25, -(M * 0.25), M },
        { 7, 3, 3, m, M },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mKind);
        mScripted->ZoomAxesUndoable(0, 1, 1, c.mKind, c.mA, c.mB, false, true);
        EXPECT_DOUBLE_EQ(mDependent->GetMinimum(), std::min(c.mLow, c.mHigh));
        EXPECT_DOUBLE_EQ(mDependent->GetMaximum(), std::max(c.mLow, c.mHigh));
    }
    // Independent data wholly above zero: kind 0 moves the low end to A times the maximum.
    mScripted->ZoomAxesUndoable(0, 0.5, 1, 0, 1, 1, true, false);
    EXPECT_DOUBLE_EQ(mIndependent->GetMinimum(), maxs[0] * 0.5);
    EXPECT_DOUBLE_EQ(mIndependent->GetMaximum(), maxs[0]);
}

TEST_F(RenderSetScalesTest, GivenRangesAreOneUndoStepAndAnEmptyRangeChangesNothing)
{
    ZUndoStack* stack = ZUndoStack::Instance();
    mScripted->ApplyAxisRanges(true, true, { -4, 4 }, { 10, 20 });
    EXPECT_EQ(RangeOf(mDependent), std::make_pair(10.0, 20.0));
    EXPECT_EQ(RangeOf(mIndependent), std::make_pair(-4.0, 4.0));
    EXPECT_EQ(stack->ActiveIndex(), 1);
    mScripted->ApplyAxisRanges(true, true, {}, {});
    EXPECT_EQ(RangeOf(mDependent), std::make_pair(10.0, 20.0));
    stack->Undo();
    stack->Undo();
    EXPECT_EQ(RangeOf(mDependent), std::make_pair(0.0, 1.0));
    EXPECT_EQ(RangeOf(mIndependent), std::make_pair(0.0, 1.0));
}

// After the shown data changed: a given range is padded and set; without one the dependent axis takes
// its measurement's display range; a locked axis follows the data extents instead of a given range.
TEST_F(RenderSetScalesTest, RestoringAfterAChangeUsesTheGivenRangeTheMeasurementOrTheExtents)
{
    const QList<ZPhysicalQuantity> none;
    const QList<ZPhysicalQuantity> given = { ZPhysicalQuantity(1.0, 0), ZPhysicalQuantity(4.0, 0) };

    mScripted->RestoreScalesAfterChange(given, given);
    EXPECT_EQ(RangeOf(mDependent), Restored(mDependent, 1, 4));
    EXPECT_EQ(RangeOf(mIndependent), Restored(mIndependent, 1, 4));

    ZData::IDataSource* source = mRepository->GetDataSource(mScripted->GetDependentToken().GetEUID());
    ASSERT_NE(source, nullptr);
    source->SetDefaultMinimumDisplayValue(-3);
    source->SetDefaultMaximumDisplayValue(7);
    mScripted->RestoreScalesAfterChange(none, none);
    EXPECT_EQ(RangeOf(mDependent), Padded(mDependent, -3, 7));

    Answer({ 0, 1, 2, 8 }, { 0, 1, 2, 8 });
    mDependent->SetRange(0, 1);
    mDependent->SetScalingLocked(true);
    mScripted->RestoreScalesAfterChange(none, given);
    EXPECT_NEAR(mDependent->GetMaximum(), 8, 1e-9);
    EXPECT_NEAR(mDependent->GetMaximum() - mDependent->GetMinimum(), 1.0, 1e-9);
}

// While a run records, its statistics are never complete: the values counted so far take the place of
// a placeholder range (a source without a display range of its own), once; a range of the source's
// own, or one moved since, stays as the graph's way of following keeps it.
TEST_F(RenderSetScalesTest, TheFirstValuesCountedWhileRecordingReplaceOnlyAPlaceholderRange)
{
    struct Case
    {
        const char* mName;
        bool mOwnRange;
        bool mMoved;
        std::vector<std::pair<double, double>> mCounted;
        bool mFitted;
    };
    const Case cases[] = {
        { "placeholder", false, false, { { 0.0, 0.25 } }, true },
        { "placeholder, then more values", false, false, { { 0.0, 0.25 }, { 0.0, 0.5 } }, true },
        { "placeholder, one value first", false, false, { { 0.1, 0.1 }, { 0.0, 0.25 } }, true },
        { "sensor's range", true, false, { { 0.0, 0.25 } }, false },
        { "placeholder moved by the person", false, true, { { 0.0, 0.25 } }, false },
    };
    ZData::IDataSource* source = mRepository->GetDataSource(mScripted->GetDependentToken().GetEUID());
    ASSERT_NE(source, nullptr);
    const QList<ZPhysicalQuantity> none;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        GiveTheSourceARange(*source, c.mOwnRange);
        // The runs' statistics not in yet: the records wait for them.
        for (ScriptedBundle2D* bundle : mScripted->mBundles)
            bundle->mStatistics[1] = ZStatisticsRecord();
        mScripted->RecomputeAggregatorRanges(2);
        mScripted->RestoreScalesAfterChange(none, none);
        if (c.mMoved)
            mDependent->SetRange(2.0, 3.0);
        const std::pair<double, double> before = RangeOf(mDependent);
        for (const auto& counted : c.mCounted)
            mScripted->mBundles[0]->AnswerRecording(1, counted.first, counted.second);
        EXPECT_EQ(RangeOf(mDependent), c.mFitted ? Restored(mDependent, 0.0, 0.25) : before);
    }
}

// A placeholder range gives way to the values that come after a fit of the person's: those of a run
// that was empty, and those that spread from a single point, whose range was made up around it; the
// shown data's ranges are asked for again. A range of the source's own is kept.
TEST_F(RenderSetScalesTest, APlaceholderRangeGivesWayToTheValuesThatCome)
{
    struct Case
    {
        const char* mName;
        bool mOwnRange;
        bool mOnePointFirst;
        bool mAskedAgain;
    };
    const Case cases[] = {
        { "empty, at a placeholder", false, false, true },
        { "empty, at the source's own range", true, false, false },
        { "one point first", true, true, true },
    };
    ZData::IDataSource* source = mRepository->GetDataSource(mScripted->GetDependentToken().GetEUID());
    ASSERT_NE(source, nullptr);
    ZTwoDimensionDataRenderAggregator* aggregator = mScripted->GetRendererAggregator();
    ASSERT_NE(aggregator, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        GiveTheSourceARange(*source, c.mOwnRange);
        for (ScriptedBundle2D* bundle : mScripted->mBundles) {
            bundle->AnswerNoValues(0, true);
            bundle->AnswerNoValues(1, true);
        }
        if (c.mOnePointFirst) {
            mScripted->mBundles[0]->AnswerStatistics(0, 2.0, 2.0, true);
            mScripted->mBundles[0]->AnswerStatistics(1, 0.5, 0.5, true);
        }
        mScripted->RecomputeAggregatorRanges(2);
        mScripted->RestoreScalesAfterChange(
            aggregator->GetIndependentRange(), aggregator->GetDependentRange());
        mScripted->RecomputeAggregatorRanges(1);
        mCollector.mLog.clear();

        mScripted->mBundles[0]->AnswerStatistics(0, 1.0, 2.0);
        mScripted->mBundles[0]->AnswerStatistics(1, 0.1, 0.5);

        // The inputs are told one at a time: the last answer is to both.
        const QStringList again = mCollector.mLog.filter(QStringLiteral("reason 2"));
        EXPECT_EQ(!again.isEmpty(), c.mAskedAgain) << mCollector.mLog.join('|').toStdString();
        if (c.mAskedAgain && !again.isEmpty())
            EXPECT_EQ(again.last(), QStringLiteral("ranges x 1..2 y 0.1..0.5 reason 2"));
    }
}

} // namespace
