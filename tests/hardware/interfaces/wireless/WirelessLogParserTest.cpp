/*
 * Feeds hand-built logs of tagged blocks to the parser and compares the calls it makes with a list
 * of text lines. Each test builds its bytes with WirelessLogBuilder, sets the sample sizes before
 * Parse, then checks the reader's lines and the returned Result. ParsedLines does more than
 * record: its return values steer the parse, and a refused sample block ends it. A block is a tag
 * byte, a length byte and a payload, so a changed payload size moves the expected offsets of the
 * blocks after it.
 */
#include "hardware/interfaces/wireless/WirelessLogParser.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ble/sensor/WirelessLogBuilder.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What the parser tells, one line per call: "period 62500", "ch0 2 bytes", "end 64".
class ParsedLines : public WirelessLogParser::Reader
{
public:
    void OnVersion(int version) override { mLines << QStringLiteral("version %1").arg(version); }
    void OnStartTime(qint64 ms) override { mLines << QStringLiteral("start %1").arg(ms); }
    void OnStopped() override { mLines << QStringLiteral("stopped"); }
    void OnPeriod(int channel, quint32 micros) override
    {
        mLines << QStringLiteral("period ch%1 %2").arg(channel).arg(micros);
    }
    void OnStartOffset(quint32 ms) override { mLines << QStringLiteral("offset %1").arg(ms); }
    void OnTrigger(const WirelessLogParser::Trigger& t) override
    {
        mLines << QStringLiteral("trigger %1 %2 %3 %4 %5 %6")
                      .arg(t.mMode)
                      .arg(t.mIndex)
                      .arg(t.mSource)
                      .arg(t.mLevel)
                      .arg(t.mPre)
                      .arg(t.mPost);
    }
    // Returning false keeps OnSamples from being called for this block and ends the parse after
    // it, though OnBlockEnd still comes. The offset is that of the block's tag byte.
    bool OnSampleBlock(int channel, int offset) override
    {
        mLines << QStringLiteral("block ch%1 at %2").arg(channel).arg(offset);
        return mTakeSamples;
    }
    // Samples are put together from little-endian byte pairs: F4 01 gives 244 + 256 = 500. Each
    // call becomes a line of its own, so the tests also see how the parser splits what it
    // delivers.
    void OnSamples(int channel, const quint8* bytes, int count) override
    {
        QStringList words;
        // The condition needs a whole pair, so an odd last byte is left out instead of being read
        // past the end.
        for (int i = 0; i + 1 < count; i += 2)
            words << QString::number(bytes[i] | bytes[i + 1] << 8);
        mLines << QStringLiteral("ch%1 %2").arg(channel).arg(words.join(QLatin1Char(',')));
    }
    // Comes for a block that lies whole in the bytes, even one skipped for a short payload or an
    // unknown tag.
    bool OnBlockEnd(int tag) override
    {
        mLines << QStringLiteral("end %1").arg(tag);
        return tag != mStopAfter;
    }

    QStringList mLines;
    bool mTakeSamples = true;
    // No tag byte equals -1, so with this value the parse goes on after each block.
    int mStopAfter = -1;
};

struct ParseCase
{
    const char* mName;
    std::function<QByteArray()> mLog;
    QStringList mLines;
    bool mTruncated;
    // Part of the message the parser must log, or nullptr where no message is checked.
    const char* mLogged;
};

} // namespace

TEST(WirelessLogParser, ReadsEachBlockKindAndJoinsSamplesAcrossBlocks)
{
    WirelessLogBuilder log;
    log.Version(1).StartTime(1765000000123).StartOffset(250).Period(0, 62500).Period(1, 125000);
    log.Trigger(1, 0, 2, -5, 3, 40).Block(3, QByteArray(1, '\0'));
    // Channel 0's third sample is cut between its two blocks; channel 1's block between them waits.
    log.Samples(0, WirelessLogBuilder::Words({ 7, 8, 9 }).left(5));
    // The blocks before the samples fill 47 bytes. Channel 0's first block takes 2 + 5 bytes, so
    // this one starts at 54; with its 2 + 2 bytes the next starts at 58.
    log.Samples(1, WirelessLogBuilder::Words({ 500 }));
    // mid(1) drops the low byte of 9, which the first block already carried. The parser delivers
    // the joined sample alone as "ch0 9" and the rest of the block as "ch0 10".
    log.Samples(0, WirelessLogBuilder::Words({ 9, 10 }).mid(1));
    // A channel without a sample size is passed over quietly.
    log.Samples(2, WirelessLogBuilder::Words({ 1 }));
    ParsedLines reader;
    WirelessLogParser parser(reader);
    // The position in the list is the channel, so channel 2 has no size and leaves just its "end
    // 66" line.
    parser.SetSampleSizes({ 2, 2 });
    const QByteArray bytes = log.Bytes();
    const WirelessLogParser::Result result
        = parser.Parse(reinterpret_cast<const quint8*>(bytes.constData()), bytes.size());
    EXPECT_EQ(reader.mLines,
        (QStringList { "version 1", "end 1", "start 1765000000123", "end 2", "offset 250", "end 5",
            "period ch0 62500", "end 4", "period ch1 125000", "end 4", "trigger 1 0 2 -5 3 40", "end 6",
            "stopped", "end 3", "block ch0 at 47", "ch0 7,8", "end 64", "block ch1 at 54", "ch1 500",
            "end 65", "block ch0 at 58", "ch0 9", "ch0 10", "end 64", "end 66" }));
    EXPECT_EQ(result.mOffset, bytes.size());
    EXPECT_EQ(result.mBlocks, 11);
    EXPECT_FALSE(result.mTruncated);
    // One byte was held back after channel 0's first block; zero shows that the join used it up.
    EXPECT_EQ(parser.PendingBytes(0), 0);
}

TEST(WirelessLogParser, CutShortAndUnknownBlocksAreLoggedAndNothingIsReadPastTheBytes)
{
    const ParseCase cases[] = {
        { "length byte 0 is 256 payload bytes",
            [] {
                // 128 words are 256 bytes, one more than a length byte can hold, so it wraps to 0.
                // The version block behind them is found only if the parser moves on by 256 bytes.
                QVector<int> words(128);
                for (int i = 0; i < words.size(); ++i)
                    words[i] = i;
                return WirelessLogBuilder().Samples(0, WirelessLogBuilder::Words(words)).Version(4).Bytes();
            },
            { "block ch0 at 0",
                "ch0 " +
                    [] {
                        QStringList all;
                        for (int i = 0; i < 128; ++i)
                            all << QString::number(i);
                        return all.join(QLatin1Char(','));
                    }(),
                "end 64", "version 4", "end 1" },
            false, nullptr },
        { "a block past the downloaded bytes ends the parse",
            [] {
                // The version block takes 3 bytes and the sample block 6, so the cut at 7 removes
                // its last two. The length is checked before the reader is asked, hence no "block"
                // line.
                return WirelessLogBuilder()
                    .Version(1)
                    .Samples(0, WirelessLogBuilder::Words({ 1, 2 }))
                    .Bytes()
                    .left(7);
            },
            { "version 1", "end 1" }, true, "runs past the 7 bytes downloaded" },
        { "a lone tag byte at the end ends the parse",
            [] { return WirelessLogBuilder().Version(1).Bytes() + QByteArray(1, char(64)); },
            { "version 1", "end 1" }, true, "has no length byte" },
        { "a start time of four bytes is skipped",
            [] { return WirelessLogBuilder().Block(2, QByteArray(4, '\1')).Version(2).Bytes(); },
            { "end 2", "version 2", "end 1" }, false, "too few for its fields" },
        { "a trigger of eight bytes is skipped",
            [] { return WirelessLogBuilder().Block(6, QByteArray(8, '\1')).Bytes(); }, { "end 6" }, false,
            "too few for its fields" },
        { "a period without its channel and four bytes is skipped",
            [] { return WirelessLogBuilder().Block(4, QByteArray(4, '\1')).Bytes(); }, { "end 4" }, false,
            "too few for its fields" },
        { "an unknown tag is skipped",
            [] { return WirelessLogBuilder().Block(0x30, QByteArray(3, '\0')).Version(1).Bytes(); },
            { "end 48", "version 1", "end 1" }, false, "Unknown block at addr 000000: tag=0x30, len=3" },
    };
    for (const ParseCase& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        LogCapture log;
        ParsedLines reader;
        WirelessLogParser parser(reader);
        parser.SetSampleSizes({ 2 });
        const QByteArray bytes = testCase.mLog();
        const WirelessLogParser::Result result
            = parser.Parse(reinterpret_cast<const quint8*>(bytes.constData()), bytes.size());
        EXPECT_EQ(reader.mLines, testCase.mLines);
        EXPECT_EQ(result.mTruncated, testCase.mTruncated);
        // Holds for the cut logs too, where the last length byte points past the end.
        EXPECT_LE(result.mOffset, bytes.size());
        if (testCase.mLogged)
            EXPECT_TRUE(log.Contains(testCase.mLogged)) << log.Lines().join('\n').toStdString();
    }
}

TEST(WirelessLogParser, AReaderEndsTheParseAfterTheCurrentBlock)
{
    const QByteArray bytes = WirelessLogBuilder()
                                 .Period(0, 1000)
                                 .Samples(0, WirelessLogBuilder::Words({ 1, 2 }))
                                 .Samples(0, WirelessLogBuilder::Words({ 3 }))
                                 .Bytes();
    ParsedLines reader;
    reader.mTakeSamples = false;
    WirelessLogParser parser(reader);
    parser.SetSampleSizes({ 2 });
    const WirelessLogParser::Result result
        = parser.Parse(reinterpret_cast<const quint8*>(bytes.constData()), bytes.size());
    // The period block takes 7 bytes and the refused sample block 6, so the parse stops at 13 and
    // the block of sample 3 is not reported.
    EXPECT_EQ(reader.mLines, (QStringList { "period ch0 1000", "end 4", "block ch0 at 7", "end 64" }));
    EXPECT_EQ(result.mOffset, 13);
}
