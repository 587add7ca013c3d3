/*
 * Tests ZDoubleSlider, which lays a range of doubles over the whole-number positions of a QSlider.
 * SetRange turns minimum, maximum and step into positions from 0 to the step count, and must
 * succeed before values and positions can be compared. From there control runs both ways: SetValue
 * moves the inner slider silently and emits ValueChanged itself, while a move of the inner slider
 * comes out as a value. Refused input leaves the earlier state in place and is logged.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZDoubleSlider.h"
#include "tests/support/LogCapture.h"

#include <QSignalSpy>
#include <QSlider>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ZDoubleSliderTest, ARangeGivesTheStepsAndTheSliderPositionsMapOntoIt)
{
    // The step count is the range divided by the step, rounded up. From 0 to 1 by 0.3 gives 3.33,
    // so 4 steps, and position 4 would be 1.2 but is held at 1. From 5 to 1 the ends are swapped,
    // and position 3 is 1 + 3 * 0.5 = 2.5. An empty range has 0 steps and one position.
    const struct
    {
        double mMinimum, mMaximum, mStep;
        double mStoredMinimum, mStoredMaximum;
        int mSteps;
        int mPosition;
        double mValueAtPosition;
    } cases[] = {
        { 0, 100, 1, 0, 100, 100, 37, 37 },
        { 5, 1, 0.5, 1, 5, 8, 3, 2.5 }, // swapped
        { 0, 1, 0.3, 0, 1, 4, 4, 1.0 }, // the last step is capped at the maximum
        { -2.5, 2.5, 0.1, -2.5, 2.5, 50, 0, -2.5 },
        { 3, 3, 1, 3, 3, 0, 0, 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mMinimum << " to " << c.mMaximum << " by " << c.mStep);
        ZDoubleSlider slider;
        ASSERT_TRUE(slider.SetRange(c.mMinimum, c.mMaximum, c.mStep));
        EXPECT_EQ(slider.GetMinimum(), c.mStoredMinimum);
        EXPECT_EQ(slider.GetMaximum(), c.mStoredMaximum);
        EXPECT_EQ(slider.GetStepCount(), c.mSteps);
        EXPECT_EQ(slider.GetSlider()->minimum(), 0);
        EXPECT_EQ(slider.GetSlider()->maximum(), c.mSteps);
        QSignalSpy changed(&slider, &ZDoubleSlider::ValueChanged);
        // QSlider emits nothing when set to the value it already has, so rows that ask for the
        // current position must expect no signal.
        const bool moves = slider.GetSlider()->value() != c.mPosition;
        slider.GetSlider()->setValue(c.mPosition);
        ASSERT_EQ(changed.count(), moves ? 1 : 0);
        if (moves)
            EXPECT_NEAR(changed.first().first().toDouble(), c.mValueAtPosition, 1e-12);
    }
}

// A step of 0 divides by zero, a tiny one or an endless range overflows the slider's positions.
TEST(ZDoubleSliderTest, ARefusedStepOrRangeKeepsTheRangeItHad)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Over 0 to 1 a step of 1e-9 would need a billion positions. In the last row even the division
    // overflows to infinity, though both ends are finite.
    const struct
    {
        double mMinimum, mMaximum, mStep;
    } refused[] = { { 0, 1, 0 }, { 0, 1, -0.1 }, { 0, 1, 1e-9 }, { 0, 1, nan }, { nan, 1, 0.1 },
        { 0, infinity, 1 }, { -1e300, 1e300, 1e-300 } };
    for (const auto& c : refused) {
        SCOPED_TRACE(testing::Message() << c.mMinimum << " to " << c.mMaximum << " by " << c.mStep);
        ZDoubleSlider slider;
        ASSERT_TRUE(slider.SetRange(0, 2.5, 0.1));
        // 1.2 lies at position 12 of 25. A refused call must leave that position alone as well as
        // the limits and the step.
        slider.SetValue(1.2);
        // Captured only after the valid calls, so the message must come from the refused one.
        LogCapture log;
        EXPECT_FALSE(slider.SetRange(c.mMinimum, c.mMaximum, c.mStep));
        EXPECT_TRUE(log.Contains(QStringLiteral("ZDoubleSlider::SetRange")));
        EXPECT_EQ(slider.GetMinimum(), 0);
        EXPECT_EQ(slider.GetMaximum(), 2.5);
        EXPECT_EQ(slider.GetStep(), 0.1);
        EXPECT_EQ(slider.GetStepCount(), 25);
        EXPECT_EQ(slider.GetSlider()->maximum(), 25);
        EXPECT_EQ(slider.GetSlider()->value(), 12);
    }
    ZDoubleSlider edge;
    EXPECT_TRUE(edge.SetRange(0, 1, 1e-6)) << "a million steps are still taken";
    EXPECT_EQ(edge.GetSlider()->maximum(), 1000000);
}

TEST(ZDoubleSliderTest, SetValueClampsRoundsHalfUpAndAlwaysEmitsWithoutTheSlidersSignal)
{
    ZDoubleSlider slider;
    ASSERT_TRUE(slider.SetRange(0, 2, 0.5));
    QSignalSpy changed(&slider, &ZDoubleSlider::ValueChanged);
    QSignalSpy inner(slider.GetSlider(), &QSlider::valueChanged);
    // The position is rounded, the value is not. 1.3 / 0.5 = 2.6 goes to position 3, which stands
    // for 1.5, yet 1.3 is stored and emitted. 0.25 lies exactly half a step up and goes to 1,
    // while 0.24 goes to 0. 7 is clamped to 2 before it is stored.
    const struct
    {
        double mValue;
        double mStored;
        int mPosition;
    } cases[]
        = { { 7, 2, 4 }, { 2, 2, 4 }, { -1, 0, 0 }, { 0.25, 0.25, 1 }, { 0.24, 0.24, 0 }, { 1.3, 1.3, 3 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mValue);
        changed.clear();
        slider.SetValue(c.mValue);
        ASSERT_EQ(changed.count(), 1) << "also for the value it already had";
        EXPECT_EQ(changed.first().first().toDouble(), c.mStored);
        EXPECT_EQ(slider.GetValue(), c.mStored);
        EXPECT_EQ(slider.GetSlider()->value(), c.mPosition);
    }
    EXPECT_EQ(inner.count(), 0) << "the slider is moved with its signals blocked";

    changed.clear();
    LogCapture log;
    // NaN cannot be clamped, since it compares false with everything. It is refused without a
    // signal, and the value stays at 1.3 from the last row.
    slider.SetValue(std::nan(""));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(slider.GetValue(), 1.3);
    EXPECT_TRUE(log.Contains(QStringLiteral("ZDoubleSlider::SetValue")));
}

TEST(ZDoubleSliderTest, TheSlidersSignalsComeOutAsValues)
{
    ZDoubleSlider slider(nullptr, Qt::Vertical);
    EXPECT_EQ(slider.GetSlider()->orientation(), Qt::Vertical);
    EXPECT_EQ(slider.GetSlider()->pageStep(), 1);
    ASSERT_TRUE(slider.SetRange(10, 20, 2.5));
    QSignalSpy changed(&slider, &ZDoubleSlider::ValueChanged);
    QSignalSpy moved(&slider, &ZDoubleSlider::SliderMoved);
    QSignalSpy pressed(&slider, &ZDoubleSlider::SliderPressed);
    QSignalSpy released(&slider, &ZDoubleSlider::SliderReleased);

    // QSlider emits sliderMoved only while the slider is down, so the press has to come before the
    // move. Position 3 gives 10 + 3 * 2.5 = 17.5, and with tracking on the value changes during
    // the drag, not just on release.
    slider.GetSlider()->setSliderDown(true);
    slider.GetSlider()->setSliderPosition(3);
    slider.GetSlider()->setSliderDown(false);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 1);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.first().first().toDouble(), 17.5);
    ASSERT_EQ(changed.count(), 1) << "the slider tracks the drag";
    EXPECT_EQ(changed.first().first().toDouble(), 17.5);
    EXPECT_EQ(slider.GetValue(), 17.5);
}

} // namespace
