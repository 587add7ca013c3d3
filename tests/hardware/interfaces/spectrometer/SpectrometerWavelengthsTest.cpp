#include "hardware/interfaces/spectrometer/SpectrometerWavelengths.h"
#include "tests/support/LogCapture.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

QByteArray WavelengthBlock(
    const std::vector<double>& coefficients, quint32 signature = 0x0CA1DA4A, int kind = 3)
{
    QByteArray block(256, '\0');
    qToLittleEndian<quint32>(signature, block.data());
    qToLittleEndian<quint16>(quint16(kind), block.data() + 4);
    qToLittleEndian<quint16>(quint16(8 * coefficients.size()), block.data() + 6);
    for (std::size_t k = 0; k < coefficients.size() && 8 + 8 * k + 8 <= 256; ++k) {
        quint64 bits = 0;
        std::memcpy(&bits, &coefficients[k], 8);
        qToLittleEndian<quint64>(bits, block.data() + 8 + 8 * k);
    }
    return block;
}

// 300 nm at pixel 0, one more per pixel.
std::vector<double> WavelengthLine(int pixels)
{
    std::vector<double> wavelengths;
    for (int i = 0; i < pixels; ++i)
        wavelengths.push_back(300.0 + i);
    return wavelengths;
}

TEST(SpectrometerWavelengths, TheCalibrationBlockGivesThePolynomialOrARefusalWithItsLine)
{
    std::vector<double> wavelengths;
    ASSERT_TRUE(
        SpectrometerWavelengths::FromCalibrationBlock(WavelengthBlock({ 340.0, 0.5 }), 4, wavelengths));
    EXPECT_EQ(wavelengths, std::vector<double>({ 340.0, 340.5, 341.0, 341.5 }));
    ASSERT_TRUE(SpectrometerWavelengths::FromCalibrationBlock(WavelengthBlock({ 1, 2, 3 }), 3, wavelengths));
    EXPECT_EQ(wavelengths, std::vector<double>({ 1, 6, 17 }));

    struct Case
    {
        const char* name;
        QByteArray block;
        const char* line;
    };
    const std::vector<Case> refused {
        { "21 coefficients", WavelengthBlock(std::vector<double>(21, 1.0)),
            "Invalid calibration coefficient data: sig=ca1da4a, type=3, cnt=21" },
        { "1 coefficient", WavelengthBlock({ 1.0 }),
            "Invalid calibration coefficient data: sig=ca1da4a, type=3, cnt=1" },
        { "signature", WavelengthBlock({ 1, 2 }, 0x12345678), "sig=12345678, type=3, cnt=2" },
        { "kind", WavelengthBlock({ 1, 2 }, 0x0CA1DA4A, 2), "sig=ca1da4a, type=2, cnt=2" },
        { "short block", WavelengthBlock({ 1, 2 }).left(255),
            "Failed to read back pixel-to-wavelength calibration coefficients: actual=255" },
    };
    for (const Case& test : refused) {
        SCOPED_TRACE(test.name);
        LogCapture log;
        std::vector<double> kept { 7.0 };
        EXPECT_FALSE(SpectrometerWavelengths::FromCalibrationBlock(test.block, 4, kept));
        EXPECT_EQ(kept, std::vector<double>({ 7.0 }));
        EXPECT_TRUE(log.Contains(QString::fromLatin1(test.line))) << log.Lines().join('\n').toStdString();
    }
}

TEST(SpectrometerWavelengths, CubicFromTheInformationText)
{
    double a[4] = { 9, 9, 9, 9 };
    SpectrometerWavelengths::CoefficientsFromText(
        QStringLiteral("Wavelength:340.5\nFirst: 0.25\nSecond:-1e-3\nThird:2e-6\n"), a);
    EXPECT_EQ(std::vector<double>(a, a + 4), std::vector<double>({ 340.5, 0.25, -1e-3, 2e-6 }));
    const std::vector<double> cubic = SpectrometerWavelengths::FromCubic(a, 3);
    EXPECT_DOUBLE_EQ(cubic[2], 340.5 + 0.5 - 4e-3 + 16e-6);
    // The search stops at the first coefficient without a colon or a line end.
    SpectrometerWavelengths::CoefficientsFromText(QStringLiteral("c0:1\nc1:2"), a);
    EXPECT_EQ(std::vector<double>(a, a + 4), std::vector<double>({ 1, 0, 0, 0 }));
}

TEST(SpectrometerWavelengths, UsableRangeNearestPixelAndBand)
{
    const std::vector<double> wavelengths = WavelengthLine(100);
    int first = -1;
    int last = -1;
    SpectrometerWavelengths::UsablePixels(wavelengths, 320.0, 380.0, first, last);
    EXPECT_EQ(first, 19);
    EXPECT_EQ(last, 81);
    SpectrometerWavelengths::UsablePixels(wavelengths, 0.0, 0.0, first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 99);

    struct Case
    {
        double wavelength;
        bool found;
        int center;
    };
    for (const Case& test : { Case { 350.4, true, 50 }, Case { 350.6, true, 51 }, Case { 319.0, true, 19 },
             Case { 318.0, false, 42 }, Case { 382.0, false, 42 } }) {
        int center = 42;
        EXPECT_EQ(
            SpectrometerWavelengths::NearestPixel(wavelengths, 19, 81, test.wavelength, center), test.found)
            << test.wavelength;
        EXPECT_EQ(center, test.center) << test.wavelength;
    }
    int center = 42;
    EXPECT_FALSE(SpectrometerWavelengths::NearestPixel(wavelengths, 0, 100, 350.0, center));

    EXPECT_EQ(SpectrometerWavelengths::HalfWidth(wavelengths, 50, 4.0), 2);
    EXPECT_EQ(SpectrometerWavelengths::HalfWidth(wavelengths, 50, 4.00005), 2);
    EXPECT_EQ(SpectrometerWavelengths::HalfWidth(wavelengths, 50, 5.0), 2);
    EXPECT_EQ(SpectrometerWavelengths::HalfWidth(wavelengths, 50, 6.0), 3);
    EXPECT_EQ(SpectrometerWavelengths::HalfWidth(wavelengths, 50, 0.0), 0);
}

} // namespace
