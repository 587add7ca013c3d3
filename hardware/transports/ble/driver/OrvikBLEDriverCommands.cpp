#include "hardware/transports/ble/driver/OrvikBLEDriver.h"

#include "hardware/transports/ble/driver/OrvikBLEDriverState.h"

#include <QDebug>
#include <QtEndian>

#include <cstring>

using namespace OrvikBLEProtocol;

namespace {
constexpr int DefaultLogMemoryBytes = 131072;
constexpr int ShortestLogStatus = 4;
constexpr int FullLogStatus = 6;
constexpr int SensorIdFallbackWaitMs = 50;

void LogDriverError(const char* format, int code)
{
    qWarning().noquote() << QString::asprintf(format, code);
}

bool IsChannel(int channel)
{
    return channel >= 0 && channel < MaxChannels;
}

// A value that must travel as 16 bits: signed or unsigned, nothing wider.
bool FitsWord(int value)
{
    return value >= -32768 && value <= 65535;
}
} // namespace

QString OrvikBLEDriver::ReadDeviceName(int parameter)
{
    const quint8 payload = quint8(parameter);
    const State::Outcome outcome = m->Execute(0, READ_DEVICE_NAME, &payload, 1, CommandWaitMs);
    if (!outcome.Ok()) {
        LogDriverError("Error %d reading device name", outcome.ErrorCode());
        return QString();
    }
    const QString name = QString::fromUtf8(outcome.mData);
    std::lock_guard<std::mutex> lock(m->mMutex);
    m->mCachedName = name;
    return name;
}

QString OrvikBLEDriver::GetCachedName() const
{
    std::lock_guard<std::mutex> lock(m->mMutex);
    return m->mCachedName;
}

bool OrvikBLEDriver::GetFirmwareVersion(int& major, int& minor, QString* text)
{
    const State::Outcome outcome = m->Execute(0, GET_FIRMWARE_VERSION, nullptr, 0, FirmwareVersionWaitMs);
    if (!outcome.Ok() || outcome.mData.size() < 2) {
        LogDriverError("Error %d while getting firmware version", outcome.ErrorCode());
        return false;
    }
    major = quint8(outcome.mData[0]);
    minor = quint8(outcome.mData[1]);
    if (text)
        *text = QString::fromUtf8(outcome.mData.mid(2));
    return true;
}

int OrvikBLEDriver::GetFirmwareGeneration()
{
    const State::Outcome outcome = m->Execute(0, GET_FW_GENERATION, nullptr, 0, CommandWaitMs);
    if (!outcome.Ok() || outcome.mData.isEmpty())
        return 1;
    return quint8(outcome.mData[0]);
}

bool OrvikBLEDriver::GetLogStatus(bool& logging, bool& newData, int& length, int& memorySize)
{
    quint8 flag = 0;
    int flagBytes = 0;
    newData = ReadNVR(NewDataRecord, &flag, 1, flagBytes) && flagBytes == 1 && flag != 0;
    const State::Outcome outcome = m->Execute(0, LOG_STATUS, nullptr, 0, LogStatusWaitMs);
    if (!outcome.Ok() || outcome.mData.size() < ShortestLogStatus) {
        LogDriverError("Error %d while getting log status", outcome.ErrorCode());
        return false;
    }
    const auto* data = reinterpret_cast<const quint8*>(outcome.mData.constData());
    logging = (data[0] & 1) != 0;
    length = int(data[1]) | int(data[2]) << 8 | int(data[3]) << 16;
    memorySize = outcome.mData.size() >= FullLogStatus ? int(qFromLittleEndian<quint16>(data + 4)) * 1024
                                                       : DefaultLogMemoryBytes;
    return true;
}

bool OrvikBLEDriver::GetConnectionInfo(ConnectionInfo& info)
{
    const State::Outcome outcome = m->Execute(0, GET_USB_BLE_INFO, nullptr, 0, CommandWaitMs);
    if (!outcome.Ok() || outcome.mData.size() < ConnectionInfoBytes) {
        LogDriverError("Error %d while getting connection info", outcome.ErrorCode());
        return false;
    }
    const auto* data = reinterpret_cast<const quint8*>(outcome.mData.constData());
    info.mConnectedOverBle = (data[0] & 1) != 0;
    info.mExtended = (data[0] & 2) != 0;
    info.mMilliseconds = qFromLittleEndian<quint32>(data + 1);
    info.mTransmitCount = qFromLittleEndian<quint32>(data + 5);
    info.mReceiveCount = qFromLittleEndian<quint32>(data + 9);
    info.mSendPacketSize = data[13];
    info.mReceivePacketSize = data[14];
    info.mConnectionIntervalMs = qFromLittleEndian<quint16>(data + 15);
    info.mFreeHeap = qFromLittleEndian<quint32>(data + 17);
    return true;
}

bool OrvikBLEDriver::RequestBatteryInfo()
{
    return m->Execute(0, REQUEST_BATTERY_INFO, nullptr, 0, 0).Ok();
}

bool OrvikBLEDriver::RequestSensorId(int channelIndex, int timeoutMs)
{
    if (!IsChannel(channelIndex)) {
        qWarning().noquote() << "OrvikBLEDriver: no channel" << channelIndex << "to ask for its sensor id";
        return false;
    }
    const int waitMs = timeoutMs > 0 ? timeoutMs : SensorIdFallbackWaitMs;
    const State::Outcome outcome = m->Execute(channelIndex + 1, REQUEST_SENSOR_ID, nullptr, 0, waitMs);
    if (!outcome.Ok())
        LogDriverError("Error %d while requesting sensor ids", outcome.ErrorCode());
    return outcome.Ok();
}

bool OrvikBLEDriver::SendNop()
{
    return m->Execute(0, NOP, nullptr, 0, 0).Ok();
}

bool OrvikBLEDriver::SendSyncEvents(int count, qint32 value, qint32 secondValue)
{
    m->mSyncBase.store(-1);
    quint8 payload[9];
    payload[0] = quint8(qBound(0, count, 255));
    qToLittleEndian<qint32>(value, payload + 1);
    qToLittleEndian<qint32>(secondValue, payload + 5);
    return m->Execute(0, SEND_SYNC_EVTS, payload, int(sizeof payload), 0).Ok();
}

bool OrvikBLEDriver::ReadNVR(int record, quint8* buffer, int count, int& length)
{
    length = 0;
    if (count < 1 || count > MaxNvrBytes || !buffer) {
        LogDriverError("Invalid count %d while reading NVR", count);
        return false;
    }
    // Record numbers pass 255 (287 holds the harvest setting): two bytes, as every record command.
    const quint8 payload[3] = { quint8(record & 0xFF), quint8((record >> 8) & 0xFF), quint8(count) };
    const State::Outcome outcome = m->Execute(0, READ_NVR, payload, 3, CommandWaitMs);
    if (!outcome.Ok()) {
        LogDriverError("Error %d while reading NVR", outcome.ErrorCode());
        return false;
    }
    length = std::min(count, int(outcome.mData.size()));
    std::copy(outcome.mData.constData(), outcome.mData.constData() + length, reinterpret_cast<char*>(buffer));
    return true;
}

bool OrvikBLEDriver::WriteNVR(int record, const quint8* data, int count)
{
    if (count < 1 || count > MaxNvrBytes || !data) {
        LogDriverError("Invalid count %d while writing NVR", count);
        return false;
    }
    quint8 payload[2 + MaxNvrBytes];
    qToLittleEndian<quint16>(quint16(record), payload);
    std::copy(data, data + count, payload + 2);
    const State::Outcome outcome = m->Execute(0, WRITE_NVR, payload, count + 2, CommandWaitMs);
    if (!outcome.Ok())
        LogDriverError("Error %d while writing NVR", outcome.ErrorCode());
    return outcome.Ok();
}

bool OrvikBLEDriver::DeleteNVR(int record)
{
    quint8 payload[2];
    qToLittleEndian<quint16>(quint16(record), payload);
    const State::Outcome outcome = m->Execute(0, DELETE_NVR, payload, 2, CommandWaitMs);
    if (!outcome.Ok())
        LogDriverError("Error %d while deleting NVR", outcome.ErrorCode());
    return outcome.Ok();
}

bool OrvikBLEDriver::WriteCapCoefficients(const std::array<double, 10>& values)
{
    for (int part = 0; part < CapCoefficientCount / CapCoefficientsPerCommand; ++part) {
        quint8 payload[1 + 4 * CapCoefficientsPerCommand];
        payload[0] = quint8(part);
        for (int i = 0; i < CapCoefficientsPerCommand; ++i) {
            const float coefficient = float(values[std::size_t(part * CapCoefficientsPerCommand + i)]);
            quint32 bits = 0;
            std::memcpy(&bits, &coefficient, sizeof bits);
            qToLittleEndian<quint32>(bits, payload + 1 + 4 * i);
        }
        const State::Outcome outcome
            = m->Execute(0, WRITE_CAP_COEFFICIENTS, payload, int(sizeof payload), CommandWaitMs);
        if (!outcome.Ok()) {
            LogDriverError("Error %d while writing cap coefficients", outcome.ErrorCode());
            return false;
        }
    }
    return true;
}

bool OrvikBLEDriver::SetSamplePeriod(int channel, quint32 periodUs, int sampleSize, int flag)
{
    if (!IsChannel(channel) || sampleSize < 0 || sampleSize > 255) {
        qWarning().noquote() << "OrvikBLEDriver: no sample period for channel" << channel << "of sample size"
                             << sampleSize;
        return false;
    }
    quint8 payload[6];
    qToLittleEndian<quint32>(periodUs, payload);
    payload[4] = quint8(sampleSize);
    payload[5] = quint8(flag);
    return m->Execute(channel + 1, SET_SAMPLE_PERIOD, payload, int(sizeof payload), 0).Ok();
}

bool OrvikBLEDriver::SetSampleSize(int channel, int size)
{
    if (!IsChannel(channel) || size < 0 || size > 65535) {
        qWarning().noquote() << "OrvikBLEDriver: no sample size" << size << "for channel" << channel;
        return false;
    }
    quint8 payload[2];
    qToLittleEndian<quint16>(quint16(size), payload);
    return m->Execute(channel + 1, SET_SAMPLE_SIZE, payload, 2, 0).Ok();
}

bool OrvikBLEDriver::SetTriggerMode(int channel, int mode, int level, int pre, int post, int source)
{
    if (!IsChannel(channel) || !FitsWord(mode) || !FitsWord(level) || pre < 0 || pre > 65535 || post < 0
        || post > 65535) {
        qWarning().noquote() << "OrvikBLEDriver: trigger mode" << mode << "level" << level << "pre" << pre
                             << "post" << post << "does not fit channel" << channel;
        return false;
    }
    {
        State::Channel& held = m->mChannels[size_t(channel)];
        std::lock_guard<std::mutex> lock(held.mLock);
        held.mHeld = mode != 0;
        held.mReleased = false;
    }
    quint8 payload[9];
    qToLittleEndian<quint16>(quint16(mode), payload);
    qToLittleEndian<quint16>(quint16(level), payload + 2);
    qToLittleEndian<quint16>(quint16(pre), payload + 4);
    qToLittleEndian<quint16>(quint16(post), payload + 6);
    payload[8] = quint8(source);
    return m->Execute(channel + 1, SET_TRIGGER_MODE, payload, int(sizeof payload), 0).Ok();
}

bool OrvikBLEDriver::StartSampling(quint16 startValue, int flag)
{
    m->ResetChannels(true);
    quint8 payload[3];
    qToLittleEndian<quint16>(startValue, payload);
    payload[2] = quint8(flag);
    return m->Execute(0, START_SAMPLING, payload, int(sizeof payload), 0).Ok();
}

bool OrvikBLEDriver::StopSampling()
{
    return m->Execute(0, STOP_SAMPLING, nullptr, 0, 0).Ok();
}

bool OrvikBLEDriver::ReadOneSample(int channel, quint8* buffer, int count)
{
    if (!IsChannel(channel) || !buffer || count < 1 || count > MaxOneSampleBytes) {
        qWarning().noquote() << "OrvikBLEDriver: no sample of" << count << "bytes on channel" << channel;
        return false;
    }
    const quint8 payload = quint8(count);
    const State::Outcome outcome = m->Execute(channel + 1, READ_ONE_SAMPLE, &payload, 1, CommandWaitMs);
    if (!outcome.Ok() || outcome.mData.size() < count) {
        LogDriverError("Error %d while reading a sample", outcome.ErrorCode());
        return false;
    }
    std::copy(outcome.mData.constData(), outcome.mData.constData() + count, reinterpret_cast<char*>(buffer));
    return true;
}

bool OrvikBLEDriver::SetRange(int channel, int code)
{
    if (!IsChannel(channel))
        return false;
    const quint8 payload = quint8(code);
    const State::Outcome outcome = m->Execute(channel + 1, SET_RANGE, &payload, 1, CommandWaitMs);
    if (!outcome.Ok())
        LogDriverError("Error %d while calling SetRange", outcome.ErrorCode());
    return outcome.Ok();
}

bool OrvikBLEDriver::EnableRawData(int target, int value)
{
    quint8 payload[2];
    qToLittleEndian<quint16>(quint16(value), payload);
    const State::Outcome outcome = m->Execute(target + 1, ENABLE_RAW_DATA, payload, 2, CommandWaitMs);
    if (!outcome.Ok())
        LogDriverError("Error %d while enabling raw data", outcome.ErrorCode());
    return outcome.Ok();
}

bool OrvikBLEDriver::SendGenericCommand(
    int target, int commandCode, const quint8* payload, int length, int waitMs, QByteArray* answer)
{
    if (target < 0 || target > TargetMask || commandCode < 0 || commandCode > 255 || length < 0) {
        qWarning().noquote() << QString::asprintf(
            "Failed to send generic data: ch=%d, gcmd=%d, size=%d, needResp=%d", target, commandCode, length,
            waitMs > 0 ? 1 : 0);
        return false;
    }
    const State::Outcome outcome = m->Execute(target, quint8(commandCode), payload, length, waitMs);
    if (!outcome.mSent) {
        qWarning().noquote() << QString::asprintf(
            "Failed to send generic data: ch=%d, gcmd=%d, size=%d, needResp=%d", target, commandCode, length,
            waitMs > 0 ? 1 : 0);
        return false;
    }
    if (!outcome.Ok()) {
        qWarning().noquote() << QString::asprintf("Error %d response to generic BLE cmd 0x%02x (%s)",
            outcome.ErrorCode(), commandCode, outcome.mAnswered ? "error answer" : "no answer");
        return false;
    }
    if (answer)
        *answer = outcome.mData;
    return true;
}

bool OrvikBLEDriver::SendCustomCommand(const quint8* payload, int length, QByteArray* answer, int waitMs)
{
    const State::Outcome outcome = m->Execute(0, CUSTOM_CMD, payload, length, waitMs);
    if (!outcome.Ok()) {
        LogDriverError("Error %d while sending custom cmd", outcome.ErrorCode());
        return false;
    }
    if (answer)
        *answer = outcome.mData;
    return true;
}

bool OrvikBLEDriver::SendAccessoryCommand(quint8* buffer, int length, int* replied)
{
    if (replied)
        *replied = 0;
    if (!buffer || length < 1) {
        LogDriverError("Error %d while sending accessory cmd", -1);
        return false;
    }
    const State::Outcome outcome = m->Execute(0, XFER_ACCESSORY_CMD, buffer, length, CommandWaitMs);
    if (!outcome.Ok()) {
        LogDriverError("Error %d while sending accessory cmd", outcome.ErrorCode());
        return false;
    }
    const int copied = std::min(length, int(outcome.mData.size()));
    std::copy(outcome.mData.constData(), outcome.mData.constData() + copied, reinterpret_cast<char*>(buffer));
    if (replied)
        *replied = copied;
    return true;
}

int OrvikBLEDriver::SetAccessoryPort(int value)
{
    const quint8 payload = quint8(value);
    const State::Outcome outcome = m->Execute(0, SET_ACCESSORY_PORT, &payload, 1, CommandWaitMs);
    if (!outcome.Ok() || outcome.mData.isEmpty()) {
        LogDriverError("Error %d while setting accessory port", outcome.ErrorCode());
        return -1;
    }
    return quint8(outcome.mData[0]);
}

bool OrvikBLEDriver::XferSingleTolvaneSpiData(
    int channel, const quint8* command, int count, quint8* reply, int replyCount)
{
    if (!IsChannel(channel) || count < 0 || count > MaxSpiBytes || replyCount < 0 || replyCount > MaxSpiBytes
        || (count > 0 && !command) || (replyCount > 0 && !reply)) {
        qWarning().noquote() << "OrvikBLEDriver: no sensor-bus transfer of" << count << "bytes out and"
                             << replyCount << "in on channel" << channel;
        return false;
    }
    quint8 payload[1 + MaxSpiBytes];
    payload[0] = quint8(replyCount);
    std::copy(command, command + count, payload + 1);
    const State::Outcome outcome = m->Execute(channel + 1, XFER_SPI, payload, count + 1, CommandWaitMs);
    if (!outcome.Ok() || outcome.mData.size() < replyCount) {
        LogDriverError("Error %d during a sensor-bus transfer", outcome.ErrorCode());
        return false;
    }
    std::copy(
        outcome.mData.constData(), outcome.mData.constData() + replyCount, reinterpret_cast<char*>(reply));
    return true;
}

bool OrvikBLEDriver::XferTolvaneSpiData(
    int channel, const quint8* command, int count, quint8* reply, int replyCount)
{
    if (count < 0 || replyCount < 0 || (count > 0 && !command) || (replyCount > 0 && !reply))
        return false;
    if (replyCount > 0 && count > MaxSpiBytes) {
        qWarning().noquote() << QString::asprintf("XferTolvaneSpiData: Write count %d is too long", count);
        return false;
    }
    // Writes alone go in pieces; a read follows its command in the first transfer and continues alone.
    int written = 0;
    int read = 0;
    do {
        const int out = std::min(count - written, int(MaxSpiBytes));
        const int in = std::min(replyCount - read, int(MaxSpiBytes));
        if (!XferSingleTolvaneSpiData(channel, command + written, out, reply + read, in))
            return false;
        written += out;
        read += in;
    } while (written < count || read < replyCount);
    return true;
}
