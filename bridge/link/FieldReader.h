#pragma once
#include <QByteArray>
#include <QDataStream>
#include <QString>

namespace BleLink {

// Reads the fields of one payload in order, in the data stream format both programs share. Each read
// checks the stream after its field and answers false at the first field that does not decode;
// Failure() then names it. A text or byte array may claim no more bytes than the payload still holds,
// so a claimed count never allocates beyond the payload. Used on one thread for one payload.
class FieldReader
{
public:
    explicit FieldReader(const QByteArray& payload);

    bool Read(const char* field, qint16& value);
    bool Read(const char* field, qint32& value);
    // A characteristic identifier travels as a signed int.
    bool Read(const char* field, quint32& value);
    bool Read(const char* field, bool& value);
    bool Read(const char* field, double& value);
    bool Read(const char* field, QString& text);
    bool Read(const char* field, QByteArray& bytes);

    const QString& Failure() const { return mFailure; }

private:
    bool CountFits(const char* field);
    bool Check(const char* field);

    QDataStream mStream;
    QString mFailure;
};

} // namespace BleLink
