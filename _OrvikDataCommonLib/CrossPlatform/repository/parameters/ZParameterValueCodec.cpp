/*
 * Turns a parameter value into base64 text and back. Writing leaves the byte layout to
 * QDataStream, while reading walks the same layout by hand and accepts a fixed set of types. A
 * failed read records its reason in the cursor and passes false up to FromStreamBytes, which logs
 * it and returns an invalid QVariant. The two directions must stay in step: a change of stream
 * version or a new value type also concerns the reader.
 */
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZParameterValueCodec.h"

#include <QDataStream>
#include <QDateTime>
#include <QDebug>
#include <QtEndian>

#include <cstring>

namespace {
// Both directions use the stream version of the Qt the program is built with, so that a newer Qt
// neither writes nor expects another form.
constexpr int ParameterValueStreamVersion = QDataStream::Qt_5_15;
constexpr quint32 NullParameterTextLength = 0xFFFFFFFFu;
constexpr quint32 NullParameterTimeOfDay = 0xFFFFFFFFu;
// 24 * 60 * 60 * 1000, so the last time of day accepted is 86399999 ms, or 23:59:59.999.
constexpr quint32 ParameterMillisecondsPerDay = 86400000u;

void LogRefusedValue(const QString& reason)
{
    qWarning().noquote() << "ZParameterValueCodec::Decode :" << reason << "; the value reads as invalid";
}

// Reads the stream form of a value front to back; every read checks the bytes left before it takes
// any, so a length from the file never decides an allocation by itself.
class ParameterValueCursor
{
public:
    explicit ParameterValueCursor(const QByteArray& bytes)
        : mBytes(bytes)
    {
    }

    bool ReadUnsigned8(quint8& value) { return ReadBigEndian(value); }
    bool ReadUnsigned32(quint32& value) { return ReadBigEndian(value); }
    bool ReadSigned32(qint32& value) { return ReadBigEndian(value); }
    bool ReadSigned64(qint64& value) { return ReadBigEndian(value); }
    bool ReadUnsigned64(quint64& value) { return ReadBigEndian(value); }

    bool ReadDouble(double& value)
    {
        quint64 bits = 0;
        if (!ReadBigEndian(bits))
            return false;
        // The bytes are swapped as an integer and then copied bit by bit. Assigning the integer
        // would convert its numeric value instead: the bits 0x3FF0000000000000 have to become 1.0.
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }

    // UTF-16 text with its byte length in front; a length of all ones is the null text.
    bool ReadText(QString& text)
    {
        quint32 length = 0;
        if (!ReadUnsigned32(length))
            return false;
        if (length == NullParameterTextLength) {
            text = QString();
            return true;
        }
        // The length counts bytes, two for each UTF-16 unit: "AB" arrives as length 4 followed by
        // 00 41 00 42. The null marker is odd as well, so it has to be tested before this.
        if (length % 2 != 0)
            return Fail(QStringLiteral("a text of an odd number of bytes (%1)").arg(length));
        if (length > Left())
            return Fail(QStringLiteral("a text claims %1 bytes with %2 left").arg(length).arg(Left()));
        // Empty, not null: the stream tells the two apart.
        text = QString(static_cast<int>(length / 2), Qt::Uninitialized);
        if (length == 0)
            text = QStringLiteral("");
        const auto* source = reinterpret_cast<const uchar*>(mBytes.constData() + mPosition);
        for (int i = 0; i < text.size(); ++i)
            text[i] = QChar(qFromBigEndian<quint16>(source + 2 * i));
        mPosition += static_cast<int>(length);
        return true;
    }

    bool Fail(const QString& reason)
    {
        // The first reason is kept, as it lies closest to the cause. The constant false lets a
        // caller record the error and return in one statement.
        if (mError.isEmpty())
            mError = reason;
        return false;
    }

    const QString& Error() const { return mError; }

private:
    // The position advances only after a check against this count, so it never passes the end and
    // the difference cannot wrap to a huge unsigned number.
    quint32 Left() const { return static_cast<quint32>(mBytes.size() - mPosition); }

    template <typename T> bool ReadBigEndian(T& value)
    {
        if (Left() < sizeof(T))
            return Fail(QStringLiteral("the value ends early"));
        value = qFromBigEndian<T>(reinterpret_cast<const uchar*>(mBytes.constData() + mPosition));
        mPosition += static_cast<int>(sizeof(T));
        return true;
    }

    // Held by reference, so the byte array must outlive the cursor.
    const QByteArray& mBytes;
    int mPosition = 0;
    QString mError;
};

bool ReadParameterDateTime(ParameterValueCursor& cursor, QDateTime& dateTime)
{
    // The fields follow the stream's order: day number, milliseconds of the day, kind of time. The
    // offset comes last and is present for one kind only.
    qint64 julianDay = 0;
    quint32 timeOfDay = 0;
    quint8 timeSpec = 0;
    if (!cursor.ReadSigned64(julianDay) || !cursor.ReadUnsigned32(timeOfDay)
        || !cursor.ReadUnsigned8(timeSpec))
        return false;
    // A day number outside QDate's range yields a null date, not an error.
    const QDate date = QDate::fromJulianDay(julianDay);
    QTime time;
    if (timeOfDay != NullParameterTimeOfDay) {
        if (timeOfDay >= ParameterMillisecondsPerDay)
            return cursor.Fail(QStringLiteral("a time of day of %1 ms").arg(timeOfDay));
        time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(timeOfDay));
    }
    switch (timeSpec) {
    case Qt::LocalTime:
    case Qt::UTC:
        dateTime = QDateTime(date, time, static_cast<Qt::TimeSpec>(timeSpec));
        return true;
    // Just this kind carries four more bytes, the offset in seconds. Reading them for the other
    // kinds would report a complete value as ending early.
    case Qt::OffsetFromUTC: {
        qint32 offset = 0;
        if (!cursor.ReadSigned32(offset))
            return false;
        dateTime = QDateTime(date, time, Qt::OffsetFromUTC, offset);
        return true;
    }
    // A date and time bound to a named time zone ends here too, because its zone data is not
    // parsed.
    default:
        return cursor.Fail(QStringLiteral("a date and time of time kind %1").arg(timeSpec));
    }
}
} // namespace

QByteArray ZParameterValueCodec::ToStreamBytes(const QVariant& value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The version has to be set before the value is written, since it determines the layout the
    // cursor expects.
    stream.setVersion(ParameterValueStreamVersion);
    stream << value;
    return bytes;
}

QString ZParameterValueCodec::Encode(const QVariant& value)
{
    return QString::fromLatin1(ToStreamBytes(value).toBase64());
}

QVariant ZParameterValueCodec::Decode(const QString& base64Text)
{
    // By default Qt skips characters that are not base64 and decodes the rest, so damaged text
    // would give different bytes unnoticed. The abort option makes it an error.
    const QByteArray::FromBase64Result decoded
        = QByteArray::fromBase64Encoding(base64Text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        LogRefusedValue(QStringLiteral("the text \"%1\" is no base64").arg(base64Text.left(64)));
        return QVariant();
    }
    return FromStreamBytes(decoded.decoded);
}

QVariant ZParameterValueCodec::FromStreamBytes(const QByteArray& bytes)
{
    ParameterValueCursor cursor(bytes);
    quint32 type = 0;
    quint8 isNull = 0;
    QVariant value;
    // The header is a four-byte type and a one-byte null flag. The flag is read to reach the
    // payload: an int of 5 is 00 00 00 02, 00, 00 00 00 05.
    bool read = cursor.ReadUnsigned32(type) && cursor.ReadUnsigned8(isNull);
    if (read) {
        switch (type) {
        // An invalid value has no payload and is a successful read, so it returns invalid without
        // a log line.
        case QMetaType::UnknownType:
            break;
        case QMetaType::Bool: {
            quint8 flag = 0;
            // The assignment inside the condition is intended: it keeps the outcome for the check
            // after the switch, and the value is set only when the read succeeded.
            if ((read = cursor.ReadUnsigned8(flag)))
                value = QVariant(flag != 0);
            break;
        }
        case QMetaType::Int: {
            qint32 number = 0;
            if ((read = cursor.ReadSigned32(number)))
                value = QVariant(number);
            break;
        }
        case QMetaType::UInt: {
            quint32 number = 0;
            if ((read = cursor.ReadUnsigned32(number)))
                value = QVariant(number);
            break;
        }
        case QMetaType::LongLong: {
            qint64 number = 0;
            if ((read = cursor.ReadSigned64(number)))
                value = QVariant(number);
            break;
        }
        case QMetaType::ULongLong: {
            quint64 number = 0;
            if ((read = cursor.ReadUnsigned64(number)))
                value = QVariant(number);
            break;
        }
        case QMetaType::Double: {
            double number = 0.0;
            if ((read = cursor.ReadDouble(number)))
                value = QVariant(number);
            break;
        }
        case QMetaType::QString: {
            QString text;
            if ((read = cursor.ReadText(text)))
                value = QVariant(text);
            break;
        }
        case QMetaType::QDateTime: {
            QDateTime dateTime;
            if ((read = ReadParameterDateTime(cursor, dateTime)))
                value = QVariant(dateTime);
            break;
        }
        // Encode takes any QVariant, but a type without a case above is refused here, so a new
        // parameter type needs its own case.
        default:
            read = cursor.Fail(QStringLiteral("type %1 is not a parameter's type").arg(type));
        }
    }
    if (!read) {
        LogRefusedValue(cursor.Error());
        return QVariant();
    }
    return value;
}
