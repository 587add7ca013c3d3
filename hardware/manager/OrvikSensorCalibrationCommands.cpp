// The calibration data of three probe models, typed in from their cards, and the command frame of the
// ODO probes. The checks only guard against typing mistakes and damaged data.
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"

#include <QDebug>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Sensor ids.
constexpr int WirelessOdoProbe = 2049;
// The bytes form of the cap coefficients is accepted for these ids alone; the wireless probe is
// sorted out before this list is searched.
constexpr int SensorBusOdoProbes[] = { 236, 267 };
constexpr int OzoneSensor = 2084;

// Error codes of the two setters.
constexpr int TransferFailed = -1;
constexpr int NotAnOdoProbe = -2;
constexpr int BadDigitsOrRange = -3;
constexpr int WrongByteCount = -4;
constexpr int ChecksumWrong = -5;
constexpr int BadSerialOrDate = -6;
constexpr int WrongItems = -7;

// Nine decimal coefficients and the hexadecimal checksum that closes the line.
constexpr int CapTextParts = 10;
constexpr int CapCoefficients = 9;
constexpr int CapBytes = 21;
constexpr int CapHexDigits = 2 * CapBytes;
// Sixteen coefficient bytes, copied as they came, and nine characters of serial text. The checksum
// byte of the input is not sent on.
constexpr int CapPayloadBytes = 25;
constexpr int CapSerialAt = 16;
constexpr int CapSerialTextBytes = CapPayloadBytes - CapSerialAt;
constexpr uint8_t CapCommand = 0x34;
const char CapMonthLetters[] = "0ABCDEFGHJKLM";

constexpr int OzoneRecord = 34;
constexpr int OzoneRecordBytes = 6;
constexpr float LowestSensitivity = -75.0f;
constexpr float HighestSensitivity = -25.0f;

constexpr uint8_t OdoFrameMark = 0x37;
// Bounds both directions: the data sent with a command and the answer, whose buffer has exactly
// this size.
constexpr int OdoMostDataBytes = 32;
constexpr int OdoRequestHeaderBytes = 4;
constexpr int OdoResponseHeaderBytes = 3;
constexpr int OdoSuccessCode = 1;

void SetError(int* error, int code)
{
    if (error)
        *error = code;
}

// CRC-16/MODBUS: reflected polynomial 0xA001, initial value 0xFFFF, no final XOR.
uint16_t ModbusCrc16(const QByteArray& bytes)
{
    uint16_t crc = 0xFFFF;
    for (const char byte : bytes) {
        // Where char is signed, a byte of 0x80 or more would be sign-extended without the cast and
        // would flip the upper half of the register as well.
        crc ^= static_cast<uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
    }
    return crc;
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Runs of spaces count as one separator, so extra blanks between typed items do not change the
// item count that the callers test.
QStringList Items(const QString& text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A missing interface and an interface without a driver both come out as null, so the callers need
// one test for the two.
OrvikBLEDriver* DriverOf(OrvikInterface* iface)
{
    return iface ? iface->GetBleDriver() : nullptr;
}

// The ozone record: the sensitivity as a single-precision number, then the date code.
std::array<quint8, OzoneRecordBytes> OzoneRecordBytesOf(float sensitivity, int dateCode)
{
    // Both fields are stored low byte first on any host. For -50.0 (bits 0xC2480000) and date code
    // 2403 (0x0963) the record is 00 00 48 C2 63 09.
    std::array<quint8, OzoneRecordBytes> record {};
    quint32 bits = 0;
    std::memcpy(&bits, &sensitivity, sizeof bits);
    qToLittleEndian<quint32>(bits, record.data());
    qToLittleEndian<quint16>(static_cast<quint16>(dateCode), record.data() + 4);
    return record;
}

} // namespace

OrvikInterface* OrvikSensor::FirstPort(int& channel) const
{
    // The channel number is set only on success; on null the caller's variable keeps its value.
    if (!mInterface || mChannels.isEmpty() || !mChannels.first())
        return nullptr;
    channel = mChannels.first()->GetChannelNumber();
    return mInterface;
}

bool OrvikSensor::SetCapCoefficients(const QByteArray& input, int* error)
{
    // The sensor id alone picks the format, never the look of the input: text items for the
    // wireless probe, 21 bytes for the sensor-bus probes.
    if (mSensorId == WirelessOdoProbe)
        return SetCapCoefficientsText(input, error);
    if (std::find(std::begin(SensorBusOdoProbes), std::end(SensorBusOdoProbes), mSensorId)
        == std::end(SensorBusOdoProbes)) {
        qDebug("Not an ODO-type sensor");
        SetError(error, NotAnOdoProbe);
        return false;
    }
    return SetCapCoefficientsBytes(input, error);
}

bool OrvikSensor::SetCapCoefficientsText(const QByteArray& input, int* error)
{
    // The nine coefficients and the checksum are all tested before the driver is touched, so a
    // typing mistake sends nothing to the probe.
    const QStringList parts = Items(QString::fromUtf8(input));
    if (parts.size() != CapTextParts) {
        SetError(error, WrongItems);
        return false;
    }
    std::array<double, CapTextParts> numbers {};
    for (int i = 0; i < CapCoefficients; ++i) {
        bool ok = false;
        numbers[static_cast<std::size_t>(i)] = parts[i].toDouble(&ok);
        if (!ok) {
            SetError(error, WrongItems);
            return false;
        }
    }
    bool ok = false;
    // The checksum is read as hexadecimal, unlike the nine decimals before it. It travels to the
    // driver as the tenth number.
    const qulonglong checksum = parts[CapCoefficients].toULongLong(&ok, 16);
    if (!ok) {
        SetError(error, WrongItems);
        return false;
    }
    numbers[CapCoefficients] = static_cast<double>(checksum);
    QByteArray text;
    for (int i = 0; i < CapCoefficients; ++i) {
        // The checksum covers the single-precision bits, not the typed characters, so "1.0" and
        // "1.00" count alike: both add "3F800000". Padding to eight digits and upper case matter,
        // since the CRC runs over these 72 characters.
        const float single = static_cast<float>(numbers[static_cast<std::size_t>(i)]);
        quint32 bits = 0;
        std::memcpy(&bits, &single, sizeof bits);
        text += QByteArray::number(bits, 16).rightJustified(8, '0').toUpper();
    }
    const uint16_t crc = ModbusCrc16(text);
    // The card carries the CRC with its two bytes exchanged: a CRC of 0x1234 is typed as 3412.
    // Only the low 16 bits of the typed value are compared.
    const int swapped = ((crc & 0xFF) << 8) | (crc >> 8);
    const int expected = static_cast<int>(checksum & 0xFFFF);
    if (swapped != expected) {
        qDebug("Cap coefficient checksum failure: %d/%d", swapped, expected);
        SetError(error, ChecksumWrong);
        return false;
    }
    OrvikBLEDriver* driver = DriverOf(mInterface);
    if (driver && driver->WriteCapCoefficients(numbers))
        return true;
    SetError(error, TransferFailed);
    return false;
}

bool OrvikSensor::SetCapCoefficientsBytes(const QByteArray& input, int* error)
{
    if (input.size() == CapHexDigits + 1
        && !std::all_of(input.cbegin(), input.cbegin() + CapHexDigits, IsHexDigit)) {
        qDebug("Invalid hex digits found.");
        SetError(error, BadDigitsOrRange);
        return false;
    }
    // Input of 42 characters or more is read as hex text, and fromHex skips characters that are
    // not hex digits, so a trailing terminator adds no byte. Shorter input is taken as raw bytes
    // and passes only at exactly 21.
    QByteArray data = input.size() >= CapHexDigits ? QByteArray::fromHex(input) : input;
    if (data.size() != CapBytes) {
        qDebug("Coefficient data must be %d bytes: Attempted %d bytes.", CapBytes, int(data.size()));
        SetError(error, WrongByteCount);
        return false;
    }
    // The last byte makes the sum of all 21 a multiple of 256: if the first twenty add up to 300,
    // it must be 212, for a total of 512.
    int sum = 0;
    for (const char byte : data)
        sum += static_cast<uint8_t>(byte);
    if (sum % 256 != 0) {
        qDebug("Invalid checksum in cap coefficients");
        SetError(error, ChecksumWrong);
        return false;
    }
    // Bytes 16 to 19 pack the serial number, high byte first: four bits of month, eight of year,
    // twenty of number. 0x31700123 holds month 3, year 23 and number 291, which becomes the text
    // "23C000291".
    const quint32 serial = qFromBigEndian<quint32>(data.constData() + CapSerialAt);
    const int month = static_cast<int>(serial >> 28);
    const int year = static_cast<int>((serial >> 20) & 0xFF);
    const int number = static_cast<int>(serial & 0xFFFFF);
    // This test must come before the letter lookup: four bits can hold up to 15, past the end of
    // the month letters. A year above 99 would take three digits in the text.
    if (month > 12 || year > 99) {
        qDebug("Serial number month or year is invalid in cap coefficients: m=%d, y=%d", month, year);
        SetError(error, BadSerialOrDate);
        return false;
    }
    const QByteArray serialText = QStringLiteral("%1%2%3")
                                      .arg(year, 2, 10, QLatin1Char('0'))
                                      .arg(QLatin1Char(CapMonthLetters[month]))
                                      .arg(number, 6, 10, QLatin1Char('0'))
                                      .toLatin1();
    // A number of seven digits would not fit the probe's nine characters.
    if (serialText.size() != CapSerialTextBytes) {
        qDebug("Serial number is invalid in cap coefficients: n=%d", number);
        SetError(error, BadSerialOrDate);
        return false;
    }
    const QByteArray payload = data.left(CapSerialAt) + serialText;
    int channel = 0;
    OrvikInterface* iface = FirstPort(channel);
    if (!iface) {
        qDebug("No interface found to set ODO cap coefficients.");
        SetError(error, TransferFailed);
        return false;
    }
    // The command byte goes out in a write of its own, followed by the 25 payload bytes; if the
    // first write fails, the payload is not sent.
    if (!iface->WriteSensorData(channel, 1, &CapCommand)
        || !iface->WriteSensorData(
            channel, payload.size(), reinterpret_cast<const uint8_t*>(payload.constData()))) {
        qDebug("Failed to send cap coefficient");
        SetError(error, TransferFailed);
        return false;
    }
    SetError(error, 0);
    return true;
}

bool OrvikSensor::SetOzoneCalibration(const QString& input, int* error)
{
    // Success is entered first and each failure below overwrites it. The driver is looked up
    // before the text is parsed, so without a connection the answer is a failed transfer, whatever
    // was typed.
    SetError(error, 0);
    if (mSensorId != OzoneSensor) {
        SetError(error, ChecksumWrong);
        return false;
    }
    OrvikBLEDriver* driver = DriverOf(mInterface);
    if (!driver) {
        SetError(error, TransferFailed);
        return false;
    }
    const QStringList items = Items(input);
    if (items.size() != 3) {
        qDebug("Error: O3 cal data must contain three items");
        SetError(error, WrongItems);
        return false;
    }
    // An item that does not read becomes 0, which the range, date and checksum tests below each
    // refuse.
    const float sensitivity = items[0].toFloat();
    const int dateCode = items[1].toInt();
    const int checksum = items[2].toInt();
    // Written as a negated "inside the range" so that a NaN, which fails every comparison, is
    // refused too.
    if (!(sensitivity >= LowestSensitivity && sensitivity <= HighestSensitivity)) {
        qDebug("Error: O3 sensitivity %.02f must be between -75 and -25", double(sensitivity));
        SetError(error, BadDigitsOrRange);
        return false;
    }
    // Year and month as YYMM, from 2001 to 9912: 2403 passes, 2413 fails on its month and 1912 on
    // its year.
    if (!(dateCode <= 9912 && dateCode / 100 >= 20 && dateCode % 100 >= 1 && dateCode % 100 <= 12)) {
        qDebug("Error: O3 date code %04d must be a valid YYMM format", dateCode);
        SetError(error, BadSerialOrDate);
        return false;
    }
    // The sensitivity is negative, so this gives its size in hundredths, rounded to the nearest.
    // For "-45.67 2403 20910" it is 4567, and 3 * (4567 + 2403) = 20910 matches. The added half
    // absorbs the small error of the single-precision number.
    const int rounded = static_cast<int>(0.5 - 100.0 * static_cast<double>(sensitivity));
    if (checksum != 3 * (rounded + dateCode)) {
        qDebug("Error: O3 cal checksum is invalid");
        SetError(error, ChecksumWrong);
        return false;
    }
    const std::array<quint8, OzoneRecordBytes> written = OzoneRecordBytesOf(sensitivity, dateCode);
    if (!driver->WriteNVR(OzoneRecord, written.data(), OzoneRecordBytes)) {
        qDebug("Error: O3 cal data failed to write");
        SetError(error, TransferFailed);
        return false;
    }
    // Success needs the same six bytes back from the probe, not just an accepted write. When this
    // part fails, the new record may already be stored; the earlier one is not put back.
    std::array<quint8, OzoneRecordBytes> read {};
    int length = 0;
    if (!driver->ReadNVR(OzoneRecord, read.data(), OzoneRecordBytes, length) || length != OzoneRecordBytes) {
        qDebug("Error: O3 cal data failed to read back");
        SetError(error, TransferFailed);
        return false;
    }
    if (read != written) {
        qDebug("Error: O3 cal data failed to verify");
        SetError(error, TransferFailed);
        return false;
    }
    return true;
}

bool OrvikSensor::ReadSensitivity(QString* out)
{
    OrvikBLEDriver* driver = DriverOf(mInterface);
    quint8 record[8] = {};
    int length = 0;
    // A record of four bytes holds the sensitivity without a date code; it is accepted, and the
    // date then shows as 0000.
    if (!driver || !driver->ReadNVR(OzoneRecord, record, OzoneRecordBytes, length)
        || (length != 4 && length != OzoneRecordBytes)) {
        qDebug("Failed to read sensitivity from sensor");
        return false;
    }
    const quint32 bits = qFromLittleEndian<quint32>(record);
    float sensitivity = 0.0f;
    std::memcpy(&sensitivity, &bits, sizeof sensitivity);
    const int dateCode = length == OzoneRecordBytes ? qFromLittleEndian<quint16>(record + 4) : 0;
    if (out)
        *out = QString::asprintf("%.02f %04d", double(sensitivity), dateCode);
    return true;
}

bool OrvikSensor::ExecuteODOWriteCmd(int command, uint8_t* data, int length, int* outLength)
{
    int channel = 0;
    OrvikInterface* iface = FirstPort(channel);
    if (!iface) {
        qDebug("ExecuteODOWriteCmd: No interface detected");
        return false;
    }
    // The limit holds for both uses of length: the bytes to send, or the room in data when an
    // answer is asked for. It also keeps the length within the header's single byte.
    if (length > OdoMostDataBytes || length < 0) {
        qDebug("ExecuteODOWriteCmd: Request data length is too large: %d", length);
        return false;
    }
    // Mark, data length, then the command low byte first: command 0x0134 with five data bytes
    // gives 37 05 34 01. When an answer is asked for, the length is 0 and data is not sent.
    const uint8_t header[OdoRequestHeaderBytes]
        = { OdoFrameMark, static_cast<uint8_t>(outLength ? 0 : length), static_cast<uint8_t>(command & 0xFF),
              static_cast<uint8_t>((command >> 8) & 0xFF) };
    if (!iface->WriteSensorData(channel, OdoRequestHeaderBytes, header)) {
        qDebug("ExecuteODOWriteCmd: Failed to write command");
        return false;
    }
    if (data && length != 0 && !outLength && !iface->WriteSensorData(channel, length, data)) {
        qDebug("ExecuteODOWriteCmd: Failed to write data");
        return false;
    }
    uint8_t response[OdoResponseHeaderBytes] = {};
    if (!iface->ReadSensorData(channel, OdoResponseHeaderBytes, response)) {
        qDebug("ExecuteODOWriteCmd: Failed to read response header");
        return false;
    }
    // The response header is the data count and a 16-bit code, low byte first: 04 01 00 announces
    // four bytes with code 1.
    const int count = response[0];
    const int code = response[1] + 256 * response[2];
    // Must precede the read below, since the count comes from the probe and can reach 255 while
    // the buffer holds 32.
    if (count > OdoMostDataBytes) {
        qDebug("ExecuteODOWriteCmd: Response data length is too large: %d", count);
        return false;
    }
    uint8_t answer[OdoMostDataBytes] = {};
    if (count > 0 && !iface->ReadSensorData(channel, count, answer)) {
        qDebug("ExecuteODOWriteCmd: Failed to read response data");
        return false;
    }
    // Code 1 and an echo of the command both count as success. The answer's data has been read by
    // now, so a refusal leaves the caller's buffer and outLength untouched.
    if (code != OdoSuccessCode && code != command) {
        qDebug("ExecuteODOWriteCmd: The probe answered code %d", code);
        return false;
    }
    if (outLength && data) {
        // With a buffer of 8 and an answer of 12 bytes, the first 8 are copied and outLength is 8;
        // the rest is dropped without an error.
        const int copied = std::min(count, length);
        std::memcpy(data, answer, static_cast<std::size_t>(copied));
        *outLength = copied;
    }
    return true;
}
