// The period finder: peaks of a square wave in its sliding window, and windows of rates it cannot use.
#include "tests/hardware/macros/MacroKindFixtures.h"

#include "hardware/macros/OrvikMacroPeriod.h"

namespace {

OrvikMacroPeriod* PeriodOf(const KindSensor& sensor)
{
    return static_cast<OrvikMacroPeriod*>(sensor.Macro(10));
}

QString PeriodEntry(const QString& params)
{
    return QStringLiteral("<Measurement ID=\"10\" Type=\"Period\" Inputs=\"1\" Params=\"%1\"/>").arg(params);
}

} // namespace

TEST(OrvikMacroPeriodTest, ASquareWaveGivesTheNumeratorOverItsPeriodOncePerCycle)
{
    // A window of 99 rows at 100 Hz; 0.2 s cycles of ten rows at 1 and ten at 0, from high.
    KindSensor sensor(PeriodEntry(QStringLiteral("10,10,0.995,2")));
    QVector<MacroOutput> outputs;
    for (int i = 0; i < 400; ++i) {
        const MacroOutput output = sensor.Feed(10, { (i / 10) % 2 == 0 ? 1.0 : 0.0 });
        if (output.mHasValue)
            outputs.append(output);
    }
    EXPECT_EQ(PeriodOf(sensor)->GetWindowSize(), 99);
    ASSERT_GE(outputs.size(), 14);
    EXPECT_GT(outputs.first().mTime, 0.995) << "peaks within the first window length report nothing";
    for (int i = 1; i < outputs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(outputs[i].mValue, 10.0, 1e-9);
        EXPECT_NEAR(outputs[i].mTime - outputs[i - 1].mTime, 0.2, 1e-9) << "at each rising edge";
    }
}

TEST(OrvikMacroPeriodTest, WindowsOfTenThousandRowsOrMoreKeepTheSizeBefore)
{
    struct Case
    {
        const char* mParams;
        const char* mRate;
        int32_t mWindow;
    };
    const Case cases[] = {
        { "10,10,99.99,1", "100Hz", 9999 },
        { "10,10,100,1", "100Hz", 0 },
        { "10,10,1e300,1", "100Hz", 0 },
        { "10,10,-1,1", "100Hz", 0 },
        { "10,10,nan,1", "100Hz", 0 },
        { "10,10,1,1", "0Hz", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mParams);
        KindSensor sensor(PeriodEntry(QString::fromLatin1(c.mParams)), 9300, QString::fromLatin1(c.mRate));
        for (int i = 0; i < 40; ++i)
            EXPECT_FALSE(sensor.Feed(10, { (i / 4) % 2 == 0 ? 1.0 : 0.0 }).mHasValue);
        EXPECT_EQ(PeriodOf(sensor)->GetWindowSize(), c.mWindow);
    }
}

TEST(OrvikMacroPeriodTest, ASensorWithoutAPeriodKeepsTheWindowItHad)
{
    KindSensor sensor(PeriodEntry(QStringLiteral("10,10,0.5,1")));
    sensor.Feed(10, { 1.0 });
    ASSERT_EQ(PeriodOf(sensor)->GetWindowSize(), 50);
    OrvikMeasurementList& list = sensor.mSensor.GetMeasurementList();
    list.ResetAll();
    const QByteArray row(3 * sizeof(double), '\0');
    // A sensor that is off keeps a period of 0, and the window length over it is infinite.
    list.ProcessSamples(reinterpret_cast<const uint8_t*>(row.constData()), row.size(), 0.0, 0.0, false);
    EXPECT_EQ(PeriodOf(sensor)->GetWindowSize(), 50);
}
