#pragma once
#include <QByteArray>

#include <vector>

// The file that keeps a spectrometer's reference and dark spectra with an experiment: a 32-bit magic,
// the pixel count N, then N doubles each of the reference, the dark spectrum and the wavelengths, all
// little-endian. Only the two spectra are read back (the device gives the wavelengths again), and only
// from a file of 1001 to 4999 pixels that holds them. Stateless; any thread.
class SpectrometerCalibrationFile
{
public:
    static constexpr quint32 Magic = 0x469AC327;
    static constexpr int FewestPixels = 1001;
    static constexpr int MostPixels = 4999;

    // Empty unless the three have one non-zero size.
    static QByteArray Encode(const std::vector<double>& reference, const std::vector<double>& dark,
        const std::vector<double>& wavelengths);
    // The one entry point for the file's bytes; false (spectra untouched) for a file that is not one.
    static bool Decode(const QByteArray& bytes, std::vector<double>& reference, std::vector<double>& dark);
};
