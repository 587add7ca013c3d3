/*
 * Turns blocks of PCM bytes into mono 16-bit samples. Convert first completes the frame left over
 * from the previous block, then converts the whole frames in place and keeps the trailing bytes in
 * mPartial for the next call. FrameSample averages a frame's channels, reading each through
 * SampleAt in double precision, so rounding happens once per frame. Blocks must therefore arrive
 * in stream order, with Reset between unrelated streams.
 */
#include "video/services/AudioFrameConverter.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace OrvikVideo {

namespace {

constexpr int ConvertedSampleBits = 16;
constexpr double FloatToConverted = 32768.0;

} // namespace

bool AudioFrameConverter::CanConvert(const QAudioFormat& format)
{
    if (format.codec() != QLatin1String("audio/pcm") || format.channelCount() < 1
        || format.channelCount() > MaxChannels)
        return false;
    const int bits = format.sampleSize();
    switch (format.sampleType()) {
    case QAudioFormat::SignedInt:
    case QAudioFormat::UnSignedInt:
        return bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case QAudioFormat::Float:
        return bits == 32 || bits == 64;
    default:
        return false;
    }
}

AudioFrameConverter::AudioFrameConverter(const QAudioFormat& format)
    : mFormat(format)
{
    // The sizes then stay 0, which Convert tests before it divides by mBytesPerFrame.
    if (!CanConvert(format))
        return;
    mBytesPerSample = format.sampleSize() / 8;
    mChannels = format.channelCount();
    mBytesPerFrame = mBytesPerSample * mChannels;
}

double AudioFrameConverter::SampleAt(const uchar* sample) const
{
    // Gathers the bytes most significant first in either byte order: little-endian 34 12 gives
    // 0x1234.
    quint64 raw = 0;
    const bool little = mFormat.byteOrder() == QAudioFormat::LittleEndian;
    for (int i = 0; i < mBytesPerSample; ++i) {
        const int byte = little ? mBytesPerSample - 1 - i : i;
        raw = (raw << 8) | sample[byte];
    }
    const int bits = mFormat.sampleSize();
    if (mFormat.sampleType() == QAudioFormat::Float) {
        if (bits == 32) {
            const quint32 word = quint32(raw);
            float value = 0.0f;
            std::memcpy(&value, &word, sizeof value);
            return double(value) * FloatToConverted;
        }
        double value = 0.0;
        std::memcpy(&value, &raw, sizeof value);
        return value * FloatToConverted;
    }
    // For 8 bits half is 128: raw 200 becomes 200 - 256 = -56 when signed and 200 - 128 = 72 when
    // unsigned.
    const qint64 half = qint64(1) << (bits - 1);
    qint64 value = qint64(raw);
    if (mFormat.sampleType() == QAudioFormat::SignedInt)
        value = value >= half ? value - 2 * half : value;
    else
        value -= half;
    // Scales by a power of two and keeps the fraction: an 8-bit -56 becomes -14336, a 24-bit 384
    // becomes 1.5.
    return std::ldexp(double(value), ConvertedSampleBits - bits);
}

qint16 AudioFrameConverter::FrameSample(const uchar* frame) const
{
    double sum = 0.0;
    for (int channel = 0; channel < mChannels; ++channel)
        sum += SampleAt(frame + channel * mBytesPerSample);
    double mean = sum / mChannels;
    // A device's float may be anything.
    if (std::isnan(mean))
        mean = 0.0;
    // A float of 1.0 scales to 32768, one above the largest qint16. Infinities are also bounded
    // here, before lround.
    mean = std::clamp(
        mean, double(std::numeric_limits<qint16>::min()), double(std::numeric_limits<qint16>::max()));
    return qint16(std::lround(mean));
}

void AudioFrameConverter::Convert(const char* bytes, qint64 count, QByteArray& out)
{
    if (mBytesPerFrame == 0 || !bytes || count <= 0)
        return;
    const auto* data = reinterpret_cast<const uchar*>(bytes);
    qint64 used = 0;
    if (!mPartial.isEmpty()) {
        // Takes no more than the frame still lacks; a block shorter than that is stored whole and
        // gives no sample.
        used = std::min(qint64(mBytesPerFrame - mPartial.size()), count);
        mPartial.append(bytes, int(used));
        if (mPartial.size() < mBytesPerFrame)
            return;
        char sample[2];
        qToLittleEndian<qint16>(FrameSample(reinterpret_cast<const uchar*>(mPartial.constData())), sample);
        out.append(sample, 2);
        // The tail below is stored only when there is one, so a block ending on a frame boundary
        // relies on this.
        mPartial.clear();
    }
    const qint64 frames = (count - used) / mBytesPerFrame;
    const qint64 first = out.size();
    // The new size is cast to int below, so the old bytes plus two per frame must fit one.
    if (first + 2 * frames > std::numeric_limits<int>::max()) {
        qWarning() << "AudioFrameConverter::Convert : a block of" << count << "bytes is too large; dropped";
        return;
    }
    out.resize(int(first + 2 * frames));
    char* target = out.data() + first;
    for (qint64 frame = 0; frame < frames; ++frame)
        qToLittleEndian<qint16>(FrameSample(data + used + frame * mBytesPerFrame), target + 2 * frame);
    const qint64 rest = count - used - frames * mBytesPerFrame;
    if (rest > 0)
        mPartial = QByteArray(bytes + count - rest, int(rest));
}

} // namespace OrvikVideo
