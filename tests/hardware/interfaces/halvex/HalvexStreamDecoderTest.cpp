#include "hardware/interfaces/halvex/HalvexStreamDecoder.h"
#include "hardware/interfaces/halvex/HL450ConfigBlock.h"
#include "tests/support/serial/SimulatedHL450.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Feeds the bytes and writes each record down: "frame 4096 -2", "digital 5 @20000", "counter 3 =513",
// "overflow".
QStringList DecodedRecords(HalvexStreamDecoder& decoder, const QByteArray& bytes)
{
    QStringList records;
    decoder.Feed(reinterpret_cast<const quint8*>(bytes.constData()), bytes.size(),
        [&records](const HalvexStreamDecoder::Record& record) {
            QString text;
            switch (record.mKind) {
            case HalvexStreamDecoder::Kind::Frame:
                text = QStringLiteral("frame");
                for (int i = 0; i < record.mCount; ++i)
                    text += QStringLiteral(" %1").arg(record.mValues[i]);
                break;
            case HalvexStreamDecoder::Kind::DigitalChange:
                text = QStringLiteral("digital %1 @%2").arg(record.mHead & 0x0F).arg(record.mWord);
                break;
            case HalvexStreamDecoder::Kind::CounterValue:
                text = QStringLiteral("counter %1 =%2").arg(record.mHead & 0x0F).arg(record.mWord);
                break;
            case HalvexStreamDecoder::Kind::Overflow:
                text = QStringLiteral("overflow");
                break;
            }
            records.append(text);
            return true;
        });
    return records;
}

} // namespace

// Every kind of record, the ignored ones among them, and records cut anywhere: a cut record waits in
// the buffer for the next feed.
TEST(HalvexStreamDecoder, CutsRecordsAndKeepsAnIncompleteOneForTheNextFeed)
{
    HalvexStreamDecoder decoder;
    decoder.SetFrameValues(2);
    const QByteArray stream = SimulatedHL450::FrameRecord({ 4096, -2 })
        + SimulatedHL450::DigitalRecord(5, 20000) + QByteArray("\x63\x01", 2)
        + QByteArray::fromHex("f0 01 02 03 04") + SimulatedHL450::CounterRecord(3, 513)
        + SimulatedHL450::FrameRecord({ -32768, 32767 });
    const QStringList expected
        = { "frame 4096 -2", "digital 5 @20000", "counter 3 =513", "frame -32768 32767" };
    for (int cut = 0; cut <= stream.size(); ++cut) {
        SCOPED_TRACE(cut);
        decoder.Reset();
        QStringList records = DecodedRecords(decoder, stream.left(cut));
        records += DecodedRecords(decoder, stream.mid(cut));
        EXPECT_EQ(records, expected);
        EXPECT_EQ(decoder.Buffered(), 0);
    }
    decoder.Reset();
    EXPECT_TRUE(DecodedRecords(decoder, SimulatedHL450::FrameRecord({ 1, 2 }).left(4)).isEmpty());
    EXPECT_EQ(decoder.Buffered(), 4);
}

// An overflow record empties the buffer, and what followed it in the same feed is not decoded.
TEST(HalvexStreamDecoder, OverflowEmptiesTheBuffer)
{
    HalvexStreamDecoder decoder;
    decoder.SetFrameValues(1);
    const QByteArray stream = SimulatedHL450::FrameRecord({ 7 }) + QByteArray(1, char(0x62))
        + SimulatedHL450::FrameRecord({ 8 }) + SimulatedHL450::FrameRecord({ 9 }).left(2);
    EXPECT_EQ(DecodedRecords(decoder, stream), QStringList({ "frame 7", "overflow" }));
    EXPECT_EQ(decoder.Buffered(), 0);
    // More bytes than the buffer holds in one feed.
    QByteArray many;
    for (int i = 0; i < 1000; ++i)
        many += SimulatedHL450::FrameRecord({ qint16(i) });
    EXPECT_EQ(DecodedRecords(decoder, many).size(), 1000);
}

// The block's last byte is the complement of the others' sum; timing and trigger values that 32 or 16
// bits cannot hold are clamped, not wrapped.
TEST(HL450ConfigBlock, ChecksumTimingAndTriggerLevel)
{
    quint8 bytes[HL450ConfigBlock::Bytes] = {};
    bytes[0] = 0xFF;
    bytes[1] = 0xF6; // 0x1F5 in all
    EXPECT_EQ(HL450ConfigBlock::Checksum(bytes), 0x0A);

    HL450ConfigBlock block;
    block.mScanCodes = { 0 };
    block.SetTiming(3600LL * 1000000, false, false);
    EXPECT_EQ(block.mBase, 3600000000u);
    EXPECT_EQ(block.mCount, 1u);
    block.SetTiming(3600LL * 1000000, true, false);
    EXPECT_EQ(block.mBase, 100u);
    EXPECT_EQ(block.mCount, 36000000u);
    block.mScanCodes.clear();
    block.SetTiming(5000, false, false);
    EXPECT_EQ(block.mBase, 0u);
    EXPECT_EQ(block.mCount, 0u);
    block.SetTiming(5000, true, false);
    EXPECT_EQ(block.mCount, 0u) << "nothing scanned or counted";
    block.SetTimerPeriod(3600LL * 1000000);
    EXPECT_EQ(block.mTimerValue, 0xFFFF);

    const struct
    {
        double mSlope, mLevel, mOffset;
        qint16 mCode;
    } levels[] = { { 1.0, 1.0, 0.0, 3276 }, { 2.0, -1.0, 0.5, -4915 }, { 1.0, 20.0, 0.0, 32767 },
        { 1.0, -20.0, 0.0, -32768 } };
    for (const auto& level : levels) {
        block.SetTriggerLevel(level.mSlope, level.mLevel, level.mOffset);
        EXPECT_EQ(block.mTriggerLevel, level.mCode) << level.mLevel;
    }
    const QByteArray encoded = block.Encode();
    ASSERT_EQ(encoded.size(), HL450ConfigBlock::Bytes);
    EXPECT_TRUE(SimulatedHL450::ChecksumHolds(encoded));
}

// The timer channels go out in the device's three-bit code.
TEST(HL450ConfigBlock, DigitalKindsInTheDeviceCodes)
{
    const struct
    {
        int mKinds[4];
        quint8 mSetup, mTimers, mRotary;
    } cases[] = {
        { { 1, 2, 0, 0 }, 0x21, 0, 0 },
        { { 3, 3, 0, 0 }, 0, 1, 0 },
        { { 0, 3, 3, 0 }, 0, 2, 0 },
        { { 3, 3, 3, 0 }, 0, 5, 0 },
        { { 4, 0, 5, 0 }, 0x50, 0, 0x45 },
        { { 0, 0, 0, 5 }, 0x80, 0, 0x88 },
    };
    for (const auto& entry : cases) {
        HL450ConfigBlock block;
        block.SetDigitalKinds(entry.mKinds);
        EXPECT_EQ(block.mDigitalSetup, entry.mSetup);
        EXPECT_EQ(block.mTimerBits, entry.mTimers);
        EXPECT_EQ(block.mRotary, entry.mRotary);
    }
}
