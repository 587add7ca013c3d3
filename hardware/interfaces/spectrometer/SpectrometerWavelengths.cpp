/*
 * Turns calibration coefficients into one wavelength per pixel and answers pixel questions on that
 * table. The coefficients come from a binary block or from text; either way a polynomial in the
 * pixel index fills the table, and the searches for the usable range, the nearest pixel and the
 * band take it as input. Those searches walk the table in index order and stop at the first hit,
 * so they rely on wavelengths that rise with the pixel.
 */
#include "hardware/interfaces/spectrometer/SpectrometerWavelengths.h"

#include <QDebug>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

constexpr int WavelengthBlockKind = 3;
constexpr int WavelengthHeaderBytes = 8;
constexpr double WavelengthTolerance = 1e-4;

} // namespace

bool SpectrometerWavelengths::FromCalibrationBlock(
    const QByteArray& block, int pixels, std::vector<double>& wavelengths)
{
    if (block.size() != BlockBytes) {
        qWarning(
            "Failed to read back pixel-to-wavelength calibration coefficients: actual=%d", int(block.size()));
        return false;
    }
    const quint32 signature = qFromLittleEndian<quint32>(block.constData());
    const int kind = qFromLittleEndian<quint16>(block.constData() + 4);
    // The field is a length in bytes, 8 for each double: 32 gives 4 coefficients.
    const int count = qFromLittleEndian<quint16>(block.constData() + 6) / 8;
    // The limit on the count also bounds the reads below: 20 coefficients end at byte 8 + 160 =
    // 168 of the 256.
    if (signature != BlockSignature || kind != WavelengthBlockKind || count < FewestCoefficients
        || count > MostCoefficients) {
        qWarning("Invalid calibration coefficient data: sig=%x, type=%d, cnt=%d", signature, kind, count);
        return false;
    }
    std::vector<double> coefficients(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        // Read as an integer for the byte order, then copied bit by bit, since the double may not
        // lie aligned in the block.
        const quint64 bits = qFromLittleEndian<quint64>(block.constData() + WavelengthHeaderBytes + 8 * k);
        std::memcpy(&coefficients[static_cast<std::size_t>(k)], &bits, sizeof bits);
    }
    // First write to the output, so a rejected block leaves the caller's table as it was. A
    // negative pixel count gives an empty table and true.
    wavelengths.assign(static_cast<std::size_t>(qMax(pixels, 0)), 0.0);
    for (int j = 0; j < pixels; ++j) {
        // Horner's rule: the sum of c_k j^k.
        double value = 0.0;
        // With coefficients 200 and 0.5, pixel 10 gives 0.5 first and then 0.5 * 10 + 200 = 205.
        for (int k = count - 1; k >= 0; --k)
            value = value * j + coefficients[static_cast<std::size_t>(k)];
        wavelengths[static_cast<std::size_t>(j)] = value;
    }
    return true;
}

std::vector<double> SpectrometerWavelengths::FromCubic(const double (&a)[4], int pixels)
{
    std::vector<double> wavelengths(static_cast<std::size_t>(qMax(pixels, 0)));
    for (int i = 0; i < pixels; ++i)
        wavelengths[static_cast<std::size_t>(i)]
            = a[0] + a[1] * i + a[2] * i * double(i) + a[3] * i * double(i) * i;
    return wavelengths;
}

void SpectrometerWavelengths::CoefficientsFromText(const QString& text, double (&coefficients)[4])
{
    int position = 0;
    for (double& coefficient : coefficients)
        coefficient = 0.0;
    for (double& coefficient : coefficients) {
        const int colon = text.indexOf(QLatin1Char(':'), position + 1);
        if (colon < 0)
            return;
        const int end = text.indexOf(QLatin1Char('\n'), colon);
        if (end < 0)
            return;
        // Text that is not a number gives 0 and the scan goes on behind its line feed.
        coefficient = text.mid(colon + 1, end - colon - 1).trimmed().toDouble();
        position = end;
    }
}

void SpectrometerWavelengths::UsablePixels(
    const std::vector<double>& wavelengths, double minimum, double maximum, int& first, int& last)
{
    const int count = static_cast<int>(wavelengths.size());
    first = 0;
    last = 0;
    if (minimum != 0.0 && maximum != 0.0) {
        // Both searches start in the middle and walk outwards. For 100, 200, 300, 400, 500 with
        // limits 250 and 350 they stop at 400 and 200, so the range is 1 .. 3.
        for (int i = count / 2; i < count; ++i) {
            if (wavelengths[static_cast<std::size_t>(i)] > maximum) {
                last = i;
                break;
            }
        }
        for (int j = count / 2; j >= 1; --j) {
            if (j < count && wavelengths[static_cast<std::size_t>(j)] < minimum) {
                first = j;
                break;
            }
        }
    }
    if (last == 0)
        last = count - 1;
}

bool SpectrometerWavelengths::NearestPixel(
    const std::vector<double>& wavelengths, int first, int last, double wavelength, int& center)
{
    const int count = static_cast<int>(wavelengths.size());
    // The negated comparisons also turn away a NaN wavelength, which would pass plain ones.
    if (first < 0 || first >= count || last < 0 || last >= count || first > last
        || !(wavelength >= wavelengths[static_cast<std::size_t>(first)])
        || !(wavelength <= wavelengths[static_cast<std::size_t>(last)]))
        return false;
    int pixel = first;
    while (pixel < last && wavelengths[static_cast<std::size_t>(pixel)] < wavelength)
        ++pixel;
    // The walk stopped at the first pixel not below the wavelength; the one before it may be
    // nearer. For 500.4 between 500 and 501 it steps back to 500; a tie keeps the upper pixel.
    if (pixel > first
        && std::fabs(wavelengths[static_cast<std::size_t>(pixel)] - wavelength)
            > std::fabs(wavelengths[static_cast<std::size_t>(pixel - 1)] - wavelength))
        --pixel;
    center = pixel;
    return true;
}

int SpectrometerWavelengths::HalfWidth(const std::vector<double>& wavelengths, int center, double bandwidth)
{
    const int count = static_cast<int>(wavelengths.size());
    if (!(bandwidth > 0.0) || center < 0 || center >= count)
        return 0;
    const double half = bandwidth / 2.0;
    // Only pixels above the centre are measured. At 0.5 nm spacing, a bandwidth of 2 stops on the
    // pixel 1.0 nm away and gives 2; a bandwidth of 1.8 passes its half at that pixel, steps back
    // and gives 1.
    int k = center + 1;
    for (; k < count; ++k) {
        const double distance
            = wavelengths[static_cast<std::size_t>(k)] - wavelengths[static_cast<std::size_t>(center)];
        if (std::fabs(distance - half) <= WavelengthTolerance)
            break;
        if (distance > half) {
            --k;
            break;
        }
    }
    return k - center;
}
