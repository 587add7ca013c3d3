#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// The saved form of a user parameter's value: the value in Qt's data-stream form of a variant (type
// id, null flag, big-endian payload) at the stream version of Qt 5.15, as base64. Files come from
// outside, so reading takes only the types a parameter holds (invalid, bool, integers, double, text,
// date and time) and checks every declared length against the bytes left before it reads; anything
// else reads as an invalid value with a log line. Stateless; any thread.
class ZParameterValueCodec
{
public:
    static QString Encode(const QVariant& value);
    static QVariant Decode(const QString& base64Text);
    // The data-stream bytes of a value, without base64.
    static QByteArray ToStreamBytes(const QVariant& value);
    static QVariant FromStreamBytes(const QByteArray& bytes);
};
