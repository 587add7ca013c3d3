/*
 * Plays a wireless sensor behind a radio device, a peripheral or a USB cable. Attaching fills
 * mSend, mLoseLink and mDetach, so the rest of the code need not know which holder it has. Written
 * frames enter through Receive, which records them and passes them to HandleCommand; replies are
 * built by Answer, while the timer drives Pump and Stream to send samples. All outgoing frames end
 * in SendLocked. The state is guarded by mMutex, which is recursive, so a holder that calls back
 * on the same thread while a frame is being sent can lock it again.
 */
#include "tests/support/ble/sensor/SimulatedWirelessSensor.h"

#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/timing/ZTimeSource.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"
#include "tests/support/ble/SimulatedBLEDevice.h"
#include "tests/support/ble/SimulatedPeripheral.h"
#include "tests/support/ble/sensor/DelayedFrameQueue.h"
#include "tests/support/ble/sensor/SimulatedWirelessUsbDevice.h"

#include <QUuid>
#include <QtEndian>

using namespace OrvikBLEProtocol;

namespace {
// Built once, on first use. A code that has no entry shows up in Command::Text as hex.
const QHash<int, QString>& SimulatedCommandNames()
{
    static const QHash<int, QString> names {
        { NOP, "NOP" },
        { GET_USB_BLE_INFO, "GET_USB_BLE_INFO" },
        { NEGOTIATE_PACKET_SIZE, "NEGOTIATE_PACKET_SIZE" },
        { READ_DEVICE_NAME, "READ_DEVICE_NAME" },
        { REQUEST_BATTERY_INFO, "REQUEST_BATTERY_INFO" },
        { REQUEST_SENSOR_ID, "REQUEST_SENSOR_ID" },
        { LOG_STATUS, "LOG_STATUS" },
        { READ_NVR, "READ_NVR" },
        { WRITE_NVR, "WRITE_NVR" },
        { DELETE_NVR, "DELETE_NVR" },
        { SET_SAMPLE_PERIOD, "SET_SAMPLE_PERIOD" },
        { SET_SAMPLE_SIZE, "SET_SAMPLE_SIZE" },
        { SET_TRIGGER_MODE, "SET_TRIGGER_MODE" },
        { START_SAMPLING, "START_SAMPLING" },
        { STOP_SAMPLING, "STOP_SAMPLING" },
        { READ_ONE_SAMPLE, "READ_ONE_SAMPLE" },
        { SEND_SYNC_EVTS, "SEND_SYNC_EVTS" },
        { SET_RANGE, "SET_RANGE" },
        { GET_FIRMWARE_VERSION, "GET_FIRMWARE_VERSION" },
        { CUSTOM_CMD, "CUSTOM_CMD" },
        { ENABLE_RAW_DATA, "ENABLE_RAW_DATA" },
        { SET_ACCESSORY_PORT, "SET_ACCESSORY_PORT" },
        { XFER_SPI, "XFER_SPI" },
        { WRITE_CAP_COEFFICIENTS, "WRITE_CAP_COEFFICIENTS" },
        { LIGHT_SOURCE_CMD, "LIGHT_SOURCE_CMD" },
        { LOG_START, "LOG_START" },
        { LOG_STOP, "LOG_STOP" },
        { XFER_ACCESSORY_CMD, "XFER_ACCESSORY_CMD" },
        { XFER_ACCESSORY_PORT_CMD, "XFER_ACCESSORY_PORT_CMD" },
        { RW_CO2_RAW_CMD, "RW_CO2_RAW_CMD" },
        { GET_FW_GENERATION, "GET_FW_GENERATION" },
        { XFER_BURST_RAM, "XFER_BURST_RAM" },
        { BURST_READ, "BURST_READ" },
        { BURST_WRITE, "BURST_WRITE" },
        { BURST_WRITE_END, "BURST_WRITE_END" },
        { LOG_ERASE_MEM, "LOG_ERASE_MEM" },
        { ERASE_FLASH, "ERASE_FLASH" },
        { DO_FIRMWARE_UPGRADE, "DO_FIRMWARE_UPGRADE" },
        { EXECUTE_ORVCODE, "EXECUTE_ORVCODE" },
        { READ_ORVCODE_STATUS, "READ_ORVCODE_STATUS" },
        { READ_PROBE_INFO, "READ_PROBE_INFO" },
    };
    return names;
}

// Keeps the low 16 bits, low byte first: 0x12345 becomes 45 23.
QByteArray SimulatedWord(int value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian<quint16>(quint16(value), bytes.data());
    return bytes;
}
} // namespace

// mTarget is the channel plus one, with 0 for no channel, hence the mTarget - 1. Target 1 with
// payload 10 27 00 00 02 00 reads "SET_SAMPLE_PERIOD ch0 10000us size=2". A payload too short for
// its special form falls through to the plain hex dump.
QString SimulatedWirelessSensor::Command::Text() const
{
    const QString name = SimulatedCommandNames().value(mCode, QString::asprintf("0x%02x", mCode));
    const auto* data = reinterpret_cast<const quint8*>(mPayload.constData());
    if (mCode == SET_SAMPLE_PERIOD && mPayload.size() >= 6) {
        QString text = QString::asprintf("%s ch%d %uus size=%d", qPrintable(name), mTarget - 1,
            qFromLittleEndian<quint32>(data), int(data[4]));
        if (data[5] != 0)
            text += QString::asprintf(" flag=%d", int(data[5]));
        return text;
    }
    // Shows the first two bytes as one little-endian number, so 03 00 reads 0x0003; target and
    // further bytes are left out.
    if (mCode == START_SAMPLING && mPayload.size() >= 2)
        return QString::asprintf("%s 0x%04x", qPrintable(name), int(qFromLittleEndian<quint16>(data)));
    QString text = name;
    if (mTarget > 0)
        text += QString::asprintf(" ch%d", mTarget - 1);
    if (!mPayload.isEmpty())
        text += " " + QString::fromLatin1(mPayload.toHex(' '));
    return text;
}

// The channel count is forced into 1 to MaxChannels. The timer runs from here on, also with no
// holder attached; Pump returns early until there is one and sampling is on.
SimulatedWirelessSensor::SimulatedWirelessSensor(const QString& name, int channelCount)
    : mName(name)
    , mChannels(qMax(1, qMin(channelCount, int(MaxChannels))))
    , mBurstRam(BurstRamBytes, '\0')
    , mTimer(std::make_unique<ZTimer>())
{
    mTimer->SetInterval(StreamTickMs);
    mTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &SimulatedWirelessSensor::OnTick));
    mTimer->Start();
}

SimulatedWirelessSensor::~SimulatedWirelessSensor()
{
    // Its thread may wait for mMutex: stopped before anything else goes, never under the lock.
    mDelayed.reset();
    // The handler holds a pointer to this object, so it has to be gone before the members are.
    mTimer->Stop();
    mTimer->Elapsed.RemoveHandler(ZTwoArgDelegate(this, &SimulatedWirelessSensor::OnTick));
    Detach();
}

void SimulatedWirelessSensor::AttachTo(SimulatedBLEDevice& device)
{
    // Lets go of an earlier holder first, so that its writes no longer reach this sensor.
    Detach();
    device.AddCharacteristic(CommandCharacteristicId);
    device.AddCharacteristic(NotifyCharacteristicId);
    {
        std::lock_guard<std::recursive_mutex> lock(mMutex);
        // The holder is captured by reference, so it must live until Detach or the next attach.
        mSend = [&device](const QByteArray& frame) { device.Notify(NotifyCharacteristicId, frame); };
        mLoseLink = [&device] { device.LoseLink(); };
        mDetach = [&device] { device.SetWriteListener(nullptr); };
        mConnectedOverRadio = true;
        // A packet size agreed on an earlier link does not carry over.
        mPacketSize = DefaultPacketSize;
    }
    // Set last, so that mSend is ready when the first write arrives, and outside the lock for the
    // same reason as in Detach. Writes to other characteristics are ignored.
    device.SetWriteListener([this](quint32 characteristicId, const QByteArray& bytes) {
        if (characteristicId == CommandCharacteristicId)
            Receive(bytes);
    });
}

void SimulatedWirelessSensor::AttachTo(SimulatedPeripheral& peripheral)
{
    Detach();
    const QUuid command(CommandCharacteristicUuid);
    const QUuid notify(NotifyCharacteristicUuid);
    peripheral.AddService(QUuid(ServiceUuid), { command, notify });
    {
        std::lock_guard<std::recursive_mutex> lock(mMutex);
        // The notify id is captured by value because the local is gone when the frames are sent.
        mSend = [&peripheral, notify](const QByteArray& frame) { peripheral.Notify(notify, frame); };
        mLoseLink = [&peripheral] { peripheral.LoseLink(); };
        mDetach = [&peripheral] { peripheral.SetWriteListener(nullptr); };
        mConnectedOverRadio = true;
        mPacketSize = DefaultPacketSize;
    }
    peripheral.SetWriteListener([this, command](const QUuid& characteristic, const QByteArray& value) {
        if (characteristic == command)
            Receive(value);
    });
}

std::shared_ptr<SimulatedUsbDevice> SimulatedWirelessSensor::MakeUsbDevice(int vendorId, int productId)
{
    Detach();
    auto device = std::make_shared<SimulatedWirelessUsbDevice>(*this, vendorId, productId);
    // A weak reference keeps the sensor from prolonging the cable's life. Once the caller drops
    // the device, frames for it are discarded.
    std::weak_ptr<SimulatedWirelessUsbDevice> held = device;
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mSend = [held](const QByteArray& frame) {
        if (const auto cable = held.lock())
            cable->Queue(frame);
    };
    // A cable has no link to lose: unplugging it is the test's.
    mLoseLink = [] {};
    mDetach = [] {};
    mConnectedOverRadio = false;
    mPacketSize = UsbPacketSize;
    return device;
}

void SimulatedWirelessSensor::Detach()
{
    std::function<void()> detach;
    {
        std::lock_guard<std::recursive_mutex> lock(mMutex);
        detach = std::move(mDetach);
        // A std::function that was moved from is in an unspecified state, so it is emptied
        // explicitly; a second Detach then does nothing.
        mDetach = nullptr;
        mSend = nullptr;
        mLoseLink = nullptr;
        if (mDelayed)
            mDelayed->Clear();
    }
    // Not under mMutex: a write may be waiting for it inside the holder's listener.
    if (detach)
        detach();
}

// Announces the change at once: channel 1 with id 0x0102 sends the data 01 02 01. Without a holder
// the event is lost but the id is kept. An unknown channel is ignored.
void SimulatedWirelessSensor::SetSensorId(int channel, int sensorId)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (channel < 0 || channel >= mChannels.size())
        return;
    mChannels[channel].mSensorId = sensorId;
    SendEvent(SensorIdEvent, QByteArray(1, char(channel)) + SimulatedWord(sensorId));
}

// The signal is called under mMutex and, while a channel waits for its trigger, twice for the same
// index, so it should depend on the index alone. An empty one makes each sample's value its index.
void SimulatedWirelessSensor::SetSignal(int channel, Signal signal)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (channel >= 0 && channel < mChannels.size())
        mChannels[channel].mSignal = std::move(signal);
}

void SimulatedWirelessSensor::SetBattery(int voltage, int level, int status)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mVoltage = voltage;
    mLevel = level;
    mStatus = status;
}

void SimulatedWirelessSensor::SetLogStatus(bool logging, int length, int memoryKiB, bool newData)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mLogging = logging;
    mLogLength = length;
    mLogKiB = memoryKiB;
    // The new-data flag lives in the NVR map, so SetNvr and Nvr on NewDataRecord act on the same
    // value.
    mNvr[NewDataRecord] = QByteArray(1, char(newData ? 1 : 0));
}

void SimulatedWirelessSensor::SetNvr(int record, const QByteArray& bytes)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mNvr[record] = bytes;
}

// A record that was never set reads as an empty array.
QByteArray SimulatedWirelessSensor::Nvr(int record) const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mNvr.value(record);
}

void SimulatedWirelessSensor::SetFirmware(int major, int minor, const QString& text)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mMajor = major;
    mMinor = minor;
    mFirmwareText = text;
}

void SimulatedWirelessSensor::SetGrantedPacketSize(int bytes)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mGrantedPacket = bytes;
}

void SimulatedWirelessSensor::SetSyncBase(int base)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mSyncBase = base;
}

void SimulatedWirelessSensor::SetConnectedOverRadio(bool connected)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mConnectedOverRadio = connected;
}

void SimulatedWirelessSensor::SetAnswer(int command, const QByteArray& data)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mAnswers[command] = data;
}

// Answer puts this status in place of the one its caller passes and sends the data unchanged.
// Status 0 ends the override.
void SimulatedWirelessSensor::FailCommand(int command, int status)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (status == 0)
        mFailing.remove(command);
    else
        mFailing[command] = status;
}

// The command is still recorded and handled; only its reply is left out.
void SimulatedWirelessSensor::SetSilent(int command, bool silent)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (silent)
        mSilent.insert(command);
    else
        mSilent.remove(command);
}

// The first positive delay creates the queue, and later calls only change the table. A delay of 0
// or less removes the entry but keeps the queue, so frames already posted still go out.
void SimulatedWirelessSensor::SetAnswerDelay(int command, int delayMs)
{
    if (delayMs > 0 && !mDelayed) {
        auto queue = std::make_unique<DelayedFrameQueue>([this](const QByteArray& frame) {
            // Runs on the queue's thread, which does not hold mMutex, while SendLocked needs it.
            std::lock_guard<std::recursive_mutex> lock(mMutex);
            SendLocked(frame);
        });
        std::lock_guard<std::recursive_mutex> lock(mMutex);
        mDelayed = std::move(queue);
    }
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (delayMs > 0)
        mAnswerDelays[command] = delayMs;
    else
        mAnswerDelays.remove(command);
}

void SimulatedWirelessSensor::SetSpiResponder(SpiResponder responder)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mSpiResponder = std::move(responder);
}

// Sends the event alone; the channel's own trigger state and its stream are not touched.
void SimulatedWirelessSensor::FireTrigger(int channel)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    SendEvent(TriggerFiredEvent, QByteArray(1, char(channel)));
}

// The code goes out as a signed 32-bit little-endian number: -2 becomes FE FF FF FF.
void SimulatedWirelessSensor::ReportError(int code)
{
    QByteArray data(4, '\0');
    qToLittleEndian<qint32>(code, data.data());
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    SendEvent(DeviceErrorEvent, data);
}

void SimulatedWirelessSensor::ReportDataError(int kind, int channel)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    SendEvent(DataErrorEvent, QByteArray(1, char(kind)) + QByteArray(1, char(channel)));
}

void SimulatedWirelessSensor::ReportOverload()
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    SendEvent(OverloadEvent, QByteArray());
}

void SimulatedWirelessSensor::ReportEvent(int event, const QByteArray& data)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    SendEvent(event, data);
}

// The frame goes out exactly as given, without a header, a size limit or a delay.
void SimulatedWirelessSensor::SendFrame(const QByteArray& frame)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    SendLocked(frame);
}

void SimulatedWirelessSensor::Disconnect(int code)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    // The event has to go before the link is dropped, or it could not be delivered.
    SendEvent(DisconnectingEvent, QByteArray(1, char(code)));
    mSampling = false;
    LoseLinkLocked();
}

void SimulatedWirelessSensor::PowerOff()
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    SendEvent(PowerOffEvent, QByteArray());
    mSampling = false;
    LoseLinkLocked();
}

QVector<SimulatedWirelessSensor::Command> SimulatedWirelessSensor::Commands() const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mCommands;
}

// Formats a copy taken by Commands(), so mMutex is not held during the text work.
QStringList SimulatedWirelessSensor::CommandTexts() const
{
    QStringList texts;
    for (const Command& command : Commands())
        texts << command.Text();
    return texts;
}

void SimulatedWirelessSensor::ClearCommands()
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mCommands.clear();
}

// Counts the samples generated, including those held or discarded before a trigger. An unknown
// channel gives 0.
qint64 SimulatedWirelessSensor::SamplesSent(int channel) const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return channel >= 0 && channel < mChannels.size() ? mChannels[channel].mSent : 0;
}

bool SimulatedWirelessSensor::IsSampling() const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mSampling;
}

void SimulatedWirelessSensor::Receive(const QByteArray& frame)
{
    // A frame without a full header is dropped and leaves no record.
    if (frame.size() < CommandHeaderBytes)
        return;
    Command command;
    command.mTarget = quint8(frame[0]) & TargetMask;
    command.mWantsAnswer = (quint8(frame[0]) & AnswerWanted) != 0;
    command.mCode = quint8(frame[1]);
    command.mSequence = quint8(frame[2]);
    command.mPayload = frame.mid(CommandHeaderBytes);
    command.mTimeMs = ZTimeSource::NowNs() / 1000000;
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    // Recorded before it is handled, so refused and silent commands appear in Commands() too.
    mCommands.append(command);
    HandleCommand(command);
}

void SimulatedWirelessSensor::OnTick(ZTimer&, ZTimerElapsedEventArgs&)
{
    Pump();
}

void SimulatedWirelessSensor::Pump()
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (!mSampling || !mSend)
        return;
    // One time for all channels, so that they are brought up to the same instant.
    const qint64 nowNs = ZTimeSource::NowNs();
    for (int index = 0; index < mChannels.size(); ++index)
        Stream(index, mChannels[index], nowNs);
}

// Echoes the command's code and sequence number so that the caller can match the reply. Data
// beyond the packet size is cut off without notice, and std::max keeps the length from going
// negative when the packet is smaller than the header.
void SimulatedWirelessSensor::Answer(const Command& command, int status, const QByteArray& data)
{
    if (!command.mWantsAnswer || mSilent.contains(command.mCode))
        return;
    QByteArray frame;
    frame.append(char(ReplyFrame));
    frame.append(char(command.mCode));
    frame.append(char(command.mSequence));
    frame.append(char(mFailing.value(command.mCode, status)));
    frame.append(data.left(std::max(0, mPacketSize - ReplyHeaderBytes)));
    const int delayMs = mAnswerDelays.value(command.mCode);
    // The frame is complete here, so later state changes do not alter it. Answers without a delay
    // skip the queue and can overtake it.
    if (delayMs > 0 && mDelayed)
        mDelayed->Post(frame, delayMs);
    else
        SendLocked(frame);
}

// Unlike replies, events are neither cut to the packet size nor delayed.
void SimulatedWirelessSensor::SendEvent(int event, const QByteArray& data)
{
    SendLocked(QByteArray(1, char(EventFrame)) + QByteArray(1, char(event)) + data);
}

// Without a holder the frame is dropped.
void SimulatedWirelessSensor::SendLocked(const QByteArray& frame)
{
    if (mSend)
        mSend(frame);
}

void SimulatedWirelessSensor::LoseLinkLocked()
{
    if (mLoseLink)
        mLoseLink();
}

QByteArray SimulatedWirelessSensor::SampleBytes(const Channel& channel, qint64 index) const
{
    const qint64 value = channel.mSignal ? channel.mSignal(index) : index;
    QByteArray bytes(channel.mSampleSize, '\0');
    // Low byte first, in two's complement: -2 in two bytes is FE FF. The limit of 8 keeps the
    // shift below 64 bits; bytes of a larger sample beyond that stay 0.
    for (int byte = 0; byte < channel.mSampleSize && byte < 8; ++byte)
        bytes[byte] = char((quint64(value) >> (8 * byte)) & 0xFF);
    return bytes;
}

void SimulatedWirelessSensor::Stream(int index, Channel& channel, qint64 nowNs)
{
    // The period is a divisor below, and the sample size is one in SendSamples, so neither may be
    // 0.
    if (channel.mPeriodUs == 0 || channel.mSampleSize <= 0 || channel.mDone)
        return;
    // The total due since mStartNs, not the number per tick, so a late tick catches up and no
    // drift builds. At 10000 us, 35 ms after the start, 3 are due; with mSent at 1, samples 1 and
    // 2 follow now.
    const qint64 due = (nowNs - mStartNs) / (qint64(channel.mPeriodUs) * 1000);
    QByteArray samples;
    while (channel.mSent < due) {
        const qint64 sample = channel.mSent++;
        const QByteArray bytes = SampleBytes(channel, sample);
        if (channel.mTriggerMode == 0) {
            samples += bytes;
            continue;
        }
        if (channel.mTriggered) {
            samples += bytes;
            if (--channel.mPostLeft <= 0) {
                channel.mDone = true;
                break;
            }
            continue;
        }
        const qint64 value = channel.mSignal ? channel.mSignal(sample) : sample;
        // Mode 3 fires at or below the level, the other trigger modes at or above it. The level
        // itself is compared, not a crossing, so the very first sample can fire.
        const bool fires
            = channel.mTriggerMode == 3 ? value <= channel.mTriggerLevel : value >= channel.mTriggerLevel;
        if (!fires) {
            channel.mPreSamples.append(bytes);
            // Keeps only the newest mPre samples: with mPre at 2, samples 0, 1 and 2 leave 1 and
            // 2. With mPre at 0 nothing is held.
            while (channel.mPreSamples.size() > channel.mPre)
                channel.mPreSamples.removeFirst();
            continue;
        }
        // The sample that fires is the first after the trigger.
        channel.mTriggered = true;
        // With mPost at 3, this sample and two more follow the trigger. With 1 or less the channel
        // is done at once.
        channel.mPostLeft = channel.mPost - 1;
        // Sent while the samples are still being collected, so the event arrives ahead of the data
        // it belongs to.
        SendEvent(TriggerFiredEvent, QByteArray(1, char(index)));
        for (const QByteArray& held : channel.mPreSamples)
            samples += held;
        channel.mPreSamples.clear();
        samples += bytes;
        if (channel.mPostLeft <= 0) {
            channel.mDone = true;
            break;
        }
    }
    // Both breaks lead here too, so the last samples of a finished channel still go out. With none
    // collected, no frame is sent.
    SendSamples(index, channel, samples);
}

void SimulatedWirelessSensor::SendSamples(int index, Channel& channel, const QByteArray& samples)
{
    const int room = mPacketSize - DataHeaderBytes;
    // Only whole samples go into a frame: room for 17 bytes and 2-byte samples give 16. A sample
    // larger than the room is sent alone, in a frame above the packet size.
    const int perFrame = std::max(1, room / channel.mSampleSize) * channel.mSampleSize;
    for (int offset = 0; offset < samples.size(); offset += perFrame) {
        QByteArray frame;
        frame.append(char(DataFrame));
        frame.append(char(index));
        frame.append(char(channel.mSequence));
        // Counts frames, not samples, separately for each channel, and wraps from 255 to 0 to fit
        // its byte.
        channel.mSequence = (channel.mSequence + 1) % 256;
        frame.append(samples.mid(offset, perFrame));
        SendLocked(frame);
    }
}
