/*
 * Checks the conversion of PCM audio of many layouts to mono signed 16-bit samples, one for each
 * frame. Input bytes are built by hand or by the two helpers, passed to Convert whole and then a
 * byte at a time, and the output is compared with samples worked out beforehand. The second test
 * covers refused formats and the partial frame that the converter holds between calls until Reset
 * drops it.
 */
#include "video/services/AudioFrameConverter.h"
#include "tests/support/video/ScriptedSoundSystem.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

namespace {

// The byte order matters for samples wider than one byte; little-endian is the default, so
// big-endian cases name it.
QAudioFormat PcmFormat(int bits, QAudioFormat::SampleType type, int channels,
    QAudioFormat::Endian order = QAudioFormat::LittleEndian)
{
    QAudioFormat format;
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setSampleRate(48000);
    format.setSampleSize(bits);
    format.setSampleType(type);
    format.setChannelCount(channels);
    format.setByteOrder(order);
    return format;
}

// Writes the values as 32-bit floats, or as 64-bit ones for any other bits value, in the byte
// order asked for. The bit pattern is copied by memcpy into an integer, whose bytes can then be
// ordered, so NaN and infinity come through as well.
QByteArray FloatBytes(const std::vector<double>& values, int bits, QAudioFormat::Endian order)
{
    QByteArray bytes;
    for (double value : values) {
        char word[8];
        if (bits == 32) {
            const float single = float(value);
            quint32 raw = 0;
            std::memcpy(&raw, &single, sizeof raw);
            order == QAudioFormat::LittleEndian ? qToLittleEndian(raw, word) : qToBigEndian(raw, word);
            bytes.append(word, 4);
        } else {
            quint64 raw = 0;
            std::memcpy(&raw, &value, sizeof raw);
            order == QAudioFormat::LittleEndian ? qToLittleEndian(raw, word) : qToBigEndian(raw, word);
            bytes.append(word, 8);
        }
    }
    return bytes;
}

} // namespace

// Worked values: signed 8-bit 80 7f is (-32768 + 32512) / 2 = -128. Unsigned samples are centred
// first, so ff becomes 127 × 256 = 32512. Floats are scaled by 32768: 0.5 and -0.25 give 0.125 ×
// 32768 = 4096. Values beyond the range are clamped, 2.0 to 32767 and minus infinity to -32768,
// and the frame with a NaN and a 0 gives 0.
TEST(AudioFrameConverterTest, EachFrameBecomesTheMeanOfItsChannelsOnTheSigned16BitScale)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct
    {
        const char* name;
        QAudioFormat format;
        QByteArray bytes;
        std::vector<qint16> samples;
    } cases[] = {
        { "stereo signed 16-bit", PcmFormat(16, QAudioFormat::SignedInt, 2),
            QByteArray::fromHex("6400d4fe01000200"),
            { -100, 2 } }, // (100 - 300) / 2; 1.5 rounds away from zero
        { "stereo signed 8-bit", PcmFormat(8, QAudioFormat::SignedInt, 2), QByteArray::fromHex("807f0101"),
            { -128, 256 } },
        { "mono unsigned 8-bit", PcmFormat(8, QAudioFormat::UnSignedInt, 1), QByteArray::fromHex("0080ff"),
            { -32768, 0, 32512 } },
        { "stereo unsigned 16-bit big-endian",
            PcmFormat(16, QAudioFormat::UnSignedInt, 2, QAudioFormat::BigEndian),
            QByteArray::fromHex("80008002"), { 1 } },
        { "mono signed 24-bit", PcmFormat(24, QAudioFormat::SignedInt, 1),
            QByteArray::fromHex("ffff7f000080000100"), { 32767, -32768, 1 } },
        { "three channels of signed 32-bit big-endian",
            PcmFormat(32, QAudioFormat::SignedInt, 3, QAudioFormat::BigEndian),
            QByteArray::fromHex("0005000000050000fffb0000"), { 2 } }, // (5 + 5 - 5) / 3 = 1.67
        { "stereo float", PcmFormat(32, QAudioFormat::Float, 2),
            FloatBytes({ 0.5, -0.25, 2.0, 2.0, nan, 0.0, -infinity, 0.0 }, 32, QAudioFormat::LittleEndian),
            { 4096, 32767, 0, -32768 } },
        { "mono 64-bit float big-endian", PcmFormat(64, QAudioFormat::Float, 1, QAudioFormat::BigEndian),
            FloatBytes({ -0.25, 1.0 / 32768 }, 64, QAudioFormat::BigEndian), { -8192, 1 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OrvikVideo::AudioFrameConverter::CanConvert(c.format));
        OrvikVideo::AudioFrameConverter whole(c.format);
        QByteArray out;
        whole.Convert(c.bytes.constData(), c.bytes.size(), out);
        EXPECT_EQ(ScriptedSoundSystem::Signed16Samples(out), c.samples);
        // Byte by byte, every frame is split: the same samples.
        OrvikVideo::AudioFrameConverter split(c.format);
        // Convert appends to its output, so the pieces of all calls add up here.
        QByteArray pieces;
        for (char byte : c.bytes)
            split.Convert(&byte, 1, pieces);
        EXPECT_EQ(pieces, out);
    }
}

TEST(AudioFrameConverterTest, RefusesFormatsItCannotReadAndForgetsAPartialFrameOnReset)
{
    QAudioFormat compressed = PcmFormat(16, QAudioFormat::SignedInt, 1);
    compressed.setCodec(QStringLiteral("audio/x-alaw"));
    // Each entry breaks one rule: codec, sample size, float width, sample type, no channels, too
    // many channels; the last is a default, unset format.
    const QAudioFormat refused[]
        = { compressed, PcmFormat(12, QAudioFormat::SignedInt, 1), PcmFormat(16, QAudioFormat::Float, 1),
              PcmFormat(16, QAudioFormat::Unknown, 1), PcmFormat(16, QAudioFormat::SignedInt, 0),
              PcmFormat(16, QAudioFormat::SignedInt, OrvikVideo::AudioFrameConverter::MaxChannels + 1),
              QAudioFormat() };
    for (const QAudioFormat& format : refused) {
        EXPECT_FALSE(OrvikVideo::AudioFrameConverter::CanConvert(format)) << format.sampleSize();
        // A converter may be built for a refused format; it then produces nothing, even from bytes
        // that would fill whole 16-bit mono frames.
        OrvikVideo::AudioFrameConverter converter(format);
        QByteArray out;
        converter.Convert("\x01\x02\x03\x04", 4, out);
        EXPECT_TRUE(out.isEmpty());
    }

    OrvikVideo::AudioFrameConverter converter(PcmFormat(16, QAudioFormat::SignedInt, 2));
    QByteArray out;
    // A stereo 16-bit frame takes four bytes, so three give no sample and are held back.
    converter.Convert("\x10\x00\x10", 3, out);
    EXPECT_TRUE(out.isEmpty());
    // Without the reset, the held 10 00 10 and the next 02 would form a frame of 16 and 528, mean
    // 272. With it, the new bytes start a frame: (2 + 4) / 2 = 3.
    converter.Reset();
    converter.Convert("\x02\x00\x04\x00", 4, out);
    EXPECT_EQ(ScriptedSoundSystem::Signed16Samples(out), std::vector<qint16>({ 3 }));
}
