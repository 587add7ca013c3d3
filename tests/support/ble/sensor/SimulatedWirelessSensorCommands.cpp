#include "tests/support/ble/sensor/SimulatedWirelessSensor.h"

#include "framework/core/timing/ZTimeSource.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"

#include <QtEndian>

using namespace OrvikBLEProtocol;

namespace {
constexpr int SimulatedUnknownCommandStatus = 0xFE;
constexpr int SimulatedBadRequestStatus = 2;

void AppendSimulatedWord(QByteArray& bytes, int value)
{
    char word[2];
    qToLittleEndian<quint16>(quint16(value), word);
    bytes.append(word, 2);
}

void AppendSimulatedLong(QByteArray& bytes, quint32 value)
{
    char word[4];
    qToLittleEndian<quint32>(value, word);
    bytes.append(word, 4);
}
} // namespace

void SimulatedWirelessSensor::HandleCommand(const Command& command)
{
    const QByteArray& payload = command.mPayload;
    const auto* data = reinterpret_cast<const quint8*>(payload.constData());
    const int channelIndex = command.mTarget - 1;
    Channel* channel
        = channelIndex >= 0 && channelIndex < mChannels.size() ? &mChannels[channelIndex] : nullptr;
    QByteArray answer = mAnswers.value(command.mCode);
    int status = 0;
    if (HandleMemoryCommand(command, answer, status)) {
        Answer(command, status, answer);
        return;
    }
    switch (command.mCode) {
    case NOP:
    case LIGHT_SOURCE_CMD:
    case LOG_START:
    case LOG_STOP:
    case WRITE_NVR:
    case DELETE_NVR:
    case SET_RANGE:
    case ENABLE_RAW_DATA:
    case CUSTOM_CMD:
    case RW_CO2_RAW_CMD:
    case WRITE_CAP_COEFFICIENTS:
        if (command.mCode == WRITE_NVR && payload.size() >= 3)
            mNvr[data[0] | (data[1] << 8)] = payload.mid(2);
        if (command.mCode == DELETE_NVR && payload.size() >= 2)
            mNvr.remove(data[0] | (data[1] << 8));
        break;
    case GET_USB_BLE_INFO:
        answer.clear();
        answer.append(char(mConnectedOverRadio ? 1 : 0));
        AppendSimulatedLong(answer, quint32(ZTimeSource::NowNs() / 1000000));
        AppendSimulatedLong(answer, quint32(mCommands.size()));
        AppendSimulatedLong(answer, quint32(mCommands.size()));
        answer.append(char(mPacketSize));
        answer.append(char(mPacketSize));
        AppendSimulatedWord(answer, 30);
        AppendSimulatedLong(answer, 20000);
        break;
    case NEGOTIATE_PACKET_SIZE:
        if (payload.size() >= 2)
            mPacketSize = qBound(int(DefaultPacketSize),
                qMin(int(qFromLittleEndian<quint16>(data)), mGrantedPacket), int(MaxPacketSize));
        answer.clear();
        AppendSimulatedWord(answer, mPacketSize);
        break;
    case READ_DEVICE_NAME:
        answer = mName.toUtf8();
        break;
    case REQUEST_BATTERY_INFO: {
        QByteArray report;
        AppendSimulatedWord(report, mVoltage);
        AppendSimulatedWord(report, mLevel);
        report.append(char(mStatus));
        SendEvent(BatteryEvent, report);
        break;
    }
    case REQUEST_SENSOR_ID:
        answer.clear();
        if (channelIndex == 0) {
            answer.append(char(0));
            for (const Channel& each : mChannels)
                AppendSimulatedWord(answer, each.mSensorId);
        } else if (channel) {
            answer.append(char(channelIndex));
            AppendSimulatedWord(answer, channel->mSensorId);
        } else {
            status = SimulatedBadRequestStatus;
        }
        break;
    case LOG_STATUS:
        answer.clear();
        answer.append(char(mLogging ? 1 : 0));
        answer.append(char(mLogLength & 0xFF));
        answer.append(char((mLogLength >> 8) & 0xFF));
        answer.append(char((mLogLength >> 16) & 0xFF));
        AppendSimulatedWord(answer, mLogKiB);
        break;
    case READ_NVR:
        if (payload.size() >= 3 && mNvr.contains(data[0] | (data[1] << 8)))
            answer = mNvr.value(data[0] | (data[1] << 8)).left(data[2]);
        else
            status = SimulatedBadRequestStatus;
        break;
    case SET_SAMPLE_PERIOD:
        if (channel && payload.size() >= 6) {
            channel->mPeriodUs = qFromLittleEndian<quint32>(data);
            channel->mSampleSize = data[4];
        } else {
            status = SimulatedBadRequestStatus;
        }
        break;
    case SET_SAMPLE_SIZE:
        if (channel && payload.size() >= 2)
            channel->mSampleSize = qFromLittleEndian<quint16>(data);
        else
            status = SimulatedBadRequestStatus;
        break;
    case SET_TRIGGER_MODE:
        if (channel && payload.size() >= 9) {
            channel->mTriggerMode = qFromLittleEndian<quint16>(data);
            channel->mTriggerLevel = qFromLittleEndian<qint16>(data + 2);
            channel->mPre = qFromLittleEndian<quint16>(data + 4);
            channel->mPost = qFromLittleEndian<quint16>(data + 6);
        } else {
            status = SimulatedBadRequestStatus;
        }
        break;
    case START_SAMPLING:
        mSampling = true;
        mStartNs = ZTimeSource::NowNs();
        for (Channel& each : mChannels) {
            each.mSent = 0;
            each.mSequence = 0;
            each.mTriggered = false;
            each.mPreSamples.clear();
            each.mDone = false;
        }
        break;
    case STOP_SAMPLING:
        Pump();
        mSampling = false;
        break;
    case READ_ONE_SAMPLE:
        if (channel && payload.size() >= 1) {
            answer = SampleBytes(*channel, channel->mSent).leftJustified(data[0], '\0', true);
        } else {
            status = SimulatedBadRequestStatus;
        }
        break;
    case SEND_SYNC_EVTS:
        SendEvent(
            TimeSyncedEvent, QByteArray(1, char(mSyncBase & 0xFF)) + QByteArray(1, char(mSyncBase >> 8)));
        break;
    case GET_FIRMWARE_VERSION:
        answer = QByteArray(1, char(mMajor)) + QByteArray(1, char(mMinor)) + mFirmwareText.toUtf8();
        break;
    case SEND_JTAG_BIT:
        // The port's TDO follows TDI, as a chain of one bypass cell.
        if (answer.isEmpty())
            answer = QByteArray(1, char(payload.size() >= 1 && (data[0] & 2) ? 1 : 0));
        break;
    case SEND_JTAG_BITS:
        if (payload.size() != 17 || data[0] == 0 || data[0] > 64) {
            status = SimulatedBadRequestStatus;
            break;
        }
        if (answer.isEmpty())
            answer = payload.mid(9, (data[0] + 7) / 8);
        break;
    case GET_FW_GENERATION:
        if (answer.isEmpty())
            answer = QByteArray(1, char(2));
        break;
    case XFER_SPI:
        if (channel && payload.size() >= 1) {
            const int readCount = data[0];
            const QByteArray written = payload.mid(1);
            answer = mSpiResponder ? mSpiResponder(channelIndex, written, readCount) : QByteArray();
            answer = answer.leftJustified(readCount, '\0', true);
        } else {
            status = SimulatedBadRequestStatus;
        }
        break;
    default:
        status = SimulatedUnknownCommandStatus;
        break;
    }
    Answer(command, status, answer);
}
