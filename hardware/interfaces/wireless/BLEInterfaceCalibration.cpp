// BLEInterface: the calibration and settings kept in the device's non-volatile records.
#include "hardware/interfaces/wireless/BLEInterface.h"

#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"

#include <QDebug>
#include <QtEndian>

#include <cstring>

namespace {

constexpr int GateType = 1048;
constexpr int VoltageType = 1031;
// The factory records are counted from here, one for each channel: channel 3 reads record 5.
constexpr int FactoryCalibrationRecord = 2;
constexpr int UserCalibrationRecord = 12;
constexpr int StoredOffsetRecord = 28;
constexpr int StoredOffsetBytes = 8;
// One pair takes sixteen bytes in a record, held as four floats or two doubles.
constexpr int CalibrationPairBytes = 16;
constexpr int RangedMeasurementId = 100;
// The command's two leading bytes; ReadFactoryCalibration() appends the byte count and a zero.
constexpr quint8 SensorBusFactoryRead[2] = { 0xCB, 0x01 };
// The sensor takes the byte count in one byte.
constexpr int MostSensorFactoryPairs = 15;
constexpr int DoubleFactorySensorId = 266;
// Scales signed 16.16 fixed-point numbers: a raw 98304 becomes 1.5 and a raw -32768 becomes -0.5.
constexpr double FixedPointUnit = 1.0 / 65536.0;
// The slopes of the ±30 V range's factory points; anything else is the ±15 V range.
constexpr double WideRangeSlopeLow = 0.00074;
constexpr double WideRangeSlopeHigh = 0.00114;

// The index counts floats, not bytes. The bits pass through an integer so that the result does not
// depend on the host's byte order, and memcpy avoids an unaligned or aliased read. The caller must
// make sure that 4 * index + 4 bytes are there.
double FloatAt(const QByteArray& bytes, int index)
{
    const quint32 bits = qFromLittleEndian<quint32>(bytes.constData() + 4 * index);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double DoubleAt(const QByteArray& bytes, int index)
{
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + 8 * index);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

// A record is read in two moves: the device copies it from flash into its burst RAM, then the RAM
// is read out. The size must therefore fit the burst RAM, and a copy that moved fewer bytes counts
// as a failure. After false the contents of bytes mean nothing.
bool BLEInterface::ReadRecord(int record, int size, QByteArray& bytes)
{
    int moved = 0;
    if (size < 1 || size > OrvikBLEProtocol::BurstRamBytes
        || !mDriver->ReadFlashIntoRam(true, OrvikBLEProtocol::NvrRegion, quint32(record), size, moved)
        || moved < size) {
        qWarning("Failed to transfer calibration data from non-volatile storage to burst RAM");
        return false;
    }
    bytes = QByteArray(size, '\0');
    if (!mDriver->BurstRead(reinterpret_cast<quint8*>(bytes.data()), size)) {
        qWarning("Failed to read cal data from the burst RAM");
        return false;
    }
    return true;
}

// Appends to values without clearing it. The layout follows the interface type: fixed-point
// numbers or one double from a sensor, two doubles for GateType, and four floats a pair for the
// rest. Each failure returns before anything is appended.
bool BLEInterface::ReadFactoryCalibration(int channel, int count, QVector<double>& values)
{
    if (!mDriver || count < 1 || channel < 0 || channel >= GetOrvikChannels().size())
        return false;
    QByteArray bytes;
    // The sensor-bus ports' sensors keep their points themselves.
    if (GetType() == WirelessInterfaceType) {
        // Fifteen pairs make 240 bytes, which fits the command's size byte; sixteen would make
        // 256, which wraps to 0.
        if (count > MostSensorFactoryPairs) {
            qWarning("BLEInterface : no factory calibration of %d pairs is read from a sensor", count);
            return false;
        }
        const int size = count * CalibrationPairBytes;
        const quint8 command[4] = { SensorBusFactoryRead[0], SensorBusFactoryRead[1], quint8(size), 0 };
        bytes = QByteArray(size, '\0');
        if (!SendSensorBusCommand(
                channel, command, int(sizeof command), reinterpret_cast<quint8*>(bytes.data()), size)) {
            qDebug().noquote() << QStringLiteral("Failed to read factory calibration data from the sensor\n");
            return false;
        }
        OrvikSensor* sensor = SensorOnChannel(channel);
        // This sensor's answer starts with a double, so only that one value is handed on, whatever
        // the count.
        if (sensor && sensor->GetSensorID() == DoubleFactorySensorId) {
            values << DoubleAt(bytes, 0);
            return true;
        }
        for (int index = 0; index < size / 4; ++index)
            values << qFromLittleEndian<qint32>(bytes.constData() + 4 * index) * FixedPointUnit;
        return true;
    }
    // The record holds one pair of doubles here, and neither the channel nor the count changes
    // what is read.
    if (GetType() == GateType) {
        if (!ReadRecord(FactoryCalibrationRecord, CalibrationPairBytes, bytes))
            return false;
        values << DoubleAt(bytes, 0) << DoubleAt(bytes, 1);
        return true;
    }
    // Dividing the limit instead of multiplying the count keeps a huge count from overflowing
    // before it is refused.
    if (count > OrvikBLEProtocol::BurstRamBytes / CalibrationPairBytes
        || !ReadRecord(FactoryCalibrationRecord + channel, count * CalibrationPairBytes, bytes))
        return false;
    // The points are gathered apart so that an invalid group leaves the caller's list as it was.
    QVector<double> read;
    for (int index = 0; index < count * 4; ++index)
        read << FloatAt(bytes, index);
    // Each group is two points, x1, y1, x2, y2. Equal x values would give a line of infinite slope
    // and equal y values a flat one, so either refuses the whole record.
    for (int group = 0; group + 3 < read.size(); group += 4) {
        if (read[group] == read[group + 2] || read[group + 1] == read[group + 3]) {
            qWarning("Invalid calibration values: %f->%f, %f->%f", read[group], read[group + 1],
                read[group + 2], read[group + 3]);
            return false;
        }
    }
    values += read;
    // The range is told from the second group, points 4 to 7, so at least eight values are needed.
    if (GetType() == VoltageType && read.size() > 7)
        NameVoltageRange(read);
    return true;
}

void BLEInterface::NameVoltageRange(const QVector<double>& points)
{
    OrvikSensor* sensor = SensorOnChannel(0);
    OrvikMeasurement* ranged = sensor ? sensor->FindMeasurementById(RangedMeasurementId) : nullptr;
    if (!ranged)
        return;
    // The check in ReadFactoryCalibration() has already ruled out a zero divisor. Points (10000,
    // 0) and (20000, 9.2) give 0.00092, inside the limits and so the wide range; a rise of 4.6
    // gives 0.00046, the narrow one.
    const double slope = (points[7] - points[5]) / (points[6] - points[4]);
    const bool wide = slope > WideRangeSlopeLow && slope < WideRangeSlopeHigh;
    ranged->SetRangeValueName(1,
        ZHWResourceInfo::Instance().TranslateMeasurementString(
            wide ? QStringLiteral("pm30v") : QStringLiteral("pm15v")));
}

// Copies the record's eight bytes as the device keeps them, little-endian, without turning them
// into a double. The caller's buffer must have room for all eight and is untouched on failure.
bool BLEInterface::ReadStoredValue(uint8_t* bytes)
{
    QByteArray record;
    if (!bytes || !mDriver || !ReadRecord(StoredOffsetRecord, StoredOffsetBytes, record))
        return false;
    std::memcpy(bytes, record.constData(), StoredOffsetBytes);
    return true;
}

bool BLEInterface::WriteStoredValue(double value)
{
    if (!mDriver)
        return false;
    // The double's bits are put in little-endian order, the order in which ReadStoredValue() hands
    // them back.
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    quint8 bytes[StoredOffsetBytes];
    qToLittleEndian<quint64>(bits, bytes);
    int moved = 0;
    // The reverse of ReadRecord(): the burst RAM is filled first, then the false argument has the
    // device copy it into flash.
    if (!mDriver->BurstWrite(bytes, StoredOffsetBytes)
        || !mDriver->ReadFlashIntoRam(
            false, OrvikBLEProtocol::NvrRegion, StoredOffsetRecord, StoredOffsetBytes, moved)) {
        qWarning("BLEInterface : the stored offset was not written to the non-volatile storage");
        return false;
    }
    return true;
}

bool BLEInterface::DeleteStoredValue()
{
    return mDriver && mDriver->DeleteNVR(StoredOffsetRecord);
}

// The user records are counted per channel from their own base: channel 2 erases record 14. The
// range check keeps a wrong channel from erasing some other record.
bool BLEInterface::DeleteUserCalibration(int channel)
{
    return mDriver && channel >= 0 && channel < GetOrvikChannels().size()
        && mDriver->DeleteNVR(UserCalibrationRecord + channel);
}
