/*
 * Keeps a stack of open compartments whose bottom entry is the root, and sends every record to the
 * top one. Child pushes a compartment, End pops it and embeds it in the one below, and Bytes
 * closes the rest and reads the root back. Calls can be chained because the writers return this
 * object through Checked, which throws on a failed write.
 */
#include "tests/support/import/CompartmentWriter.h"

#include <QtEndian>

#include <stdexcept>

CompartmentWriter::CompartmentWriter(uint8_t kind)
{
    mOpen.push_back({ 0, std::make_unique<Compartment>() });
    Checked(mOpen.back().mCompartment->CreateScratch(kind));
}

CompartmentWriter::~CompartmentWriter() = default;

CompartmentWriter& CompartmentWriter::Checked(int32_t result)
{
    // A fixture that cannot be written is a fault of the test, not of the code under test.
    if (result != Compartment::Ok)
        throw std::runtime_error("CompartmentWriter: a record could not be written");
    return *this;
}

Compartment& CompartmentWriter::Current()
{
    return *mOpen.back().mCompartment;
}

// The parent receives nothing until End, so the child's place among the parent's records is set by
// when it is closed, not when it is opened.
CompartmentWriter& CompartmentWriter::Child(uint16_t id, uint8_t kind)
{
    mOpen.push_back({ id, std::make_unique<Compartment>() });
    return Checked(mOpen.back().mCompartment->CreateScratch(kind));
}

CompartmentWriter& CompartmentWriter::End()
{
    if (mOpen.size() < 2)
        throw std::logic_error("CompartmentWriter: End without Child");
    // Moved off the stack first, so that Current() is now the parent. The child is destroyed on
    // return, which ends the life of references Current() gave to it.
    Open child = std::move(mOpen.back());
    mOpen.pop_back();
    return Checked(Current().PutChild(child.mId, child.mCompartment.get()));
}

CompartmentWriter& CompartmentWriter::Int(uint16_t id, int32_t value)
{
    return Checked(Current().PutInt32(id, value));
}

CompartmentWriter& CompartmentWriter::Bool(uint16_t id, bool value)
{
    return Checked(Current().PutBool(id, value));
}

CompartmentWriter& CompartmentWriter::Double(uint16_t id, double value)
{
    return Checked(Current().PutDouble(id, value));
}

CompartmentWriter& CompartmentWriter::Doubles(uint16_t id, std::initializer_list<double> values)
{
    return Doubles(id, std::vector<double>(values));
}

CompartmentWriter& CompartmentWriter::Doubles(uint16_t id, const std::vector<double>& values)
{
    return Checked(Current().PutDoubleArray(id, uint32_t(values.size()), values.data()));
}

CompartmentWriter& CompartmentWriter::Text(uint16_t id, const QString& text)
{
    return Checked(Current().PutText(id, text));
}

CompartmentWriter& CompartmentWriter::Utf8(uint16_t id, const QByteArray& bytes)
{
    return Checked(Current().PutBytes(id, uint32_t(bytes.size()), bytes.constData()));
}

CompartmentWriter& CompartmentWriter::Raw(uint16_t id, uint16_t type, const QByteArray& data)
{
    return Checked(Current().PutRecord(uint32_t(data.size()), type, id, data.constData()));
}

QByteArray CompartmentWriter::Bytes()
{
    while (mOpen.size() > 1)
        End();
    Current().Finalise();
    uint32_t size = 0;
    const QByteArray bytes = Current().ReadAllBytes(size);
    if (bytes.isEmpty())
        throw std::runtime_error("CompartmentWriter: the compartment could not be read back");
    return bytes;
}

QByteArray CompartmentWriter::Header(uint32_t length, uint8_t kind)
{
    // The length is written as given and not checked against what follows. Header(300, 1) gives 2C
    // 01 00 00 01.
    QByteArray bytes(5, 0);
    qToLittleEndian<quint32>(length, bytes.data());
    bytes[4] = char(kind);
    return bytes;
}

QByteArray CompartmentWriter::RecordHeader(uint32_t length, uint16_t type, uint16_t id)
{
    // The type comes before the id: RecordHeader(4, 9, 3) gives 04 00 00 00 09 00 03 00.
    QByteArray bytes(8, 0);
    qToLittleEndian<quint32>(length, bytes.data());
    qToLittleEndian<quint16>(type, bytes.data() + 4);
    qToLittleEndian<quint16>(id, bytes.data() + 6);
    return bytes;
}
