#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitStartingValues.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/RunningDeviation.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitParameterValues.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Function = ZData::IDataCurveFitFunction;
using Points = CurveFitStartingValues::Points;

// Gathered points with the statistics the worker takes of them; the statistics point into the arrays.
struct Gathered
{
    std::vector<double> x;
    std::vector<double> y;

    Points Statistics() const
    {
        Points points;
        points.mX = x.data();
        points.mY = y.data();
        points.mCount = static_cast<unsigned>(x.size());
        if (x.empty())
            return points;
        RunningDeviation xs;
        RunningDeviation ys;
        for (size_t i = 0; i < x.size(); ++i) {
            xs.Add(x[i]);
            ys.Add(y[i]);
            points.mXMin = std::min(points.mXMin, x[i]);
            points.mXMax = std::max(points.mXMax, x[i]);
            points.mYMin = std::min(points.mYMin, y[i]);
            points.mYMax = std::max(points.mYMax, y[i]);
        }
        points.mXMean = xs.GetMean();
        points.mYMean = ys.GetMean();
        points.mYMid = (points.mYMax - points.mYMin) * 0.5 + points.mYMin;
        points.mXStdDev = xs.GetDeviation();
        return points;
    }
};

Gathered Sampled(int count, double step, const std::function<double(double)>& f)
{
    Gathered gathered;
    for (int i = 0; i < count; ++i) {
        gathered.x.push_back(i * step);
        gathered.y.push_back(f(i * step));
    }
    return gathered;
}

std::vector<double> ValuesOf(const QVector<ZCurveFitParameter>& records)
{
    std::vector<double> values;
    for (const ZCurveFitParameter& record : records)
        values.push_back(record.mValue);
    return values;
}

// The angle brought into [0, 2π).
double Turned(double angle)
{
    const double turn = 2 * M_PI;
    return angle - turn * std::floor(angle / turn);
}

} // namespace

TEST(CurveFitStartingValues, FrequencyEstimate)
{
    const Gathered sine64 = Sampled(64, 1.0, [](double x) { return std::sin(M_PI * x / 4); });
    const Gathered sine127 = Sampled(127, 1.0, [](double x) { return std::sin(M_PI * x / 4); });
    // Three periods over the first 4096 points; what follows the transform's length does not count.
    Gathered sine5000 = Sampled(5000, 1.0, [](double x) { return std::sin(2 * M_PI * 3 * x / 4096); });
    std::fill(sine5000.y.begin() + 4096, sine5000.y.end(), 0.0);
    sine5000.y[4500] = 1e6;
    const std::vector<double> zeros(64, 0.0);
    const struct
    {
        const char* name;
        const double* y;
        unsigned count;
        double step;
        double expected;
    } cases[] = {
        { "64 points of sin(πx/4)", sine64.y.data(), 64, 1.0, M_PI / 4 },
        { "at half the step, twice the frequency", sine64.y.data(), 64, 0.5, M_PI / 2 },
        // 127 points transform the first 64.
        { "the largest power of two", sine127.y.data(), 127, 1.0, M_PI / 4 },
        { "5000 points transform 4096", sine5000.y.data(), 5000, 1.0, 2 * M_PI * 3 / 4096 },
        { "4 points", sine64.y.data(), 4, 1.0, M_PI / 2 },
        { "3 points", sine64.y.data(), 3, 1.0, 0.0 },
        { "no component but DC", zeros.data(), 64, 1.0, 0.0 },
        { "no step", sine64.y.data(), 64, 0.0, 0.0 },
        { "no values", nullptr, 64, 1.0, 0.0 },
        { "no count", sine64.y.data(), 0, 1.0, 0.0 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CurveFitStartingValues::EstimateFrequency(c.y, c.count, c.step), c.expected, 1e-12)
            << c.name;
}

TEST(CurveFitStartingValues, PhaseWalkerEnds)
{
    // All x equal: the range has no two ends, and the outputs stay as they were.
    const Gathered level { std::vector<double>(20, 2.0),
        { 1, 3, 2, 5, 4, 1, 3, 2, 5, 4, 1, 3, 2, 5, 4, 1, 3, 2, 5, 4 } };
    const Points flat = level.Statistics();
    double phase = 7.0;
    double frequency = 0.0;
    EXPECT_FALSE(CurveFitStartingValues::EstimatePhase(
        flat.mX, flat.mY, flat.mCount, flat.mXMin, flat.mXMax, flat.mYMid, &phase, &frequency));
    EXPECT_EQ(phase, 7.0);
    EXPECT_EQ(frequency, 0.0);

    // Six points or fewer: phase 0, the frequency as given.
    const Gathered sixSamples = Sampled(6, 1.0, [](double x) { return std::sin(x); });
    const Points six = sixSamples.Statistics();
    frequency = 1.25;
    EXPECT_TRUE(CurveFitStartingValues::EstimatePhase(
        six.mX, six.mY, six.mCount, six.mXMin, six.mXMax, six.mYMid, &phase, &frequency));
    EXPECT_EQ(phase, 0.0);
    EXPECT_EQ(frequency, 1.25);

    // Both outputs are optional.
    const Gathered manySamples = Sampled(100, 0.1, [](double x) { return std::sin(x); });
    const Points many = manySamples.Statistics();
    EXPECT_TRUE(CurveFitStartingValues::EstimatePhase(
        many.mX, many.mY, many.mCount, many.mXMin, many.mXMax, many.mYMid, nullptr, nullptr));
}

// Sines of three periods over 150 points, in both directions of x: the walker finds the angular
// frequency from the return to the start level and the phase from the first peak or, for some of
// these phases, the first crossing of the mid-level, rising or falling.
TEST(CurveFitStartingValues, PhaseWalkerFindsPeriodAndPhase)
{
    const double omega = 2 * M_PI * 3 / 15.0;
    for (double shift : { 0.0, 1.0, 2.5, 4.0, 5.5 }) {
        for (bool backwards : { false, true }) {
            SCOPED_TRACE(testing::Message() << "phase " << shift << (backwards ? " backwards" : ""));
            Gathered gathered
                = Sampled(150, 0.1, [&](double x) { return 2.0 + std::sin(omega * x + shift); });
            if (backwards) {
                std::reverse(gathered.x.begin(), gathered.x.end());
                std::reverse(gathered.y.begin(), gathered.y.end());
            }
            const Points points = gathered.Statistics();
            double phase = 0.0;
            double frequency = 0.0;
            ASSERT_TRUE(CurveFitStartingValues::EstimatePhase(points.mX, points.mY, points.mCount,
                points.mXMin, points.mXMax, points.mYMid, &phase, &frequency));
            EXPECT_NEAR(frequency, omega, 0.01 * omega);
            // The phase is that of the sine in x − x_s, from the start of the walk.
            const double start = backwards ? points.mXMax : points.mXMin;
            const double expected = omega * start + shift;
            const double difference = Turned(phase - expected + M_PI) - M_PI;
            EXPECT_NEAR(difference, 0.0, 0.1) << "phase " << phase << " expected " << Turned(expected);
        }
    }
}

// A sensor that reports in steps repeats values: the walker's return to the start level lies on a run
// of equal values, between which there is nothing to interpolate.
TEST(CurveFitStartingValues, PhaseWalkerOverRepeatedValues)
{
    const double omega = 2 * M_PI / 10.0;
    const Gathered stepped
        = Sampled(300, 0.1, [&](double x) { return std::round(4.0 * std::sin(omega * x)) / 2.0; });
    const Points points = stepped.Statistics();
    double phase = 0.0;
    double frequency = 0.0;
    ASSERT_TRUE(CurveFitStartingValues::EstimatePhase(
        points.mX, points.mY, points.mCount, points.mXMin, points.mXMax, points.mYMid, &phase, &frequency));
    EXPECT_NEAR(frequency, omega, 0.05 * omega);
    // The peak is the last point of the top step, half the step's width after the sine's own peak.
    EXPECT_NEAR(Turned(phase + M_PI) - M_PI, -0.5, 0.1);
}

TEST(CurveFitStartingValues, RulesByKind)
{
    const Gathered ramp { { 0, 1, 2, 3 }, { 2, 3, 5, 4 } };
    const Gathered one { { 1.5 }, { 4.0 } };
    const Gathered spread { { 1, 2, 3, 4, 6 }, { 0, 1, 0, 1, 0 } };
    const Gathered sixSines = Sampled(6, 1.0, [](double x) { return std::sin(M_PI * x / 2); });
    const Gathered level { std::vector<double>(12, 2.0), { 1, 3, 2, 5, 4, 1, 3, 2, 5, 4, 1, 3 } };
    const double sixFrequency = CurveFitStartingValues::EstimateFrequency(sixSines.y.data(), 6, 1.0);
    const struct
    {
        const char* name;
        int kind;
        const Gathered& points;
        std::vector<double> values;
        std::vector<int> marked;
        std::vector<double> expected;
    } cases[] = {
        { "inverse square: the mean", Function::InverseSquare, ramp, { 9, 9, 9 }, { 0, 1, 2 },
            { 3.5, 9, 9 } },
        { "inverse nth: the mean", Function::InverseNth, ramp, { 9, 9, 9, 9 }, { 0 }, { 3.5, 9, 9, 9 } },
        { "inverse exponential over 2 to 5", Function::InverseExponential, ramp, { 9, 9, 9, 9 },
            { 0, 1, 2, 3 }, { 7, -5, 9, 9 } },
        { "Gaussian over one point", Function::Gaussian, one, { 9, 9, 9, 9 }, { 0, 1, 2, 3 },
            { 9, 1.5, 0, 9 } },
        { "Gaussian: centre and width", Function::Gaussian, spread, { 9, 9, 9, 9 }, { 1, 2 },
            { 9, 3.2, std::sqrt(3.7), 9 } },
        { "normalised Gaussian", Function::GaussianNormalized, spread, { 9, 9, 9 }, { 0, 1, 2 },
            { 3.2, 9, std::sqrt(3.7) } },
        // Six points: the walker gives phase 0, the spectrum the frequency.
        { "sine over six points", Function::Sine, sixSines, { 9, 9, 9, 9 }, { 0, 1, 2, 3 },
            { 0, 1, sixFrequency, 0 } },
        { "damped sine over six points", Function::SineDamped, sixSines, { 9, 9, 9, 9, 9 }, { 0, 2, 3, 4 },
            { 1, 9, sixFrequency, 0, 0 } },
        // Equal x: no frequency and no phase, while amplitude and offset still come from y.
        { "sine over equal x", Function::Sine, level, { 9, 9, 8, 7 }, { 0, 1, 2, 3 }, { 3, 2, 8, 7 } },
        { "squared cosine over equal x", Function::CosineSquared, level, { 9, 9, 8, 7 }, { 0, 1, 2, 3 },
            { 1, 4, 8, 7 } },
        { "no rule for the power", Function::Power, ramp, { 9, 9, 9, 9 }, { 0, 1, 2, 3 }, { 9, 9, 9, 9 } },
        { "no rule for the user's formula", Function::User, ramp, { 9, 9 }, { 0, 1 }, { 9, 9 } },
        // Only the records the list holds: a sine list one term short gets offset and amplitude.
        { "short sine list", Function::Sine, sixSines, { 9, 9 }, { 0, 1 }, { 0, 1 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QVector<ZCurveFitParameter> records = FitValues(c.values, c.marked);
        CurveFitStartingValues::InitializeParameters(c.kind, c.points.Statistics(), records);
        const std::vector<double> values = ValuesOf(records);
        ASSERT_EQ(values.size(), c.expected.size());
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(values[i], c.expected[i], 1e-12) << "p" << i;

        // Unmarked records keep their values whatever the kind.
        QVector<ZCurveFitParameter> kept = FitValues(c.values, {});
        CurveFitStartingValues::InitializeParameters(c.kind, c.points.Statistics(), kept);
        EXPECT_EQ(ValuesOf(kept), c.values);
    }
}

TEST(CurveFitStartingValues, SineAndSquaredCosineFromTheWalker)
{
    const double omega = 2 * M_PI / 4.0;
    const Gathered wave = Sampled(120, 0.1, [&](double x) { return 1.0 + 3.0 * std::sin(omega * x + 0.7); });
    const Points points = wave.Statistics();
    double walkedPhase = 0.0;
    double walkedFrequency = 0.0;
    ASSERT_TRUE(CurveFitStartingValues::EstimatePhase(points.mX, points.mY, points.mCount, points.mXMin,
        points.mXMax, points.mYMid, &walkedPhase, &walkedFrequency));

    // The squared cosine: the walker's frequency halved, its phase a quarter turn back.
    QVector<ZCurveFitParameter> cosine = FitValues({ 9, 9, 9, 9 }, { 2, 3 });
    CurveFitStartingValues::InitializeParameters(Function::CosineSquared, points, cosine);
    EXPECT_DOUBLE_EQ(cosine[2].mValue, walkedFrequency * 0.5);
    EXPECT_DOUBLE_EQ(cosine[3].mValue, walkedPhase - M_PI / 2);
    EXPECT_EQ(cosine[0].mValue, 9.0);

    // The sine of the whole run: three periods give offset, amplitude, frequency and phase close to
    // the wave's own; a second term stays.
    QVector<ZCurveFitParameter> sine = FitValues({ 9, 9, 0, 9, 9, 9, 9 }, { 0, 1, 2, 3, 4, 5, 6 });
    CurveFitStartingValues::InitializeParameters(Function::Sine, points, sine);
    EXPECT_NEAR(sine[0].mValue, 1.0, 1e-6);
    EXPECT_NEAR(sine[1].mValue, 3.0, 1e-6);
    EXPECT_NEAR(sine[2].mValue, omega, 1e-6 * omega);
    EXPECT_NEAR(sine[3].mValue, 0.7, 1e-6);
    EXPECT_EQ(ValuesOf(sine).back(), 9.0);

    // A marked phase alone is measured at the frequency the fit starts from.
    QVector<ZCurveFitParameter> phaseOnly = FitValues({ 9, 9, omega, 9 }, { 3 });
    CurveFitStartingValues::InitializeParameters(Function::Sine, points, phaseOnly);
    EXPECT_EQ(phaseOnly[2].mValue, omega);
    EXPECT_NEAR(Turned(phaseOnly[3].mValue - 0.7 + M_PI) - M_PI, 0.0, 0.1);
}

// The whole run's sine of sampled tones with noise: the frequency well within what a fit of the run
// converges from (a tenth of 1/T), offset, amplitude (to a tenth) and phase close, the damping rate of a
// damped one within a tenth.
TEST(CurveFitStartingValues, TheSineOfTheWholeRun)
{
    struct Case
    {
        const char* name;
        double rate;
        double seconds;
        double hertz;
        double amplitude;
        double phase;
        double damping;
    };
    const Case cases[] = {
        { "440 Hz, 12 s at 11.025 kHz", 11025.0, 12.0, 440.0, 0.5, 0.3, 0.0 },
        { "3 Hz over a few periods", 100.0, 1.1, 3.0, 2.0, 1.0, 0.0 },
        { "a damped 2 Hz", 200.0, 5.0, 2.0, 1.5, 0.5, 0.4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double omega = 2 * M_PI * c.hertz;
        uint64_t state = 7;
        const int count = int(std::lround(c.rate * c.seconds));
        const Gathered run = Sampled(count, 1.0 / c.rate, [&](double x) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            const double noise = 0.01 * (double(state >> 11) / 4503599627370496.0 - 1.0);
            return 0.2 + c.amplitude * std::exp(-c.damping * x) * std::sin(omega * x + c.phase) + noise;
        });
        CurveFitStartingValues::Sine sine;
        ASSERT_TRUE(CurveFitStartingValues::EstimateSine(run.Statistics(), 0.0, c.damping > 0.0, sine));
        EXPECT_NEAR(sine.mAngularFrequency, omega, 2 * M_PI * 0.1 / c.seconds);
        EXPECT_NEAR(sine.mOffset, 0.2, 0.02);
        EXPECT_NEAR(sine.mAmplitude, c.amplitude, 0.1 * c.amplitude);
        EXPECT_NEAR(Turned(sine.mPhase - c.phase + M_PI) - M_PI, 0.0, 0.05);
        EXPECT_NEAR(sine.mDamping, c.damping, 0.1 * c.damping + 1e-12);
    }
}

// Runs of one tone whose sound stopped for a moment (the sound after it placed at its own time), one or
// more times, or that start later: the estimate is that of the tone, as for a run without gaps.
TEST(CurveFitStartingValues, ARunWithGapsIsEstimatedAsTheToneItHolds)
{
    struct Case
    {
        const char* name;
        double seconds;
        double start;
        // Each gap: after how many seconds of sound, and how long.
        std::vector<std::pair<double, double>> gaps;
    };
    const Case cases[] = {
        { "10 s, 90 ms missing after 2 s", 10.0, 0.0, { { 2.0, 0.09 } } },
        { "10 s from 4.9 s, 1 ms missing", 10.0, 4.881, { { 5.0, 0.001 } } },
        { "1 s, 10 ms missing near the start", 1.0, 0.0, { { 0.02, 0.01 } } },
        { "30 s, three gaps of up to a second", 30.0, 1.0, { { 3.0, 0.2 }, { 11.0, 1.0 }, { 20.0, 0.013 } } },
    };
    const double rate = 11025.0;
    const double omega = 2 * M_PI * 440.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gathered run;
        for (int i = 0; i < int(c.seconds * rate); ++i) {
            const double sound = i / rate;
            double x = c.start + sound;
            for (const auto& gap : c.gaps)
                x += sound >= gap.first ? gap.second : 0.0;
            run.x.push_back(x);
            run.y.push_back(0.1 + 0.5 * std::sin(omega * x + 0.3));
        }
        const double span = run.x.back() - run.x.front();
        CurveFitStartingValues::Sine sine;
        ASSERT_TRUE(CurveFitStartingValues::EstimateSine(run.Statistics(), 0.0, false, sine));
        // Within a tenth of the spectrum's resolution over the span, where the fit then converges.
        EXPECT_NEAR(sine.mAngularFrequency, omega, 2 * M_PI * 0.1 / span);
        EXPECT_NEAR(sine.mAmplitude, 0.5, 0.01);
        EXPECT_NEAR(sine.mOffset, 0.1, 0.01);
        EXPECT_NEAR(Turned(sine.mPhase - 0.3 + M_PI) - M_PI, 0.0, 0.05);
    }
}
