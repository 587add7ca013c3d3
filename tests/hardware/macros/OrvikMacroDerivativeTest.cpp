// The derivative kind: the estimator the user's settings choose, the span that follows the sample
// rate, a straight line through every algorithm and the values still owed when sampling stops.
#include "tests/hardware/macros/MacroKindFixtures.h"
#include "tests/hardware/measurements/MeasurementFixtures.h"
#include "tests/support/LogCapture.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDerivativeSettings.h"
#include "hardware/macros/OrvikMacroDerivative.h"

#include <cmath>

namespace {

// The span given here counts only while adaptive is false; otherwise the rate passed to
// ApplySettings picks it.
ZDerivativeSettings DerivativeSettings(int algorithm, int span, bool adaptive = false)
{
    ZDerivativeSettings settings;
    settings.SetAlgorithm(algorithm);
    settings.SetSpan(span);
    settings.SetIsAdaptive(adaptive);
    return settings;
}

// The cast is unchecked, so measurement 10 has to be a derivative. No sheet in these tests sets
// Visible="0", which would build an OrvikMacroNone instead.
OrvikMacroDerivative* DerivativeOf(const KindSensor& sensor)
{
    return static_cast<OrvikMacroDerivative*>(sensor.Macro(10));
}

} // namespace

TEST(OrvikMacroDerivativeTest, TheSettingsChooseTheEstimatorAndAreLogged)
{
    // mSpan is what the settings ask for and mForcedSpan what the estimator ends up computing
    // with; the log line may name either.
    struct Case
    {
        int mSetting;
        int mSpan;
        bool mAdaptive;
        double mRate;
        int mAlgorithm;
        int mForcedSpan;
        const char* mLog;
    };
    // Orvik Legacy asked for 4 points computes with 5, while its log line still says 4. Settings 0
    // and 7 both end in averaging. The adaptive rows ignore the requested 3: 200 Hz gives 9 and
    // 500 Hz gives 13.
    const Case cases[] = {
        { 1, 7, false, 100, DerivativeEstimator::SavitskyGolay, 7,
            "Derivative Savitsky-Golay, span=7, sampleRate=100.0" },
        { 2, 9, false, 100, DerivativeEstimator::Vernier, 9, "Derivative Vernier, span=9, sampleRate=100.0" },
        { 3, 4, false, 20, DerivativeEstimator::OrvikLegacy, 5,
            "Derivative Orvik Legacy, span=4, sampleRate= 20.0" },
        { 4, 6, false, 1000, DerivativeEstimator::OrvikCalculatorLegacy, 6,
            "Derivative Orvik Calculator Legacy, span=6, sampleRate=1000.0" },
        { 0, 4, false, 50, DerivativeEstimator::Averaging, 4,
            "Derivative Averaging, span=4, sampleRate= 50.0" },
        { 7, 3, false, 0.5, DerivativeEstimator::Averaging, 3,
            "Derivative Averaging, span=3, sampleRate=  0.5" },
        { 1, 3, true, 200, DerivativeEstimator::SavitskyGolay, 9,
            "Derivative Savitsky-Golay, span=9, sampleRate=200.0" },
        { 2, 3, true, 500, DerivativeEstimator::Vernier, 13,
            "Derivative Vernier, span=13, sampleRate=500.0" },
    };
    // One sensor serves all the cases, so each ApplySettings has to replace what the one before
    // left behind.
    KindSensor sensor(QStringLiteral("<Measurement ID=\"10\" Type=\"Derivative\" Inputs=\"1\"/>"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mLog);
        LogCapture log;
        DerivativeOf(sensor)->ApplySettings(DerivativeSettings(c.mSetting, c.mSpan, c.mAdaptive), c.mRate);
        const DerivativeEstimator& estimator = DerivativeOf(sensor)->GetEstimator();
        EXPECT_EQ(estimator.GetAlgorithm(), c.mAlgorithm);
        EXPECT_EQ(estimator.GetPointCount(), c.mForcedSpan);
        EXPECT_TRUE(log.Contains(QString::fromLatin1(c.mLog)))
            << log.Lines().join(QLatin1Char('\n')).toStdString();
    }
    // The span is forced by the algorithm that computes with it, whatever came before.
    DerivativeOf(sensor)->ApplySettings(DerivativeSettings(1, 7), 100);
    DerivativeOf(sensor)->ApplySettings(DerivativeSettings(0, 20), 100);
    EXPECT_EQ(DerivativeOf(sensor)->GetEstimator().GetPointCount(), 20);
}

TEST(OrvikMacroDerivativeTest, TheAdaptiveSpanFollowsTheSampleRate)
{
    // Each band includes its lower bound: 5 points below 100 Hz, then 9, 11 from 250 and 13 from
    // 500. The nextafter entry is the largest double under 500, and 1.0 / 0.002 is a rate computed
    // from a period, which must still reach the top band.
    const std::pair<double, int> cases[]
        = { { 0.1, 5 }, { 99.9, 5 }, { 100, 9 }, { 200, 9 }, { 249.99, 9 }, { 250, 11 }, { 499.99, 11 },
              { std::nextafter(500.0, 0.0), 11 }, { 500, 13 }, { 1.0 / 0.002, 13 }, { 1e6, 13 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(OrvikMacroDerivative::AdaptiveSpan(c.first), c.second);
    }
}

TEST(OrvikMacroDerivativeTest, AResetWithoutAManagerTakesTheDefaultsAtTheSensorsRate)
{
    // The capture has to exist before the sensor, because the KindSensor constructor already
    // resets for sampling and that writes the line looked for.
    LogCapture log;
    KindSensor sensor(QStringLiteral("<Measurement ID=\"10\" Type=\"Derivative\" Inputs=\"1\"/>"), 9300,
        QStringLiteral("0Hz"));
    // The sheet's rate of 0 Hz is replaced by 50 Hz for the derivative.
    EXPECT_TRUE(log.Contains(QStringLiteral("Derivative Averaging, span=5, sampleRate= 50.0")));
    EXPECT_EQ(DerivativeOf(sensor)->GetEstimator().GetPointCount(), 5);
    EXPECT_TRUE(DerivativeOf(sensor)->GetEstimator().IsEarlyOutput());
}

// y = 3t at 100 Hz: every value of every algorithm is 3, from the first short window on, and the drain
// when sampling stops steps over windows two samples shorter each time, down to the algorithm's least.
TEST(OrvikMacroDerivativeTest, AStraightLineGivesItsSlopeThroughTheRunAndTheDrain)
{
    struct Case
    {
        const char* mName;
        const char* mMeasType;
        int mSetting;
        int mSpan;
        int mRunValues;
        int mDrainedValues;
    };
    // Averaging over 9 shows the count: rows 9 to 20 fill the window and give 12 values, the
    // starting windows of 3, 5 and 7 samples give 3 more, hence 15, and the drain gives 3 through
    // windows of 7, 5 and 3. Savitzky-Golay 7 goes no lower than 5, so it has one short window at
    // either end.
    const Case cases[] = {
        { "averaging 5", "Velocity", 0, 5, 17, 1 },
        { "averaging 9", "Velocity", 0, 9, 15, 3 },
        { "averaging 4", "Velocity", 0, 4, 18, 1 },
        { "Savitzky-Golay 7", "Velocity", 1, 7, 15, 1 },
        { "Vernier 7", "Velocity", 2, 7, 16, 2 },
        { "legacy 5", "Velocity", 3, 5, 17, 1 },
        { "least squares 4", "Velocity", 4, 4, 18, 1 },
        { "second derivative 5", "Acceleration", 0, 5, 17, 0 },
        { "second derivative 9", "Acceleration", 0, 9, 15, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        KindSensor sensor(
            QStringLiteral("<Measurement ID=\"10\" Type=\"Derivative\" Inputs=\"1\" MeasType=\"%1\"/>")
                .arg(QLatin1String(c.mMeasType)));
        OrvikMeasurement* measurement = sensor.mSensor.FindMeasurementById(10);
        measurement->GetMacro()->SetBuffer(64, true);
        // The constructor's reset has already applied the defaults, so the case's settings must
        // come after it and before the first row.
        DerivativeOf(sensor)->ApplySettings(DerivativeSettings(c.mSetting, c.mSpan), 100);
        PublishedPairs published(measurement);
        for (int i = 0; i < 20; ++i)
            sensor.Feed(10, { 3.0 * (i * 0.01) });
        EXPECT_EQ(published.mPairs.size() / 2, c.mRunValues);
        sensor.mSensor.GetMeasurementList().DrainDerivatives();
        // Pairs lie flat as time, value, time, value, so half the size is the count and the odd
        // indices are the values.
        ASSERT_EQ(published.mPairs.size() / 2, c.mRunValues + c.mDrainedValues);
        for (int i = 1; i < published.mPairs.size(); i += 2)
            EXPECT_NEAR(published.mPairs[i], 3.0, 1e-9) << "value " << i / 2;
        if (c.mDrainedValues > 0) {
            EXPECT_EQ(published.mBlocks.last(), c.mDrainedValues) << "the drained tail is one block";
        }
        // The drain shortens the window even where it yields no value, as for the second
        // derivative over 5.
        EXPECT_EQ(DerivativeOf(sensor)->GetEstimator().GetSampleCount() < 5, true);
    }
}
