#pragma once
#include <QByteArray>
#include <QString>

#include <vector>

// A spectrometer's pixel-to-wavelength calibration and the pixel choices made on it: the polynomial
// of the device's calibration block or of its information texts, the usable pixel range between the
// model's wavelength limits, the pixel nearest to a chosen wavelength and the pixels of a band
// around it. Wavelengths in nm, one per pixel. Stateless; any thread.
class SpectrometerWavelengths
{
public:
    static constexpr quint32 BlockSignature = 0x0CA1DA4A;
    static constexpr int BlockBytes = 256;
    static constexpr int FewestCoefficients = 2;
    static constexpr int MostCoefficients = 20;

    // The one entry point for the calibration block: the wavelengths of pixels 0 .. pixels - 1 from its
    // coefficients; false with a log line for a block of another size, signature, kind or count.
    static bool FromCalibrationBlock(const QByteArray& block, int pixels, std::vector<double>& wavelengths);
    // a0 + a1 i + a2 i^2 + a3 i^3 for each pixel i.
    static std::vector<double> FromCubic(const double (&coefficients)[4], int pixels);
    // Up to four coefficients written each after a ':' and ended by a line feed; those not found stay 0.
    static void CoefficientsFromText(const QString& text, double (&coefficients)[4]);

    // The usable range, inclusive, holding the first pixel beyond each limit; the whole spectrum when a
    // limit is 0.
    static void UsablePixels(
        const std::vector<double>& wavelengths, double minimum, double maximum, int& first, int& last);
    // The pixel in first .. last nearest to the wavelength; false (center unchanged) outside the range.
    static bool NearestPixel(
        const std::vector<double>& wavelengths, int first, int last, double wavelength, int& center);
    // The pixels on each side of the centre that lie within half the bandwidth (1e-4 nm tolerance).
    static int HalfWidth(const std::vector<double>& wavelengths, int center, double bandwidth);
};
