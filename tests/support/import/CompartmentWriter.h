#pragma once
#include "CrossPlatform/import/container/Compartment.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

// Builds compartments for tests through the compartment's own record writers: Child(id) opens a child
// that End() embeds in its parent; Bytes() embeds what is still open and gives the whole compartment
// as a file holds it. Test code only; one thread.
class CompartmentWriter
{
public:
    explicit CompartmentWriter(uint8_t kind = 0);
    ~CompartmentWriter();

    CompartmentWriter& Child(uint16_t id, uint8_t kind = 0);
    CompartmentWriter& End();
    CompartmentWriter& Int(uint16_t id, int32_t value);
    CompartmentWriter& Bool(uint16_t id, bool value);
    CompartmentWriter& Double(uint16_t id, double value);
    CompartmentWriter& Doubles(uint16_t id, std::initializer_list<double> values);
    CompartmentWriter& Doubles(uint16_t id, const std::vector<double>& values);
    CompartmentWriter& Text(uint16_t id, const QString& text);
    // Eight-bit text or raw bytes (type 9).
    CompartmentWriter& Utf8(uint16_t id, const QByteArray& bytes);
    // A record of any type with the data as given.
    CompartmentWriter& Raw(uint16_t id, uint16_t type, const QByteArray& data);

    // The compartment being written (the innermost open child), for any other writer.
    Compartment& Current();
    QByteArray Bytes();

    // Pieces of hand-made files: a compartment header (length, kind) and a record header.
    static QByteArray Header(uint32_t length, uint8_t kind = 0);
    static QByteArray RecordHeader(uint32_t length, uint16_t type, uint16_t id);

private:
    struct Open
    {
        uint16_t mId;
        std::unique_ptr<Compartment> mCompartment;
    };
    CompartmentWriter& Checked(int32_t result);

    std::vector<Open> mOpen;
};
