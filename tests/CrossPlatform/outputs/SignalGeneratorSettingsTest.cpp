/*
 * Checks the settings record behind a signal generator panel: written to four XML elements and
 * read back, fitted to the ranges and wave table of an output, and rid of values that cannot be
 * used. The clamping test declares its own ranges on a DeclaredOutput, so its expected numbers can
 * be worked out on the spot. The last test reads the starter catalog instead and pins the names,
 * units and ranges found there.
 */
#include "tests/CrossPlatform/outputs/DeclaredOutput.h"
#include "tests/support/hardware/StarterCatalogFixture.h"

#include "CrossPlatform/outputs/SignalGeneratorSettingsList.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/measurements/OrvikOutput.h"
#include "tests/support/PrintQString.h"

#include <QDomDocument>
#include <QDomElement>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using SignalGeneratorSettingsTest = StarterCatalogFixture;
using P = OrvikOutput::Parameter;
constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();

// The caller owns the document and may pass it in again: setContent replaces what it held. A text
// that does not parse marks the test as failed without stopping it.
QDomElement Parse(QDomDocument& document, const QString& text)
{
    EXPECT_TRUE(document.setContent(text));
    return document.documentElement();
}

// Every field away from its default, so that a field lost on the way shows.
SignalGeneratorSettings Unusual()
{
    SignalGeneratorSettings s;
    s.mWaveType = 6;
    s.mFrequency = 1234.5;
    s.mPhase = 90.25;
    s.mDutyCycle = 33.0;
    s.mAmplitude = 2.5;
    s.mDCVoltage = -1.75;
    s.mPercent = 60.0;
    s.mLimitsOpen = true;
    s.mVOffset = 0.125;
    s.mVLimit = 7.0;
    s.mALimit = 2;
    s.mSweepType = 3;
    s.mDuration = 12.0;
    s.mInitFreq = 10.0;
    s.mFinalFreq = 900.0;
    s.mStepFreq = 7.5;
    s.mUseAuto = true;
    s.mUseFrqExp = true;
    s.mUseAmpExp = true;
    s.mUseDCVExp = true;
    s.mUseDutyCycleExp = true;
    s.mUseActExp = true;
    // The ids are new on each call, so two calls give records that differ; compare what was read
    // with the very record that was written.
    s.mFrqExpId = QUuid::createUuid();
    s.mPhaseExpId = QUuid::createUuid();
    s.mAmpExpId = QUuid::createUuid();
    s.mDCVExpId = QUuid::createUuid();
    s.mActExpId = QUuid::createUuid();
    s.mDutyCycleExpId = QUuid::createUuid();
    return s;
}

TEST_F(SignalGeneratorSettingsTest, TheFourElementsReadBackEverySavedField)
{
    // The default record is needed beside the unusual one: a missing attribute can read as zero,
    // so a writer that skipped default values would turn the frequency of 1 into 0 here. Both
    // records live until the loop ends, which keeps the reference valid.
    for (const SignalGeneratorSettings& written : { SignalGeneratorSettings(), Unusual() }) {
        QDomDocument document;
        QDomElement parent = document.createElement(QStringLiteral("SGInstance"));
        document.appendChild(parent);
        WriteSettingsElements(parent, written);
        QStringList names;
        for (QDomElement child = parent.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement())
            names << child.tagName();
        // Comparing the whole list also fixes the order of the elements and rules out an extra
        // one.
        EXPECT_EQ(names, (QStringList { "Main", "Limits", "Sweep", "Control" }));

        // The phase expression flag is not saved: the reader's stays.
        SignalGeneratorSettings read;
        read.mUsePhaseExp = true;
        ASSERT_TRUE(ReadSettingsElements(parent, read));
        SignalGeneratorSettings expected = written;
        expected.mUsePhaseExp = true;
        EXPECT_TRUE(read == expected);
    }
    EXPECT_EQ(SignalGeneratorSettings().mInitFreq, 200.0) << "a fresh record's sweep runs downwards";
}

TEST_F(SignalGeneratorSettingsTest, MissingAttributesReadAsZeroButTheDutyCycleAndTheFlagsStay)
{
    QDomDocument document;
    SignalGeneratorSettings settings;
    settings.mUseAuto = true;
    EXPECT_FALSE(ReadSettingsElements(Parse(document, QStringLiteral("<SGInstance/>")), settings));
    EXPECT_EQ(settings.mFrequency, 1.0) << "no element: nothing read";

    // The same record goes in again, so each value below is either overwritten or left over. Main
    // is present without a Frequency, which turns 1 into 0, while the missing DutyCycle leaves 50.
    ASSERT_TRUE(ReadSettingsElements(
        Parse(document,
            QStringLiteral("<SGInstance><Main WaveType=\"2\"/><Control UseFrqExp=\"TRUE\" "
                           "FrqExpId=\"{bad\"/></SGInstance>")),
        settings));
    EXPECT_EQ(settings.mWaveType, 2);
    EXPECT_EQ(settings.mFrequency, 0.0);
    EXPECT_EQ(settings.mDutyCycle, 50.0);
    EXPECT_EQ(settings.mAmplitude, 0.0);
    EXPECT_TRUE(settings.mUseAuto);
    EXPECT_TRUE(settings.mUseFrqExp);
    // A malformed id becomes the null id and does not make the read fail.
    EXPECT_TRUE(settings.mFrqExpId.isNull());
    EXPECT_EQ(settings.mVLimit, 1000.0) << "no Limits element: untouched";
}

// An output with a frequency range of 0.001 to 10000 Hz and no sweep.
TEST_F(SignalGeneratorSettingsTest, ClampingBringsEveryRecordIntoTheOutputsRanges)
{
    // The sweep's start frequency is declared but its type is not. That separates two rules: the
    // sweep type falls to 0, yet mInitFreq is still clamped, from 500 to 100.
    DeclaredOutput output;
    output.Declare(P::FrequencyParameter, 0.001, 10000.0, 1.0);
    output.Declare(P::VoltageLimitParameter, 0.0, 10.0, 10.0);
    output.Declare(P::SweepInitFreqParameter, 1.0, 100.0, 10.0);
    output.mWaves = { 1, 2 };
    // Each row holds a frequency and wave put in, then the pair expected back. 20000 is cut to
    // 10000, 0 is raised to 0.001 and 500 stays; waves 3 and 9 are not in the table and become 1.
    // Rows and list entries are matched by index.
    const struct
    {
        double mFrequency;
        int mWave;
        double mExpectedFrequency;
        int mExpectedWave;
    } cases[] = { { 20000.0, 2, 10000.0, 2 }, { 0.0, 3, 0.001, 1 }, { 500.0, 1, 500.0, 1 },
        { NotANumber, 9, NotANumber, 1 } };
    SignalGeneratorSettingsList list;
    for (const auto& c : cases) {
        SignalGeneratorSettings settings;
        settings.mFrequency = c.mFrequency;
        settings.mWaveType = c.mWave;
        settings.mSweepType = 2;
        settings.mInitFreq = 500.0;
        settings.mVLimit = 50.0;
        list.append(settings);
    }
    // Copied before the clamp, which changes its list in place, so that the fit further down
    // starts from the raw values.
    SignalGeneratorSettingsList fitted = list;
    ASSERT_TRUE(ClampListToOutput(list, &output));
    for (int i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        // NaN is unequal even to itself, so EXPECT_EQ could not confirm it.
        if (std::isnan(cases[i].mExpectedFrequency))
            EXPECT_TRUE(std::isnan(list[i].mFrequency)) << "left as it is";
        else
            EXPECT_EQ(list[i].mFrequency, cases[i].mExpectedFrequency);
        EXPECT_EQ(list[i].mWaveType, cases[i].mExpectedWave);
        EXPECT_EQ(list[i].mSweepType, 0) << "no sweep at the output";
        EXPECT_EQ(list[i].mInitFreq, 100.0) << "clamped where the output still has the range";
        EXPECT_EQ(list[i].mVLimit, 10.0);
    }
    // Before anything is sent a value that is no number takes its default.
    ASSERT_TRUE(FitListToOutput(fitted, &output));
    // The last row went in as NaN and comes out as the default of 1, which lies inside the
    // declared range. The first row shows that fitting clamps as well: 20000 becomes 10000.
    EXPECT_EQ(fitted.last().mFrequency, SignalGeneratorSettings().mFrequency);
    EXPECT_EQ(fitted.first().mFrequency, 10000.0);

    SignalGeneratorSettingsList untouched { Unusual() };
    EXPECT_FALSE(ClampListToOutput(untouched, nullptr));
    EXPECT_EQ(untouched.first().mFrequency, 1234.5);
}

TEST_F(SignalGeneratorSettingsTest, UnusableFieldsTakeTheirDefaults)
{
    const SignalGeneratorSettings defaults;
    SignalGeneratorSettings s;
    s.mWaveType = 15;
    s.mSweepType = -1;
    s.mALimit = 3;
    s.mAmplitude = std::numeric_limits<double>::infinity();
    s.mVOffset = NotANumber;
    s.mDuration = -std::numeric_limits<double>::infinity();
    // A usable value among the bad ones: it must survive, or resetting the whole record would pass
    // too.
    s.mPhase = 45.0;
    s.ReplaceUnusableFields();
    EXPECT_EQ(s.mWaveType, defaults.mWaveType);
    EXPECT_EQ(s.mSweepType, defaults.mSweepType);
    EXPECT_EQ(s.mALimit, defaults.mALimit);
    EXPECT_EQ(s.mAmplitude, defaults.mAmplitude);
    EXPECT_EQ(s.mVOffset, defaults.mVOffset);
    EXPECT_EQ(s.mDuration, defaults.mDuration);
    EXPECT_EQ(s.mPhase, 45.0);
}

// The catalog's signal generator gives the panel its rows; their units come from the catalog.
TEST_F(SignalGeneratorSettingsTest, TheCatalogDeclaresTheGeneratorParametersAndTheirUnits)
{
    const ZHWResourceInfo& catalog = ZHWResourceInfo::Instance();
    for (int unit : { 256, 259, 1024, 1025, 3584, 5376, 7936, 7937 })
        EXPECT_FALSE(catalog.GetUnitName(unit).isEmpty()) << unit;
    EXPECT_EQ(catalog.GetUnitName(7937), QStringLiteral("kHz"));
    for (const char* key : { "deg", "rad" })
        EXPECT_FALSE(catalog.GetUnitNameByKey(QString::fromLatin1(key)).isEmpty()) << key;

    for (int type : { 1, 2, 9 }) {
        SCOPED_TRACE(type);
        OrvikOutput output(type);
        QVector<int> waves;
        int defaultIndex = -1;
        output.GetWaveTypes(waves, defaultIndex);
        EXPECT_TRUE(waves.contains(1));
        EXPECT_TRUE(waves.contains(9));
        for (int kind : { P::WaveformParameter, P::FrequencyParameter, P::PhaseParameter,
                 P::DCVoltageParameter, P::AmplitudeParameter, P::OffsetParameter, P::VoltageLimitParameter })
            EXPECT_TRUE(output.HasParameter(kind)) << kind;
    }
    OrvikOutput generator(1);
    // The panels' titles: the outputs' names, not their tags with the missing-text marker.
    EXPECT_EQ(generator.GetName(), QStringLiteral("Signal Generator"));
    EXPECT_EQ(OrvikOutput(2).GetName(), QStringLiteral("Power Amplifier"));
    EXPECT_EQ(OrvikOutput(9).GetName(), QStringLiteral("Function Generator"));
    EXPECT_TRUE(generator.HasParameter(P::SweepTypeParameter));
    double minimum = 0.0;
    double maximum = 0.0;
    int lowest = 0;
    int highest = 0;
    // Asserted because the four variables start at zero and mean nothing unless the call succeeds.
    ASSERT_TRUE(generator.GetParameterRange(P::FrequencyParameter, minimum, maximum, lowest, highest));
    EXPECT_EQ(minimum, 0.001);
    // The tool tests expect this same maximum when a file asks for 1e9, so a change of the
    // catalog's range has to be followed there.
    EXPECT_EQ(maximum, 100000.0);
    EXPECT_EQ(lowest, -3);
    EXPECT_EQ(generator.GetFrequency(), 100.0);
}

} // namespace
