/*
 * Pins down the wire form of the bridge link and how its decoders treat bad input. A frame is a
 * four-byte length followed by a payload that begins with a two-byte code; EncodeFrame builds
 * whole frames, while the decoders take the payload alone. One test fixes exact bytes, another
 * sends records through both directions, and the rest cover signed identifiers, null texts,
 * trailing bytes, refused payloads and the size limit. A decoder answers with either a record or a
 * Refusal, so the tests fetch the expected alternative by pointer and assert on it before they
 * read its fields.
 */
#include "bridge/link/Codec.h"
#include "bridge/link/LinkConstants.h"

#include "tests/support/LogCapture.h"

#include <QDataStream>
#include <QStringList>

#include <gtest/gtest.h>

using namespace BleLink;

namespace {

// The spaces only group the digits by field for the reader; they are taken out before the
// conversion.
QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A payload laid out field by field, for frames no encoder of ours would build.
template <typename... Fields> QByteArray LinkPayload(qint16 code, const Fields&... fields)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The stream version settles how Qt types are laid out; fixing it keeps the bytes the same
    // under a newer Qt.
    out.setVersion(QDataStream::Qt_5_15);
    // The argument types set the widths: a qint16 takes two bytes, a qint32 or quint32 four, a
    // bool one. A QString or QByteArray gets a four-byte count in front, which is why the cases
    // with a false count pass a bare quint32 instead. The fields go out in the order of the
    // arguments.
    out << code;
    ((out << fields), ...);
    return bytes;
}

QByteArray PayloadOf(const QByteArray& frame)
{
    // Drops the length in front, since the decoders start at the code. An empty frame gives an
    // empty payload.
    return frame.mid(FrameLengthBytes);
}

// Decoding a frame and encoding the record again gives the same bytes; with distinct values in every
// field, a field read into the wrong place or in the wrong order shows.
template <typename Any> void ExpectRoundTrip(const Any& sent, Decoded<Any> (*decode)(const QByteArray&))
{
    const QByteArray frame = EncodeFrame(sent);
    ASSERT_FALSE(frame.isEmpty());
    const auto decoded = decode(PayloadOf(frame));
    const auto* record = std::get_if<Any>(&decoded);
    // A failed assert leaves only this helper, so the caller's loop goes on to its next record;
    // the frame in the message tells which one failed.
    ASSERT_NE(record, nullptr) << frame.toHex(' ').constData();
    EXPECT_EQ(record->index(), sent.index());
    // Comparing bytes covers the fields without a comparison for each record type. An error made
    // alike in encoder and decoder would pass here; the fixed bytes in FramesHaveTheLinkLayout are
    // there to show it.
    EXPECT_EQ(EncodeFrame(*record).toHex(' '), frame.toHex(' '));
}

// A surrogate pair, a combining mark and a character outside Latin-1: text travels as UTF-16 units.
const QString WideName = QString::fromUtf8("Pulse \xCE\xA9 e\xCC\x81 \xF0\x9F\x98\x80");

} // namespace

TEST(BleLinkCodec, FramesHaveTheLinkLayout)
{
    // The length does not count itself: "connect AB" has 2 bytes of code, 4 of count and 4 of
    // text, so 0x0A. For the device found, 2 + 3 * 4 + 8 + 3 + 4 + 2 makes 31, or 0x1F, the eight
    // zero bytes being the reserved double. A null text or null data has the count FFFFFFFF, an
    // empty text 00000000. The codes 1 to 13 all occur in the table.
    const struct
    {
        const char* name;
        QByteArray frame;
        const char* bytes;
    } cases[] = {
        { "Result true", EncodeFrame(Result { true }), "00000003 0003 01" },
        { "connect AB", EncodeFrame(Connect { "AB" }), "0000000A 0005 00000004 0041 0042" },
        { "null name", EncodeFrame(Connect { QString() }), "00000006 0005 FFFFFFFF" },
        { "empty name", EncodeFrame(Disconnect { QString("") }), "00000006 0006 00000000" },
        { "start scanning", EncodeFrame(StartScanning {}), "00000002 0001" },
        { "identifier above 2^31", EncodeFrame(Notifications { "A", 0xCA2086ED, true }),
            "0000000D 0008 00000002 0041 CA2086ED 01" },
        { "device found with its reserved double",
            EncodeFrame(DeviceFound { 1024, 3, -70, true, false, true, "A" }),
            "0000001F 0004 00000400 00000003 FFFFFFBA 0000000000000000 01 00 01 00000002 0041" },
        { "write without response", EncodeFrame(Write { "A", 0x372A, QByteArray("\x01\x02", 2), 2, false }),
            "00000017 0009 00000002 0041 0000372A 00000002 0102 00000002 00" },
        { "null data", EncodeFrame(Notification { "A", 1, QByteArray(), 0 }),
            "00000014 000A 00000002 0041 00000001 FFFFFFFF 00000000" },
        { "language", EncodeFrame(Language { "F", "de" }), "00000010 000D 00000002 0046 00000004 00640065" },
        { "disconnected", EncodeFrame(Disconnected { "A", -1 }), "0000000C 0007 00000002 0041 FFFFFFFF" },
        { "device error", EncodeFrame(DeviceError { "A", 1, 2 }),
            "00000010 000B 00000002 0041 00000001 00000002" },
        { "request variant", EncodeFrame(Request { StopScanning {} }), "00000002 0002" },
        { "message variant", EncodeFrame(Message { DeviceEvent { "A", 1 } }),
            "0000000C 000C 00000002 0041 00000001" },
    };
    // Both sides pass through toHex, so a mismatch prints readable bytes.
    for (const auto& c : cases)
        EXPECT_EQ(c.frame.toHex(' '), Hex(c.bytes).toHex(' ')) << c.name;
}

TEST(BleLinkCodec, IdentifierTravelsAsSignedInt)
{
    const QByteArray payload = PayloadOf(EncodeFrame(Notification { "A", 0xCA2086ED, "xy", 2 }));
    // The payload is read by hand, without the decoder, so that the encoder is checked by itself.
    QDataStream in(payload);
    qint16 code = 0;
    QString name;
    qint32 wire = 0;
    in >> code >> name >> wire;
    // 0xCA2086ED is 3391129325; less 2^32 that is -903837971, the same 32 bits read as signed.
    EXPECT_EQ(wire, -903837971);

    // The other direction: a payload laid out by hand with the negative value must decode to the
    // unsigned identifier.
    const auto decoded = DecodeMessage(LinkPayload(
        qint16(LinkCode::Notification), QString("A"), qint32(-903837971), QByteArray("xy"), qint32(2)));
    // For a refusal the inner get_if gives null and the outer one passes the null on, so one
    // assert covers both a refusal and a wrong record type. The pointer reaches into the decoded
    // value, which has to outlive it.
    const auto* notification = std::get_if<Notification>(std::get_if<Message>(&decoded));
    ASSERT_NE(notification, nullptr);
    EXPECT_EQ(notification->mCharacteristicId, 0xCA2086EDu);
}

TEST(BleLinkCodec, EveryFrameKindRoundTrips)
{
    QByteArray bigValue(512, '\0');
    // 7 is odd, so i * 7 modulo 256 runs through all 256 byte values before it repeats: index 37
    // gives 259, stored as 3. Bytes that are lost or shifted therefore show.
    for (int i = 0; i < bigValue.size(); ++i)
        bigValue[i] = char(i * 7);
    // Identifiers from 0x80000000 up exercise the sign bit. The write with length 300 and 512
    // bytes of data shows that a length below the size of the data is valid and that both values
    // must survive the trip.
    const Request requests[] = {
        StartScanning {},
        StopScanning {},
        Connect { WideName },
        Connect { QString() },
        Disconnect { "Heart 12" },
        Notifications { "Heart 12", 0x372A, true },
        Notifications { "", 0xFFFFFFFF, false },
        Write { WideName, 0x4A00ABCD, bigValue, 300, true },
        Write { "W", 0x80000000, QByteArray(), 0, false },
        Write { "W", 7, QByteArray("abc"), 3, false },
        Language { "/opt/velmarin/resources", "de" },
        Language { QString(), QString() },
    };
    // The smallest 32-bit int is written as -2147483647 - 1 because 2147483648 does not fit an int
    // and so cannot be negated as one.
    const Message messages[] = {
        Result { true },
        Result { false },
        DeviceFound { 1024, 17, -64, false, true, false, WideName },
        DeviceFound { 24, -1, -101, true, false, true, QString() },
        Disconnected { "Heart 12", -1 },
        Notification { WideName, 0xCA2086ED, bigValue, bigValue.size() },
        Notification { "N", 0x372A, QByteArray(""), 0 },
        DeviceError { "E", 0x7FFFFFFF, -2147483647 - 1 },
        DeviceEvent { "Heart 12", 1 },
    };
    for (const Request& request : requests)
        ExpectRoundTrip(request, &DecodeRequest);
    for (const Message& message : messages)
        ExpectRoundTrip(message, &DecodeMessage);
}

TEST(BleLinkCodec, NullAndEmptyStayApart)
{
    const auto decoded = DecodeRequest(PayloadOf(EncodeFrame(Write { QString(), 1, QByteArray(), 0, true })));
    const auto* write = std::get_if<Write>(std::get_if<Request>(&decoded));
    ASSERT_NE(write, nullptr);
    // QString() and QString("") compare equal, so only isNull tells them apart. On the wire the
    // difference is the count, FFFFFFFF against 0.
    EXPECT_TRUE(write->mDeviceName.isNull());
    EXPECT_TRUE(write->mData.isNull());

    const auto decodedEmpty
        = DecodeRequest(PayloadOf(EncodeFrame(Write { QString(""), 1, QByteArray(""), 0, true })));
    const auto* empty = std::get_if<Write>(std::get_if<Request>(&decodedEmpty));
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->mDeviceName.isNull());
    EXPECT_FALSE(empty->mData.isNull());
}

TEST(BleLinkCodec, TrailingBytesAfterTheLastFieldAreIgnored)
{
    // The extra bytes go behind the name, whose own count of 4 says where it ends; the payload is
    // 14 bytes long and 10 of them are used.
    const auto decoded = DecodeRequest(PayloadOf(EncodeFrame(Connect { "AB" })) + Hex("DEADBEEF"));
    const auto* connect = std::get_if<Connect>(std::get_if<Request>(&decoded));
    ASSERT_NE(connect, nullptr);
    EXPECT_EQ(connect->mDeviceName, "AB");
}

// A refused frame is logged; the bridge answers Result false to it unless the sender awaits nothing.
TEST(BleLinkCodec, MalformedFramesAreRefused)
{
    const qint16 connect = qint16(LinkCode::Connect);
    const qint16 write = qint16(LinkCode::Write);
    const qint16 notification = qint16(LinkCode::Notification);
    const QString a("A");
    const QByteArray two("\x01\x02", 2);
    // A result is owed for the requests here except the write whose with-response flag reads
    // false, and for none of the messages. That flag follows the length on the wire, so a bad
    // length must not end the reading before the flag is seen. Where the flag itself is absent, a
    // result is owed.
    const struct
    {
        const char* name;
        bool request;
        QByteArray payload;
        // 0 where the payload is too short to hold a code.
        qint16 code;
        bool resultOwed;
        // A count is measured against the bytes left before the text is read: 0x7FFFFFFE with 2
        // bytes behind it is refused as a claim. A count of 3 with 3 bytes behind it passes that
        // check and fails afterwards, since UTF-16 text needs an even count.
        const char* reason;
    } cases[] = {
        { "no code", true, Hex("05"), 0, true, "code does not decode" },
        { "unknown request", true, LinkPayload(99), 99, true, "no request has this code" },
        { "a message sent as a request", true, LinkPayload(qint16(LinkCode::Result), true), 3, true,
            "no request has this code" },
        { "name claiming 2 GB", true, LinkPayload(connect, quint32(0x7FFFFFFE), qint16(0x41)), 5, true,
            "device name claims 2147483646 bytes, 2 are left" },
        { "name claiming 4 GB", true, LinkPayload(connect, quint32(0xFFFFFFFE)), 5, true,
            "device name claims" },
        { "name of an odd count", true, LinkPayload(connect, quint32(3), qint16(0x41), qint8(0)), 5, true,
            "device name does not decode" },
        { "name cut short", true, LinkPayload(connect, quint32(4), qint16(0x41)), 5, true,
            "device name claims 4 bytes, 2 are left" },
        { "notifications without enable flag", true,
            LinkPayload(qint16(LinkCode::Notifications), a, qint32(1)), 8, true,
            "enable flag does not decode" },
        { "write data claiming 2 GB", true, LinkPayload(write, a, qint32(1), quint32(0x7FFFFFFF)), 9, true,
            "data claims" },
        { "write length below 0", true, LinkPayload(write, a, qint32(1), two, qint32(-1), true), 9, true,
            "length -1 lies outside the 2 bytes" },
        { "write length past the data", true, LinkPayload(write, a, qint32(1), two, qint32(3), true), 9, true,
            "length 3 lies outside the 2 bytes" },
        { "write without response, length past the data", true,
            LinkPayload(write, a, qint32(1), two, qint32(3), false), 9, false, "length 3" },
        { "write without its with-response flag", true, LinkPayload(write, a, qint32(1), two, qint32(2)), 9,
            true, "with-response flag does not decode" },
        { "unknown message", false, LinkPayload(connect, a), 5, false, "no message has this code" },
        { "notification size past the data", false, LinkPayload(notification, a, qint32(1), two, qint32(5)),
            10, false, "size 5 lies outside the 2 bytes" },
        { "notification size below 0", false, LinkPayload(notification, a, qint32(1), two, qint32(-1)), 10,
            false, "size -1" },
        { "device found cut short", false,
            LinkPayload(qint16(LinkCode::DeviceFound), qint32(1024), qint32(0)), 4, false,
            "signal strength does not decode" },
        { "text claiming 2 GB in a message", false,
            LinkPayload(qint16(LinkCode::DeviceEvent), quint32(0x80000000), qint32(1)), 12, false,
            "device name claims 2147483648 bytes" },
    };
    for (const auto& c : cases) {
        LogCapture log;
        // Both start as a refusal because only one of them is decoded in a case; the pointer below
        // picks that one.
        Decoded<Request> request = Refusal {};
        Decoded<Message> message = Refusal {};
        if (c.request)
            request = DecodeRequest(c.payload);
        else
            message = DecodeMessage(c.payload);
        const Refusal* refusal = c.request ? std::get_if<Refusal>(&request) : std::get_if<Refusal>(&message);
        ASSERT_NE(refusal, nullptr) << c.name;
        EXPECT_EQ(refusal->mCode, c.code) << c.name;
        EXPECT_EQ(refusal->mResultOwed, c.resultOwed) << c.name;
        EXPECT_TRUE(refusal->mReason.contains(QLatin1String(c.reason)))
            << c.name << ": " << qPrintable(refusal->mReason);
        const QStringList lines = log.Lines();
        // One refusal gives exactly one log line, which carries the same reason as the Refusal
        // handed to the caller.
        ASSERT_EQ(lines.size(), 1) << c.name;
        EXPECT_TRUE(lines.first().contains(refusal->mReason)) << c.name;
    }
}

TEST(BleLinkCodec, OversizeFrameIsNotBuilt)
{
    LogCapture log;
    // Code, name count and name, identifier, data count and size take 20 bytes beside the data.
    const QByteArray fits(MaxFramePayload - 20, 'x');
    // The 20 bytes are 2 + (4 + 2) + 4 + 4 + 4, so this payload fills the limit exactly and must
    // still be built, with nothing logged. The limit does not include the length in front, which
    // is why FrameLengthBytes is added to the expected size.
    EXPECT_EQ(
        EncodeFrame(Notification { "A", 1, fits, fits.size() }).size(), FrameLengthBytes + MaxFramePayload);
    EXPECT_TRUE(log.Lines().isEmpty());

    // One byte more makes the payload 65537 bytes, the number the log line must name. The encoder
    // then gives an empty array, not a shortened frame.
    const QByteArray tooLong = fits + 'x';
    EXPECT_TRUE(EncodeFrame(Notification { "A", 1, tooLong, tooLong.size() }).isEmpty());
    const QStringList lines = log.Lines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().contains("65537"));
}
