/*
 * Checks the codec that turns a parameter's QVariant into base64 text and back, by round trips, by
 * a pinned byte form and by input it must refuse. Two helpers put stream bytes together by hand,
 * which gives the damaged forms that QDataStream would not write itself. A refusal comes back as
 * an invalid variant with a logged line, and an empty variant reads back as invalid too. A
 * LogCapture opened before each decode therefore tells the two apart.
 */
#include "tests/support/LogCapture.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZParameterValueCodec.h"

#include <QDataStream>
#include <QDateTime>
#include <QStringList>
#include <QtEndian>
#include <gtest/gtest.h>

#include <limits>

namespace {
// The stream form of a variant's head: type id and null flag, then the payload bytes as given.
QByteArray StreamHead(quint32 type, quint8 isNull, const QByteArray& payload = QByteArray())
{
    // Four bytes for the type id and one for the flag: type 10 with flag 0 becomes 00 00 00 0a 00,
    // and the payload follows.
    QByteArray bytes(5, '\0');
    qToBigEndian(type, bytes.data());
    bytes[4] = static_cast<char>(isNull);
    return bytes + payload;
}

QByteArray BigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

TEST(ZParameterValueCodecTest, EveryTypeAParameterHoldsReadsBackAsWritten)
{
    // The integers sit at the ends of their ranges. The null and the empty text compare equal as
    // QString, so only the isNull check below tells whether each came back as itself.
    const QVector<QVariant> values {
        QVariant(),
        QVariant(true),
        QVariant(std::numeric_limits<qint32>::min()),
        QVariant(std::numeric_limits<quint32>::max()),
        QVariant(std::numeric_limits<qint64>::min()),
        QVariant(std::numeric_limits<quint64>::max()),
        QVariant(9.81),
        QVariant(-0.0),
        QVariant(std::numeric_limits<double>::quiet_NaN()),
        QVariant(QString()),
        QVariant(QStringLiteral("")),
        QVariant(QStringLiteral("Kupferdraht \u00e4\u03c0\U0001F600")),
        QVariant(QDateTime()),
        QVariant(QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12, 345), Qt::LocalTime)),
        QVariant(QDateTime(QDate(1969, 7, 20), QTime(20, 17), Qt::UTC)),
        QVariant(QDateTime(QDate(2024, 3, 5), QTime(10, 0), Qt::OffsetFromUTC, -3 * 3600)),
    };
    for (const QVariant& value : values) {
        // The invalid variant has no type name to print, so the trace gives it a word.
        SCOPED_TRACE(value.typeName() ? value.typeName() : "invalid");
        LogCapture log;
        const QVariant read = ZParameterValueCodec::Decode(ZParameterValueCodec::Encode(value));
        // Checked for every value, because for the invalid variant a refusal would return the same
        // result as a good read.
        EXPECT_TRUE(log.Lines().isEmpty()) << log.Lines().join('\n').toStdString();
        EXPECT_EQ(read.userType(), value.userType());
        EXPECT_EQ(read.isNull(), value.isNull());
        // NaN is unequal to itself, so doubles are compared as text; 17 significant digits are
        // enough to keep two different finite doubles apart. Date times compare as moments: 10:00
        // at three hours behind UTC equals 13:00 UTC.
        if (value.userType() == QMetaType::Double)
            EXPECT_EQ(
                QByteArray::number(read.toDouble(), 'g', 17), QByteArray::number(value.toDouble(), 'g', 17));
        else if (value.userType() == QMetaType::QDateTime)
            EXPECT_EQ(read.toDateTime(), value.toDateTime());
        else
            EXPECT_EQ(read, value);
    }
}

TEST(ZParameterValueCodecTest, WritesTheStreamFormOfQt515)
{
    // Pinned, so that the form does not follow the Qt a build happens to use.
    QByteArray expected;
    // The expected bytes come from Qt's own stream with the version set by hand, independent of
    // the codec under test.
    QDataStream stream(&expected, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    stream << QVariant(QStringLiteral("Cu"));
    EXPECT_EQ(ZParameterValueCodec::ToStreamBytes(QStringLiteral("Cu")), expected);
    // In order: type 0000000a (10, a text), flag 00, length 00000004 counted in bytes rather than
    // characters, then the two UTF-16 units 0043 and 0075.
    EXPECT_EQ(expected.toHex(), QByteArray("0000000a000000000400430075"));
    // A double takes 4 + 1 + 8 = 13 bytes, which base64 turns into 20 characters, two of them
    // padding.
    EXPECT_EQ(ZParameterValueCodec::Encode(1.5), QStringLiteral("AAAABgA/+AAAAAAAAA=="));
}

TEST(ZParameterValueCodecTest, RefusesWhatNoParameterHoldsAndLengthsBeyondTheData)
{
    QByteArray list;
    {
        // Qt writes this list, so its bytes are well formed and the refusal can only be about the
        // type.
        QDataStream stream(&list, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_5_15);
        stream << QVariant(QStringList { QStringLiteral("a"), QStringLiteral("b") });
    }
    struct Case
    {
        const char* name;
        QString base64;
        // A part of the expected log line, not the whole of it.
        const char* logged;
    };
    // The length cases differ in one number each: 0x80000000 is 2147483648, which does not fit a
    // signed 32-bit int, and 6 is claimed where 2 bytes follow. In the date cases seven zeros and
    // a one form an 8-byte day number, then come four bytes of time of day and one of time kind.
    // 86400000 ms is 24 hours, one past the last valid value.
    const QVector<Case> cases {
        { "a list of texts", QString::fromLatin1(list.toBase64()), "type 11" },
        { "a user type", QString::fromLatin1(StreamHead(1024, 0, "x").toBase64()), "type 1024" },
        { "a text claiming 2 GB", QString::fromLatin1(StreamHead(10, 0, BigEndian32(0x80000000u)).toBase64()),
            "claims 2147483648 bytes with 0 left" },
        { "a text longer than its bytes",
            QString::fromLatin1(StreamHead(10, 0, BigEndian32(6) + QByteArray("\0a", 2)).toBase64()),
            "claims 6 bytes with 2 left" },
        { "a text of an odd length",
            QString::fromLatin1(StreamHead(10, 0, BigEndian32(3) + "abc").toBase64()),
            "odd number of bytes" },
        { "a double cut short", QString::fromLatin1(StreamHead(6, 0, "1234").toBase64()), "ends early" },
        { "no null flag", QString::fromLatin1(BigEndian32(2).toBase64()), "ends early" },
        { "a time of day past midnight",
            QString::fromLatin1(
                StreamHead(16, 0, QByteArray(7, '\0') + '\1' + BigEndian32(86400000u) + '\0').toBase64()),
            "time of day of 86400000" },
        { "a named time zone",
            QString::fromLatin1(
                StreamHead(16, 0, QByteArray(7, '\0') + '\1' + BigEndian32(0) + '\3' + BigEndian32(0))
                    .toBase64()),
            "time kind 3" },
        { "no base64", QStringLiteral("AAAA*AAA"), "no base64" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(ZParameterValueCodec::Decode(c.base64).isValid());
        // Fatal, since first() in the message below must not be called on an empty list.
        ASSERT_EQ(log.Lines().size(), 1);
        EXPECT_TRUE(log.Contains(QString::fromLatin1(c.logged))) << log.Lines().first().toStdString();
        EXPECT_TRUE(log.Contains(QStringLiteral("ZParameterValueCodec::Decode")));
    }
}
} // namespace
