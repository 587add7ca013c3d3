#include "hardware/interfaces/spectrometer/SpectrometerRound.h"
#include "hardware/interfaces/spectrometer/SpectrometerCalibrationFile.h"
#include "tests/support/LogCapture.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Spectrum = std::vector<double>;

// Reads the spectrum into the round as a device read would, then processes it.
void SpectrumRead(SpectrometerRound& round, const Spectrum& read)
{
    round.Target() = read;
    round.Process();
}

TEST(SpectrometerRound, AveragesTheSpectraReadSoFarThenTheLastOnes)
{
    SpectrometerRound round;
    round.SetAveraging(3);
    const std::vector<std::pair<Spectrum, Spectrum>> steps {
        { { 3, 30 }, { 3, 30 } },
        { { 6, 60 }, { 4.5, 45 } },
        { { 9, 90 }, { 6, 60 } },
        { { 12, 120 }, { 9, 90 } },
        { { 0, 0 }, { 7, 70 } },
    };
    for (const auto& step : steps) {
        SpectrumRead(round, step.first);
        EXPECT_EQ(round.GetIntensity(), step.second);
    }
    EXPECT_EQ(round.GetSpectrumCount(), 5);

    struct Case
    {
        int asked;
        int stored;
    };
    for (const Case& test : { Case { 40, 25 }, Case { 0, 1 }, Case { -3, 1 }, Case { 7, 7 } }) {
        round.SetAveraging(test.asked);
        EXPECT_EQ(round.GetAveraging(), test.stored) << test.asked;
        EXPECT_EQ(round.GetSpectrumCount(), 0);
    }
}

TEST(SpectrometerRound, BoxcarTakesCentredMeansAndLeavesTheEdgesAndShortSpectra)
{
    struct Case
    {
        const char* name;
        int halfWidth;
        Spectrum read;
        Spectrum filtered;
    };
    const std::vector<Case> cases {
        { "width 1", 1, { 3, 6, 9, 0, 3, 30 }, { 3, 6, 5, 4, 11, 30 } },
        { "width 2", 2, { 5, 10, 15, 20, 25, 0, 5 }, { 5, 10, 15, 14, 13, 0, 5 } },
        { "exactly 2w + 1", 2, { 1, 2, 3, 4, 5 }, { 1, 2, 3, 4, 5 } },
        { "wider than the spectrum", 3, { 1, 2, 3, 4, 5 }, { 1, 2, 3, 4, 5 } },
        { "off", 0, { 1, 9, 1 }, { 1, 9, 1 } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Spectrum values = test.read;
        SpectrometerRound::Boxcar(values, test.halfWidth);
        EXPECT_EQ(values, test.filtered);
        SpectrometerRound round;
        round.SetBoxcarWidth(test.halfWidth);
        SpectrumRead(round, test.read);
        EXPECT_EQ(round.GetIntensity(), test.filtered);
    }
}

TEST(SpectrometerRound, DerivesTransmittanceAbsorbanceAndTheLampWeightedSpectrum)
{
    SpectrometerRound round;
    round.SetDark({ 10, 10, 10, 10, 10 });
    round.SetReference({ 110, 10, 110, 110, 110 });
    round.SetLampCurve({ 1, 0.5, 0.5, 0.5, 0.25 });
    // Half the reference; the reference equal to the dark (r taken as 1); above the reference; far
    // below the dark; a quarter of the reference.
    SpectrumRead(round, { 60, 10.5, 500, -1000, 35 });

    EXPECT_EQ(round.GetDarkCorrected(), Spectrum({ 50, 0.5, 490, -1010, 25 }));
    const Spectrum t { 0.5, 0.5, 1.0, 0.001, (0.25 - 0.5) * 1.03 + 0.5 };
    for (std::size_t i = 0; i < t.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(round.GetTransmittance()[i], 100 * t[i]);
        EXPECT_DOUBLE_EQ(round.GetAbsorbance()[i], -std::log10(t[i]));
        EXPECT_DOUBLE_EQ(round.GetBlackbodyWeighted()[i], t[i] * round.GetLampCurve()[i]);
    }
    EXPECT_EQ(round.GetAbsorbance()[2], 0.0);

    // A reference of another size leaves the three as they were; the dark correction still follows.
    round.SetReference({ 1, 2 });
    SpectrumRead(round, { 10, 10, 10, 10, 10 });
    EXPECT_EQ(round.GetDarkCorrected(), Spectrum({ 0, 0, 0, 0, 0 }));
    EXPECT_EQ(round.GetTransmittance()[2], 100.0);
}

TEST(SpectrometerRound, BandValueAndLampCurve)
{
    const Spectrum values { 1, 2, 3, 4, 5, 6, 7 };
    EXPECT_EQ(SpectrometerRound::BandValue(values, 3, 2), 4.0);
    EXPECT_EQ(SpectrometerRound::BandValue(values, 3, 0), 4.0);
    EXPECT_EQ(SpectrometerRound::BandValue(values, 1, 2), 0.0);
    EXPECT_EQ(SpectrometerRound::BandValue(values, 5, 1), 6.0);
    EXPECT_EQ(SpectrometerRound::BandValue(values, 6, 1), 0.0);

    // The curve peaks near Wien's wavelength (2898 um K / T) at close to 1.
    const double kelvin = 3100;
    Spectrum wavelengths;
    for (int nm = 300; nm <= 2000; nm += 5)
        wavelengths.push_back(nm);
    const Spectrum curve = SpectrometerRound::LampCurve(wavelengths, kelvin);
    ASSERT_EQ(curve.size(), wavelengths.size());
    const auto peak = std::max_element(curve.begin(), curve.end());
    EXPECT_NEAR(*peak, 1.0, 0.01);
    EXPECT_NEAR(wavelengths[std::size_t(peak - curve.begin())], 2898000.0 / kelvin, 5.0);
}

TEST(SpectrometerCalibrationFile, KeepsTheSpectraOfAFileThatHoldsThem)
{
    Spectrum reference(1001);
    Spectrum dark(1001);
    Spectrum wavelengths(1001);
    for (int i = 0; i < 1001; ++i) {
        reference[std::size_t(i)] = 1000.0 + i / 3.0;
        dark[std::size_t(i)] = -i * 0.1;
        wavelengths[std::size_t(i)] = 340 + i * 0.5;
    }
    const QByteArray file = SpectrometerCalibrationFile::Encode(reference, dark, wavelengths);
    ASSERT_EQ(file.size(), 8 + 24 * 1001);
    EXPECT_EQ(qFromLittleEndian<quint32>(file.constData()), 0x469AC327u);
    Spectrum readReference;
    Spectrum readDark { 1 };
    ASSERT_TRUE(SpectrometerCalibrationFile::Decode(file, readReference, readDark));
    EXPECT_EQ(readReference, reference);
    EXPECT_EQ(readDark, dark);
    EXPECT_TRUE(SpectrometerCalibrationFile::Encode(reference, dark, Spectrum(1000)).isEmpty());
    EXPECT_TRUE(SpectrometerCalibrationFile::Encode({}, {}, {}).isEmpty());

    const auto withCount = [&](quint32 count) {
        QByteArray bytes = file;
        qToLittleEndian<quint32>(count, bytes.data() + 4);
        return bytes;
    };
    QByteArray badMagic = file;
    badMagic[0] = 0;
    const QByteArray thousand
        = SpectrometerCalibrationFile::Encode(Spectrum(1000), Spectrum(1000), Spectrum(1000));
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    const std::vector<Case> refused {
        { "1000 values", thousand },
        { "5000 values", withCount(5000) },
        { "count beyond the bytes", withCount(1100) },
        { "no more than 24N bytes", file.left(24 * 1001) },
        { "wrong magic", badMagic },
        { "header only", file.left(7) },
        { "empty", QByteArray() },
    };
    LogCapture log;
    for (const Case& test : refused) {
        SCOPED_TRACE(test.name);
        Spectrum kept { 7 };
        Spectrum keptDark { 8 };
        EXPECT_FALSE(SpectrometerCalibrationFile::Decode(test.bytes, kept, keptDark));
        EXPECT_EQ(kept, Spectrum({ 7 }));
        EXPECT_EQ(keptDark, Spectrum({ 8 }));
    }
    EXPECT_EQ(log.Count(QStringLiteral("SpectrometerCalibrationFile:")), int(refused.size()));
}

} // namespace
