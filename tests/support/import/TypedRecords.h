#pragma once
#include <QByteArray>
#include <QtEndian>

#include <cstdint>

// Container bytes typed by hand from the format's tables, apart from the writer under test: records
// are typed as hex, and only the lengths around them are counted here. Test code only.
namespace TypedRecords {

// Hex with spaces for reading, as the tables give the fields.
inline QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A compartment of that kind around the records: its length counts itself, the kind byte and them.
inline QByteArray Box(const QByteArray& records, uint8_t kind = 0)
{
    QByteArray header(5, 0);
    qToLittleEndian<quint32>(quint32(records.size() + 5), header.data());
    header[4] = char(kind);
    return header + records;
}

// A child record (type 18) of that id holding the whole child compartment.
inline QByteArray ChildRecord(uint16_t id, const QByteArray& child)
{
    QByteArray header(8, 0);
    qToLittleEndian<quint32>(quint32(child.size()), header.data());
    qToLittleEndian<quint16>(18, header.data() + 4);
    qToLittleEndian<quint16>(id, header.data() + 6);
    return header + child;
}

} // namespace TypedRecords
