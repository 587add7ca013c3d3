// The physiological operations of macro equations: the oscillometric blood-pressure detector with its
// five readers over synthetic cuff traces, heart rate from beat times, and volume per breath.
#include "tests/hardware/macros/MacroKindFixtures.h"

#include "hardware/macros/OrvikMacroCalc.h"

#include <cmath>
#include <functional>
#include <map>

namespace {

constexpr double CuffPi = 3.14159265358979323846;

// What each reader published over a trace: (time, value) per row that yielded.
struct CuffReadings
{
    int mOscillations = 0;
    QVector<QPair<double, double>> mMap;
    QVector<QPair<double, double>> mSystolic;
    QVector<QPair<double, double>> mDiastolic;
    QVector<QPair<double, double>> mPulse;
    QVector<QPair<double, double>> mPeaks;
    // The rows at which the three pressures appeared.
    QVector<int> mResultRows;
};

QString CuffSheet()
{
    return QStringLiteral("<Measurement ID=\"10\" Equation=\"bloodpressure([1])\"/>"
                          "<Measurement ID=\"11\" Equation=\"bpmap([10])\"/>"
                          "<Measurement ID=\"12\" Equation=\"systolic([10])\"/>"
                          "<Measurement ID=\"13\" Equation=\"diastolic([10])\"/>"
                          "<Measurement ID=\"14\" Equation=\"bppulse([10])\"/>"
                          "<Measurement ID=\"15\" Equation=\"bppeak([10])\"/>");
}

// A cuff deflating at 10 per second from 180 (or held at it), with pulses of the rate whose
// amplitude follows the envelope of the pressure, sampled at 100 per second for the seconds.
CuffReadings Cuff(double seconds, double pulsesPerSecond, const std::function<double(double)>& envelope,
    bool deflating = true)
{
    KindSensor sensor(CuffSheet(), 9300, QStringLiteral("100Hz"));
    CuffReadings readings;
    auto collect = [&](int id, QVector<QPair<double, double>>& into) {
        const OrvikMeasurementMacro* macro = sensor.Macro(id);
        if (macro->HasValue())
            into.append({ macro->GetTime(), macro->GetValue() });
    };
    const int rows = static_cast<int>(seconds * 100);
    for (int row = 0; row < rows; ++row) {
        const double t = row * 0.01;
        const double pressure = deflating ? 180.0 - 10.0 * t : 180.0;
        sensor.Feed(10, { pressure + envelope(pressure) * std::sin(2 * CuffPi * pulsesPerSecond * t) });
        readings.mOscillations += sensor.Macro(10)->HasValue() ? 1 : 0;
        const int before = readings.mMap.size();
        collect(11, readings.mMap);
        collect(12, readings.mSystolic);
        collect(13, readings.mDiastolic);
        collect(14, readings.mPulse);
        collect(15, readings.mPeaks);
        if (readings.mMap.size() > before)
            readings.mResultRows.append(row);
    }
    return readings;
}

double BellEnvelope(double pressure)
{
    return 0.8 * std::exp(-std::pow((pressure - 100.0) / 25.0, 2));
}

QString EkgSheet(const QString& window)
{
    return QStringLiteral("<Measurement ID=\"10\" Equation=\"ekgbeat([1], %1)\"/>").arg(window);
}

} // namespace

TEST(PhysiologicalOperationsTest, ADeflatingCuffGivesItsPressuresOncePerRunAtTheSameStep)
{
    const CuffReadings readings = Cuff(14.0, 1.2, BellEnvelope);
    ASSERT_EQ(readings.mMap.size(), 1);
    ASSERT_EQ(readings.mSystolic.size(), 1);
    ASSERT_EQ(readings.mDiastolic.size(), 1);
    ASSERT_EQ(readings.mResultRows.size(), 1);
    // The three appear together at a whole second of the detector's oscillation record once the
    // averaged pressure is down to 70 (11 s into the trace).
    const int row = readings.mResultRows.first();
    EXPECT_GE(row, 1100);
    EXPECT_LT(row, 1200);
    EXPECT_EQ((row - 68) % 100, 0) << "the first 68 samples fill the two filter windows";
    EXPECT_NEAR(readings.mMap.first().second, 100.0, 6.0);
    EXPECT_NEAR(readings.mSystolic.first().second, 116.0, 8.0);
    EXPECT_NEAR(readings.mDiastolic.first().second, 84.0, 8.0);
    EXPECT_GT(readings.mSystolic.first().second, readings.mMap.first().second);
    EXPECT_GT(readings.mMap.first().second, readings.mDiastolic.first().second);
    // Each pressure is stamped with the detector time of the peak that gave it.
    EXPECT_NEAR(readings.mMap.first().first, (180.0 - readings.mMap.first().second) / 10.0, 0.5);
    ASSERT_GE(readings.mPulse.size(), 5);
    for (const auto& pulse : readings.mPulse)
        EXPECT_NEAR(pulse.second, 72.0, 3.0);
    ASSERT_GE(readings.mPeaks.size(), readings.mPulse.size());
    for (int i = 1; i < readings.mPeaks.size(); ++i)
        EXPECT_GT(readings.mPeaks[i].first, readings.mPeaks[i - 1].first + 0.55)
            << "each peak once, in order";
}

TEST(PhysiologicalOperationsTest, TracesWithoutAClearResultYieldNoPressures)
{
    struct Case
    {
        const char* mName;
        double mPulses;
        std::function<double(double)> mEnvelope;
        bool mDeflating;
        bool mPeaks;
    };
    const Case cases[] = {
        { "a cuff that never falls", 1.2, BellEnvelope, false, false },
        { "pulses of 0.1 or less", 1.2, [](double) { return 0.05; }, true, false },
        { "pulses of 1.0 or more", 1.2, [](double) { return 3.0; }, true, false },
        { "the largest peak is the last", 1.2, [](double p) { return 0.2 + 0.6 * (180.0 - p) / 110.0; }, true,
            true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        const CuffReadings readings = Cuff(14.0, c.mPulses, c.mEnvelope, c.mDeflating);
        EXPECT_EQ(readings.mOscillations, 1400 - 68) << "the oscillation flows from the 69th sample";
        EXPECT_EQ(!readings.mPeaks.isEmpty(), c.mPeaks);
        EXPECT_TRUE(readings.mMap.isEmpty());
        EXPECT_TRUE(readings.mSystolic.isEmpty());
        EXPECT_TRUE(readings.mDiastolic.isEmpty());
    }
}

TEST(PhysiologicalOperationsTest, PeaksCloserThanTheShortestBeatAreSkipped)
{
    // At 150 beats a minute every other lobe closes within 0.55 s of detector time of the last
    // accepted peak, so the rate comes out halved.
    const CuffReadings readings = Cuff(10.0, 2.5, [](double) { return 0.5; });
    ASSERT_GE(readings.mPulse.size(), 3);
    for (const auto& pulse : readings.mPulse)
        EXPECT_NEAR(pulse.second, 75.0, 3.0);
}

TEST(PhysiologicalOperationsTest, HeartRateFromBeatTimes)
{
    struct Case
    {
        const char* mWindow;
        QVector<double> mBeats;
        QVector<double> mRates; // 0: nothing
    };
    const Case cases[] = {
        { "0", { 0, 0.5, 1.0 }, { 0, 120, 120 } },
        { "5", { 0, 0.8, 1.7 }, { 0, 75, 70 } },
        { "1", { 0, 0.75, 1.75, 2.25 }, { 0, 80, 70, 90 } },
        { "0", { 0, 0.1, 0.6, 0.6, 3.6 }, { 0, 0, 120, 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWindow);
        KindSensor sensor(EkgSheet(QString::fromLatin1(c.mWindow)));
        for (int i = 0; i < c.mBeats.size(); ++i) {
            const MacroOutput output = sensor.Feed(10, { c.mBeats[i] });
            EXPECT_EQ(output.mHasValue, c.mRates[i] != 0) << i;
            if (c.mRates[i] != 0) {
                EXPECT_NEAR(output.mValue, c.mRates[i], 1e-9) << i;
                EXPECT_EQ(output.mTime, c.mBeats[i]) << i;
            }
        }
    }
    KindSensor sensor(EkgSheet(QStringLiteral("0")));
    sensor.Feed(10, { 0 });
    sensor.Feed(10, { 0.5 });
    sensor.mSensor.ResetForSampling();
    EXPECT_FALSE(sensor.Feed(10, { 1.0 }).mHasValue) << "the first beat after a reset";
}

TEST(PhysiologicalOperationsTest, VolumePerBreathFromTheVolumeAtTheFlowsTurns)
{
    KindSensor sensor(QStringLiteral("<Measurement ID=\"10\" Equation=\"perbreathvolume([1], [2], 2)\"/>"));
    const QVector<QVector<double>> rows = { { 1, 0 }, { -1, 10 }, { -1.5, 12 }, { 1, 5 }, { 1.5, 4 },
        { -1, 20 }, { -1.5, 21 }, { 1, 3 }, { 1.5, 2 }, { -1, 30 }, { -1.5, 32 } };
    std::map<int, double> yielded;
    for (int i = 0; i < rows.size(); ++i) {
        const MacroOutput output = sensor.Feed(10, rows[i]);
        if (output.mHasValue) {
            yielded[i] = output.mValue;
            EXPECT_DOUBLE_EQ(output.mTime, i * 0.01);
        }
    }
    // The second turn into negative flow gives 21 - 4; then the mean of the last two differences.
    EXPECT_EQ(yielded, (std::map<int, double> { { 6, 17.0 }, { 10, 23.5 } }));
}
