// The operations of macro equations row by row through a sensor: the time each passes on, the state
// each keeps between rows and clears at a reset, the weather formulas and the shared smoother.
#include "tests/hardware/macros/MacroKindFixtures.h"
#include "tests/support/LogCapture.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/SavitzkyGolayWeights.h"
#include "hardware/macros/OrvikMacroCalc.h"
#include "hardware/macros/SavitzkyGolaySmoother.h"

#include <cmath>
#include <optional>

namespace {

// One row's result, used for both actual and expected outputs. Without a time the row has no
// value, and mValue is then not compared.
struct EquationStep
{
    std::optional<double> mTime; // nothing: no value this row
    double mValue = 0.0;
};

constexpr std::nullopt_t NoStep = std::nullopt;

EquationStep StepYields(double time, double value)
{
    return { time, value };
}

// The equation is always measurement 10, the id that EquationOutputs feeds, and it is escaped
// because it sits in an XML attribute.
QString EquationSheet(const QString& equation)
{
    return QStringLiteral("<Measurement ID=\"10\" Equation=\"%1\"/>").arg(equation.toHtmlEscaped());
}

// The outputs of the equation of measurement 10 over rows of inputs 1 to 3.
QVector<EquationStep> EquationOutputs(KindSensor& sensor, const QVector<QVector<double>>& rows)
{
    // Each Feed moves the sensor on by one row and nothing is reset here, so a second call
    // continues with the state and time the first one left.
    QVector<EquationStep> outputs;
    for (const QVector<double>& row : rows) {
        const MacroOutput output = sensor.Feed(10, row);
        outputs.append(
            output.mHasValue ? EquationStep { output.mTime, output.mValue } : EquationStep { NoStep, 0.0 });
    }
    return outputs;
}

void ExpectEquationOutputs(
    const QVector<EquationStep>& outputs, const QVector<EquationStep>& expected, double tolerance)
{
    // The loop below indexes both lists, so their sizes must agree first. A failed assertion
    // leaves only this helper, and the calling test goes on.
    ASSERT_EQ(outputs.size(), expected.size());
    for (int i = 0; i < outputs.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(outputs[i].mTime.has_value(), expected[i].mTime.has_value());
        if (!expected[i].mTime)
            continue;
        // Times have a fixed tight tolerance; the caller's tolerance applies to values only.
        EXPECT_NEAR(*outputs[i].mTime, *expected[i].mTime, 1e-9);
        EXPECT_NEAR(outputs[i].mValue, expected[i].mValue, tolerance);
    }
}

} // namespace

// Rows without a value matter as much as the numbers. deriv puts its slope midway between two
// samples: at 1 Hz, 0 then 2 gives 2 at 0.5. count sums a full interval, eight ones at 8 Hz, and
// stamps it with the interval's end, 1. integral adds value times period, 2 * 0.25 = 0.5 for the
// first row. table continues its outer segments past both ends, so 12 gives 120, and yields
// nothing when its last pair is incomplete.
TEST(MacroEquationOperationsTest, StatefulOperationsRowByRow)
{
    struct Case
    {
        const char* mEquation;
        const char* mRate;
        QVector<QVector<double>> mRows;
        QVector<EquationStep> mExpected;
    };
    // Shorthand for the gaps in the table. After a gap, cache repeats the last value with that
    // value's own time, 0.01 instead of 0.02. combine prefers its first input when both have a
    // value, hence 1 and not 4 in its last row.
    const EquationStep none { NoStep, 0.0 };
    // diff pairs values from different rows and stamps the middle: 4 at 0.01 less 1 at 0 gives 3
    // at 0.005. With a third argument of 1 it divides by the time between them, (4 - 2) / 0.01 =
    // 200. timestamp needs the word 0x8001 first, then 2 gives (32768 + 2) * 0.001 = 32.77 as both
    // time and value. usound halves the path: 5882e-6 * 343 / 2 = 1.008763; at 10 Hz it yields on
    // the second row, with the time of the first.
    const Case cases[] = {
        { "sum([1])", "100Hz", { { 1 }, { 2 }, { 3 } },
            { StepYields(0, 1), StepYields(0.01, 3), StepYields(0.02, 6) } },
        { "deriv([1])", "1Hz", { { 0 }, { 2 }, { 3 } }, { none, StepYields(0.5, 2), StepYields(1.5, 1) } },
        { "count([1], 1)", "8Hz", QVector<QVector<double>>(17, { 1 }),
            { none, none, none, none, none, none, none, StepYields(1, 8), none, none, none, none, none, none,
                none, StepYields(2, 8), none } },
        { "table([1], 0, 0, 10, 100)", "100Hz", { { 5 }, { -1 }, { 12 } },
            { StepYields(0, 50), StepYields(0.01, -10), StepYields(0.02, 120) } },
        { "table([1], 0, 0, 10, 100, 20, 0)", "100Hz", { { 15 }, { 30 } },
            { StepYields(0, 50), StepYields(0.01, -100) } },
        { "table([1], 0, 0, 10)", "100Hz", { { 5 } }, { none } },
        { "limit([1], 0, 5)", "100Hz", { { -1 }, { 7 }, { 3 } },
            { StepYields(0, 0), StepYields(0.01, 5), StepYields(0.02, 3) } },
        { "filter([1], 0, 5)", "100Hz", { { 7 }, { 3 } }, { none, StepYields(0.01, 3) } },
        { "chgfilter(1, [1])", "100Hz", { { 5 }, { 5.5 }, { 6.5 }, { 6 } },
            { StepYields(0, 5), none, StepYields(0.02, 6.5), none } },
        { "last([2], [1])", "100Hz", { { 1 }, { 2 }, { 3 } },
            { none, StepYields(0.01, 1), StepYields(0.02, 2) } },
        { "max([1])", "100Hz", { { 2 }, { 1 }, { 5 } },
            { StepYields(0, 2), StepYields(0.01, 2), StepYields(0.02, 5) } },
        { "integral([1])", "4Hz", { { 2 }, { 2 } }, { StepYields(0, 0.5), StepYields(0.25, 1) } },
        { "cache(filter([1], 0, 5))", "100Hz", { { 9 }, { 2 }, { 9 } },
            { none, StepYields(0.01, 2), StepYields(0.01, 2) } },
        { "combine(filter([1], 0, 5), filter([2], 0, 5))", "100Hz", { { 9, 9 }, { 9, 4 }, { 1, 4 } },
            { none, StepYields(0.01, 4), StepYields(0.02, 1) } },
        { "diff(filter([1], 0, 5), filter([2], 0, 5))", "100Hz", { { 9, 1 }, { 4, 9 } },
            { none, StepYields(0.005, 3) } },
        { "diff(filter([1], 0, 5), filter([2], 0, 5), 1)", "100Hz", { { 9, 2 }, { 4, 9 }, { 4, 9 } },
            { none, StepYields(0.005, 200), none } },
        { "timestamp([1], 0.001)", "100Hz", { { 0x8001 }, { 2 }, { 3 } },
            { none, StepYields(32.77, 32.77), StepYields(32.771, 32.771) } },
        { "kiwetpos([1], 0.5, 0.25)", "100Hz", { { 0x8001 }, { 0x1805 }, { 0xFFFF }, { 0x0004 } },
            { none, StepYields(1026.5, -0.25), none, StepYields(1028.5, -0.25) } },
        { "usound([1], 343)", "1Hz", { { 5882 } }, { StepYields(0, 1.008763) } },
        { "usound([1], 343)", "10Hz", { { 5882 }, { 5882 } }, { none, StepYields(0, 1.008763) } },
        { "dewpoint(20, 50)", "100Hz", { { 0 } }, { StepYields(0, 8.471) } },
        { "heatindex(30, 50)", "100Hz", { { 0 } }, { StepYields(0, 36.200) } },
        { "windchill(-10, 5)", "100Hz", { { 0 } }, { StepYields(0, -17.422) } },
        { "windchill(-10, 1)", "100Hz", { { 0 } }, { StepYields(0, -10) } },
        { "windchill(15, 5)", "100Hz", { { 0 } }, { StepYields(0, 15) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mEquation);
        // A new sensor for each case keeps one operation's state out of the next. The rate decides
        // the row times, and with them the results of deriv, count, integral and usound.
        KindSensor sensor(
            EquationSheet(QString::fromLatin1(c.mEquation)), 9300, QString::fromLatin1(c.mRate));
        ASSERT_NE(sensor.Macro(10)->GetEquation(), nullptr);
        // The tolerance of 1e-3 fits the weather results, which are given to three decimals.
        ExpectEquationOutputs(EquationOutputs(sensor, c.mRows), c.mExpected, 1e-3);
    }
}

TEST(MacroEquationOperationsTest, AResetStartsEveryOperationAgain)
{
    // The terms multiplied by 0 add nothing to the value, but deriv has none on the first row and
    // so holds back the whole formula. The sum has still taken in that row: the second gives 1 + 2
    // = 3.
    KindSensor sensor(EquationSheet(QStringLiteral("sum([1]) + deriv([1])*0 + max([1])*0")));
    ExpectEquationOutputs(EquationOutputs(sensor, { { 1 }, { 2 }, { 3 } }),
        { { NoStep, 0 }, StepYields(0.01, 3), StepYields(0.02, 6) }, 1e-9);
    // The reset takes the clock back as well, so the second row after it is again at 0.01.
    sensor.mSensor.ResetForSampling();
    // The sum starts from 1 again, the derivative waits for its first value again.
    ExpectEquationOutputs(
        EquationOutputs(sensor, { { 1 }, { 2 } }), { { NoStep, 0 }, StepYields(0.01, 3) }, 1e-9);
}

TEST(MacroEquationOperationsTest, TheIntervalCounterCountsCyclesOfTheForwardedInterval)
{
    KindSensor sensor(EquationSheet(QStringLiteral("gmIntervalCount([1])")), 9300, QStringLiteral("8Hz"));
    // At 8 Hz a row lasts 0.125, so an interval of 0.375 holds three rows and the running sum
    // starts over after every third.
    sensor.mSensor.GetMeasurementList().SetEquationParameter(0.375);
    LogCapture log;
    QVector<double> values;
    // A row without a value is recorded as -1, which no sum of these ones can equal.
    for (const EquationStep& output : EquationOutputs(sensor, QVector<QVector<double>>(6, { 1 })))
        values.append(output.mTime ? output.mValue : -1);
    EXPECT_EQ(values, (QVector<double> { 1, 2, 3, 1, 2, 3 }));
    // Six rows make two cycles of three, and each cycle's end logs the line once.
    EXPECT_EQ(log.Count(QStringLiteral(" ==> mCounter reset to 0, return true")), 2);
    sensor.mSensor.ResetForSampling();
    EXPECT_EQ(EquationOutputs(sensor, { { 5 } }).first().mValue, 5.0) << "the interval stays over a reset";

    KindSensor single(EquationSheet(QStringLiteral("gmIntervalCount([1])")), 9300, QStringLiteral("8Hz"));
    // With an interval of one row the sum starts over each time, so 6 comes out as 6 and not as 4
    // + 6.
    single.mSensor.GetMeasurementList().SetEquationParameter(0.125);
    ExpectEquationOutputs(
        EquationOutputs(single, { { 4 }, { 6 } }), { StepYields(0, 4), StepYields(0.125, 6) }, 1e-9);
}

// The two predicates are independent. deriv yields regularly but between samples, so it is
// periodic and off the sample clock; a filter keeps the sample times but drops rows, so it is the
// reverse, and adding 1 to it changes neither. timestamp makes its own times and is neither, yet
// usound around it is both again, so an outer operation can override its input.
TEST(MacroEquationOperationsTest, TheWaysTimeTravelsThroughTheTreeAndThePredicates)
{
    struct Case
    {
        const char* mEquation;
        bool mPeriodic;
        bool mOnSampleClock;
    };
    const Case cases[] = {
        { "[1]*2", true, true },
        { "deriv([1])", true, false },
        { "chgfilter(1, [1])", false, true },
        { "filter([1], 0, 1) + 1", false, true },
        { "timestamp([1], 1)", false, false },
        { "kiwetpos([1], 1, 1)", false, false },
        { "usound(timestamp([1], 1), 1)", true, true },
        { "ekgbeat([1], 0)", false, false },
        { "perbreathvolume([1], [2], 2)", false, false },
        { "bpmap([1])", false, true },
    };
    for (const Case& c : cases) {
        // No rows are fed: the predicates follow from the equation alone.
        KindSensor sensor(EquationSheet(QString::fromLatin1(c.mEquation)));
        EXPECT_EQ(sensor.Macro(10)->IsPeriodic(), c.mPeriodic) << c.mEquation;
        EXPECT_EQ(sensor.Macro(10)->IsOnSampleClock(), c.mOnSampleClock) << c.mEquation;
    }
}

// Formulas over measurements whose values come and go at their own times: the last input that carries
// time gives it (a constant measurement carries none), a literal anywhere changes neither, and one
// missing input leaves the whole formula without a value.
TEST(MacroEquationOperationsTest, FormulasTakeTheLastInputsTimeAndNeedEveryInput)
{
    struct Case
    {
        const char* mEquation;
        QVector<EquationStep> mExpected;
    };
    // Swapping the operands moves the time. In the second row "[12] - 2*[2]" is 9 - 8 = 1 at 1,
    // the time of [2], while "2*[2] - [12]" is -1 at 0.5, the time of [12]. Equal operators still
    // group from the right: "[1] - [2] - [12]" is 9 - (4 - 9) = 14.
    const EquationStep none { NoStep, 0.0 };
    // Over the rows below, [11] has 0 at 0, nothing, then 3 at 2; [12] nothing, then 9 at 0.5, -6 at 1.5;
    // [13] is 10 at every row.
    const Case cases[] = {
        { "[12] - 2*[2]", { none, StepYields(1, 1), StepYields(2, -22) } },
        { "2*[2] - [12]", { none, StepYields(0.5, -1), StepYields(1.5, 22) } },
        { "[1] - [2] - [12]", { none, StepYields(0.5, 14), StepYields(1.5, -11) } },
        { "8/[12]^2 + sqrt([11])", { none, none, StepYields(2, 8.0 / 36 + std::sqrt(3.0)) } },
        { "atan2([12], [2]) - 1",
            { none, StepYields(1, std::atan2(9.0, 4.0) - 1), StepYields(2, std::atan2(-6.0, 8.0) - 1) } },
        { "2^[11] * (1 - [1])", { StepYields(0, 1), none, StepYields(2, -16) } },
        { "[12] + [13]", { none, StepYields(0.5, 19), StepYields(1.5, 4) } },
        { "([13] + 1) / 2", { StepYields(0, 5.5), StepYields(1, 5.5), StepYields(2, 5.5) } },
        { "sin(0) * 3 - 1", { StepYields(0, -1), StepYields(1, -1), StepYields(2, -1) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mEquation);
        // Measurements 11 to 13 stand after 10 in the datasheet, yet the expected values need
        // their results from the same row, so the order of entries must not decide the order of
        // evaluation.
        KindSensor sensor(EquationSheet(QString::fromLatin1(c.mEquation))
                + QStringLiteral("<Measurement ID=\"11\" Equation=\"filter([1], 0, 5)\"/>"
                                 "<Measurement ID=\"12\" Equation=\"deriv([1])\"/>"
                                 "<Measurement ID=\"13\" Type=\"Constant\" Value=\"10\"/>"),
            9300, QStringLiteral("1Hz"));
        ASSERT_NE(sensor.Macro(10)->GetEquation(), nullptr);
        // At 1 Hz the rows fall at 0, 1 and 2. The 9 in the second row lies outside filter's
        // range, which makes the gap in [11].
        ExpectEquationOutputs(EquationOutputs(sensor, { { 0, 4 }, { 9, 4 }, { 3, 8 } }), c.mExpected, 1e-9);
    }
}

TEST(MacroEquationOperationsTest, SmoothingFollowsTheSharedSmootherOverTheNewestValues)
{
    // Once the window holds five values, a quartic stays itself: the value is that of the middle one,
    // over a run long enough for the held values to move within their buffer.
    auto quartic
        = [](double x) { return 1.0 + 0.05 * x - 0.002 * x * x + 3e-5 * x * x * x - 1e-7 * x * x * x * x; };
    // A window of five points is the smallest that determines a quartic, so the fit passes through
    // the values and any deviation comes from the smoother.
    KindSensor sensor(EquationSheet(QStringLiteral("smooth([1], 5)")));
    QVector<QVector<double>> rows;
    for (int i = 0; i < 80; ++i)
        rows.append(QVector<double> { quartic(i) });
    const QVector<EquationStep> outputs = EquationOutputs(sensor, rows);
    EXPECT_FALSE(outputs[0].mTime.has_value()) << "fewer than half the width";
    for (int i = 1; i < outputs.size(); ++i) {
        ASSERT_TRUE(outputs[i].mTime.has_value()) << i;
        // The time is that of the newest row, even though the smoothed value belongs to an older
        // one.
        EXPECT_NEAR(*outputs[i].mTime, 0.01 * i, 1e-12);
        // Row 4 is the first with five values. The middle one is two rows back, so the output at
        // row i is the curve at i - 2.
        if (i >= 4) {
            EXPECT_NEAR(outputs[i].mValue, quartic(i - 2), 1e-8) << i;
        }
    }
    // The smoother is shared by all equations and keeps the window of its last use, so this check
    // has to come before the next sensor smooths with another width.
    EXPECT_EQ(SavitzkyGolaySmoother::Shared().GetWindow(), 5);

    KindSensor noisy(EquationSheet(QStringLiteral("smooth([1], 11)")));
    QVector<QVector<double>> noise;
    // Alternating 1 and -1 averages out near 0, so a result under 0.5 shows that the window really
    // weighs several values.
    for (int i = 0; i < 40; ++i)
        noise.append(QVector<double> { i % 2 == 0 ? 1.0 : -1.0 });
    EXPECT_LT(std::fabs(EquationOutputs(noisy, noise).last().mValue), 0.5);
    // Resetting this one sensor clears the window of the shared smoother.
    noisy.mSensor.ResetForSampling();
    EXPECT_EQ(SavitzkyGolaySmoother::Shared().GetWindow(), 0) << "a reset makes the next window compute anew";
}

// Apply takes the number of newer points, then of older ones. Together with the centre they must
// fill the window, 3 + 3 + 1 = 7 or 4 + 2 + 1 = 7; 3 + 2 + 1 = 6 does not match the list and gives
// 0.
TEST(MacroEquationOperationsTest, TheSharedSmootherWeighsLopsidedAndEvenWindows)
{
    auto quartic = [](double x) { return 2.0 - x + 0.1 * x * x * x - 0.01 * x * x * x * x; };
    SavitzkyGolaySmoother smoother;
    EXPECT_EQ(smoother.GetWindow(), 5);
    smoother.SetWindow(7);
    // Newest first: element 0 is the newest, the centre at position nl.
    std::vector<double> seven;
    // Counting down puts the curve at 6 first, so element k holds the curve at 6 - k: position 3
    // is the curve at 3 and position 4 the curve at 2.
    for (int i = 6; i >= 0; --i)
        seven.push_back(quartic(i));
    EXPECT_NEAR(smoother.Apply(3, 3, seven.data(), 7), quartic(3), 1e-9);
    EXPECT_NEAR(smoother.Apply(4, 2, seven.data(), 7), quartic(2), 1e-9) << "lopsided: four newer, two older";
    EXPECT_EQ(smoother.Apply(3, 2, seven.data(), 7), 0.0) << "a list of another length";

    // An even window of six fits seven slots and scales the newest weight by 1 - nl/n, the rest up.
    double plain[8] = {};
    // The weights start at index 1 in wrap-around order: 1 is the centre, 2 to 4 the newer side
    // going outwards, 7 and 6 the older side from the end. Index 4 is thus the newest point, and 5
    // is unused with only two older ones.
    ASSERT_EQ(ComputeSavitzkyGolayWeights(plain, 7, 3, 2, 0, 4), 0);
    double even[8] = {};
    smoother.ComputeCoefficients(6, 3, 2, even);
    // With three newer points in a window of six the factor is 1 - 3/6 = 0.5.
    EXPECT_NEAR(even[4], plain[4] * 0.5, 1e-12);
    EXPECT_EQ(even[5], 0.0) << "the slot past the older side stays empty";
    const double divisor = 1.0 - 0.5 * std::fabs(plain[4]);
    // Indexes 4 and 5 are left out, as they were checked above; the others are all divided by the
    // same number.
    for (int k : { 1, 2, 3, 6, 7 })
        EXPECT_NEAR(even[k], plain[k] / divisor, 1e-12) << k;
}

// A series smoothed at every index, the windows near its ends lopsided, keeps a quartic exactly.
TEST(MacroEquationOperationsTest, ASeriesSmoothedAtEveryIndexKeepsAQuartic)
{
    auto quartic = [](double x) { return 2.0 - x + 0.1 * x * x * x - 0.01 * x * x * x * x; };
    std::vector<double> series;
    for (int i = 0; i < 12; ++i)
        series.push_back(quartic(i));
    SavitzkyGolaySmoother smoother;
    EXPECT_FALSE(smoother.SetPoints(4));
    EXPECT_EQ(smoother.GetWindow(), 5) << "a refused count keeps the window";
    // An even count is rounded up to the next odd window, 6 to 7.
    ASSERT_TRUE(smoother.SetPoints(6));
    EXPECT_EQ(smoother.GetWindow(), 7);
    // Each entry is an index, then the points to its left and right. These add up to 6, and near
    // an end the window shifts instead of shrinking: at index 10 of 12 one point is left on the
    // right, so five come from the left.
    const int windows[][3]
        = { { 0, 0, 6 }, { 2, 2, 4 }, { 3, 3, 3 }, { 8, 3, 3 }, { 10, 5, 1 }, { 11, 6, 0 } };
    for (const auto& window : windows) {
        int left = -1;
        int right = -1;
        ASSERT_TRUE(smoother.WindowAt(window[0], int(series.size()), left, right)) << window[0];
        EXPECT_EQ(left, window[1]) << window[0];
        EXPECT_EQ(right, window[2]) << window[0];
    }
    // Covers the ends too, where the fit is read at its edge; the quartic must come back there as
    // exactly as in the middle.
    for (int i = 0; i < int(series.size()); ++i) {
        int left = 0;
        int right = 0;
        ASSERT_TRUE(smoother.WindowAt(i, int(series.size()), left, right));
        EXPECT_NEAR(smoother.Smooth(i, left, right, series), quartic(i), 1e-9) << i;
    }
    int left = 0;
    int right = 0;
    // Six points can't fill a window of seven, whatever the index.
    EXPECT_FALSE(smoother.WindowAt(0, 6, left, right)) << "a series shorter than the window";
    // Two points to the left of index 1 would begin at -1, so the result is 0 and nothing is read.
    EXPECT_EQ(smoother.Smooth(1, 2, 3, series), 0.0) << "points before the series";
}
