// The datasheet kinds over other macros: which class each "Type" builds, the conversions of the
// single-input and multi-input kinds with their state between rows, the flags the sensor's id sets,
// and inputs that are not numbers.
#include "tests/hardware/macros/MacroKindFixtures.h"
#include "tests/support/LogCapture.h"

#include "hardware/macros/OrvikMacro2InCombo.h"
#include "hardware/macros/OrvikMacro2InVector.h"
#include "hardware/macros/OrvikMacro3InVector.h"
#include "hardware/macros/OrvikMacroAbsorbance.h"
#include "hardware/macros/OrvikMacroCITemperature.h"
#include "hardware/macros/OrvikMacroConstant.h"
#include "hardware/macros/OrvikMacroCustomTimer.h"
#include "hardware/macros/OrvikMacroDerivative.h"
#include "hardware/macros/OrvikMacroLinearConv.h"
#include "hardware/macros/OrvikMacroNone.h"
#include "hardware/macros/OrvikMacroPeriod.h"
#include "hardware/macros/OrvikMacroRate.h"
#include "hardware/macros/OrvikMacroRotaryPos.h"
#include "hardware/macros/OrvikMacroSelect.h"
#include "hardware/macros/OrvikMacroSimpleCal.h"
#include "hardware/macros/OrvikMacroTemperature.h"
#include "hardware/macros/OrvikMacroUSoundPos.h"

#include <cmath>
#include <limits>

namespace {

// Each instantiation has the same plain signature, so a table row can hold it as a function
// pointer. The cast answers null for another class, which makes a wrong kind a failed check.
template <typename T> bool IsKind(OrvikMeasurementMacro* macro)
{
    return dynamic_cast<T*>(macro) != nullptr;
}

// A kind entry of id 10 over the inputs, with its params.
QString KindEntry(const QString& type, const QString& params, const QString& inputs = QStringLiteral("1"),
    const QString& more = QString())
{
    // The extra text lands inside the element, so it can only be attributes. Further measurements
    // are appended to the returned string as elements of their own.
    return QStringLiteral("<Measurement ID=\"10\" Type=\"%1\" Inputs=\"%2\" Params=\"%3\" %4/>")
        .arg(type, inputs, params, more);
}

// Serves both as an input that is not a number and as the expected result; ExpectSameNumber
// matches it, where a plain comparison would fail because NaN never equals itself.
constexpr double NoValue = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// With mHasValue false the time and value are not compared, so the tables put zeros there.
struct Expected
{
    bool mHasValue;
    double mTime;
    double mValue;
};

void ExpectOutputs(const QVector<MacroOutput>& outputs, const QVector<Expected>& expected)
{
    // The size check guards the indexing below. A failure leaves only this helper, and the calling
    // test carries on.
    ASSERT_EQ(outputs.size(), expected.size());
    for (int i = 0; i < outputs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(outputs[i].mHasValue, expected[i].mHasValue);
        // A macro without a value may still hold an older time and value, which say nothing about
        // this row.
        if (!expected[i].mHasValue)
            continue;
        ExpectSameNumber(outputs[i].mTime, expected[i].mTime);
        ExpectSameNumber(outputs[i].mValue, expected[i].mValue);
    }
}

} // namespace

TEST(OrvikMacroKindsTest, EachTypeBuildsItsKindWithItsSizeAndInputClass)
{
    struct Case
    {
        QString mEntry;
        bool (*mIsKind)(OrvikMeasurementMacro*);
        int32_t mInputClass;
    };
    // UserCal and FactoryCal build the same class and differ in input class, 7 against 3. The
    // kinds that combine several inputs have 8, but Select, although it lists two, has 4 like the
    // rest. A hidden derivative and the misspelt userCal both become OrvikMacroNone.
    const Case cases[] = {
        { KindEntry("UserCal", ""), IsKind<OrvikMacroSimpleCal>, 7 },
        { KindEntry("FactoryCal", ""), IsKind<OrvikMacroSimpleCal>, 3 },
        { KindEntry("Rate", ""), IsKind<OrvikMacroRate>, 4 },
        { KindEntry("USoundPos", ""), IsKind<OrvikMacroUSoundPos>, 4 },
        { KindEntry("RotaryPos", ""), IsKind<OrvikMacroRotaryPos>, 4 },
        { KindEntry("Derivative", ""), IsKind<OrvikMacroDerivative>, 4 },
        { KindEntry("Derivative", "", "1", "Visible=\"0\""), IsKind<OrvikMacroNone>, 4 },
        { KindEntry("Absorbance", ""), IsKind<OrvikMacroAbsorbance>, 4 },
        { KindEntry("LinearConv", ""), IsKind<OrvikMacroLinearConv>, 4 },
        { KindEntry("Temperature", "10"), IsKind<OrvikMacroTemperature>, 4 },
        { KindEntry("CITemperature", ""), IsKind<OrvikMacroCITemperature>, 4 },
        { KindEntry("Period", ""), IsKind<OrvikMacroPeriod>, 4 },
        { KindEntry("TwoInputCombo", "", "1,2"), IsKind<OrvikMacro2InCombo>, 8 },
        { KindEntry("TwoInputVector", "", "1,2"), IsKind<OrvikMacro2InVector>, 8 },
        { KindEntry("ThreeInputVector", "", "1,2,3"), IsKind<OrvikMacro3InVector>, 8 },
        { KindEntry("Select", "", "1,2"), IsKind<OrvikMacroSelect>, 4 },
        { KindEntry("Constant", "", "", "Value=\"4\""), IsKind<OrvikMacroConstant>, 4 },
        { KindEntry("CustomTimer", ""), IsKind<OrvikMacroCustomTimer>, 4 },
        { KindEntry("userCal", ""), IsKind<OrvikMacroNone>, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mEntry.toStdString());
        // The type is looked up while the sensor is built, so the capture has to start first.
        LogCapture log;
        KindSensor sensor(c.mEntry);
        OrvikMeasurementMacro* macro = sensor.Macro(10);
        EXPECT_TRUE(c.mIsKind(macro));
        EXPECT_EQ(macro->GetDataSize(), 0);
        EXPECT_EQ(macro->GetInputClass(), c.mInputClass);
        // The 24 bytes are the three 8-byte raw doubles of KindSensor; a kind that claimed bytes
        // of its own would raise this.
        EXPECT_EQ(sensor.mSensor.GetFrameSize(), 24) << "no kind over inputs reads raw bytes";
        // The search is case-sensitive, so the correct UserCal entry does not match. The hidden
        // derivative also ends as OrvikMacroNone, but without the log line.
        const bool unrecognised = c.mEntry.contains(QStringLiteral("userCal"));
        EXPECT_EQ(log.Contains(QStringLiteral("Unrecognized measurement type")), unrecognised);
    }
    // Measurement 10 spells the word with a capital and gets the second derivative; measurement 11
    // does not and stays at the first.
    KindSensor acceleration(KindEntry("Derivative", "", "1", "MeasType=\"Acceleration\"")
        + QStringLiteral(
            "<Measurement ID=\"11\" Type=\"Derivative\" Inputs=\"1\" MeasType=\"acceleration\"/>"));
    EXPECT_EQ(
        dynamic_cast<OrvikMacroDerivative*>(acceleration.Macro(10))->GetEstimator().GetDerivativeOrder(), 2);
    EXPECT_EQ(
        dynamic_cast<OrvikMacroDerivative*>(acceleration.Macro(11))->GetEstimator().GetDerivativeOrder(), 1)
        << "the word is matched case-sensitively";
}

TEST(OrvikMacroKindsTest, SingleInputKindsConvertRowByRow)
{
    struct Case
    {
        const char* mName;
        QString mEntry;
        int mSensorId;
        const char* mRate;
        QVector<double> mInputs;
        QVector<Expected> mExpected;
    };
    // Linear is 2 * 3 + 1 = 7. Absorbance is log10(100 / 50) = 0.301, with 0 held at the ceiling
    // of 3 and 200 at the floor of 0. User calibration runs through (0, 0) and (5, 100), so 2.5
    // gives 50 and -1 gives -20. With sensor 207 the same line answers a row late: 2.5 comes out
    // as 50 at 0.01 s.
    const Case cases[] = {
        { "linear", KindEntry("LinearConv", "2,1"), 9300, "100Hz", { 3, NoValue },
            { { true, 0, 7 }, { true, 0.01, NoValue } } },
        { "absorbance clamps the transmittance", KindEntry("Absorbance", ""), 9300, "100Hz", { 50, 0, 200 },
            { { true, 0, 0.30102999566398125 }, { true, 0.01, 3 }, { true, 0.02, 0 } } },
        { "user calibration", KindEntry("UserCal", "0,0,5,100"), 9300, "100Hz", { 2.5, -1 },
            { { true, 0, 50 }, { true, 0.01, -20 } } },
        { "factory calibration", KindEntry("FactoryCal", "1,10,3,30"), 9300, "100Hz", { 2 },
            { { true, 0, 20 } } },
        { "delayed calibration", KindEntry("UserCal", "0,0,5,100"), 207, "100Hz", { 2.5, 1, 0 },
            { { false, 0, 0 }, { true, 0.01, 50 }, { true, 0.02, 20 } } },
        { "rate over a gate of two rows", KindEntry("Rate", "0.02,1"), 9300, "100Hz", { 4, 6, 2, 6, 4, 6 },
            { { false, 0, 0 }, { true, 0.01, 20 }, { false, 0, 0 }, { true, 0.03, 0 }, { false, 0, 0 },
                { true, 0.05, 20 } } },
        { "rotary position", KindEntry("RotaryPos", "0.5,2"), 9300, "100Hz", { 0, 4, 0, -2 },
            { { true, 0, 0 }, { true, 0.01, 1 }, { true, 0.02, 1 }, { true, 0.03, 0.5 } } },
        { "rotary position skipping zero rows", KindEntry("RotaryPos", "0.5,2"), 2050, "100Hz",
            { 0, 4, 0, 2 }, { { true, 0, 0 }, { true, 0.01, 1 }, { false, 0, 0 }, { true, 0.03, 1.5 } } },
        { "ultrasonic position corrected a row late", KindEntry("USoundPos", "340"), 9300, "100Hz",
            { 1000, 1200 }, { { false, 0, 0 }, { true, 0, 0.16831683168316833 } } },
        { "ultrasonic position at slow rates", KindEntry("USoundPos", "340"), 9300, "1s", { 1000 },
            { { true, 0, 0.17 } } },
        { "thermistor ranges", KindEntry("Temperature", "10"), 9300, "100Hz", { 100, 1000, 5000, 9000 },
            { { true, 0, 178.40689133344478 }, { true, 0.01, 83.96556212390442 },
                { true, 0.02, 25.000091976321926 }, { true, 0.03, -18.56724065036545 } } },
        { "thermistor at the divider's top", KindEntry("Temperature", "10"), 9300, "100Hz", { 10000 },
            { { true, 0, -273.15 } } },
        { "resistance probe", KindEntry("CITemperature", "0"), 9300, "100Hz", { 5, 10 },
            { { true, 0, 19.124931987017078 }, { true, 0.01, -134.27356839241125 } } },
        { "resistance probe of the second kind", KindEntry("CITemperature", "1"), 9300, "100Hz", { -5, 1 },
            { { true, 0, 19.124931987017078 }, { true, 0.01, 49.13248319838408 } } },
    };
    // A sensor per case keeps the delay, the gate and the rotary position of one case out of the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        KindSensor sensor(c.mEntry, c.mSensorId, QString::fromLatin1(c.mRate));
        // The factor is 1 at 100 Hz and 100 at one row per second.
        const double period = sensor.mSensor.GetSamplePeriod(true);
        QVector<Expected> expected = c.mExpected;
        // The tables count time in rows of 0.01 s.
        for (Expected& e : expected)
            e.mTime *= period / 0.01;
        ExpectOutputs(sensor.FeedSeries(c.mInputs), expected);
    }
}

TEST(OrvikMacroKindsTest, SingleReadingsUseThePlainFormulaAndKeepTheState)
{
    // Sensor 21013 delays its user calibration, so a recorded row of 2.5 would answer nothing at
    // first.
    KindSensor delayed(KindEntry("UserCal", "0,0,5,100"), 21013);
    const MacroOutput single = delayed.Feed(10, { 2.5 }, true);
    EXPECT_TRUE(single.mHasValue) << "a single reading is not delayed";
    EXPECT_EQ(single.mValue, 50);
    // The single reading must not be kept as the delayed value; if it were, this row would answer
    // with its 50.
    EXPECT_FALSE(delayed.Feed(10, { 1 }).mHasValue) << "the first recorded row still waits for the next";

    KindSensor ultrasonic(KindEntry("USoundPos", "340"));
    const MacroOutput echo = ultrasonic.Feed(10, { 1000 }, true);
    EXPECT_TRUE(echo.mHasValue);
    // The input counts microseconds: 1000 is 0.001 s there and back, so the echo happened at
    // 0.0005 s, and 340 * 0.0005 = 0.17. A recorded row at this rate would have no value yet.
    EXPECT_DOUBLE_EQ(echo.mTime, 0.0005) << "halfway through the echo";
    EXPECT_DOUBLE_EQ(echo.mValue, 0.17);

    // Sensor 207 skips zero rows while recording, which is what makes the zero reading below a
    // real check.
    KindSensor rotary(KindEntry("RotaryPos", "1,1"), 207);
    rotary.Feed(10, { 3 });
    // The position of 3 from the recorded row stays, and the zero adds nothing to it.
    const MacroOutput zero = rotary.Feed(10, { 0 }, true);
    EXPECT_TRUE(zero.mHasValue) << "zero rows count in a single reading";
    EXPECT_EQ(zero.mValue, 3);
}

TEST(OrvikMacroKindsTest, TheSensorsIdSetsTheDelayAndTheSkippingOfZeroRows)
{
    // 207 and 21013 have both the delay and the skipping, 2050 has the skipping alone and 9300 has
    // neither.
    for (int id : { 207, 21013, 2050, 9300 }) {
        SCOPED_TRACE(id);
        KindSensor sensor(KindEntry("UserCal", "")
                + QStringLiteral("<Measurement ID=\"11\" Type=\"RotaryPos\" Inputs=\"1\"/>"
                                 "<Measurement ID=\"12\" Type=\"FactoryCal\" Inputs=\"1\"/>"),
            id);
        EXPECT_EQ(static_cast<OrvikMacroSimpleCal*>(sensor.Macro(10))->HasDelay(), id == 207 || id == 21013);
        EXPECT_EQ(static_cast<OrvikMacroRotaryPos*>(sensor.Macro(11))->IsSkipZero(), id != 9300);
        // FactoryCal is the same class as UserCal but is not delayed, even for the ids that delay
        // the latter.
        EXPECT_FALSE(static_cast<OrvikMacroSimpleCal*>(sensor.Macro(12))->HasDelay());
    }
}

TEST(OrvikMacroKindsTest, CalibrationPointFlagsComeOnlyFromFourFlags)
{
    struct Case
    {
        const char* mFlags;
        bool mA;
        bool mB;
    };
    // Only the second and fourth flags matter, and any nonzero number sets them: "5,0,5,2" gives
    // false and true despite its fives. A list of three or five flags is ignored as a whole,
    // although "0,1,0" has a set second flag.
    const Case cases[] = { { "0,1,0,1", true, true }, { "5,0,5,2", false, true }, { "0,1,0", false, false },
        { "0,1,0,1,1", false, false }, { "", false, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mFlags);
        KindSensor sensor(KindEntry("FactoryCal", "", "1", QStringLiteral("CalFlags=\"%1\"").arg(c.mFlags)));
        auto* calibration = static_cast<OrvikMacroSimpleCal*>(sensor.Macro(10));
        EXPECT_EQ(calibration->GetPointFlagA(), c.mA);
        EXPECT_EQ(calibration->GetPointFlagB(), c.mB);
        // A factory calibration counts as stored in the sensor whatever its flags say, even with
        // none.
        EXPECT_TRUE(calibration->IsSensorStored());
    }
}

TEST(OrvikMacroKindsTest, MultiInputKindsNeedEveryInput)
{
    struct Case
    {
        const char* mName;
        QString mEntry;
        QVector<double> mInputs;
        Expected mExpected;
    };
    // The last param of the combination chooses between the signed -9 and its magnitude 9. The
    // vectors are root sums of squares: 3 and -4 give 5, and 2, 3 and -6 give 7. In the last case
    // input 11 is a Select with nothing selected, so it has no value and the vector has none
    // either.
    const Case cases[] = {
        { "signed combination", KindEntry("TwoInputCombo", "2,3,4,0", "1,2"), { 1, -2 }, { true, 0, -9 } },
        { "its magnitude", KindEntry("TwoInputCombo", "2,3,4,1", "1,2"), { 1, -2 }, { true, 0, 9 } },
        { "plane vector", KindEntry("TwoInputVector", "", "1,2"), { 3, -4 }, { true, 0, 5 } },
        { "space vector", KindEntry("ThreeInputVector", "", "1,2,3"), { 2, 3, -6 }, { true, 0, 7 } },
        { "an input short", KindEntry("ThreeInputVector", "", "1,2"), { 2, 3, 6 }, { false, 0, 0 } },
        { "an input without value",
            KindEntry("TwoInputVector", "", "1,11")
                + QStringLiteral("<Measurement ID=\"11\" Type=\"Select\" Inputs=\"2\"/>"),
            { 3, 4 }, { false, 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        KindSensor sensor(c.mEntry);
        // The braces wrap the one output and its expectation into vectors of a single element.
        ExpectOutputs({ sensor.Feed(10, c.mInputs) }, { c.mExpected });
    }
}

TEST(OrvikMacroKindsTest, SelectPassesOnTheSelectedInputOnly)
{
    // Measurement 12 computes 2x + 1 from the Select, so tracing it has to go through the Select
    // to reach a raw measurement.
    KindSensor sensor(KindEntry("Select", "", "1,2")
        + QStringLiteral("<Measurement ID=\"12\" Type=\"LinearConv\" Inputs=\"10\" Params=\"2,1\"/>"));
    auto* select = static_cast<OrvikMacroSelect*>(sensor.Macro(10));
    EXPECT_FALSE(sensor.Feed(10, { 1, 2 }).mHasValue) << "nothing until the sensor selects";
    double scale = 0.0;
    double offset = 0.0;
    // With nothing selected the chain has no source to lead to, so the trace answers null.
    EXPECT_EQ(sensor.Macro(12)->TraceLinearChain(scale, offset), nullptr);
    // The index counts from 0 within Inputs="1,2", so 1 means measurement 2.
    select->SelectInput(1);
    const MacroOutput second = sensor.Feed(10, { 1, 2 });
    EXPECT_TRUE(second.mHasValue);
    EXPECT_EQ(second.mValue, 2);
    // The first row had no value but still moved the clock, so this second row lies at 0.01 s.
    EXPECT_EQ(second.mTime, 0.01);
    EXPECT_EQ(sensor.Macro(12)->TraceLinearChain(scale, offset), sensor.mSensor.FindMeasurementById(2));
    // The trace gives the inverse of 2x + 1, which is x = 0.5y - 0.5.
    EXPECT_DOUBLE_EQ(scale, 0.5);
    EXPECT_DOUBLE_EQ(offset, -0.5);
    // Two inputs allow the indices 0 and 1. Anything else leaves the selection as it was instead
    // of clearing it.
    for (int outside : { 2, -1 }) {
        select->SelectInput(outside);
        EXPECT_EQ(select->GetSelectedIndex(), 1);
    }
    select->SelectInput(0);
    EXPECT_EQ(sensor.Feed(10, { 7, 2 }).mValue, 7);
}

TEST(OrvikMacroKindsTest, CalibrationsTraceBackToTheRawMeasurement)
{
    // calibrated = 10 raw + 5 through the points (1, 15) and (3, 35); scaled = 2 calibrated.
    KindSensor sensor(KindEntry("UserCal", "1,15,3,35")
        + QStringLiteral("<Measurement ID=\"12\" Type=\"LinearConv\" Inputs=\"10\" Params=\"2,0\"/>"));
    double scale = 0.0;
    double offset = 0.0;
    EXPECT_EQ(sensor.Macro(12)->TraceLinearChain(scale, offset), sensor.mSensor.FindMeasurementById(1));
    // raw = (scaled / 2 - 5) / 10.
    EXPECT_DOUBLE_EQ(scale, 0.05);
    // Feeding 2 below closes the circle: 10 * 2 + 5 = 25, doubled 50, and back 0.05 * 50 - 0.5 =
    // 2.
    EXPECT_DOUBLE_EQ(offset, -0.5);
    EXPECT_EQ(sensor.Feed(12, { 2 }).mValue, 50);
}

TEST(OrvikMacroKindsTest, PeriodicityAndTheSampleClockByKind)
{
    struct Case
    {
        QString mEntry;
        int mSensorId;
        bool mPeriodic;
        bool mOnSampleClock;
    };
    // A rotary position that skips zero rows loses its regular spacing, so sensor 2050 makes it
    // aperiodic. A derivative over 3 points is centred on a sample, but over 4 it falls between
    // two and leaves the sample clock. -3.5 behaves like the odd 3, while 1e300 and nan count as
    // off the clock. The last case inherits its irregular spacing from the Rate it reads.
    const Case cases[] = {
        { KindEntry("Rate", ""), 9300, false, true },
        { KindEntry("Period", ""), 9300, false, true },
        { KindEntry("RotaryPos", ""), 9300, true, true },
        { KindEntry("RotaryPos", ""), 2050, false, true },
        { KindEntry("USoundPos", ""), 9300, true, true },
        { KindEntry("Derivative", "3"), 9300, true, true },
        { KindEntry("Derivative", "4"), 9300, true, false },
        { KindEntry("Derivative", "-3.5"), 9300, true, true },
        { KindEntry("Derivative", "1e300"), 9300, true, false },
        { KindEntry("Derivative", "nan"), 9300, true, false },
        { KindEntry("Absorbance", ""), 9300, true, true },
        { KindEntry("Derivative", "3", "11")
                + QStringLiteral("<Measurement ID=\"11\" Type=\"Rate\" Inputs=\"1\"/>"),
            9300, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mEntry.toStdString());
        KindSensor sensor(c.mEntry, c.mSensorId);
        OrvikMeasurement* measurement = sensor.mSensor.FindMeasurementById(10);
        EXPECT_EQ(measurement->MacroIsPeriodic(), c.mPeriodic);
        EXPECT_EQ(measurement->MacroIsOnSampleClock(), c.mOnSampleClock);
    }
}

TEST(OrvikMacroKindsTest, TheThermistorsDividerIsReadOnceAndRangeChecked)
{
    struct Case
    {
        const char* mP0;
        int32_t mDivider;
        QVector<int32_t> mThresholds;
        bool mLogged;
    };
    // The divider is the param times 1000. For 200 the thresholds should be near 20 times those of
    // the first row, about 12780, 52980 and 153200, but the third wraps to 52714 and ends below
    // the second. Negative, infinite, NaN and too large params all leave zeros and a log line.
    const Case cases[] = {
        { "10", 10000, { 639, 2649, 7660 }, false },
        // The device's 32-bit arithmetic wraps the third product.
        { "200", 200000, { 12786, 52984, 52714 }, false },
        { "1e12", 0, { 0, 0, 0 }, true },
        { "-5", 0, { 0, 0, 0 }, true },
        { "nan", 0, { 0, 0, 0 }, true },
        { "inf", 0, { 0, 0, 0 }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mP0);
        LogCapture log;
        KindSensor sensor(KindEntry("Temperature", QString::fromLatin1(c.mP0)));
        auto* thermistor = static_cast<OrvikMacroTemperature*>(sensor.Macro(10));
        EXPECT_EQ(thermistor->GetDivider(), c.mDivider);
        // The outer parentheses are needed because the preprocessor would split the macro's
        // arguments at the commas inside the braces.
        EXPECT_EQ((QVector<int32_t> { thermistor->GetThreshold(1), thermistor->GetThreshold(2),
                      thermistor->GetThreshold(3) }),
            c.mThresholds);
        EXPECT_EQ(log.Contains(QStringLiteral("out of range")), c.mLogged);
        if (c.mLogged) {
            // 5000 reads 25 degrees with a valid param of 10; with a rejected one the result is
            // NaN, not a plausible temperature.
            EXPECT_TRUE(std::isnan(sensor.Feed(10, { 5000 }).mValue));
        }
    }
    KindSensor later(KindEntry("Temperature", "10"));
    // The param changes after the divider was taken from 10, and with no reset in between the
    // divider stays at 10000 instead of becoming 20000.
    later.Macro(10)->SetParam(0, 20);
    EXPECT_EQ(static_cast<OrvikMacroTemperature*>(later.Macro(10))->GetDivider(), 10000);
}

TEST(OrvikMacroKindsTest, ResetAllGivesTheUltrasonicPositionTheSpeedOfSound)
{
    // KindSensor does not fit here: it uses measurement 1 for raw input, and its constructor
    // resets before the param of 300 could be seen.
    QDomDocument document;
    ASSERT_TRUE(document.setContent(
        QStringLiteral("<Sensor ID=\"9301\" DefaultRate=\"1s\">"
                       "<Measurement ID=\"2\" Type=\"RawDigital\" DataSize=\"8\"/>"
                       "<Measurement ID=\"1\" Type=\"USoundPos\" Inputs=\"2\" Params=\"300\"/>"
                       "<Measurement ID=\"100\" Type=\"Constant\" Value=\"343\"/>"
                       "</Sensor>")));
    OrvikSensor sonic;
    sonic.BuildFromDatasheet(document.documentElement());
    OrvikMeasurementMacro* position = sonic.FindMeasurementById(1)->GetMacro();
    EXPECT_EQ(position->GetParam(0), 300);
    sonic.ResetForSampling();
    // The reset has copied the value of the constant, measurement 100, over the 300 from the
    // datasheet.
    EXPECT_EQ(position->GetParam(0), 343);
}

TEST(OrvikMacroKindsTest, TheRotaryPositionSurvivesResetsWhenTheSensorSaysSo)
{
    KindSensor sensor(KindEntry("RotaryPos", "1,1"));
    OrvikMeasurementList& list = sensor.mSensor.GetMeasurementList();
    // The test sensor's datasheet does not ask to zero on start, so its reset kept the position.
    EXPECT_FALSE(list.GetRotaryResetsPosition());
    sensor.Feed(10, { 4 });
    list.SetRotaryResetsPosition(false);
    list.ResetAll();
    // The position of 4 outlived the reset, and the row adds 1.
    EXPECT_EQ(sensor.Feed(10, { 1 }).mValue, 5);
    // Now the reset drops the 5, so the same row of 1 starts again from zero.
    list.SetRotaryResetsPosition(true);
    list.ResetAll();
    EXPECT_EQ(sensor.Feed(10, { 1 }).mValue, 1);
    // A list without any rotary position answers false, not the last value set elsewhere.
    KindSensor none(KindEntry("LinearConv", "1,0"));
    EXPECT_FALSE(none.mSensor.GetMeasurementList().GetRotaryResetsPosition());
}

// Every kind over inputs that are not numbers, infinite or extreme, at a rate and without one: nothing
// faults (the sanitizers watch) and the plain formulas pass a NaN on.
TEST(OrvikMacroKindsTest, InputsThatAreNotNumbersPassThroughEveryKind)
{
    // Some entries are degenerate in themselves: "2,0,2,100" gives two calibration points with the
    // same input and so no finite slope, the rotary position has 0 as its second param, and one
    // thermistor has a param of nan.
    const QString entries[] = {
        KindEntry("UserCal", "0,0,5,100"),
        KindEntry("UserCal", "2,0,2,100"),
        KindEntry("FactoryCal", "0,0,5,100"),
        KindEntry("Rate", "0.01,1"),
        KindEntry("USoundPos", "340"),
        KindEntry("RotaryPos", "1,0"),
        KindEntry("Derivative", "3"),
        KindEntry("Derivative", "3", "1", "MeasType=\"Acceleration\""),
        KindEntry("Absorbance", ""),
        KindEntry("LinearConv", "2,1"),
        KindEntry("Temperature", "10"),
        KindEntry("Temperature", "nan"),
        KindEntry("CITemperature", "0"),
        KindEntry("CITemperature", "1"),
        KindEntry("Period", "10,10,0.05,1"),
        KindEntry("TwoInputCombo", "1,1,1,1", "1,2"),
        KindEntry("TwoInputVector", "", "1,2"),
        KindEntry("ThreeInputVector", "", "1,2,3"),
        KindEntry("Select", "", "1,2"),
    };
    // The largest double and its negative stand side by side so that their difference overflows.
    // 10000 equals the thermistor's divider for a param of 10, the top of its range.
    const double inputs[] = { NoValue, Infinity, -Infinity, 0.0, std::numeric_limits<double>::max(),
        -std::numeric_limits<double>::max(), 10000.0, -10.0, 1.0 };
    for (const QString& entry : entries) {
        for (const char* rate : { "100Hz", "0Hz" }) {
            SCOPED_TRACE((entry + QLatin1Char(' ') + QLatin1String(rate)).toStdString());
            // Sensor 207 turns on both the delay of UserCal and the skipping of zero rows, so
            // these paths see the bad inputs too.
            KindSensor sensor(entry, 207, QString::fromLatin1(rate));
            // An unselected Select has no value and would fail the check at the end, where it
            // counts as a plain formula.
            if (auto* select = dynamic_cast<OrvikMacroSelect*>(sensor.Macro(10)))
                select->SelectInput(0);
            // Repeating the inputs lets the state left by a NaN or an infinity meet every one of
            // them again.
            for (int round = 0; round < 3; ++round) {
                for (double input : inputs)
                    sensor.Feed(10, { input, input, input });
            }
            // Draining runs for every kind, also where the sheet has no derivative. The reset
            // after it starts the last check with the first row of a new run.
            sensor.mSensor.GetMeasurementList().DrainDerivatives();
            sensor.mSensor.ResetForSampling();
            const MacroOutput output = sensor.Feed(10, { NoValue, NoValue, NoValue });
            // The kinds left out may have nothing to say on a first row: UserCal is delayed for
            // sensor 207, the ultrasonic position waits for its correction, and the others work
            // over several rows. FactoryCal stays in because it has no delay, and RotaryPos
            // because a NaN is not a zero row.
            const bool plainFormula = !entry.contains(QStringLiteral("Rate"))
                && !entry.contains(QStringLiteral("Period")) && !entry.contains(QStringLiteral("Derivative"))
                && !entry.contains(QStringLiteral("UserCal")) && !entry.contains(QStringLiteral("USoundPos"));
            if (plainFormula) {
                EXPECT_TRUE(output.mHasValue);
                EXPECT_TRUE(std::isnan(output.mValue)) << output.mValue;
            }
        }
    }
}
