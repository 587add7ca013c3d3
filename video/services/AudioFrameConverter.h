#pragma once
#include <QAudioFormat>
#include <QByteArray>

namespace OrvikVideo {

// Turns the frames a microphone delivers in another format into the samples the program asks
// microphones for: one channel, signed 16-bit little-endian, at the same rate. A frame becomes the
// mean of its channels on the signed 16-bit scale (integers shifted to 16 bits, floats times 32768),
// rounded to the nearest and clamped. A frame split between two blocks waits for the rest. One
// object per open input; any thread, not shared.
class AudioFrameConverter
{
public:
    static constexpr int MaxChannels = 32;

    // PCM of 8, 16, 24 or 32-bit integers or 32 or 64-bit floats, either byte order, 1 to
    // MaxChannels channels.
    static bool CanConvert(const QAudioFormat& format);

    // A format it cannot convert gives no samples.
    explicit AudioFrameConverter(const QAudioFormat& format);

    // Appends the samples of the whole frames among the bytes to out.
    void Convert(const char* bytes, qint64 count, QByteArray& out);
    // Forgets a partial frame.
    void Reset() { mPartial.clear(); }

private:
    double SampleAt(const uchar* sample) const;
    qint16 FrameSample(const uchar* frame) const;

    QAudioFormat mFormat;
    int mBytesPerSample = 0;
    int mChannels = 0;
    int mBytesPerFrame = 0;
    QByteArray mPartial;
};

} // namespace OrvikVideo
