// Fits against answers the tests work out on their own: data made from exact coefficients with
// residuals orthogonal to the model's columns, whose least-squares solution is those coefficients
// exactly, and sampled tones whose fit must give back the tone.
#include "tests/_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitParameterValues.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/bundles/CurveFitFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/CurveFitFunctionFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/curvefit/IDataCurveFitFunction.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace {
using Function = ZData::IDataCurveFitFunction;

std::unique_ptr<Function> AccuracyModel(int kind, int terms = 0)
{
    std::unique_ptr<Function> function = CreateCurveFitFunction(kind);
    if (function && terms > 0)
        function->SetTermCount(terms);
    return function;
}

// Uniform noise in [−size, size), the same on every run.
class UniformNoise
{
public:
    explicit UniformNoise(double size)
        : mSize(size)
    {
    }
    double operator()()
    {
        mState = mState * 6364136223846793005ULL + 1442695040888963407ULL;
        return mSize * (double(mState >> 11) / 4503599627370496.0 - 1.0);
    }

private:
    double mSize;
    uint64_t mState = 0x5DEECE66DULL;
};

// A long double sum with the rounding of every addition carried along (Kahan's).
class WideSum
{
public:
    void Add(long double value)
    {
        const long double y = value - mCompensation;
        const long double t = mSum + y;
        mCompensation = (t - mSum) - y;
        mSum = t;
    }
    long double Get() const { return mSum; }

private:
    long double mSum = 0.0L;
    long double mCompensation = 0.0L;
};

// y = p0 + max(p1, 0)·x: once p1 is below 0 the model no longer changes with it.
class ClampedSlope : public Function
{
public:
    int GetType() const override { return User; }
    int GetParameterCount() const override { return 2; }
    double Evaluate(double x, const QVector<ZCurveFitParameter>& p) const override
    {
        return p.size() < 2 ? std::numeric_limits<double>::quiet_NaN()
                            : p[0].mValue + std::max(p[1].mValue, 0.0) * x;
    }
};

void ExpectDigits(double value, long double exact, double digits, const char* what)
{
    const double tolerance = std::pow(10.0, -digits) * double(std::fabs(exact));
    EXPECT_NEAR(value, double(exact), tolerance) << what;
}

using CurveFitAccuracyTest = CurveFitTest;
} // namespace

// x = 10⁶ + k for k = −10 … 10, y integers: y = 7 − 3x + 2x² plus r_k = S2·k³ − S4·k, orthogonal to 1,
// k and k². The coefficients are exact, and so is (XᵀX)⁻¹ in k, taken to powers of x by hand.
TEST_F(CurveFitAccuracyTest, AQuadraticFarFromZeroKeepsTenDigitsOfItsCoefficientsAndErrors)
{
    const long double c = 1e6L;
    const int half = 10;
    long double n = 0.0L, s2 = 0.0L, s4 = 0.0L;
    for (int k = -half; k <= half; ++k) {
        n += 1;
        s2 += k * k;
        s4 += std::pow(k, 4);
    }
    long double squares = 0.0L;
    for (int k = -half; k <= half; ++k) {
        const long double r = s2 * k * k * k - s4 * k;
        const long double x = c + k;
        mSource.Append(double(x), double(7.0L - 3.0L * x + 2.0L * x * x + r));
        squares += r * r;
    }
    auto quadratic = AccuracyModel(Function::Polynomial, 3);
    ASSERT_TRUE(Fit(*quadratic, FitValues({ 0.0, 0.0, 1.0 })));
    EXPECT_EQ(mFit->GetFitStatus(), 0);
    EXPECT_EQ(mLog->mEvaluations, 0) << "solved directly";
    const QVector<ZCurveFitParameter> fitted = mFit->GetParameters();
    ASSERT_EQ(fitted.size(), 3);

    const long double variance = squares / (n - 3);
    const long double d = n * s4 - s2 * s2;
    const long double var2 = variance * n / d;
    const long double var1 = variance * (1 / s2 + 4 * c * c * n / d);
    const long double var0 = variance * ((s4 - 2 * c * c * s2 + c * c * c * c * n) / d + c * c / s2);
    ExpectDigits(fitted[0].mValue, 7.0L, 10, "b0");
    ExpectDigits(fitted[1].mValue, -3.0L, 10, "b1");
    ExpectDigits(fitted[2].mValue, 2.0L, 10, "b2");
    ExpectDigits(fitted[0].mUncertainty, std::sqrt(var0), 10, "σ b0");
    ExpectDigits(fitted[1].mUncertainty, std::sqrt(var1), 10, "σ b1");
    ExpectDigits(fitted[2].mUncertainty, std::sqrt(var2), 10, "σ b2");
    EXPECT_NEAR(mFit->GetMeanSquaredError(), double(squares / n), 1e-10 * double(squares / n));
}

// The same for straight lines, free and proportional, with residuals n·k² − S2 (orthogonal to 1 and k);
// and a line through exact points, whose uncertainties are 0.
TEST_F(CurveFitAccuracyTest, StraightLinesFarFromZeroKeepTenDigits)
{
    const long double c = 2.5e6L;
    const int half = 12;
    long double n = 0.0L, s2 = 0.0L;
    for (int k = -half; k <= half; ++k) {
        n += 1;
        s2 += k * k;
    }
    long double squares = 0.0L;
    for (int k = -half; k <= half; ++k) {
        const long double r = n * k * k - s2;
        const long double x = c + k;
        mSource.Append(double(x), double(-5.0L + 0.25L * x + r));
        squares += r * r;
    }
    auto line = AccuracyModel(Function::Polynomial, 2);
    ASSERT_TRUE(Fit(*line, FitValues({ 0.0, 0.0 })));
    EXPECT_EQ(mFit->GetFitStatus(), 0);
    const QVector<ZCurveFitParameter> fitted = mFit->GetParameters();
    const long double variance = squares / (n - 2);
    ExpectDigits(fitted[0].mValue, -5.0L, 10, "intercept");
    ExpectDigits(fitted[1].mValue, 0.25L, 10, "slope");
    ExpectDigits(fitted[0].mUncertainty, std::sqrt(variance * (1 / n + c * c / s2)), 10, "σ intercept");
    ExpectDigits(fitted[1].mUncertainty, std::sqrt(variance / s2), 10, "σ slope");
    // r = Sxy/√(Sxx·Syy) about the means: Sxy = 0.25·S2, Syy = 0.0625·S2 + Σr².
    ExpectDigits(mFit->GetCorrelation(), 0.25L * s2 / std::sqrt(s2 * (0.0625L * s2 + squares)), 12, "r");

    // Proportional: the intercept locked at 0; m = Σxy/Σx² and σ² = SSR/(n − 1)/Σx², worked out in
    // long double from the same numbers.
    QVector<ZCurveFitParameter> proportional = FitValues({ 0.0, 1.0 });
    proportional[0].mLocked = true;
    ASSERT_TRUE(Fit(*line, proportional));
    long double sxy = 0.0L, sxx = 0.0L;
    for (int i = 0; i < mSource.mX.size(); ++i) {
        sxy += static_cast<long double>(mSource.mX[i].GetValue()) * mSource.mY[i].GetValue();
        sxx += static_cast<long double>(mSource.mX[i].GetValue()) * mSource.mX[i].GetValue();
    }
    const long double m = sxy / sxx;
    long double ssr = 0.0L;
    for (int i = 0; i < mSource.mX.size(); ++i) {
        const long double residual = mSource.mY[i].GetValue() - m * mSource.mX[i].GetValue();
        ssr += residual * residual;
    }
    EXPECT_EQ(mFit->GetParameters()[0].mValue, 0.0);
    ExpectDigits(mFit->GetParameters()[1].mValue, m, 12, "m");
    ExpectDigits(mFit->GetParameters()[1].mUncertainty, std::sqrt(ssr / (n - 1) / sxx), 10, "σ m");
}

// Sampled tones fitted from the values the program takes from the data: every parameter to 1e-4
// relative (the phase to 1e-4 of a turn), and a converged status.
TEST_F(CurveFitAccuracyTest, SineFitsGiveBackTheTone)
{
    struct Case
    {
        const char* mName;
        int mKind;
        double mRate;
        double mSeconds;
        // Offset, amplitude, frequency in Hz, phase, damping rate.
        double mOffset, mAmplitude, mHertz, mPhase, mDamping;
        double mNoise;
        // The run's first time, and a stretch of that many seconds without sound after mGapAfter
        // seconds of it (the sound that came on is placed at its time).
        double mStart = 0.0;
        double mGapAfter = 0.0;
        double mGap = 0.0;
    };
    const Case cases[] = {
        { "a 440 Hz tone, 12 s at 11.025 kHz", Function::Sine, 11025.0, 12.0, 0.0, 0.5, 440.0, 0.3, 0.0,
            2e-3 },
        { "3 Hz, a few periods", Function::Sine, 1000.0, 1.1, 1.0, 2.0, 3.0, 1.0, 0.0, 1e-3 },
        { "a damped sine", Function::SineDamped, 200.0, 5.0, 0.2, 1.5, 2.0, 0.5, 0.4, 2e-4 },
        // Later runs of the same tone: their sound starts later and had a moment of silence.
        { "a second 10 s run with 90 ms of sound missing", Function::Sine, 11025.0, 10.0, 0.0, 0.5, 440.0,
            0.3, 0.0, 2e-3, 4.881, 2.0, 0.09 },
        { "a 1 s run with 10 ms missing near its start", Function::Sine, 11025.0, 1.0, 0.01, 0.25, 440.0, 2.0,
            0.0, 2e-3, 0.0, 0.05, 0.01 },
        { "a 30 s run with a gap of a second", Function::Sine, 11025.0, 30.0, 0.0, 0.5, 440.0, 5.0, 0.0, 2e-3,
            0.0, 20.0, 1.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mSource.Clear();
        UniformNoise noise(c.mNoise);
        const double omega = 2 * M_PI * c.mHertz;
        const int count = int(std::lround(c.mRate * c.mSeconds));
        for (int i = 0; i < count; ++i) {
            const double t = c.mStart + i / c.mRate + (i / c.mRate >= c.mGapAfter ? c.mGap : 0.0);
            mSource.Append(t,
                c.mOffset + c.mAmplitude * std::exp(-c.mDamping * t) * std::sin(omega * t + c.mPhase)
                    + noise());
        }
        const bool damped = c.mKind == Function::SineDamped;
        auto model = AccuracyModel(c.mKind, damped ? 0 : 1);
        // Every value estimated, from a start of 1 each, as the box makes them.
        ASSERT_TRUE(Fit(*model,
            damped ? FitValues({ 1, 1, 1, 1, 1 }, { 0, 1, 2, 3, 4 })
                   : FitValues({ 1, 1, 1, 1 }, { 0, 1, 2, 3 })));
        const int status = mFit->GetFitStatus();
        EXPECT_TRUE(status >= 0 && status <= 3) << status;
        const QVector<ZCurveFitParameter> p = mFit->GetParameters();
        const double offset = p[damped ? 4 : 0].mValue;
        const double amplitude = p[damped ? 0 : 1].mValue;
        EXPECT_NEAR(offset, c.mOffset, 1e-4 * std::max(1.0, c.mAmplitude)) << offset;
        EXPECT_NEAR(amplitude, c.mAmplitude, 1e-4 * c.mAmplitude);
        EXPECT_NEAR(p[2].mValue, omega, 1e-4 * omega);
        EXPECT_NEAR(std::remainder(p[3].mValue - c.mPhase, 2 * M_PI), 0.0, 2 * M_PI * 1e-4) << p[3].mValue;
        if (damped)
            EXPECT_NEAR(p[1].mValue, c.mDamping, 1e-4 * c.mDamping);
        // What is left is the noise: uniform, of variance size²/3.
        EXPECT_NEAR(std::sqrt(mFit->GetMeanSquaredError()), c.mNoise / std::sqrt(3.0), 0.05 * c.mNoise);
    }
}

// A tone fitted from a frequency 2 Hz off (its own frequency not to be estimated) settles on a flat
// curve: reported as failed, not as converged. A model that went flat in a parameter fails too.
TEST_F(CurveFitAccuracyTest, AFitThatFoundNoMinimumSaysSo)
{
    const double omega = 2 * M_PI * 440.0;
    for (int i = 0; i < 22050; ++i) {
        const double t = i / 11025.0;
        mSource.Append(t, 0.5 * std::sin(omega * t + 0.3));
    }
    auto sine = AccuracyModel(Function::Sine, 1);
    ASSERT_TRUE(Fit(*sine, FitValues({ 0, 1, 2 * M_PI * 442.0, 0 }, { 0, 1, 3 })));
    // The amplitude went to 0, where frequency and phase change nothing (4), or stayed just above (8).
    EXPECT_TRUE(mFit->GetFitStatus() == 4 || mFit->GetFitStatus() == 8) << mFit->GetFitStatus();
    EXPECT_NEAR(std::sqrt(mFit->GetMeanSquaredError()), 0.5 / std::sqrt(2.0), 0.01) << "the flat curve";

    mSource.Clear();
    FillLine(mSource, 10, 2.0, -3.0, 0.1);
    ClampedSlope clamped;
    ASSERT_TRUE(Fit(clamped, FitValues({ 0.0, 1.0 })));
    EXPECT_EQ(mFit->GetFitStatus(), 4);
    EXPECT_LE(mFit->GetParameters()[1].mValue, 0.0);
    EXPECT_TRUE(std::isnan(mFit->GetParameters()[1].mUncertainty));
}

// Standard errors far below the double epsilon are kept: a line of size 1e-15 fitted by the minimiser
// gives those of the plain least-squares formulas.
TEST_F(CurveFitAccuracyTest, TinyUncertaintiesAreKept)
{
    FillLine(mSource, 10, 1e-15, 3e-16, 1e-18);
    HeldLineFunction line;
    ASSERT_TRUE(Fit(line, FitValues({ 0.0, 0.0 })));
    const int status = mFit->GetFitStatus();
    EXPECT_TRUE(status >= 1 && status <= 3) << status;
    double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    const int n = mSource.mX.size();
    for (int i = 0; i < n; ++i) {
        const double x = mSource.mX[i].GetValue();
        const double y = mSource.mY[i].GetValue();
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double delta = n * sxx - sx * sx;
    const double slope = (n * sxy - sx * sy) / delta;
    const double intercept = (sy * sxx - sx * sxy) / delta;
    double ssr = 0.0;
    for (int i = 0; i < n; ++i) {
        const double residual = mSource.mY[i].GetValue() - intercept - slope * mSource.mX[i].GetValue();
        ssr += residual * residual;
    }
    const double s = std::sqrt(ssr / (n - 2));
    const QVector<ZCurveFitParameter> fitted = mFit->GetParameters();
    EXPECT_NEAR(fitted[1].mValue, slope, 1e-6 * slope);
    EXPECT_NEAR(fitted[0].mUncertainty, std::sqrt(sxx / delta) * s, 1e-6 * std::sqrt(sxx / delta) * s);
    EXPECT_NEAR(fitted[1].mUncertainty, std::sqrt(n / delta) * s, 1e-6 * std::sqrt(n / delta) * s);
}

// Fits of more points than a fit holds a design for (a long run is solved a block of points at a
// time): lines and a quadratic far from zero, with noise, and a line whose points carry errors, against
// the least-squares answer the test works out in long double about the points' means.
TEST_F(CurveFitAccuracyTest, FitsOfLongRunsGiveTheLeastSquaresAnswer)
{
    constexpr int Points = 1300000;
    struct Case
    {
        const char* mName;
        int mTerms;
        double mFirstX;
        double mStep;
        // y = c0 + c1·x + c2·x² plus noise of that size.
        double mC0, mC1, mC2;
        double mNoise;
        // Every point's error, for a weighted line; 0 for none.
        double mError;
    };
    const Case cases[] = {
        { "a line far from zero", 2, 2.5e6, 1e-3, -5.0, 0.25, 0.0, 0.01, 0.0 },
        { "a flat line of a tone's size about zero", 2, 0.0, 5e-5, 1e-3, -2e-6, 0.0, 0.5, 0.0 },
        { "a quadratic", 3, 100.0, 1e-4, 7.0, -3.0, 2.0, 0.05, 0.0 },
        { "a weighted line", 2, 10.0, 1e-3, 1.5, 0.75, 0.0, 0.02, 0.02 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mSource.Clear();
        mSource.mErrors[1][0] = mSource.mErrors[1][1] = c.mError;
        UniformNoise noise(c.mNoise);
        std::vector<long double> xs;
        std::vector<long double> ys;
        for (int i = 0; i < Points; ++i) {
            const double x = c.mFirstX + i * c.mStep;
            const double y = c.mC0 + c.mC1 * x + c.mC2 * x * x + noise();
            mSource.Append(x, y);
            xs.push_back(mSource.mX.last().GetValue());
            ys.push_back(mSource.mY.last().GetValue());
        }
        // The normal equations in u = x − mean for v = y − its mean, in long double with every sum
        // compensated, solved by elimination; then back to powers of x.
        const int n = c.mTerms;
        WideSum xSum;
        WideSum ySum;
        for (int i = 0; i < Points; ++i) {
            xSum.Add(xs[size_t(i)]);
            ySum.Add(ys[size_t(i)]);
        }
        const long double mean = xSum.Get() / Points;
        const long double yMean = ySum.Get() / Points;
        WideSum gramSums[3][3];
        WideSum rhsSums[3];
        for (int i = 0; i < Points; ++i) {
            const long double u = xs[size_t(i)] - mean;
            const long double powers[3] = { 1.0L, u, u * u };
            for (int j = 0; j < n; ++j) {
                rhsSums[j].Add(powers[j] * (ys[size_t(i)] - yMean));
                for (int k = 0; k < n; ++k)
                    gramSums[j][k].Add(powers[j] * powers[k]);
            }
        }
        long double gram[3][3] = {};
        long double rhs[3] = {};
        for (int j = 0; j < n; ++j) {
            rhs[j] = rhsSums[j].Get();
            for (int k = 0; k < n; ++k)
                gram[j][k] = gramSums[j][k].Get();
        }
        long double inverse[3][3] = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };
        for (int pivot = 0; pivot < n; ++pivot) {
            const long double p = gram[pivot][pivot];
            for (int k = 0; k < n; ++k) {
                gram[pivot][k] /= p;
                inverse[pivot][k] /= p;
            }
            for (int row = 0; row < n; ++row) {
                if (row == pivot)
                    continue;
                const long double f = gram[row][pivot];
                for (int k = 0; k < n; ++k) {
                    gram[row][k] -= f * gram[pivot][k];
                    inverse[row][k] -= f * inverse[pivot][k];
                }
            }
        }
        long double b[3] = {};
        for (int j = 0; j < n; ++j) {
            for (int k = 0; k < n; ++k)
                b[j] += inverse[j][k] * rhs[k];
        }
        b[0] += yMean;
        // b0 + b1·u + b2·u² with u = x − m: c2 = b2, c1 = b1 − 2·b2·m, c0 = b0 − b1·m + b2·m².
        const long double expected[3]
            = { b[0] - b[1] * mean + b[2] * mean * mean, b[1] - 2 * b[2] * mean, b[2] };
        WideSum squareSum;
        for (int i = 0; i < Points; ++i) {
            const long double u = xs[size_t(i)] - mean;
            const long double residual = (ys[size_t(i)] - yMean) - ((b[0] - yMean) + b[1] * u + b[2] * u * u);
            squareSum.Add(residual * residual);
        }
        const long double squares = squareSum.Get();
        const long double variance = c.mError > 0.0 ? c.mError * c.mError : squares / (Points - n);

        auto model = AccuracyModel(Function::Polynomial, n);
        model->SetWeighted(c.mError > 0.0);
        ASSERT_TRUE(Fit(*model, FitValues(std::vector<double>(size_t(n), 0.0))));
        EXPECT_EQ(mFit->GetFitStatus(), 0);
        EXPECT_EQ(mLog->mEvaluations, 0) << "solved directly";
        const QVector<ZCurveFitParameter> fitted = mFit->GetParameters();
        ASSERT_EQ(fitted.size(), n);
        for (int j = 0; j < n; ++j) {
            SCOPED_TRACE(j);
            EXPECT_NEAR(fitted[j].mValue, double(expected[j]), 1e-9 * std::fabs(double(expected[j])) + 1e-12);
        }
        // The slope's uncertainty (the leading power's, free of the centre).
        const long double leading = std::sqrt(variance * inverse[n - 1][n - 1]);
        ExpectDigits(fitted[n - 1].mUncertainty, leading, 6, "σ of the leading power");
        EXPECT_NEAR(mFit->GetMeanSquaredError(), double(squares / Points), 1e-9 * double(squares / Points));
    }
    mSource.mErrors[1][0] = mSource.mErrors[1][1] = 0.0;
}
