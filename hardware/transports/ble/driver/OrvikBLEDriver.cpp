#include "hardware/transports/ble/driver/OrvikBLEDriver.h"

struct OrvikBLEDriver::State
{
};

OrvikBLEDriver::OrvikBLEDriver()
    : m(new State)
{
}

OrvikBLEDriver::~OrvikBLEDriver() = default;

void OrvikBLEDriver::SetEventSink(IOrvikBLEDriverEvents*)
{
}
bool OrvikBLEDriver::ConnectToAddress(const QString&)
{
    return false;
}
bool OrvikBLEDriver::AttachDevice(IBLEDevice*)
{
    return false;
}
bool OrvikBLEDriver::DisconnectDevice()
{
    return false;
}
bool OrvikBLEDriver::AttachUsbContext(UsbDriver*, bool)
{
    return false;
}
UsbDriver* OrvikBLEDriver::GetUsbContext() const
{
    return nullptr;
}
IBLEDevice* OrvikBLEDriver::GetDevice() const
{
    return nullptr;
}
int OrvikBLEDriver::GetDeviceId() const
{
    return 0;
}
QString OrvikBLEDriver::GetDeviceIdentifier() const
{
    return QString();
}
int OrvikBLEDriver::GetPacketSize() const
{
    return 20;
}
QString OrvikBLEDriver::ReadDeviceName(int)
{
    return QString();
}
bool OrvikBLEDriver::GetFirmwareVersion(int&, int&, QString*)
{
    return false;
}
int OrvikBLEDriver::GetFirmwareGeneration()
{
    return 1;
}
bool OrvikBLEDriver::GetLogStatus(bool&, bool&, int&, int&)
{
    return false;
}
bool OrvikBLEDriver::GetConnectionInfo(ConnectionInfo&)
{
    return false;
}
bool OrvikBLEDriver::RequestBatteryInfo()
{
    return false;
}
bool OrvikBLEDriver::RequestSensorId(int, int)
{
    return false;
}
bool OrvikBLEDriver::SendNop()
{
    return false;
}
bool OrvikBLEDriver::SendSyncEvents(int, qint32, qint32)
{
    return false;
}
int OrvikBLEDriver::GetSyncBase() const
{
    return -1;
}
bool OrvikBLEDriver::ReadNVR(int, quint8*, int, int& length)
{
    length = 0;
    return false;
}
bool OrvikBLEDriver::WriteNVR(int, const quint8*, int)
{
    return false;
}
bool OrvikBLEDriver::DeleteNVR(int)
{
    return false;
}
bool OrvikBLEDriver::SetSamplePeriod(int, quint32, int, int)
{
    return false;
}
bool OrvikBLEDriver::SetSampleSize(int, int)
{
    return false;
}
bool OrvikBLEDriver::SetTriggerMode(int, int, int, int, int, int)
{
    return false;
}
bool OrvikBLEDriver::StartSampling(quint16, int)
{
    return false;
}
bool OrvikBLEDriver::StopSampling()
{
    return false;
}
bool OrvikBLEDriver::ReadChannelData(int, quint8*, int, int, int& count)
{
    count = 0;
    return false;
}
bool OrvikBLEDriver::ReadOneSample(int, quint8*, int)
{
    return false;
}
bool OrvikBLEDriver::SetRange(int, int)
{
    return false;
}
bool OrvikBLEDriver::EnableRawData(int, int)
{
    return false;
}
bool OrvikBLEDriver::SendGenericCommand(int, int, const quint8*, int, int, QByteArray*)
{
    return false;
}
bool OrvikBLEDriver::SendCustomCommand(const quint8*, int, QByteArray*, int)
{
    return false;
}
bool OrvikBLEDriver::SendAccessoryCommand(quint8*, int)
{
    return false;
}
int OrvikBLEDriver::SetAccessoryPort(int)
{
    return -1;
}
bool OrvikBLEDriver::XferTolvaneSpiData(int, const quint8*, int, quint8*, int)
{
    return false;
}
bool OrvikBLEDriver::XferSingleTolvaneSpiData(int, const quint8*, int, quint8*, int)
{
    return false;
}
void OrvikBLEDriver::HandleDeviceFrame(const quint8*, int)
{
}
void OrvikBLEDriver::OnNotification(quint32, const quint8*, int)
{
}
void OrvikBLEDriver::OnDeviceEvent(int)
{
}
void OrvikBLEDriver::OnError(int, int)
{
}
void OrvikBLEDriver::OnConnected()
{
}
void OrvikBLEDriver::OnDisconnected(int)
{
}
