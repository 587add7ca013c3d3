/*
 * Sorts sample formats by size, channels, sample type and, for 16 bits, byte order.
 * AudioFormatCode makes the classification and IsMonoSensorFormat narrows it to the mono codes,
 * while AudioSampleFullScale works independently from size and type.
 */
#include "framework/avdevices/AudioFormatHelpers.h"

int AudioFormatCode(const QAudioFormat& format)
{
    const int size = format.sampleSize();
    const int channels = format.channelCount();
    const QAudioFormat::SampleType type = format.sampleType();
    const bool isSigned = type == QAudioFormat::SignedInt;
    const bool isUnsigned = type == QAudioFormat::UnSignedInt;
    if (size == 8) {
        if (channels == 1 && isSigned)
            return 0;
        if (channels == 1 && isUnsigned)
            return 1;
        if (channels == 2 && isSigned)
            return 2;
        // Unsigned stereo ends here, as does any count above two channels. Byte order is not
        // tested, since an 8-bit sample is a single byte.
        return -1;
    }
    if (size == 16 && format.byteOrder() == QAudioFormat::LittleEndian) {
        if (channels == 1 && isSigned)
            return 3;
        if (channels == 1 && isUnsigned)
            return 4;
        if (channels == 2 && isSigned)
            return 5;
    }
    return -1;
}

bool IsMonoSensorFormat(const QAudioFormat& format)
{
    const int code = AudioFormatCode(format);
    // Leaves out 2 and 5, the stereo codes, and -1.
    return code == 0 || code == 1 || code == 3 || code == 4;
}

double AudioSampleFullScale(const QAudioFormat& format)
{
    // The result serves as a divisor, so the fallback is 1, which leaves samples unchanged, and
    // not 0. A signed 16-bit sample of 16384 becomes 16384 / 32767, about 0.5.
    if (!format.isValid())
        return 1.0;
    const QAudioFormat::SampleType type = format.sampleType();
    const bool isSigned = type == QAudioFormat::SignedInt;
    const bool isUnsigned = type == QAudioFormat::UnSignedInt;
    const bool isFloat = type == QAudioFormat::Float;
    switch (format.sampleSize()) {
    case 8:
        return isSigned ? 127.0 : isUnsigned ? 255.0 : 1.0;
    case 16:
        return isSigned ? 32767.0 : isUnsigned ? 65535.0 : 1.0;
    case 24:
        return isSigned || isFloat ? 8388607.0 : isUnsigned ? 16777215.0 : 1.0;
    case 32:
        return isSigned || isFloat ? 2147483647.0 : isUnsigned ? 4294967295.0 : 1.0;
    default:
        return 1.0;
    }
}
