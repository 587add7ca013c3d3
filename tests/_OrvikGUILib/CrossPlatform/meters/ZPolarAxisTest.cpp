/*
 * Checks how the polar axis turns values into angles, how it picks its ticks and how it restores a
 * saved scale. An angle is the start angle plus the value's distance from the lower bound times
 * the degrees per unit, a negative factor when the axis runs clockwise. Tick fitting needs a
 * radius, so SetGeometry comes first where the number of ticks matters. The restore tests save a
 * good axis, spoil chosen attributes and expect a scale that can still be drawn.
 */
#include "tests/support/LogCapture.h"

#include "_OrvikGUILib/CrossPlatform/meters/ZPolarAxis.h"

#include <QDomDocument>
#include <QDomElement>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A scale saved with the given attributes changed, and restored into a fresh axis.
QDomElement PolarSavedScale(QDomDocument& document, ZPolarAxis& source,
    const QList<QPair<QString, QString>>& changes, const QString& ticksEnd = QStringLiteral("TRUE"))
{
    QDomElement element = document.createElement(QStringLiteral("Meter"));
    document.appendChild(element);
    // The source writes its full state first and the changes go on top, so a case differs from a
    // good scale only in what it names. The ticks flag is written in any case; to test a missing
    // one the caller has to remove it afterwards.
    source.SaveState(element);
    element.setAttribute(QStringLiteral("TicksEndOnEndPoints"), ticksEnd);
    QDomElement scale = element.firstChildElement(QStringLiteral("ZLinearAxisScaleValueController"));
    for (const auto& change : changes)
        scale.setAttribute(change.first, change.second);
    return element;
}

} // namespace

TEST(ZPolarAxisTest, ANewAxisRunsClockwiseFromNineToThreeOClock)
{
    ZPolarAxis axis;
    EXPECT_EQ(axis.GetStartAngle().Degrees(), 180.0);
    EXPECT_EQ(axis.GetEndAngle().Degrees(), 0.0);
    EXPECT_EQ(axis.GetSweepKind(), ZPolarAxis::HalfCircle);
    EXPECT_EQ(axis.GetRadius(), 0.0);
    EXPECT_TRUE(axis.GetTicksEndOnEndPoints());

    // Clockwise keeps the larger angle first.
    axis.SetAngles(ZAngle(0, true), ZAngle(180, true));
    EXPECT_EQ(axis.GetStartAngle().Degrees(), 180.0);
    EXPECT_EQ(axis.GetEndAngle().Degrees(), 0.0);
    // Turning the direction swaps the two ends at once, without SetAngles being called again.
    axis.SetCounterClockwise(true);
    EXPECT_EQ(axis.GetStartAngle().Degrees(), 0.0);
    EXPECT_EQ(axis.GetEndAngle().Degrees(), 180.0);
}

TEST(ZPolarAxisTest, DegreesPerUnitAreComputedInSinglePrecision)
{
    ZPolarAxis axis;
    // Keeps the bounds exactly as given, so that the degrees per unit can be worked out by hand:
    // -180 / 3 is -60, and 1.5 lies at 180 - 90 = 90.
    axis.SetTicksEndOnEndPoints(false);
    axis.SetRange(0.0, 3.0);
    EXPECT_EQ(axis.GetDegreesPerUnit().Degrees(), -60.0);
    EXPECT_EQ(axis.AngleOfValue(1.5).Degrees(), 90.0);
    axis.SetRange(0.0, 7.0);
    EXPECT_EQ(axis.GetDegreesPerUnit().Degrees(), double(float(-180.0 / 7.0)));
    EXPECT_NE(axis.GetDegreesPerUnit().Degrees(), -180.0 / 7.0);
    // -180 / 7 has no exact float, so seven steps need not end precisely on 0 degrees. The
    // expected value repeats the same rounding and folding; a computation in double alone could
    // differ in the last digits.
    EXPECT_EQ(axis.AngleOfValue(7.0).Degrees(), ZAngle::Fold(180.0 + 7.0 * double(float(-180.0 / 7.0))));
}

TEST(ZPolarAxisTest, SweepKindsFollowThePresetSpans)
{
    struct Case
    {
        double mStart;
        double mEnd;
        int mKind;
    };
    // The spans are 30, 180, 270 and 360 degrees. The last case spans 100, which matches none of
    // them and gives kind 4.
    const Case cases[] = { { 105, 75, 0 }, { 180, 0, 1 }, { 225, -45, 2 }, { 270, -90, 3 }, { 100, 0, 4 } };
    for (const Case& c : cases) {
        ZPolarAxis axis;
        axis.SetAngles(ZAngle(c.mStart, true), ZAngle(c.mEnd, true));
        EXPECT_EQ(axis.GetSweepKind(), c.mKind) << c.mStart << " to " << c.mEnd;
    }
}

TEST(ZPolarAxisTest, AngularTicksNeedRoomBetweenMinorTicks)
{
    ZPolarAxis axis;
    axis.SetCounterClockwise(true);
    axis.SetAngles(ZAngle(0, true), ZAngle(360, true));
    axis.SetManualTicks(true);
    // At radius 0 all ticks fall together, so no entry has enough room and the search ends on the
    // last one, index 5.
    axis.FitAngularTicks();
    EXPECT_EQ(axis.GetAngularTickChoice(), 5) << "with no radius the last entry stays chosen";

    axis.SetGeometry(QRectF(0, 0, 400, 400));
    axis.FitAngularTicks();
    // One degree at radius 200 is 2 * pi * 200 / 360, about 3.5 pixels, and three degrees are
    // about 10.5.
    EXPECT_EQ(axis.GetAngularTickChoice(), 1) << "1 degree is 3.5 pixels at radius 200: too close; 3 are not";
    const ZPolarAxis::TickInfo info = axis.GetTickInfo();
    // Majors every 15 degrees with 5 minor steps each put the minor ticks 3 degrees apart, and 360
    // / 15 gives 24 majors.
    EXPECT_EQ(info.mDivisionSize, 15.0);
    EXPECT_EQ(info.mMajorCount, 24);
    EXPECT_EQ(info.mMinorPerMajor, 5);
    EXPECT_EQ(info.mFirstTick, 0.0);
    EXPECT_EQ(axis.AngleOfValue(90.0).Degrees(), 90.0) << "an angle is shown at itself";
}

TEST(ZPolarAxisTest, TheTickCountFollowsTheArcLength)
{
    ZPolarAxis axis;
    axis.SetGeometry(QRectF(0, 0, 200, 200));
    axis.SetRange(0.0, 100.0);
    // A half circle of radius 100 is 314 pixels: about 6 divisions.
    const int count = axis.GetMajorDivisionCount();
    EXPECT_GE(count, 3);
    EXPECT_LE(count, 10);
    double low = 0.0;
    double high = 0.0;
    axis.GetValueRange(low, high);
    // Bounds may only move outwards when the scale is made to end on ticks; otherwise values of
    // the range asked for would fall off the dial.
    EXPECT_LE(low, 0.0);
    EXPECT_GE(high, 100.0);
    EXPECT_EQ(axis.AngleOfValue(low).Degrees(), 180.0);
}

TEST(ZPolarAxisTest, TheTicksEndFlagRestoresAsTrueOnlyFromTrue)
{
    ZPolarAxis source;
    source.SetRange(-10.0, 10.0);
    struct Case
    {
        const char* mText;
        bool mRestored;
    };
    // The comparison is exact: "true" in small letters reads as false.
    for (const Case& c : { Case { "TRUE", true }, Case { "FALSE", false }, Case { "true", false } }) {
        QDomDocument document;
        QDomElement element = PolarSavedScale(document, source, {}, QString::fromLatin1(c.mText));
        ZPolarAxis restored;
        // Starts from the opposite of the expected flag, so that a restore that did nothing would
        // fail.
        restored.SetTicksEndOnEndPoints(!c.mRestored);
        restored.RestoreState(element);
        EXPECT_EQ(restored.GetTicksEndOnEndPoints(), c.mRestored) << c.mText;
    }
    QDomDocument document;
    QDomElement element = PolarSavedScale(document, source, {});
    element.removeAttribute(QStringLiteral("TicksEndOnEndPoints"));
    ZPolarAxis restored;
    restored.SetTicksEndOnEndPoints(false);
    restored.RestoreState(element);
    EXPECT_TRUE(restored.GetTicksEndOnEndPoints()) << "missing reads as true";
    EXPECT_EQ(restored.GetScale().GetMinimum(), source.GetScale().GetMinimum());
    EXPECT_EQ(restored.GetScale().GetMaximum(), source.GetScale().GetMaximum());
}

TEST(ZPolarAxisTest, AScaleThatCannotBeDrawnIsFittedAfreshWithOneLogLine)
{
    ZPolarAxis source;
    source.SetGeometry(QRectF(0, 0, 200, 200));
    source.SetRange(0.0, 10.0);
    const QString majors = QStringLiteral("ZLASVCNumberOfMajorDivisions");
    const QString minors = QStringLiteral("ZLASVCNumberOfMinorDivisions");
    const QString size = QStringLiteral("ZLASVCMajorDivisionSize");
    const QString minimum = QStringLiteral("ZLASVCMinimumUnitValue");
    const QString maximum = QStringLiteral("ZLASVCMaximumUnitValue");
    const QString manual = QStringLiteral("ZLASVCManuallyControlScaleSettings");
    // Each case spoils one side of the scale: too many or no divisions, a size of zero or below,
    // bounds that are not finite or are reversed. The cases with bad divisions also set the manual
    // flag, so that the saved divisions are meant to be kept instead of fitted.
    const QList<QList<QPair<QString, QString>>> cases = {
        { { majors, "1000000000" }, { manual, "1" } },
        { { majors, "0" }, { manual, "1" } },
        { { minors, "1000000000" }, { manual, "1" } },
        { { size, "0" }, { manual, "1" } },
        { { size, "-5" }, { manual, "1" } },
        { { minimum, "nan" }, { maximum, "inf" } },
        { { minimum, "20" }, { maximum, "-20" } },
    };
    for (const auto& changes : cases) {
        QDomDocument document;
        QDomElement element = PolarSavedScale(document, source, changes);
        ZPolarAxis restored;
        // Set before the restore, so that there is an arc length to fit a fresh scale to.
        restored.SetGeometry(QRectF(0, 0, 200, 200));
        // Made anew for each case, so that the count at the end covers this one restore.
        LogCapture log;
        QElapsedTimer clock;
        clock.start();
        restored.RestoreState(element);
        // Real time, not a test clock: a loop over a billion divisions would run well past this
        // limit.
        EXPECT_LT(clock.elapsed(), 1000);
        const ZPolarAxis::TickInfo info = restored.GetTickInfo();
        const QString label = changes.first().first + "=" + changes.first().second;
        EXPECT_GE(info.mMajorCount, 1) << label.toStdString();
        EXPECT_LE(info.mMajorCount, ZPolarAxis::MaximumMajorDivisions) << label.toStdString();
        EXPECT_GT(info.mDivisionSize, 0.0) << label.toStdString();
        EXPECT_GE(info.mMinorPerMajor, 1) << label.toStdString();
        EXPECT_LE(info.mMinorPerMajor, ZPolarAxis::MaximumMinorDivisions) << label.toStdString();
        double low = 0.0;
        double high = 0.0;
        restored.GetValueRange(low, high);
        // NaN and infinity are tested for by name, and low < high also rules out the reversed
        // bounds of the last case, 20 to -20.
        EXPECT_TRUE(std::isfinite(low) && std::isfinite(high) && low < high) << label.toStdString();
        EXPECT_TRUE(std::isfinite(restored.AngleOfValue(high).Degrees())) << label.toStdString();
        // Exactly one line: a repaired scale must not pass silently, nor be reported once per bad
        // attribute.
        EXPECT_EQ(log.Count(QStringLiteral("ZPolarAxis::RestoreState")), 1) << label.toStdString();
    }
}
