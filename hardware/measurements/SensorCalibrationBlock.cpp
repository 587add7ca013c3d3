/*
 * Packs and unpacks the calibration block at fixed byte offsets, so the bytes do not depend on the
 * compiler's struct layout or the machine's byte order. Encode starts from a zeroed block and
 * fills header, slots and two-point values; Decode checks the header and then reads the same
 * offsets back. An empty slot is simply one whose coefficient count is 0.
 */
#include "hardware/measurements/SensorCalibrationBlock.h"

#include <QtEndian>

#include <cstring>

namespace {

// The offsets must fill the block exactly: 8 + 4 * 112 = 456 for TwoPointAt, and four doubles more
// make 488. Within a slot, 8 coefficients take bytes 8 to 71, the time 72 to 79 and 16 name units
// 80 to 111.
constexpr int BlockHeaderBytes = 8;
constexpr int SlotBytes = 112;
constexpr int SlotCoefficientsAt = 8;
constexpr int SlotTimeAt = 72;
constexpr int SlotNameAt = 80;
constexpr int TwoPointAt = BlockHeaderBytes + SensorCalibrationBlock::SlotCount * SlotBytes;

void PutDouble(double value, uint8_t* at)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian<quint64>(bits, at);
}

double GetDouble(const uint8_t* at)
{
    const quint64 bits = qFromLittleEndian<quint64>(at);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Needs a zeroed slot and at most 8 coefficients; a ninth would overwrite the time at offset 72. A
// name of 20 units is cut to 16, and a shorter one ends at the zeros already there.
void EncodeSlot(const OrvikPolynomialCalRecord& record, uint8_t* slot)
{
    const int count = record.mCoefficients.size();
    qToLittleEndian<qint16>(static_cast<qint16>(record.mIndUnits), slot);
    qToLittleEndian<qint16>(static_cast<qint16>(record.mDepUnits), slot + 2);
    qToLittleEndian<quint16>(static_cast<quint16>(count), slot + 4);
    for (int k = 0; k < count; ++k)
        PutDouble(record.mCoefficients[k], slot + SlotCoefficientsAt + 8 * k);
    qToLittleEndian<qint64>(record.mDateTime.toMSecsSinceEpoch(), slot + SlotTimeAt);
    const int units = std::min<int>(record.mName.size(), SensorCalibrationBlock::MaxNameUnits);
    for (int i = 0; i < units; ++i)
        qToLittleEndian<quint16>(record.mName[i].unicode(), slot + SlotNameAt + 2 * i);
}

std::optional<OrvikPolynomialCalRecord> DecodeSlot(const uint8_t* slot)
{
    const int count = qFromLittleEndian<quint16>(slot + 4);
    // The count comes from the sensor, so it is checked before it drives the loop that reads
    // coefficients.
    if (count < 1 || count > SensorCalibrationBlock::MaxCoefficients)
        return std::nullopt;
    OrvikPolynomialCalRecord record;
    record.mIndUnits = qFromLittleEndian<qint16>(slot);
    record.mDepUnits = qFromLittleEndian<qint16>(slot + 2);
    for (int k = 0; k < count; ++k)
        record.mCoefficients.append(GetDouble(slot + SlotCoefficientsAt + 8 * k));
    record.mDateTime = QDateTime::fromMSecsSinceEpoch(qFromLittleEndian<qint64>(slot + SlotTimeAt), Qt::UTC);
    QChar name[SensorCalibrationBlock::MaxNameUnits];
    int units = 0;
    for (; units < SensorCalibrationBlock::MaxNameUnits; ++units) {
        name[units] = QChar(qFromLittleEndian<quint16>(slot + SlotNameAt + 2 * units));
        if (name[units].isNull())
            break;
    }
    // The code units as they are: a byte-order mark at the start is part of the name.
    record.mName = QString(name, units);
    return record;
}

} // namespace

QByteArray SensorCalibrationBlock::Encode(const Slots& records, const TwoPoint& twoPoint)
{
    QByteArray block(Size, '\0');
    auto* bytes = reinterpret_cast<uint8_t*>(block.data());
    qToLittleEndian<quint16>(Magic, bytes);
    qToLittleEndian<quint16>(static_cast<quint16>(Size), bytes + 2);
    for (int i = 0; i < SlotCount; ++i) {
        const std::optional<OrvikPolynomialCalRecord>& record = records[static_cast<std::size_t>(i)];
        if (record && record->mCoefficients.size() <= MaxCoefficients)
            EncodeSlot(*record, bytes + BlockHeaderBytes + SlotBytes * i);
    }
    for (int i = 0; i < 4; ++i)
        PutDouble(twoPoint[static_cast<std::size_t>(i)], bytes + TwoPointAt + 8 * i);
    return block;
}

bool SensorCalibrationBlock::Decode(const uint8_t* bytes, int size, Slots& records, TwoPoint& twoPoint)
{
    // The size test comes before the mark is read. On failure both outputs keep their old
    // contents.
    if (!bytes || size < Size || qFromLittleEndian<quint16>(bytes) != Magic)
        return false;
    for (int i = 0; i < SlotCount; ++i)
        records[static_cast<std::size_t>(i)] = DecodeSlot(bytes + BlockHeaderBytes + SlotBytes * i);
    for (int i = 0; i < 4; ++i)
        twoPoint[static_cast<std::size_t>(i)] = GetDouble(bytes + TwoPointAt + 8 * i);
    return true;
}
