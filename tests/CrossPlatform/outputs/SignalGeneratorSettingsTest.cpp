#include "tests/support/hardware/StarterCatalogFixture.h"

#include "CrossPlatform/outputs/SignalGeneratorSettings.h"
#include "hardware/measurements/OrvikOutput.h"

#include <gtest/gtest.h>

#include <limits>

// The catalog's signal generator output (id 1): a voltage limit from -10 to 10 V, no wave list.
using SignalGeneratorSettingsTest = StarterCatalogFixture;

TEST_F(SignalGeneratorSettingsTest, EachValueIsClampedIntoTheOutputsRangeAndAnUnofferedWaveBecomesSine)
{
    OrvikOutput output(1);
    double minimum = 0.0;
    double maximum = 0.0;
    int exponent = 0;
    int digits = 0;
    ASSERT_TRUE(
        output.GetParameterRange(OrvikOutput::VoltageLimitParameter, minimum, maximum, exponent, digits));
    ASSERT_EQ(minimum, -10.0);
    ASSERT_EQ(maximum, 10.0);

    const struct
    {
        int mWave;
        double mLimit;
        double mExpectedLimit;
    } cases[] = { { 1, 5.0, 5.0 }, { 2, 40.0, 10.0 }, { 9, -30.0, -10.0 },
        { -4, std::numeric_limits<double>::quiet_NaN(), -10.0 },
        { 77, std::numeric_limits<double>::infinity(), 10.0 } };
    QVector<SignalGeneratorSettings> list;
    for (const auto& c : cases) {
        SignalGeneratorSettings settings;
        settings.mWaveType = c.mWave;
        settings.mVoltageLimit = c.mLimit;
        settings.mFrequency = 1.0e9;
        list.append(settings);
    }
    SignalGeneratorSettings::FitToOutput(list, &output);
    for (int i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i].mWaveType, SignalGeneratorSettings::SineWave) << "the output offers no wave list";
        EXPECT_EQ(list[i].mVoltageLimit, cases[i].mExpectedLimit);
        EXPECT_EQ(list[i].mFrequency, 1.0e9) << "no frequency range: left as it is";
    }

    // No output: nothing changes; a default record is the default settings.
    QVector<SignalGeneratorSettings> untouched { list.first() };
    untouched[0].mVoltageLimit = 99.0;
    SignalGeneratorSettings::FitToOutput(untouched, nullptr);
    EXPECT_EQ(untouched[0].mVoltageLimit, 99.0);
    EXPECT_TRUE(SignalGeneratorSettings() == SignalGeneratorSettings());
    EXPECT_EQ(SignalGeneratorSettings().mWaveType, SignalGeneratorSettings::SineWave);
}
