/*
 * Talks to the sensors on the interface's channels: sends commands, moves calibration blocks and
 * raw bytes, reads range codes and lists the sensors that can be chosen for a channel. Most
 * exchanges go through WriteSensorCommand, which sends a command byte and its arguments, and
 * ReadSensorBytes, which then fetches the answer from the same channel. A failed transfer is not
 * retried.
 */
#include "hardware/interfaces/universal/RQ940Interface.h"

#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/interfaces/sensorbus/FactoryCalibrationRecords.h"
#include "hardware/interfaces/sensorbus/SensorBusSensorReplies.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/transports/usb/RQ940Device.h"
#include "hardware/transports/usb/SensorDatasheetReading.h"

#include <QDebug>
#include <QDomElement>
#include <QtEndian>

namespace {
constexpr quint8 ZeroCommand = 14;
constexpr quint8 ValueCommand = 9;
constexpr quint8 RangeCommand = 64;
constexpr quint8 MemoryReadCommand = 0xCB;
constexpr quint8 MemoryWriteCommand = 0xC3;
constexpr quint8 FactoryBlock = 0x01;
constexpr quint8 UserBlock = 0xC5;
constexpr int FactoryEntryBytes = FactoryCalibrationRecords::RecordBytes;
// The request carries count × 16 in one byte.
constexpr int MostFactoryEntries = 15;
constexpr int DoubleCalibrationSensor = 266;
constexpr int AnalogSensorGroup = 6;
constexpr int SensorBusGroup = 1;
constexpr int DigitalSensorGroup = 8;
} // namespace

// Command and arguments travel as two separate SPI writes. With a length of 0 or less only the
// command is sent and data is not touched, so it may be null. When the second write fails, the
// command has already gone out.
bool RQ940Interface::WriteSensorCommand(int channel, quint8 command, const quint8* data, int length)
{
    if (!mDevice->WriteSpiData(channel, &command, 1))
        return false;
    return length <= 0 || mDevice->WriteSpiData(channel, data, length);
}

bool RQ940Interface::ReadSensorBytes(int channel, quint8* buffer, int length)
{
    int received = 0;
    // A short answer is a failure: nothing beyond what came is read.
    return mDevice->ReadSpiData(channel, buffer, length, &received) && received == length;
}

bool RQ940Interface::ZeroSensor(int channel)
{
    return WriteSensorCommand(channel, ZeroCommand);
}

// The value goes out low byte first. A width of 2 sends both bytes and any other width just the
// low one: 300 (0x012C) becomes 2C 01 with width 2 and 2C alone with width 1.
bool RQ940Interface::SendSensorCommand(OrvikSensor* sensor, int value, int width)
{
    OrvikInterfaceChannel* channel = FindChannelOfSensor(sensor);
    if (!channel)
        return false;
    const quint8 data[2] = { quint8(value & 0xFF), quint8((value >> 8) & 0xFF) };
    return WriteSensorCommand(channel->GetChannelNumber(), ValueCommand, data, width == 2 ? 2 : 1);
}

bool RQ940Interface::ReadFactoryCalibration(int channel, int count, QVector<double>& values)
{
    // The length has to fit one byte: 15 records of 16 bytes make 240, while 16 would make 256 and
    // wrap to 0.
    if (count <= 0 || count > MostFactoryEntries) {
        qWarning("RQ940Interface::ReadFactoryCalibration : %d entries cannot be asked for", count);
        return false;
    }
    const int length = count * FactoryEntryBytes;
    const quint8 request[3] = { FactoryBlock, quint8(length), 0 };
    QByteArray block(length, '\0');
    auto* bytes = reinterpret_cast<quint8*>(block.data());
    if (!WriteSensorCommand(channel, MemoryReadCommand, request, 3)
        || !ReadSensorBytes(channel, bytes, length)) {
        qWarning("Failed to read factory calibration data from the sensor\n");
        return false;
    }
    // A channel without a sensor is still decoded, as a sensor other than 266. Since this runs
    // only after the whole block has arrived, a failed read leaves values untouched.
    OrvikInterfaceChannel* own = ChannelAt(channel);
    OrvikSensor* sensor = own ? own->GetOrvikSensor() : nullptr;
    FactoryCalibrationRecords::Decode(
        sensor && sensor->GetSensorID() == DoubleCalibrationSensor, bytes, length, values);
    return true;
}

bool RQ940Interface::ReadUserCalibration(int channel, int size, uint8_t* bytes)
{
    if (!SensorBusSensorReplies::IsValidTransfer(size, bytes))
        return false;
    const quint8 request[3] = { UserBlock, quint8(size & 0xFF), quint8(size >> 8) };
    if (!WriteSensorCommand(channel, MemoryReadCommand, request, 3))
        return false;
    if (!ReadSensorBytes(channel, bytes, size)) {
        qWarning("Failed to read user calibration data from the sensor\n");
        return false;
    }
    return true;
}

bool RQ940Interface::WriteUserCalibration(int channel, int size, const uint8_t* bytes)
{
    if (!SensorBusSensorReplies::IsValidTransfer(size, bytes))
        return false;
    const quint8 request[3] = { UserBlock, quint8(size & 0xFF), quint8(size >> 8) };
    // The sensor learns block and size first, and the bytes follow in a write of their own, so a
    // false from below can come after the write command was sent.
    if (!WriteSensorCommand(channel, MemoryWriteCommand, request, 3))
        return false;
    if (!mDevice->WriteSpiData(channel, bytes, size)) {
        qWarning("Failed to write user calibration data from the sensor\n");
        return false;
    }
    return true;
}

// Sends no command of its own: whatever the sensor needs to be told must go out beforehand, for
// instance through WriteSensorData.
bool RQ940Interface::ReadSensorData(int channel, int size, uint8_t* bytes)
{
    return SensorBusSensorReplies::IsValidTransfer(size, bytes) && ReadSensorBytes(channel, bytes, size);
}

bool RQ940Interface::WriteSensorData(int channel, int size, const uint8_t* bytes)
{
    return SensorBusSensorReplies::IsValidTransfer(size, bytes)
        && mDevice->WriteSpiData(channel, bytes, size);
}

bool RQ940Interface::ReadSensorMemory(int channel, int size, uint8_t* bytes)
{
    int received = 0;
    return SensorBusSensorReplies::IsValidTransfer(size, bytes)
        && mDevice->ReadChannelData(channel, bytes, size, received) && received == size;
}

int RQ940Interface::ReadSensorRangeCode(OrvikSensor* sensor)
{
    OrvikInterfaceChannel* channel = FindChannelOfSensor(sensor);
    if (!channel || !mDevice->GetUsbDriver())
        return -1;
    const int number = channel->GetChannelNumber();
    const int id = sensor->GetSensorID();
    // This sensor reports its range in its channel answer. When that read fails or comes back
    // short, control falls through to the register read below.
    if (id == SensorBusSensorReplies::ChannelRangeSensorId) {
        quint8 answer[SensorBusSensorReplies::ChannelRangeBytes] = {};
        int received = 0;
        if (mDevice->ReadChannelData(number, answer, SensorBusSensorReplies::ChannelRangeBytes, received)
            && received >= SensorBusSensorReplies::ChannelRangeBytes)
            return SensorBusSensorReplies::RangeFromChannelAnswer(answer);
    }
    const int size = sensor->GetStatusResponseSize();
    // The answer buffer holds 4 bytes, so a larger register is refused with a log line, and a size
    // of 0 or less without one.
    if (size <= 0 || size > 4) {
        if (size > 4)
            qWarning("RQ940Interface::ReadSensorRangeCode : a range register of %d bytes is not read", size);
        return -1;
    }
    // Zeroed so that a register shorter than 4 bytes still converts: the two bytes 34 12 leave the
    // buffer at 34 12 00 00, which reads as 0x1234.
    quint8 answer[4] = {};
    if (!WriteSensorCommand(number, RangeCommand) || !ReadSensorBytes(number, answer, size))
        return -1;
    return SensorBusSensorReplies::RangeFromRegister(id, qFromLittleEndian<quint32>(answer));
}

bool RQ940Interface::ReadSensorDatasheet(int channel, QDomElement& element)
{
    return ReadSensorDatasheetBlocks(
        "RQ940Interface", channel,
        [this, channel](unsigned char* buffer, int length, int offset) {
            return mDevice->ReadDatasheetBlock(channel, buffer, length, offset);
        },
        element);
}

// Appends to choices without clearing it and returns true even for a missing channel or one that
// no branch covers, so the caller has to look at the list itself.
bool RQ940Interface::GetProbeChoices(int channelIndex, QVector<QPair<QString, int>>& choices)
{
    OrvikInterfaceChannel* channel = ChannelAt(channelIndex);
    if (!channel)
        return true;
    const ZDatasheetCatalog& catalog = ZDatasheetCatalog::Instance();
    const auto addGroup = [&choices](int group) { AppendGroupChoices(group, choices); };
    const auto addSensor = [&catalog, &choices](int sensorId) {
        if (const auto entry = catalog.FindEntry(sensorId))
            choices.append(qMakePair(entry->mName, sensorId));
    };
    const int c = channelIndex;
    OrvikSensor* sensor = channel->GetOrvikSensor();
    // The first match wins, so the order matters: an analog sensor already fitted decides before
    // the channel's position does. Channel 13, if no earlier branch takes it, gives 20300 when
    // mIsRQ940 is set and 20306 when it is not.
    if (sensor && catalog.SensorGroupContains(sensor->GetSensorID(), AnalogSensorGroup))
        addGroup(AnalogSensorGroup);
    else if (InRange(c, mMap.firstPort, mMap.lastPort))
        addGroup(SensorBusGroup);
    else if (IsAnalogInput(c))
        addGroup(AnalogSensorGroup);
    else if (mIsRQ940 && InRange(c, 8, 10))
        addSensor(20128);
    else if (InRange(c, mMap.firstDigitalPort, mMap.lastDigitalPort))
        addGroup(DigitalSensorGroup);
    else if (mIsRQ940 && InRange(c, 27, 34))
        addSensor(21022);
    else if (InRange(c, mMap.firstOutputMonitor, mMap.lastOutputMonitor))
        addSensor(20303);
    else if (!mIsRQ940 && c == 13)
        addSensor(20306);
    else if (InRange(c, mMap.firstMeter, mMap.lastMeter))
        addSensor(20304);
    else if (mIsRQ940 && c == 11)
        addSensor(20302);
    else if ((mIsRQ940 && (c == 12 || c == 13)) || (!mIsRQ940 && c == 4))
        addSensor(20300);
    else if (!mIsRQ940 && c == 5)
        addSensor(20305);
    return true;
}
