/*
 * Converts calibration spectra to and from the bytes of a file. Encode writes an 8-byte header and
 * three blocks of doubles one after another; Decode checks the header and the size before it
 * copies out the first two blocks. Both rely on the same offsets, so a change to the layout has to
 * be made in both.
 */
#include "hardware/interfaces/spectrometer/SpectrometerCalibrationFile.h"

#include <QDebug>
#include <QtEndian>

#include <cstring>
#include <limits>

namespace {

constexpr int CalibrationHeaderBytes = 8;

void PutDoubles(const std::vector<double>& values, char* out)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The double's bit pattern is moved through an integer, so the byte order can be fixed
        // without changing the value.
        quint64 bits = 0;
        std::memcpy(&bits, &values[i], sizeof bits);
        qToLittleEndian<quint64>(bits, out + 8 * i);
    }
}

std::vector<double> TakeDoubles(const char* in, int count)
{
    std::vector<double> values(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const quint64 bits = qFromLittleEndian<quint64>(in + 8 * i);
        std::memcpy(&values[static_cast<std::size_t>(i)], &bits, sizeof bits);
    }
    return values;
}

} // namespace

QByteArray SpectrometerCalibrationFile::Encode(const std::vector<double>& reference,
    const std::vector<double>& dark, const std::vector<double>& wavelengths)
{
    const std::size_t n = reference.size();
    // 24 is three doubles of 8 bytes per pixel; the limit keeps the total size within an int.
    if (n == 0 || dark.size() != n || wavelengths.size() != n
        || n > static_cast<std::size_t>((std::numeric_limits<int>::max() - CalibrationHeaderBytes) / 24))
        return QByteArray();
    // For 2048 pixels this is 49160 bytes, with the reference at offset 8, the dark spectrum at
    // 16392 and the wavelengths at 32776.
    QByteArray bytes(CalibrationHeaderBytes + static_cast<int>(24 * n), '\0');
    qToLittleEndian<quint32>(Magic, bytes.data());
    qToLittleEndian<quint32>(static_cast<quint32>(n), bytes.data() + 4);
    PutDoubles(reference, bytes.data() + CalibrationHeaderBytes);
    PutDoubles(dark, bytes.data() + CalibrationHeaderBytes + 8 * n);
    PutDoubles(wavelengths, bytes.data() + CalibrationHeaderBytes + 16 * n);
    return bytes;
}

bool SpectrometerCalibrationFile::Decode(
    const QByteArray& bytes, std::vector<double>& reference, std::vector<double>& dark)
{
    if (bytes.size() < CalibrationHeaderBytes) {
        qWarning("SpectrometerCalibrationFile: a file of %d bytes holds no spectra", int(bytes.size()));
        return false;
    }
    const quint32 magic = qFromLittleEndian<quint32>(bytes.constData());
    const quint32 n = qFromLittleEndian<quint32>(bytes.constData() + 4);
    // The pixel count is compared unsigned, so a huge one can't pass as negative. More than 24 * n
    // bytes is enough for the reads below, which end at 8 + 16 * n.
    if (magic != Magic || n < static_cast<quint32>(FewestPixels) || n > static_cast<quint32>(MostPixels)
        || static_cast<qint64>(bytes.size()) <= 24 * static_cast<qint64>(n)) {
        qWarning("SpectrometerCalibrationFile: ignored (magic %08x, %u pixels, %d bytes)", magic, n,
            int(bytes.size()));
        return false;
    }
    const int count = static_cast<int>(n);
    reference = TakeDoubles(bytes.constData() + CalibrationHeaderBytes, count);
    dark = TakeDoubles(bytes.constData() + CalibrationHeaderBytes + 8 * count, count);
    return true;
}
