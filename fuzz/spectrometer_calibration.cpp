// Arbitrary bytes as a spectrometer's calibration file: a file that is accepted gives two spectra of
// one size within the pixel limits, held by the bytes, and encodes back to its own first bytes.
#include "hardware/interfaces/spectrometer/SpectrometerCalibrationFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int length = size > (1u << 18) ? 1 << 18 : static_cast<int>(size);
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), length);
    std::vector<double> reference;
    std::vector<double> dark;
    if (!SpectrometerCalibrationFile::Decode(bytes, reference, dark))
        return 0;
    const std::size_t n = reference.size();
    if (n < SpectrometerCalibrationFile::FewestPixels || n > SpectrometerCalibrationFile::MostPixels
        || dark.size() != n || static_cast<std::size_t>(length) <= 24 * n)
        std::abort();
    const QByteArray again = SpectrometerCalibrationFile::Encode(reference, dark, std::vector<double>(n));
    if (std::memcmp(again.constData(), data, 8 + 16 * n) != 0)
        std::abort();
    return 0;
}
