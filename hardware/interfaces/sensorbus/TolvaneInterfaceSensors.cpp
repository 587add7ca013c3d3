/*
 * Exchanges single requests with the sensors on the ports: ids, calibration memory, raw data,
 * commands and ranges. The methods that reach the device first check that one is attached and
 * report failure as false, 0 or -1. Some take a port number, others a sensor whose port is looked
 * up with FindChannelOfSensor. Reads into a caller's buffer succeed only when the full size has
 * come. ApplySensorRange is also a step of PreparePort, so its failure stops the preparation of a
 * run.
 */
#include "hardware/interfaces/sensorbus/TolvaneInterface.h"

#include "hardware/interfaces/sensorbus/FactoryCalibrationRecords.h"
#include "hardware/interfaces/sensorbus/SensorBusSensorReplies.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/transports/usb/TolvaneDevice.h"

#include <QDebug>

#include <algorithm>

namespace {
constexpr int TolvaneZeroCommand = 14;
constexpr int TolvaneValueCommand = 9;
constexpr int TolvaneFactoryArea = 1;
constexpr int TolvaneUserCalibrationArea = 197;
constexpr int TolvaneFactoryEntryBytes = FactoryCalibrationRecords::RecordBytes;
// Integer division, so this counts the whole records that fit into one transfer.
constexpr int MostTolvaneFactoryEntries
    = SensorBusSensorReplies::MostTransferBytes / TolvaneFactoryEntryBytes;
// For these sensor ids the first argument of FactoryCalibrationRecords::Decode is true.
constexpr int TolvaneDoubleCalibrationIds[] = { 266, 2055 };
constexpr int TolvaneTwoSelectorRangeId = 243;
} // namespace

int TolvaneInterface::ReadSensorId(int channel)
{
    return mDevice ? mDevice->ReadSensorId(channel) : 0;
}

// Leaves the caller's values untouched unless the whole block has arrived.
bool TolvaneInterface::ReadFactoryCalibration(int channel, int count, QVector<double>& values)
{
    if (!mDevice)
        return false;
    // Checked before the multiplication below, so the length is positive and never exceeds one
    // transfer.
    if (count <= 0 || count > MostTolvaneFactoryEntries) {
        qWarning("TolvaneInterface::ReadFactoryCalibration : %d entries cannot be asked for", count);
        return false;
    }
    const int length = count * TolvaneFactoryEntryBytes;
    QByteArray block(length, '\0');
    auto* bytes = reinterpret_cast<quint8*>(block.data());
    int received = 0;
    // A short answer is no calibration: nothing beyond what came is read.
    if (!mDevice->ReadSensorMemory(channel, TolvaneFactoryArea, bytes, length, received)
        || received != length)
        return false;
    OrvikInterfaceChannel* own = ChannelAt(channel);
    // An unknown port or one without a sensor gives id 0, which is not in the list, so the records
    // are decoded the other way.
    const int id = own && own->GetOrvikSensor() ? own->GetOrvikSensor()->GetSensorID() : 0;
    FactoryCalibrationRecords::Decode(
        std::find(std::begin(TolvaneDoubleCalibrationIds), std::end(TolvaneDoubleCalibrationIds), id)
            != std::end(TolvaneDoubleCalibrationIds),
        bytes, length, values);
    return true;
}

bool TolvaneInterface::ReadSensorDatasheet(int channel, QDomElement& element)
{
    return mDevice && mDevice->ReadSensorDatasheet(channel, element);
}

bool TolvaneInterface::ZeroSensor(int channel)
{
    return mDevice && mDevice->SendSensorCommand(channel, TolvaneZeroCommand);
}

// The checks run from left to right, so size and pointer are tested before the device is asked.
// After a false result the contents of the buffer must not be used.
bool TolvaneInterface::ReadUserCalibration(int channel, int size, uint8_t* bytes)
{
    int received = 0;
    return mDevice && SensorBusSensorReplies::IsValidTransfer(size, bytes)
        && mDevice->ReadSensorMemory(channel, TolvaneUserCalibrationArea, bytes, size, received)
        && received == size;
}

bool TolvaneInterface::WriteUserCalibration(int channel, int size, const uint8_t* bytes)
{
    // Writing zero bytes is allowed, and only then may the pointer be null.
    return mDevice && size >= 0 && size <= SensorBusSensorReplies::MostTransferBytes && (bytes || size == 0)
        && mDevice->WriteSensorMemory(channel, TolvaneUserCalibrationArea, bytes, size);
}

// Takes the bytes from the port's SPI path, unlike ReadSensorMemory below, which reads the
// channel's data stream.
bool TolvaneInterface::ReadSensorData(int channel, int size, uint8_t* bytes)
{
    int received = 0;
    return mDevice && SensorBusSensorReplies::IsValidTransfer(size, bytes)
        && mDevice->ReadSpiData(channel, bytes, size, &received) && received == size;
}

bool TolvaneInterface::WriteSensorData(int channel, int size, const uint8_t* bytes)
{
    return mDevice && SensorBusSensorReplies::IsValidTransfer(size, bytes)
        && mDevice->WriteSpiData(channel, bytes, size);
}

bool TolvaneInterface::ReadSensorMemory(int channel, int size, uint8_t* bytes)
{
    if (!mDevice || !SensorBusSensorReplies::IsValidTransfer(size, bytes))
        return false;
    // Some interfaces deliver nothing to read until the port is started; it then runs at 100 ms
    // with the wanted size as its frame.
    if (mNeedsStartForRead && !mDevice->StartChannel(channel, 100, size, false, true))
        return false;
    int received = 0;
    return mDevice->ReadChannelData(channel, bytes, size, received) && received == size;
}

bool TolvaneInterface::SendSensorCommand(OrvikSensor* sensor, int value, int width)
{
    OrvikInterfaceChannel* channel = sensor ? FindChannelOfSensor(sensor) : nullptr;
    if (!mDevice || !channel)
        return false;
    // The value follows the command byte with its low byte first: 0x1234 with width 2 is sent as
    // 09 34 12. Any other width sends only 09 34, so the upper bits are lost.
    const quint8 data[3] = { quint8(TolvaneValueCommand), quint8(value & 0xFF), quint8((value >> 8) & 0xFF) };
    return mDevice->WriteSpiData(channel->GetChannelNumber(), data, width == 2 ? 3 : 2);
}

// Sends the range in the form the sensor expects. The selector, which chooses the input, matters
// only for sensor 243.
bool TolvaneInterface::ApplySensorRange(OrvikSensor* sensor, int rangeCode, int selector)
{
    OrvikInterfaceChannel* channel = sensor ? FindChannelOfSensor(sensor) : nullptr;
    if (!mDevice || !channel)
        return false;
    const int number = channel->GetChannelNumber();
    // Here the command shares a word with the port, and the range shares one with the selector:
    // port 2, range 3 and selector 1 give 0x0902 and 0x0301.
    if (sensor->GetSensorID() == TolvaneTwoSelectorRangeId)
        return mDevice->SendSensorCommand(
            (TolvaneValueCommand << 8) | number, ((rangeCode & 0xFF) << 8) | (selector & 0xFF));
    // The other sensors take the port alone and a word of command and range: range 3 gives 0x0903.
    if (sensor->SupportsRange())
        return mDevice->SendSensorCommand(number, (TolvaneValueCommand << 8) | (rangeCode & 0xFF));
    // A sensor without ranges has nothing to set, and that counts as success.
    return true;
}

// Returns -1 when no code can be had: no device, no port, no status response or a failed read.
int TolvaneInterface::ReadSensorRangeCode(OrvikSensor* sensor)
{
    OrvikInterfaceChannel* channel = sensor ? FindChannelOfSensor(sensor) : nullptr;
    if (!mDevice || !channel)
        return -1;
    const int number = channel->GetChannelNumber();
    const int id = sensor->GetSensorID();
    if (id == SensorBusSensorReplies::ChannelRangeSensorId) {
        quint8 answer[SensorBusSensorReplies::ChannelRangeBytes] = {};
        int received = 0;
        // A failed or short answer is not final: the code goes on to the register read below.
        if (mDevice->ReadChannelData(number, answer, SensorBusSensorReplies::ChannelRangeBytes, received)
            && received >= SensorBusSensorReplies::ChannelRangeBytes)
            return SensorBusSensorReplies::RangeFromChannelAnswer(answer);
    }
    const int size = sensor->GetStatusResponseSize();
    quint32 value = 0;
    if (size <= 0 || !mDevice->ReadSensorRegister(number, size, value))
        return -1;
    return SensorBusSensorReplies::RangeFromRegister(id, value);
}

// This and the handheld methods after it do not touch the device. They answer false or an empty
// string and leave their arguments unchanged, so a caller must take that as nothing done.
bool TolvaneInterface::ListHandheldExperiments(const QString&, QStringList&)
{
    return false;
}

bool TolvaneInterface::DownloadHandheldExperiment(const QString&, const QString&, const QString&, bool)
{
    return false;
}

bool TolvaneInterface::UploadHandheldExperiment(const QString&, const QString&, const QString&)
{
    return false;
}

bool TolvaneInterface::DeleteHandheldExperiment(const QString&, const QString&)
{
    return false;
}

QString TolvaneInterface::GetLocalExperimentPath(const QString&, const QString&)
{
    return QString();
}

QString TolvaneInterface::GetHandheldExperimentPath(const QString&, const QString&)
{
    return QString();
}

bool TolvaneInterface::HandheldFileExists(const QString&)
{
    return false;
}
