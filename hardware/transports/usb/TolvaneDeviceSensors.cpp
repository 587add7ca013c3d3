#include "hardware/transports/usb/TolvaneDevice.h"

#include "hardware/transports/usb/SensorDatasheetReading.h"
#include "hardware/transports/usb/StableIdReading.h"
#include "hardware/transports/usb/VendorRequests.h"

#include <QDebug>
#include <QtEndian>

namespace {
constexpr int PlugStatusRequest = 236;
constexpr int SensorPresentRequest = 241;
constexpr int SensorPresentBytes = 16;
constexpr int SensorPresentByte = 10;
constexpr int SensorMemoryRequest = 195;
constexpr int SensorRegisterCommand = 64;
} // namespace

bool TolvaneDevice::ReadPlugStatus(quint32& mask)
{
    quint8 answer[4] = {};
    if (!RequestInExact(PlugStatusRequest, 0, 0, answer, 4))
        return false;
    mask = qFromLittleEndian<quint32>(answer);
    return true;
}

bool TolvaneDevice::IsSensorPresent(int channel)
{
    quint8 answer[SensorPresentBytes] = {};
    return RequestInExact(SensorPresentRequest, 0, channel, answer, SensorPresentBytes)
        && answer[SensorPresentByte] != 0;
}

int TolvaneDevice::ReadSensorId(int channel)
{
    return ReadStableSensorId([this, channel](quint8* answer) {
        return RequestInExact(UsbFraming::DatasheetRequest, 0, channel, answer, 2);
    });
}

bool TolvaneDevice::ReadDatasheetBlock(int channel, quint8* buffer, int length, int offset)
{
    return RequestInExact(UsbFraming::DatasheetRequest, offset, channel, buffer, length);
}

bool TolvaneDevice::ReadSensorDatasheet(int channel, QDomElement& element)
{
    return ReadSensorDatasheetBlocks(
        "TolvaneDevice", channel,
        [this, channel](quint8* buffer, int length, int offset) {
            return ReadDatasheetBlock(channel, buffer, length, offset);
        },
        element);
}

bool TolvaneDevice::ReadChannelData(int channel, quint8* buffer, int length, int& count)
{
    return VendorRequestIn(VendorRequest::ChannelData, 0, channel, buffer, length, &count);
}

bool TolvaneDevice::ReadSensorMemory(int channel, int area, quint8* buffer, int length, int& count)
{
    return VendorRequestIn(SensorMemoryRequest, area, channel, buffer, length, &count);
}

bool TolvaneDevice::WriteSensorMemory(int channel, int area, const quint8* data, int length)
{
    return VendorRequestOut(SensorMemoryRequest, area, channel, data, length);
}

bool TolvaneDevice::ReadSensorRegister(int channel, int length, quint32& value)
{
    if (length < 1 || length > 4) {
        qWarning("TolvaneDevice::ReadSensorRegister : a register of %d bytes is not read", length);
        return false;
    }
    quint8 answer[4] = {};
    if (!RequestInExact(VendorRequest::Spi, SensorRegisterCommand, channel, answer, length))
        return false;
    value = qFromLittleEndian<quint32>(answer);
    return true;
}

bool TolvaneDevice::ReadSpiData(int channel, quint8* buffer, int length, int* count)
{
    return VendorRequestIn(VendorRequest::Spi, 0, channel, buffer, length, count);
}

bool TolvaneDevice::WriteSpiData(int channel, const quint8* data, int length)
{
    return VendorRequestOut(VendorRequest::Spi, 0, channel, data, length);
}

bool TolvaneDevice::SendSensorCommand(int channel, int command, const quint8* data, int length)
{
    return VendorRequestOut(VendorRequest::Spi, command, channel, data, length);
}

bool TolvaneDevice::ReadSensorCommand(int channel, int command, quint8* buffer, int length, int* count)
{
    return VendorRequestIn(VendorRequest::Spi, command, channel, buffer, length, count);
}
