/*
 * Exercises the overlays that draw statistics over a plot: when they exist, what they show, when
 * they are visible and how they move the axis. A test changes properties or bundle statistics,
 * then calls the matching renderer method or Arrive, and only then looks at the overlays. Overlays
 * are looked up by axis, where true means independent, and by statistic; entry 1 of the bundle's
 * statistics feeds the dependent ones. The fixture's owner records notices and selections for
 * comparison.
 */
#include "tests/support/renderers/StatisticsOverlayFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using StatSlots = ZTwoDimensionDataRender;
using StatisticsOverlayTest = StatisticsOverlayTestOf<ZTwoDimensionDataRender>;

// Builds the expected label without a unit, using a default formatter, so it only suits overlays
// whose number format was not changed.
QString OverlayText(const QString& name, double value)
{
    return QStringLiteral("ZTDDR %1: %2").arg(name, ZNumberFormatter().FormatValue(value));
}

// Which overlays exist for which switches, and that an overlay other switches leave alone is kept.
TEST_F(StatisticsOverlayTest, OverlaysFollowTheirSwitches)
{
    struct Case
    {
        const char* name;
        std::function<void(StatisticsOverlayTest&)> change;
        // Space-separated codes: i or d for the independent or dependent axis, then the
        // statistic's number. Switching the count off removes i6 and d6, for example.
        const char* existing;
        int notices; // owner notices of the change
    };
    // The notices match the number of axis groups that lose overlays, not the number of overlays.
    // A time-based independent axis drops five overlays of one group and gives 1; "count off"
    // drops one from both groups and gives 2.
    const Case cases[] = {
        { "all", [](StatisticsOverlayTest&) {}, "i0 i1 i2 i3 i6 d0 d1 d2 d3 d6", 0 },
        { "count off", [](StatisticsOverlayTest& t) { t.Properties().mShowCountStatistic = false; },
            "i0 i1 i2 i3 d0 d1 d2 d3", 2 },
        { "maximum off", [](StatisticsOverlayTest& t) { t.Properties().mShowMaximumStatistic = false; },
            "i0 i2 i3 i6 d0 d2 d3 d6", 2 },
        { "tabular on", [](StatisticsOverlayTest& t) { t.Properties().mShowTabularStatistics = true; }, "",
            2 },
        { "selected off", [](StatisticsOverlayTest& t) { t.Properties().mShowSelectedStatistics = false; },
            "", 2 },
        { "time independent",
            [](StatisticsOverlayTest& t) { t.mBundle.mIndependentType = SourceTypeCodes::TimeMeasurement; },
            "d0 d1 d2 d3 d6", 1 },
        { "independent not asked for",
            [](StatisticsOverlayTest& t) { t.Properties().mShowNonTimeIndependentStatistics = false; },
            "d0 d1 d2 d3 d6", 1 },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Cases change shared fixture state, so the values they touched are put back and the full
        // set of ten is asserted before the next change.
        mBundle.mIndependentType = SourceTypeCodes::SensorMeasurement;
        ZDataRenderBasicProperties& p = Properties();
        p.mShowTabularStatistics = false;
        p.mShowNonTimeIndependentStatistics = true;
        ShowAll();
        ASSERT_EQ(Existing(), QStringLiteral("i0 i1 i2 i3 i6 d0 d1 d2 d3 d6"));
        // Used only for comparing addresses afterwards, because the change may delete this
        // overlay.
        ZSingleValueRenderer* mean = Overlay(false, StatSlots::StatisticMean);
        const int before = mOwner.mItemNotices;
        test.change(*this);
        mRenderer->ShowSelectedStatisticsChanged();
        EXPECT_EQ(Existing(), QString::fromLatin1(test.existing));
        // Deleting a whole group tells the owner once; a kept overlay is the same item.
        EXPECT_EQ(mOwner.mItemNotices - before, test.notices);
        // Some cases remove the mean, so identity is checked only where it still exists.
        if (Overlay(false, StatSlots::StatisticMean))
            EXPECT_EQ(Overlay(false, StatSlots::StatisticMean), mean);
        EXPECT_EQ(Overlay(false, StatSlots::StatisticMode), nullptr);
        EXPECT_EQ(Overlay(false, StatSlots::StatisticMedian), nullptr);
    }
}

TEST_F(StatisticsOverlayTest, NewOverlaysShowStartValuesUntilStatisticsArrive)
{
    // With both entries emptied, the overlays have nothing to show but their start values.
    mBundle.mStatistics[0].mStatistics.clear();
    mBundle.mStatistics[1].mStatistics.clear();
    Properties().mShowNonTimeIndependentStatistics = true;
    ShowAll();
    for (bool independent : { true, false }) {
        for (int statistic :
            { StatSlots::StatisticMinimum, StatSlots::StatisticMaximum, StatSlots::StatisticMean,
                StatSlots::StatisticStandardDeviation, StatSlots::StatisticCount }) {
            // The condition covers the whole left side: only the dependent minimum starts at -3.2,
            // and the other nine overlays start at 4.3.
            const double start = !independent && statistic == StatSlots::StatisticMinimum ? -3.2 : 4.3;
            ASSERT_NE(Overlay(independent, statistic), nullptr);
            EXPECT_DOUBLE_EQ(Overlay(independent, statistic)->GetValue().GetValue(), start)
                << independent << statistic;
        }
    }
    // Placements as the renderer passes them.
    EXPECT_EQ(Overlay(false, StatSlots::StatisticMinimum)->GetKind(), ZSingleValueRenderer::UpperLimit);
    // The minimum goes with UpperLimit and the maximum with LowerLimit. The mean's kind depends on
    // the axis: SoftThreshold for dependent, HardThreshold for independent.
    EXPECT_EQ(Overlay(false, StatSlots::StatisticMaximum)->GetKind(), ZSingleValueRenderer::LowerLimit);
    EXPECT_EQ(Overlay(false, StatSlots::StatisticMean)->GetKind(), ZSingleValueRenderer::SoftThreshold);
    EXPECT_EQ(Overlay(true, StatSlots::StatisticMean)->GetKind(), ZSingleValueRenderer::HardThreshold);
    EXPECT_EQ(Overlay(true, StatSlots::StatisticCount)->GetKind(), ZSingleValueRenderer::Count);

    // y = x on 0 .. 2
    mBundle.SetStatistics(0, { 0.0, 2.0, 1.0, 0.79, 5.0 });
    // The order is minimum, maximum, mean, standard deviation, count. Five evenly spaced points 0,
    // 0.5, 1, 1.5, 2 have squared deviations summing to 2.5; divided by 4 that is 0.625, whose
    // root is about 0.79.
    mBundle.SetStatistics(1, { 0.0, 2.0, 1.0, 0.79, 5.0 });
    Arrive(1);
    Arrive(0);
    for (bool independent : { true, false }) {
        EXPECT_DOUBLE_EQ(Overlay(independent, StatSlots::StatisticMinimum)->GetValue().GetValue(), 0.0);
        EXPECT_DOUBLE_EQ(Overlay(independent, StatSlots::StatisticMaximum)->GetValue().GetValue(), 2.0);
        EXPECT_DOUBLE_EQ(Overlay(independent, StatSlots::StatisticMean)->GetValue().GetValue(), 1.0);
        EXPECT_DOUBLE_EQ(Overlay(independent, StatSlots::StatisticCount)->GetValue().GetValue(), 5.0);
        // The band sits on the mean and is as wide as the standard deviation, which its text shows.
        ZSingleValueRenderer* deviation = Overlay(independent, StatSlots::StatisticStandardDeviation);
        EXPECT_DOUBLE_EQ(deviation->GetValue().GetValue(), 1.0);
        EXPECT_DOUBLE_EQ(deviation->GetBandValue().GetValue(), 0.79);
        EXPECT_EQ(deviation->GetDisplayText(), OverlayText(mRenderer->GetStandardDeviationText(), 0.79));
        EXPECT_TRUE(Overlay(independent, StatSlots::StatisticMean)->isVisible());
    }
    EXPECT_EQ(Overlay(false, StatSlots::StatisticMean)->GetDisplayText(),
        OverlayText(mRenderer->GetMeanText(), 1.0));
}

// Unset entries hide their overlay, also through later visibility changes; Active hides all but keeps
// them.
TEST_F(StatisticsOverlayTest, UnsetStatisticsAndInactiveRenderersHideOverlays)
{
    ShowAll();
    // Only the fourth entry, the standard deviation, is unset; its overlay must stay in existence
    // but be hidden.
    mBundle.SetStatistics(1, { 0.0, 2.0, 1.0, std::nullopt, 5.0 });
    Arrive(1);
    ZSingleValueRenderer* deviation = Overlay(false, StatSlots::StatisticStandardDeviation);
    ASSERT_NE(deviation, nullptr);
    EXPECT_FALSE(deviation->isVisible());
    EXPECT_TRUE(Overlay(false, StatSlots::StatisticMean)->isVisible());
    // Applying visibility again must not bring back an overlay that has no value, although its
    // switch is on.
    mRenderer->ApplyStatisticsVisibility();
    EXPECT_FALSE(deviation->isVisible());

    Properties().mActive = false;
    mRenderer->ActiveChanged();
    // Existing lists overlays whether visible or not, so this shows that deactivating hides them
    // without deleting them.
    EXPECT_EQ(Existing(), QStringLiteral("d0 d1 d2 d3 d6"));
    EXPECT_FALSE(Overlay(false, StatSlots::StatisticMean)->isVisible());
    Properties().mActive = true;
    mRenderer->ActiveChanged();
    EXPECT_TRUE(Overlay(false, StatSlots::StatisticMean)->isVisible());

    // A real value makes the same overlay visible again, with no switch touched.
    mBundle.SetStatistics(1, { 0.0, 2.0, 1.0, 0.5, 5.0 });
    Arrive(1);
    EXPECT_TRUE(deviation->isVisible());
}

TEST_F(StatisticsOverlayTest, AppendedRowsScrollTheDependentAxisOnce)
{
    ASSERT_TRUE(mYAxis->SetRange(0, 1));
    // Scrolls exactly as far as asked.
    mYAxis->ScrollMode() = 3;
    Show(true, true, false, false, false);
    mBundle.SetStatistics(1, { 0.0, 2.0, 1.0, 0.5, 5.0 });
    // The maximum 2.0 lies outside the range 0 to 1, yet new statistics alone must not move the
    // axis.
    Arrive(1);
    EXPECT_DOUBLE_EQ(mYAxis->GetMaximum(), 1.0) << "no rows appended yet";

    AppendRows();
    Arrive(1);
    // The extremes and, widened by 25 px at the scale of the first step, their label boxes are inside.
    const double afterFirst = mYAxis->GetMaximum();
    EXPECT_GT(afterFirst, 2.0);
    EXPECT_LT(mYAxis->GetMinimum(), 0.0);
    // The limit is 20 rather than 25 because the margin was measured before the range grew; at the
    // wider range the same margin covers fewer pixels.
    EXPECT_GE(std::abs(mYAxis->ValueToPixel(2.0) - mYAxis->ValueToPixel(afterFirst)), 20.0);
    EXPECT_GE(std::abs(mYAxis->ValueToPixel(0.0) - mYAxis->ValueToPixel(mYAxis->GetMinimum())), 20.0);

    // 50 is far outside the current range, but the previous Arrive has used up the scroll granted
    // by the appended rows.
    mBundle.SetStatistics(1, { 0.0, 50.0, 1.0, 0.5, 5.0 });
    Arrive(1);
    EXPECT_DOUBLE_EQ(mYAxis->GetMaximum(), afterFirst) << "scrolled again without new rows";

    // Newly appended rows allow one more scroll, which now has to take in the 50 that was ignored
    // before.
    AppendRows();
    Arrive(1);
    EXPECT_GE(mYAxis->GetMaximum(), 50.0);
}

TEST_F(StatisticsOverlayTest, ColoursFormatsOpacityAndSelectionReachTheOverlays)
{
    Properties().mShowNonTimeIndependentStatistics = true;
    // The two axes get different styles, so a format handed to the wrong group would show.
    mBundle.mDependentFormat.SetExponentStyle(3);
    mBundle.mIndependentFormat.SetExponentStyle(1);
    ShowAll();
    EXPECT_EQ(Overlay(false, StatSlots::StatisticMean)->mBaseColor, Properties().mBaseColor);
    // The bundle's independent input has no data set: black.
    EXPECT_EQ(Overlay(true, StatSlots::StatisticMean)->mBaseColor, QColor(Qt::black));
    Properties().mBaseColor = QColor(Qt::darkGreen);
    // Assigning the property is not enough; this call passes the colour on. It reaches the
    // dependent overlays, while the independent ones stay black.
    mRenderer->BaseColorChanged();
    EXPECT_EQ(Overlay(false, StatSlots::StatisticMinimum)->mBaseColor, QColor(Qt::darkGreen));
    EXPECT_EQ(Overlay(true, StatSlots::StatisticMinimum)->mBaseColor, QColor(Qt::black));

    EXPECT_EQ(Overlay(false, StatSlots::StatisticMean)->GetNumberFormatter().GetExponentStyle(), 3);
    EXPECT_EQ(Overlay(true, StatSlots::StatisticMean)->GetNumberFormatter().GetExponentStyle(), 1);
    EXPECT_EQ(Overlay(false, StatSlots::StatisticMaximum)->GetNumberFormatter().GetExponentStyle(), 3);
    EXPECT_EQ(Overlay(false, StatSlots::StatisticCount)->GetNumberFormatter().GetExponentStyle(),
        ZNumberFormatter().GetExponentStyle())
        << "the dependent count keeps its own format";

    // Unlike the colour, the opacity is set through a method, and no separate notification is
    // called before the overlay is checked.
    Properties().SetStatisticsOpacity(0.5);
    EXPECT_DOUBLE_EQ(Overlay(true, StatSlots::StatisticMaximum)->GetOpacity(), 0.5);

    Properties().mShowStandardDeviationStatisticGradient = false;
    mRenderer->ShowStandardDeviationStatisticGradientChanged();
    EXPECT_FALSE(Overlay(false, StatSlots::StatisticStandardDeviation)->mBandShown);

    // The alternating flags would reveal two neighbours being swapped on the way to the owner,
    // which must receive them once and in the same order.
    mRenderer->ApplyStatisticsSelection(true, false, true, false, true, false);
    ASSERT_EQ(mOwner.mSelections.size(), 1u);
    EXPECT_EQ(mOwner.mSelections[0], (std::vector<bool> { true, false, true, false, true, false }));
}

} // namespace
