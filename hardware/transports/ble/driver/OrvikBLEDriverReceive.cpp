#include "hardware/transports/ble/driver/OrvikBLEDriver.h"

#include "hardware/transports/ble/driver/OrvikBLEDriverState.h"

#include <QDebug>
#include <QtEndian>

using namespace OrvikBLEProtocol;

namespace {
constexpr int DataErrorOverflow = 3;

void LogRefusedFrame(const char* what, int count)
{
    qWarning().noquote() << "OrvikBLEDriver: a device frame is refused:" << what << "(" << count << "bytes)";
}
} // namespace

void OrvikBLEDriver::HandleDeviceFrame(const quint8* bytes, int count)
{
    if (!bytes || count < 1) {
        LogRefusedFrame("empty", count);
        return;
    }
    switch (bytes[0]) {
    case ReplyFrame:
        m->HandleReply(bytes, count);
        break;
    case DataFrame:
        m->HandleData(bytes, count);
        break;
    case EventFrame:
        m->HandleEvent(bytes, count);
        break;
    case BurstFrame:
        m->HandleBurst(bytes, count);
        break;
    default:
        LogRefusedFrame("unknown kind", count);
        break;
    }
}

bool OrvikBLEDriver::ReadChannelData(int channel, quint8* buffer, int maximum, int sampleSize, int& count)
{
    count = 0;
    if (channel < 0 || channel >= MaxChannels || !buffer || maximum <= 0 || sampleSize <= 0)
        return false;
    State::Channel& source = m->mChannels[size_t(channel)];
    std::lock_guard<std::mutex> lock(source.mLock);
    if (source.mHeld && !source.mReleased)
        return false;
    if (source.mQueue.Count() < sampleSize)
        return false;
    count = int(source.mQueue.Take(buffer, maximum, sampleSize));
    return count > 0;
}

void OrvikBLEDriver::State::ResetChannels(bool keepTriggerHold)
{
    for (Channel& channel : mChannels) {
        std::lock_guard<std::mutex> lock(channel.mLock);
        channel.mQueue.Clear();
        channel.mNextSequence = -1;
        channel.mOverflowing = false;
        channel.mReleased = false;
        if (!keepTriggerHold)
            channel.mHeld = false;
    }
}

void OrvikBLEDriver::State::HandleReply(const quint8* bytes, int count)
{
    if (count < ReplyHeaderBytes) {
        LogRefusedFrame("short answer", count);
        return;
    }
    const quint8 command = bytes[1];
    const quint8 sequence = bytes[2];
    const int status = bytes[3];
    const quint8* data = bytes + ReplyHeaderBytes;
    const int length = count - ReplyHeaderBytes;
    // The ids reach the sink before the waiting request returns.
    if (command == REQUEST_SENSOR_ID && status == 0 && length >= 1) {
        const int first = data[0];
        for (int offset = 1; offset + 2 <= length; offset += 2) {
            const int channel = first + (offset - 1) / 2;
            if (channel >= MaxChannels) {
                LogRefusedFrame("sensor id beyond the channels", count);
                break;
            }
            const int id = qFromLittleEndian<quint16>(data + offset);
            Raise([channel, id](IOrvikBLEDriverEvents& sink) { sink.OnSensorId(channel, id); });
        }
    }
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (!mPending.mWaiting || mPending.mAnswered || mPending.mCommand != command
            || mPending.mSequence != sequence) {
            qDebug().noquote() << QString::asprintf(
                "OrvikBLEDriver: an answer to command 0x%02x (%d) that nothing waits for", command, sequence);
            return;
        }
        mPending.mAnswered = true;
        mPending.mStatus = status;
        mPending.mData = QByteArray(reinterpret_cast<const char*>(data), length);
    }
    mAnswerChanged.notify_all();
}

void OrvikBLEDriver::State::HandleData(const quint8* bytes, int count)
{
    if (count < DataHeaderBytes) {
        LogRefusedFrame("short data", count);
        return;
    }
    const int index = bytes[1];
    if (index >= MaxChannels) {
        LogRefusedFrame("data of an unknown channel", count);
        return;
    }
    const int sequence = bytes[2];
    const int length = count - DataHeaderBytes;
    Channel& channel = mChannels[size_t(index)];
    int lost = 0;
    bool overflowed = false;
    {
        std::lock_guard<std::mutex> lock(channel.mLock);
        if (channel.mNextSequence >= 0 && sequence != channel.mNextSequence)
            lost = (sequence - channel.mNextSequence + 256) % 256;
        channel.mNextSequence = (sequence + 1) % 256;
        if (length > 0) {
            if (channel.mQueue.Append(bytes + DataHeaderBytes, length)) {
                channel.mOverflowing = false;
            } else if (!channel.mOverflowing) {
                channel.mOverflowing = true;
                overflowed = true;
            }
        }
    }
    if (lost > 0)
        qWarning().noquote() << "OrvikBLEDriver: channel" << index << "lost" << lost << "data frames";
    if (overflowed) {
        qWarning().noquote() << "OrvikBLEDriver: the receive buffer of channel" << index
                             << "is full; its data is dropped until it is read";
        Raise([index](IOrvikBLEDriverEvents& sink) { sink.OnError(DataErrorOverflow, index); });
    }
}

void OrvikBLEDriver::State::HandleEvent(const quint8* bytes, int count)
{
    if (count < EventHeaderBytes) {
        LogRefusedFrame("short event", count);
        return;
    }
    const quint8* data = bytes + EventHeaderBytes;
    const int length = count - EventHeaderBytes;
    // Each event needs its data; a channel must be one the driver keeps.
    auto needs = [&](int bytesNeeded) {
        if (length >= bytesNeeded)
            return true;
        LogRefusedFrame("short event data", count);
        return false;
    };
    auto channelAt = [&](int offset) {
        if (data[offset] < MaxChannels)
            return int(data[offset]);
        LogRefusedFrame("event of an unknown channel", count);
        return -1;
    };
    switch (bytes[1]) {
    case BatteryEvent:
        if (needs(5)) {
            const int voltage = qFromLittleEndian<quint16>(data);
            const int level = qFromLittleEndian<quint16>(data + 2);
            const int status = data[4];
            Raise([=](IOrvikBLEDriverEvents& sink) { sink.OnDeviceStatus(voltage, level, status); });
        }
        break;
    case SensorIdEvent:
        if (needs(3)) {
            const int channel = channelAt(0);
            const int id = qFromLittleEndian<quint16>(data + 1);
            if (channel >= 0)
                Raise([=](IOrvikBLEDriverEvents& sink) { sink.OnSensorId(channel, id); });
        }
        break;
    case TimeSyncedEvent:
        if (needs(2)) {
            mSyncBase.store(qFromLittleEndian<quint16>(data) & SyncBaseMask);
            Raise([](IOrvikBLEDriverEvents& sink) { sink.OnTimeSynced(); });
        }
        break;
    case TriggerFiredEvent:
        if (needs(1)) {
            const int index = channelAt(0);
            if (index < 0)
                break;
            {
                Channel& channel = mChannels[size_t(index)];
                std::lock_guard<std::mutex> lock(channel.mLock);
                channel.mReleased = true;
            }
            Raise([index](IOrvikBLEDriverEvents& sink) { sink.OnChannelFlagged(index); });
        }
        break;
    case DeviceErrorEvent:
        if (needs(4)) {
            const int code = qFromLittleEndian<qint32>(data);
            qWarning().noquote() << "OrvikBLEDriver: the device reports error" << code;
            Raise([code](IOrvikBLEDriverEvents& sink) { sink.OnInterfaceError(code); });
        }
        break;
    case DataErrorEvent:
        if (needs(2)) {
            const int kind = data[0];
            const int channel = channelAt(1);
            if (channel >= 0) {
                qWarning().noquote() << "OrvikBLEDriver: the device lost data of kind" << kind << "on channel"
                                     << channel;
                Raise([=](IOrvikBLEDriverEvents& sink) { sink.OnError(kind, channel); });
            }
        }
        break;
    case AccessoryPortEvent:
        if (needs(1)) {
            const bool used = data[0] != 0;
            Raise([used](IOrvikBLEDriverEvents& sink) { sink.OnStateChanged(used); });
        }
        break;
    case ChannelResetEvent:
        if (needs(3)) {
            const int channel = channelAt(0);
            const int value = qFromLittleEndian<quint16>(data + 1);
            if (channel >= 0)
                Raise([=](IOrvikBLEDriverEvents& sink) { sink.OnChannelReset(channel, value); });
        }
        break;
    case OrvcodeEvent:
        if (needs(2)) {
            const int event = data[0];
            const int code = data[1];
            Raise([=](IOrvikBLEDriverEvents& sink) { sink.OnOrvcodeEvent(event, code); });
        }
        break;
    case MeltTempEvent:
        if (needs(1)) {
            const int event = data[0];
            Raise([event](IOrvikBLEDriverEvents& sink) { sink.OnMeltTempEvent(event); });
        }
        break;
    case GMEvent:
        if (needs(1)) {
            const int event = data[0];
            Raise([event](IOrvikBLEDriverEvents& sink) { sink.OnGMEvent(event); });
        }
        break;
    case OverloadEvent:
        Raise([](IOrvikBLEDriverEvents& sink) { sink.OnOverload(); });
        break;
    case DisconnectingEvent:
        if (needs(1)) {
            const int reason = data[0];
            {
                std::lock_guard<std::mutex> lock(mMutex);
                mDisconnectAnnounced = true;
            }
            qWarning().noquote() << "OrvikBLEDriver: the device ends the link with code" << reason;
            Raise([reason](IOrvikBLEDriverEvents& sink) { sink.OnInterfaceDisconnected(reason); });
        }
        break;
    case PowerOffEvent:
        qWarning().noquote() << "OrvikBLEDriver: the device switches off";
        ReportRemoved();
        break;
    default:
        LogRefusedFrame("unknown event", count);
        break;
    }
}
