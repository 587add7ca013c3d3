/*
 * Drives a meter that sits in no scene and looks for the outcome in its axis, in its visual
 * elements and in pixels painted into an image. A value or mark is judged against the scale's
 * range, so the range is set before it. The scale may widen the bounds it is given to end on
 * ticks, which is why several tests read the range back instead of relying on the numbers they
 * set. Blinking runs on the test clock, so a test can stop at a chosen moment of the fade.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikGUILib/CrossPlatform/meters/ZMeter.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZMeterVisualElements.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZPolarAxis.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZPolarAxisRenderer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "framework/core/format/NumberFormatterXml.h"

#include <QDomDocument>
#include <QDomElement>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QtMath>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class ZMeterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mMeter = std::make_unique<ZMeter>();
        QFont font(QStringLiteral("DejaVu Sans"));
        // A size in pixels keeps the text independent of the screen's resolution.
        font.setPixelSize(12);
        mMeter->setFont(font);
        mMeter->resize(300, 200);
    }

    // Calls paint() directly, with no view or scene involved. The image has the size of the meter
    // and starts out white, so a pixel that is not white was painted.
    QImage Paint() const
    {
        QImage image(300, 200, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionGraphicsItem option;
        option.rect = mMeter->rect().toRect();
        mMeter->paint(&painter, &option, nullptr);
        return image;
    }

    // The pixel at the given fraction of the radius along an angle from the centre.
    QColor PixelAlong(const QImage& image, const ZAngle& angle, double fraction) const
    {
        const ZPolarAxis* axis = mMeter->GetAxis();
        const double r = axis->GetRadius() * fraction;
        const double radians = qDegreesToRadians(angle.Degrees());
        // Image rows grow downwards while angles grow counter-clockwise, so the sine is
        // subtracted: with the centre at y 150 and r 50, 90 degrees gives row 100, above the
        // centre. Adding 0.5 before the cut to int rounds to the nearest pixel.
        return image.pixelColor(int(axis->GetCenter().x() + std::cos(radians) * r + 0.5),
            int(axis->GetCenter().y() - std::sin(radians) * r + 0.5));
    }

    // Declared before the meter, so that it is destroyed after it and outlives the meter's timers.
    TestClock mClock;
    std::unique_ptr<ZMeter> mMeter;
};

double MeterLow(const ZMeter& meter)
{
    double low = 0.0;
    double high = 0.0;
    meter.GetValueRange(low, high);
    return low;
}

double MeterHigh(const ZMeter& meter)
{
    double low = 0.0;
    double high = 0.0;
    meter.GetValueRange(low, high);
    return high;
}

} // namespace

TEST_F(ZMeterTest, ANewMeterIsAHalfCircleWithAPointer)
{
    EXPECT_EQ(mMeter->GetMeterStyle(), 1);
    ZAngle start;
    ZAngle end;
    mMeter->GetAngles(start, end);
    EXPECT_EQ(start.Degrees(), 180.0);
    EXPECT_EQ(end.Degrees(), 0.0);
    EXPECT_EQ(mMeter->GetVisualElements()->GetNeedleStyle(), ZMeterVisualElements::PointerNeedle);
    EXPECT_EQ(mMeter->GetFaceColor(), QColor(225, 225, 225));
    EXPECT_FALSE(mMeter->IsStatisticsShown());
    // A qobject_cast to an interface works only if the class lists it in Q_INTERFACES; inheriting
    // from it is not enough.
    EXPECT_NE(qobject_cast<ISaveRestoreState*>(mMeter.get()), nullptr);
    // The half circle fills the width of the widget above the reserve at the bottom.
    const QRectF scale = mMeter->GetScaleRect();
    EXPECT_NEAR(mMeter->GetAxis()->GetRadius() * 2.0, scale.width(), 2.0);
    EXPECT_NEAR(mMeter->GetAxis()->GetCenter().y() - mMeter->GetAxis()->GetRadius(), scale.top(), 1.0);
}

TEST_F(ZMeterTest, StylesSetTheirArcAndNeedle)
{
    struct Case
    {
        int mStyle;
        double mStart;
        double mEnd;
        int mNeedle;
        int mKind;
    };
    // The columns are style, start angle, end angle, needle style and sweep kind. End angles may
    // be negative: style 2 runs from 225 to -45, a sweep of 270 degrees. Style 7 is not a known
    // one and gets an arc from 0 to 0.
    const Case cases[] = { { 0, 105, 75, 1, 0 }, { 1, 180, 0, 0, 1 }, { 2, 225, -45, 0, 2 },
        { 3, 270, -90, 0, 3 }, { 7, 0, 0, 0, 4 } };
    for (const Case& c : cases) {
        mMeter->SetMeterStyle(c.mStyle);
        ZAngle start;
        ZAngle end;
        mMeter->GetAngles(start, end);
        EXPECT_EQ(mMeter->GetMeterStyle(), c.mStyle);
        EXPECT_EQ(start.Degrees(), c.mStart) << c.mStyle;
        EXPECT_EQ(end.Degrees(), c.mEnd) << c.mStyle;
        EXPECT_EQ(mMeter->GetVisualElements()->GetNeedleStyle(), c.mNeedle) << c.mStyle;
        EXPECT_EQ(mMeter->GetAxis()->GetSweepKind(), c.mKind) << c.mStyle;
        (void)Paint();
    }
    // The loop leaves the meter on style 7. Its sweep is zero degrees, so value 7 stays at the
    // start angle like every other.
    mMeter->SetRange(0, 10);
    EXPECT_EQ(mMeter->GetAxis()->AngleOfValue(7).Degrees(), 0.0)
        << "every value maps to 0 on an unknown style";
}

TEST_F(ZMeterTest, RangesWidenEqualBoundsAndTellWhetherTheyAreSymmetric)
{
    // With this on, the scale could round its bounds outwards to whole ticks and the exact
    // comparisons below would not hold.
    mMeter->SetTicksEndOnEndPoints(false);
    QSignalSpy changed(mMeter.get(), &ZMeter::UnitRangeChanged);
    // Equal bounds would leave a scale of no width to divide by, so 5..5 is spread by 0.5 to
    // either side.
    mMeter->SetRange(5, 5);
    EXPECT_DOUBLE_EQ(MeterLow(*mMeter), 4.5);
    EXPECT_DOUBLE_EQ(MeterHigh(*mMeter), 5.5);
    mMeter->SetRange(0, 0);
    EXPECT_DOUBLE_EQ(MeterLow(*mMeter), 4.5) << "0..0 is refused by the scale";
    EXPECT_EQ(changed.count(), 2) << "yet the change is told";
    mMeter->SetRange(-5, 5);
    EXPECT_TRUE(mMeter->IsSymmetricRange());
    mMeter->SetRange(-5, 4);
    EXPECT_FALSE(mMeter->IsSymmetricRange());
}

TEST_F(ZMeterTest, TheNeedlePointsAtItsValueAndStopsAtTheEnds)
{
    mMeter->SetRange(-150, 150);
    mMeter->SetNeedleColor(Qt::blue);
    mMeter->SetValue(75);
    const ZAngle angle = mMeter->GetAxis()->AngleOfValue(75);
    QImage image = Paint();
    EXPECT_NE(PixelAlong(image, angle, 0.5), QColor(Qt::white));
    // The mirrored angle shows that the needle is on one side only. If the bounds stay at
    // -150..150, each unit is 0.6 degrees, so 75 lies at 180 - 225 * 0.6 = 45 degrees and its
    // mirror at 135.
    EXPECT_EQ(PixelAlong(image, ZAngle(180.0 - angle.Degrees(), true), 0.5), QColor(Qt::white));

    mMeter->SetValue(200);
    double low = 0.0;
    double high = 0.0;
    mMeter->GetValueRange(low, high);
    // The clock has not moved since SetValue, so the blinking needle has not yet faded towards the
    // white of the background.
    image = Paint();
    EXPECT_NE(PixelAlong(image, mMeter->GetAxis()->AngleOfValue(high), 0.5), QColor(Qt::white));
    EXPECT_EQ(PixelAlong(image, ZAngle(90.0, true), 0.5), QColor(Qt::white));
}

TEST_F(ZMeterTest, AnAngleInRadiansIsShownAtItsOwnAngle)
{
    mMeter->SetMeterStyle(3);
    mMeter->SetAngularData(true);
    mMeter->SetAngleInDegrees(false);
    ZAngle start;
    ZAngle end;
    // Angular data replaces the arc of style 3, 270 to -90, by 0 to 360, so that an angle is drawn
    // where it really points.
    mMeter->GetAngles(start, end);
    EXPECT_EQ(start.Degrees(), 0.0);
    EXPECT_EQ(end.Degrees(), 360.0);
    mMeter->SetValue(M_PI / 2.0);
    const QImage image = Paint();
    EXPECT_NE(PixelAlong(image, ZAngle(90.0, true), 0.5), QColor(Qt::white)) << "straight up";
    EXPECT_EQ(PixelAlong(image, ZAngle(270.0, true), 0.5), QColor(Qt::white));
    // 7 radians are about 401 degrees, more than a full turn, yet an angle wraps round and is not
    // out of range.
    mMeter->SetValue(7.0);
    EXPECT_FALSE(mMeter->GetVisualElements()->IsNeedleBlinking()) << "angles never blink";
}

TEST_F(ZMeterTest, ANeedleOutOfRangeBlinksEveryQuarterSecondUntilItsValueReturns)
{
    mMeter->SetRange(-150, 150);
    const QColor needle(20, 40, 60);
    mMeter->SetNeedleColor(needle);
    ZMeterVisualElements* elements = mMeter->GetVisualElements();
    QSignalSpy repaints(elements, &ZMeterVisualElements::SignalRepaintObject);
    mMeter->SetValue(200);
    ASSERT_TRUE(elements->IsNeedleBlinking());
    // The value shown is held at the upper end of the scale while the real one is 200.
    EXPECT_EQ(mMeter->GetVisualElements()->ShownValue(200, true), MeterHigh(*mMeter));
    // From the needle's colour to white over each 250 ms, then back.
    for (int cycle = 0; cycle < 3; ++cycle) {
        // Red runs from 20 to 255. With a linear fade it is about 35 after 16 ms and about 246
        // after 240 ms, which the limits 60 and 230 leave room for. The last 10 ms complete the
        // 250 ms cycle, so each pass starts at the same phase.
        mClock.AdvanceMs(16);
        EXPECT_LT(elements->GetNeedleAnimationColor().red(), 60) << cycle;
        mClock.AdvanceMs(224);
        EXPECT_GT(elements->GetNeedleAnimationColor().red(), 230) << cycle;
        mClock.AdvanceMs(10);
    }
    EXPECT_GE(repaints.count(), 3 * 250 / ZMeterVisualElements::BlinkCycleMs);
    // In whole numbers 750 / 16 is 46, so at most 49 repaints are allowed for the three cycles.
    EXPECT_LE(repaints.count(), 3 * 250 / 16 + 3) << "at most one repaint per animation step";

    mMeter->SetValue(0);
    EXPECT_FALSE(elements->IsNeedleBlinking());
    const int settled = repaints.count();
    // Four whole cycles pass, so an animation left running would show in the count.
    mClock.AdvanceMs(1000);
    EXPECT_EQ(repaints.count(), settled) << "a needle in range repaints nothing";

    mMeter->SetValue(-400);
    EXPECT_TRUE(elements->IsNeedleBlinking());
    mMeter->hide();
    EXPECT_FALSE(elements->IsNeedleBlinking()) << "a hidden meter does not blink";
    mClock.AdvanceMs(500);
    // No new value is set: showing the meter must by itself find that -400 is still out of range
    // and start the blinking again.
    mMeter->show();
    EXPECT_TRUE(elements->IsNeedleBlinking());
}

TEST_F(ZMeterTest, MarksOutOfRangeBlinkToo)
{
    mMeter->SetRange(0, 10);
    // Each mark is judged on its own: -3 lies below 0..10 and blinks, while 5 lies inside and does
    // not.
    mMeter->SetMinMax(-3, 5);
    EXPECT_TRUE(mMeter->GetVisualElements()->IsMinMarkBlinking());
    EXPECT_FALSE(mMeter->GetVisualElements()->IsMaxMarkBlinking());
    mMeter->SetMinMax(1, 5);
    EXPECT_FALSE(mMeter->GetVisualElements()->IsMinMarkBlinking());
}

TEST_F(ZMeterTest, TickMarksChangeByOneTableStepAtATime)
{
    mMeter->SetRange(0, 100);
    const double before = mMeter->GetMajorDivisionCount();
    QSignalSpy changed(mMeter.get(), &ZMeter::UnitRangeChanged);
    mMeter->IncreaseTickMarks();
    EXPECT_GT(mMeter->GetMajorDivisionCount(), before);
    EXPECT_TRUE(mMeter->IsManualTicks());
    mMeter->DecreaseTickMarks();
    // The first decrease only takes back the increase; the second brings the count below where it
    // began.
    mMeter->DecreaseTickMarks();
    EXPECT_LT(mMeter->GetMajorDivisionCount(), before);
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(ZMeterTest, TheStateKeepsScaleValueAndLabelFormat)
{
    mMeter->SetRange(-20, 80);
    mMeter->SetValue(12.5);
    ZNumberFormatter format = mMeter->GetLabelFormatter();
    format.SetSNUpperExponent(3);
    mMeter->SetNumberFormatter(format);
    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("State"));
    document.appendChild(saved);
    mMeter->SaveState(saved);

    ZMeter restored;
    // Given the size of the saved meter, because the number of ticks follows the length of the arc
    // and the bounds can depend on the ticks.
    restored.resize(300, 200);
    restored.RestoreState(saved);
    EXPECT_EQ(restored.GetValue(), 12.5);
    EXPECT_EQ(MeterLow(restored), MeterLow(*mMeter));
    EXPECT_EQ(MeterHigh(restored), MeterHigh(*mMeter));
    EXPECT_EQ(restored.GetLabelFormatter().GetSNUpperExponent(), 3);

    // A format that cannot be read keeps the one there is.
    QDomElement broken = saved.cloneNode(true).toElement();
    // Works on a deep clone, so the damage does not reach the saved element.
    broken.firstChildElement(QStringLiteral("NumberFormatter"))
        .setAttribute(QStringLiteral("SNUpperExponent"), "x");
    // Text that is no number must leave the value at 0.0, neither the saved 12.5 nor NaN.
    broken.setAttribute(QStringLiteral("Value"), QStringLiteral("not a number"));
    ZMeter kept;
    const ZNumberFormatter before = kept.GetLabelFormatter();
    kept.RestoreState(broken);
    EXPECT_EQ(kept.GetLabelFormatter().GetSNUpperExponent(), before.GetSNUpperExponent());
    EXPECT_EQ(kept.GetValue(), 0.0);
}

TEST_F(ZMeterTest, LargeScalesShareTheirPowerOfTenWithTheUnits)
{
    mMeter->SetRange(0, 3e6);
    // The scale ends at 3 * 10^6, so the labels can be short numbers such as 3 while the units
    // text carries the power of ten.
    EXPECT_EQ(mMeter->GetLabelExponent(), 6);
    mMeter->SetUnitsText(QStringLiteral("Pa"));
    mMeter->SetValue(1e6);
    const QString units = mMeter->GetVisualElements()->GetUnitsLabel()->GetText();
    EXPECT_TRUE(units.endsWith(QStringLiteral("Pa"))) << units.toStdString();
    // "Pa" alone has two characters, so a longer text must hold something before it.
    EXPECT_GT(units.size(), 2) << "the power of ten comes first";
    for (const QString& label : mMeter->GetRenderer()->GetLabelTexts())
        EXPECT_LE(label.size(), 4) << label.toStdString();
}
