/*
 * Feeds byte streams to SensorBusRecordReader in reads of chosen sizes and checks which records
 * reach a sink. For each record the reader first asks the sink through OnRecord and then hands
 * over the payload through OnPayload, in one or more pieces. A bad header or a refusing sink ends
 * the stream with a status that stays until Reset.
 */
#include "hardware/transports/usb/SensorBusRecordReader.h"

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Writes what it is handed as "channel:hex" per record, and "!" before a record with the mark.
class TextSink : public SensorBusRecordReader::Sink
{
public:
    // The room is a limit on the length of a single record, not a total that is used up.
    explicit TextSink(int room = 1 << 20)
        : mRoom(room)
    {
    }
    bool OnRecord(int channel, int length, bool overflowMark) override
    {
        // Returning false is what turns the reader's status to Refused.
        if (length > mRoom)
            return false;
        // The entry is made before any payload comes, so an empty record still leaves its "2:".
        mRecords.append(QStringLiteral("%1%2:").arg(overflowMark ? "!" : "").arg(channel));
        return true;
    }
    void OnPayload(int, const quint8* data, int length) override
    {
        // Adds to the entry OnRecord made, so pieces of a split payload join into one text. It
        // needs that entry: last() must not be called on an empty list.
        mRecords.last() += QByteArray(reinterpret_cast<const char*>(data), length).toHex();
    }
    int mRoom;
    QStringList mRecords;
};

struct ReadCase
{
    const char* name;
    QByteArray stream;
    int readSize;
    int room;
    SensorBusRecordReader::Status status;
    QStringList records;
};

TEST(SensorBusRecordReaderTest, CutsRecordsHoweverTheReadsSplitThem)
{
    // A header is four bytes: the signature a5, the channel, and a little-endian length. So a5 00
    // 02 00 announces two bytes, aa bb, for channel 0.
    const QByteArray two = QByteArray::fromHex("a5000200aabb"
                                               "a5010300010203"
                                               "a5020000");
    using Status = SensorBusRecordReader::Status;
    // The top bit of the channel byte is the overflow mark: 81 is channel 1, marked. Length fd 0f
    // is 0x0ffd = 4093, already too long.
    const ReadCase cases[] = {
        { "whole", two, 64, 1 << 20, Status::Ok, { "0:aabb", "1:010203", "2:" } },
        { "byte by byte", two, 1, 1 << 20, Status::Ok, { "0:aabb", "1:010203", "2:" } },
        { "header split", two, 3, 1 << 20, Status::Ok, { "0:aabb", "1:010203", "2:" } },
        { "overflow mark", QByteArray::fromHex("a58101007f"), 64, 1 << 20, Status::Ok, { "!1:7f" } },
        { "bad signature",
            QByteArray::fromHex("a5000100ee"
                                "5a000100ee"),
            64, 1 << 20, Status::BadRecord, { "0:ee" } },
        { "channel beyond the queues", QByteArray::fromHex("a5030100ee"), 64, 1 << 20, Status::BadRecord,
            {} },
        { "length beyond a chunk", QByteArray::fromHex("a500fd0f"), 64, 1 << 20, Status::BadRecord, {} },
        { "no room",
            QByteArray::fromHex("a5000100ee"
                                "a5000300010203"),
            2, 2, Status::Refused, { "0:ee" } },
    };
    for (const ReadCase& c : cases) {
        // Three channels, 0 to 2, so a header naming channel 3 is a bad record.
        SensorBusRecordReader reader(3);
        TextSink sink(c.room);
        // Reads go on after a failure, as in "no room", and must add no records.
        for (int at = 0; at < c.stream.size(); at += c.readSize)
            reader.Read(reinterpret_cast<const quint8*>(c.stream.constData()) + at,
                qMin(c.readSize, int(c.stream.size()) - at), sink);
        EXPECT_EQ(reader.GetStatus(), c.status) << c.name;
        EXPECT_EQ(sink.mRecords, c.records) << c.name;
    }
}

TEST(SensorBusRecordReaderTest, AFailedStreamStaysFailedUntilReset)
{
    SensorBusRecordReader reader(1);
    TextSink sink;
    const QByteArray bad = QByteArray::fromHex("00000000");
    const QByteArray good = QByteArray::fromHex("a5000100aa");
    const auto* badBytes = reinterpret_cast<const quint8*>(bad.constData());
    const auto* goodBytes = reinterpret_cast<const quint8*>(good.constData());
    EXPECT_EQ(reader.Read(badBytes, 4, sink), SensorBusRecordReader::Status::BadRecord);
    EXPECT_EQ(reader.FailedHeader(), 0u);
    EXPECT_EQ(reader.Read(goodBytes, 5, sink), SensorBusRecordReader::Status::BadRecord);
    EXPECT_TRUE(sink.mRecords.isEmpty());
    // Clears the failure and takes the number of channels anew, like the constructor.
    reader.Reset(1);
    EXPECT_EQ(reader.Read(goodBytes, 5, sink), SensorBusRecordReader::Status::Ok);
    EXPECT_EQ(sink.mRecords, QStringList({ "0:aa" }));
}

} // namespace
