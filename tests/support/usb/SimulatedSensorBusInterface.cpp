/*
 * Plays a multi-port interface whose streaming follows the clock instead of a thread: request 129
 * sets a port's period and sample size, 130 starts it, and each read of the stream endpoint writes
 * the samples that have fallen due. Control requests are handled in AnswerIn and AcceptOut; those
 * wrapped in a bulk command are unpacked by AnswerWrapped, and their answers wait in
 * mCommandAnswers for the next command read. The public setters and getters lock mMutex, which is
 * not recursive, so handlers and helpers here do not lock it themselves.
 */
#include "tests/support/usb/SimulatedSensorBusInterface.h"

#include "hardware/transports/usb/UsbFraming.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {
constexpr qint64 NsPerMs = 1000000;
constexpr int TargetFrames = 0x800;
constexpr int StartAtOnce = 0xFFFE;
// A digital adapter's status: its register command, and its place in the channel data.
constexpr int AdapterStatusCommand = 64;
constexpr int AdapterStatusByte = 4;

// The first moment, from now on, whose millisecond count modulo 2048 is the frame.
qint64 NextFrameStart(qint64 nowNs, int frame)
{
    // Rounds up to a whole millisecond so that the start is never in the past.
    qint64 ms = (nowNs + NsPerMs - 1) / NsPerMs;
    // The second modulo step makes a negative difference positive. At 5001 ms and frame 904 the
    // difference -4097 becomes 2047, giving 7048 ms, which is 904 modulo 2048.
    ms += ((frame - ms) % TargetFrames + TargetFrames) % TargetFrames;
    return ms * NsPerMs;
}
} // namespace

SimulatedSensorBusInterface::SimulatedSensorBusInterface(int vendorId, int productId, int portCount)
    : SimulatedUsbDevice(vendorId, productId)
    , mPorts(std::max(portCount, 1))
{
}

void SimulatedSensorBusInterface::SetSensor(int port, const SimulatedSensor& sensor)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (ValidPort(port))
        mPorts[port].mSensor = sensor;
}

void SimulatedSensorBusInterface::RemoveSensor(int port)
{
    // A default sensor has id 0, which counts as an empty port everywhere. The lock is left to
    // SetSensor, since taking it here too would lock the mutex twice.
    SetSensor(port, SimulatedSensor());
}

void SimulatedSensorBusInterface::SetInterfaceInfo(int major, int minor)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mMajor = major;
    mMinor = minor;
}

void SimulatedSensorBusInterface::SetBattery(qint32 level, quint16 status)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mBatteryLevel = level;
    mBatteryStatus = status;
}

void SimulatedSensorBusInterface::SetSensorReply(int port, const QByteArray& reply)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (ValidPort(port))
        mPorts[port].mReply = reply;
}

void SimulatedSensorBusInterface::SetSensorReplyHook(
    int port, std::function<QByteArray(const QByteArray&)> hook)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (ValidPort(port))
        mPorts[port].mReplyHook = std::move(hook);
}

QList<QByteArray> SimulatedSensorBusInterface::SensorWrites(int port) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return ValidPort(port) ? mPorts[port].mWrites : QList<QByteArray>();
}

QByteArray SimulatedSensorBusInterface::SensorMemory(int port, int area) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return ValidPort(port) ? mPorts[port].mMemory.value(area) : QByteArray();
}

void SimulatedSensorBusInterface::SetSensorMemory(int port, int area, const QByteArray& bytes)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (ValidPort(port))
        mPorts[port].mMemory[area] = bytes;
}

void SimulatedSensorBusInterface::SetControlOnly(bool controlOnly)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mControlOnly = controlOnly;
}

bool SimulatedSensorBusInterface::SpeaksOwnFraming() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return !mControlOnly;
}

void SimulatedSensorBusInterface::InjectStreamBytes(const QByteArray& bytes)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mInjected += bytes;
}

void SimulatedSensorBusInterface::MarkOverflowOnNextRecord()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mOverflowMark = true;
}

void SimulatedSensorBusInterface::SetSampleSource(int port, std::function<qint64(qint64)> source)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (ValidPort(port))
        mPorts[port].mSource = std::move(source);
}

void SimulatedSensorBusInterface::SetPortBytes(int port, const QByteArray& bytes)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (ValidPort(port))
        mPorts[port].mBytes = bytes;
}

void SimulatedSensorBusInterface::SetAdapterPlugs(int port, int plugs)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (ValidPort(port))
        mPorts[port].mPlugs = plugs;
}

void SimulatedSensorBusInterface::SetTriggerFlagAt(int port, qint64 index)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (ValidPort(port))
        mPorts[port].mTriggerFlagAt = index;
}

void SimulatedSensorBusInterface::SetCapture(int port, qint32 endIndex, const QByteArray& samples)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (ValidPort(port)) {
        mPorts[port].mCaptureEnd = endIndex;
        mPorts[port].mCapture = samples;
    }
}

qint64 SimulatedSensorBusInterface::StreamStartNs(int port) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return ValidPort(port) ? mPorts[port].mStartNs : 0;
}

QByteArray SimulatedSensorBusInterface::TriggerBlock(int port) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return ValidPort(port) ? mPorts[port].mTriggerBlock : QByteArray();
}

int SimulatedSensorBusInterface::CaptureAsked(int port) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return ValidPort(port) ? mPorts[port].mCaptureAsked : -1;
}

bool SimulatedSensorBusInterface::IsArmed(const Port& port) const
{
    // A port is armed once a full 10-byte trigger block with bit 0x10 set in byte 8 was written to
    // it.
    return port.mTriggerBlock.size() == 10 && (quint8(port.mTriggerBlock[8]) & 0x10) != 0;
}

qint64 SimulatedSensorBusInterface::SampleValue(const Port& port, qint64 index) const
{
    // On an armed port one-byte samples are trigger flags: 1 at the chosen index and 0 elsewhere.
    // Other samples come from the source or, without one, count up with the index.
    if (IsArmed(port) && port.mSampleSize == 1)
        return index == port.mTriggerFlagAt ? 1 : 0;
    return port.mSource ? port.mSource(index) : index;
}

bool SimulatedSensorBusInterface::AnswerSensorCommand(
    Port& port, int command, int maxLength, QByteArray& answer)
{
    if (command == 11) {
        answer = QByteArray(12, '\0');
        qToLittleEndian<qint32>(port.mCaptureEnd, answer.data() + 6);
        answer = answer.left(maxLength);
        return true;
    }
    // Negative plugs mean that no adapter is attached, and the command then falls through to the
    // fixed reply. Two plug bits land in bits 4 and 5, so plugs 3 reads as 0x30.
    if (command == AdapterStatusCommand && port.mPlugs >= 0) {
        answer = QByteArray(maxLength, '\0');
        if (maxLength > 0)
            answer[0] = char((port.mPlugs & 3) << 4);
        return true;
    }
    // For command 0 a ready capture comes before a hook's reply, and that before the fixed reply.
    // The capture is handed out once and is not padded, so a short one gives a short answer; a
    // negative count asked for yields no bytes.
    if (command == 0 && port.mCaptureReady) {
        port.mCaptureReady = false;
        answer = port.mCapture.left(std::min(maxLength, std::max(port.mCaptureAsked, 0)));
        return true;
    }
    if (command == 0 && !port.mHookReply.isEmpty()) {
        // A long reply is spread over several reads: 20 bytes read 16 at a time give 16 bytes,
        // then 4 bytes and 12 zeros.
        answer = port.mHookReply.left(maxLength);
        port.mHookReply.remove(0, answer.size());
        answer.append(QByteArray(maxLength - answer.size(), '\0'));
        return true;
    }
    // The fixed reply is not used up, so each further read gets it again from its start.
    answer = port.mReply.left(maxLength);
    answer.append(QByteArray(maxLength - answer.size(), '\0'));
    return true;
}

int SimulatedSensorBusInterface::DeliveredSamples(int port) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return ValidPort(port) ? int(mPorts[port].mDelivered) : 0;
}

bool SimulatedSensorBusInterface::IsPortCaughtUp(int port) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    // A port that is not streaming counts as caught up, so that waiting for it ends.
    if (!ValidPort(port) || !mPorts[port].mStreaming || mPorts[port].mPeriodNs <= 0)
        return true;
    const Port& entry = mPorts[port];
    const qint64 now = NowNs();
    qint64 due = (now - entry.mStartNs) / entry.mPeriodNs;
    // With fixed bytes only whole samples count: 10 bytes at size 4 make 2 samples, and nothing
    // more falls due after them.
    if (!entry.mBytes.isEmpty() && entry.mSampleSize > 0)
        due = std::min<qint64>(due, entry.mBytes.size() / entry.mSampleSize);
    return now < entry.mStartNs || entry.mDelivered >= due;
}

bool SimulatedSensorBusInterface::IsPortStreaming(int port) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return ValidPort(port) && mPorts[port].mStreaming;
}

bool SimulatedSensorBusInterface::AnswerIn(
    int request, int value, int index, int maxLength, QByteArray& answer)
{
    const bool port = ValidPort(index);
    switch (request) {
    case 240:
        // Refusing this request goes together with ProduceBulk and AcceptBulk, which in
        // control-only mode neither stream nor take wrapped commands.
        if (mControlOnly)
            return false;
        answer = QByteArray::fromRawData("\x83\x02", 2);
        // The array still points at the literal here; detaching gives the answer its own copy of
        // the bytes.
        answer.detach();
        return true;
    case 241:
        answer = QByteArray(16, '\0');
        answer[10] = char(port && mPorts[index].mSensor.mId != 0 ? 1 : 0);
        return true;
    case 236: {
        quint32 mask = 0;
        // One bit for each port with a sensor: sensors on ports 0 and 2 give 0x5. Ports from 32 on
        // have no bit in the word.
        for (int i = 0; i < mPorts.size() && i < 32; ++i)
            mask |= mPorts[i].mSensor.mId != 0 ? (1u << i) : 0u;
        answer = QByteArray(4, '\0');
        qToLittleEndian<quint32>(mask, answer.data());
        return true;
    }
    case UsbFraming::DatasheetRequest: {
        const QByteArray image = port ? mPorts[index].mSensor.Image() : QByteArray();
        // The value is the offset into the image, so a reader can fetch the header first and the
        // datasheet from 8. An empty port reads as zeros, while an offset past the image gives an
        // empty answer.
        answer = image.isEmpty() ? QByteArray(maxLength, '\0') : image.mid(value, maxLength);
        return true;
    }
    case 33:
        // Each byte holds its own position as recognizable filler; an attached adapter replaces
        // byte 4 with its plug bits.
        answer = QByteArray(maxLength, '\0');
        for (int i = 0; i < maxLength; ++i)
            answer[i] = char(i);
        if (port && mPorts[index].mPlugs >= 0 && maxLength > AdapterStatusByte)
            answer[AdapterStatusByte] = char((mPorts[index].mPlugs & 3) << 4);
        return true;
    case 195:
        answer = port ? mPorts[index].mMemory.value(value).left(maxLength) : QByteArray();
        return true;
    case 198:
        if (port)
            return AnswerSensorCommand(mPorts[index], value, maxLength, answer);
        answer = QByteArray(maxLength, '\0');
        return true;
    case 242:
        answer = QByteArray(1, char(mMajor)) + char(mMinor) + QByteArray("Simulated sensor-bus interface");
        return true;
    case 251:
        // Other indexes of request 251 go on to the base class.
        if (index == 0x2500) {
            answer = QByteArray(10, '\0');
            qToLittleEndian<qint32>(mBatteryLevel, answer.data());
            qToLittleEndian<quint16>(mBatteryStatus, answer.data() + 8);
            return true;
        }
        break;
    default:
        break;
    }
    return SimulatedUsbDevice::AnswerIn(request, value, index, maxLength, answer);
}

bool SimulatedSensorBusInterface::AcceptOut(int request, int value, int index, const QByteArray& data)
{
    switch (request) {
    case 129:
        if (!ValidPort(index) || data.size() != 8)
            return false;
        // The count is in milliseconds when byte 6 is set and in microseconds otherwise: 10 gives
        // 10 ms or 10 us. Setting up a port also stops it, so it needs a new start request.
        mPorts[index].mPeriodNs
            = qint64(qFromLittleEndian<quint16>(data.constData())) * (data[6] ? NsPerMs : 1000);
        mPorts[index].mSampleSize = qFromLittleEndian<quint16>(data.constData() + 2);
        mPorts[index].mStreaming = false;
        return true;
    case 130:
        // Without data the value is the start code of port 0; with data there is one 16-bit code
        // per port, in port order.
        if (data.isEmpty()) {
            StartPort(0, value);
        } else {
            for (int i = 0; 2 * i + 1 < data.size(); ++i)
                StartPort(i, qFromLittleEndian<quint16>(data.constData() + 2 * i));
        }
        return true;
    case 131:
        if (ValidPort(index))
            mPorts[index].mStreaming = false;
        return true;
    case 195:
        if (ValidPort(index))
            mPorts[index].mMemory[value] = data;
        return true;
    case 198:
        // Every write is logged, and the hook's reply joins the bytes still unread from earlier
        // replies, to be fetched by reads of command 0.
        if (ValidPort(index) && value == 0) {
            mPorts[index].mWrites.append(data);
            if (mPorts[index].mReplyHook)
                mPorts[index].mHookReply += mPorts[index].mReplyHook(data);
        }
        if (ValidPort(index) && value == 10 && data.size() == 10)
            mPorts[index].mTriggerBlock = data;
        if (ValidPort(index) && value == 12 && data.size() == 4) {
            // The count is the signed word at offset 2. The capture becomes ready at once, so the
            // next read of command 0 returns it.
            mPorts[index].mCaptureAsked = qFromLittleEndian<qint16>(data.constData() + 2);
            mPorts[index].mCaptureReady = true;
        }
        return true;
    // Unknown writes are accepted, so a caller sees success for settings that have no effect here.
    default:
        return true;
    }
}

void SimulatedSensorBusInterface::StartPort(int index, int code)
{
    // 0xFFFF leaves the port as it is, which lets one request start some ports and pass over
    // others.
    if (!ValidPort(index) || code == 0xFFFF)
        return;
    Port& port = mPorts[index];
    // A port that was not set up stays stopped. WriteRecords relies on this, as it divides by both
    // the period and the sample size.
    if (port.mPeriodNs <= 0 || port.mSampleSize <= 0)
        return;
    port.mStreaming = true;
    port.mDelivered = 0;
    // The start may lie up to about two seconds ahead; until then no samples fall due.
    port.mStartNs = code == StartAtOnce ? NowNs() : NextFrameStart(NowNs(), code & 0x7FF);
}

int SimulatedSensorBusInterface::ProduceBulk(int endpoint, quint8* buffer, int length)
{
    if (mControlOnly)
        return 0;
    if (endpoint == CommandInEndpoint) {
        if (mCommandAnswers.isEmpty())
            return 0;
        // Each read takes one whole answer off the queue, and whatever exceeds the length is lost.
        const QByteArray answer = mCommandAnswers.takeFirst().left(length);
        std::memcpy(buffer, answer.constData(), size_t(answer.size()));
        return answer.size();
    }
    if (endpoint != UsbFraming::StreamEndpoint)
        return 0;
    // Injected bytes go out ahead of the records, and any that do not fit wait for the next read.
    // Ports then share the remaining room in channel order, so lower channels are served first.
    const int injected = std::min(length, mInjected.size());
    std::memcpy(buffer, mInjected.constData(), size_t(injected));
    mInjected.remove(0, injected);
    int written = injected;
    for (int channel = 0; channel < mPorts.size(); ++channel) {
        if (mPorts[channel].mStreaming)
            written += WriteRecords(mPorts[channel], channel, buffer + written, length - written);
    }
    return written;
}

int SimulatedSensorBusInterface::WriteRecords(Port& port, int channel, quint8* out, int room)
{
    const qint64 now = NowNs();
    // The total follows from the time since the start, so a late read catches up: at a 10 ms
    // period, 35 ms make 3 samples due, less those already delivered.
    qint64 due = now >= port.mStartNs ? (now - port.mStartNs) / port.mPeriodNs : 0;
    if (!port.mBytes.isEmpty())
        due = std::min<qint64>(due, port.mBytes.size() / port.mSampleSize);
    const int perRecord = UsbFraming::MaxRecordPayload / port.mSampleSize;
    int written = 0;
    while (port.mDelivered < due && perRecord > 0) {
        // Only whole samples go into a record. When not even one fits behind a header the loop
        // ends, and the rest stays due for the next read.
        const int fits = (room - written - UsbFraming::RecordHeaderBytes) / port.mSampleSize;
        const int count = int(std::min<qint64>({ due - port.mDelivered, qint64(perRecord), qint64(fits) }));
        if (count <= 0)
            break;
        quint8* record = out + written;
        const int payload = count * port.mSampleSize;
        record[0] = UsbFraming::RecordSignature;
        record[1] = quint8(channel | (mOverflowMark ? UsbFraming::RecordOverflowMark : 0));
        qToLittleEndian<quint16>(quint16(payload), record + 2);
        // The mark is shared by all ports and goes on a single record, whichever is written next.
        mOverflowMark = false;
        quint8* sample = record + UsbFraming::RecordHeaderBytes;
        // Computed values fill two bytes at most, so wider samples need their remaining bytes
        // cleared.
        std::memset(sample, 0, size_t(payload));
        for (int i = 0; i < count; ++i, sample += port.mSampleSize) {
            if (!port.mBytes.isEmpty()) {
                std::memcpy(sample, port.mBytes.constData() + (port.mDelivered + i) * port.mSampleSize,
                    size_t(port.mSampleSize));
                continue;
            }
            // Only the low 16 bits are sent: index 300 gives 2C 01, and a plain count starts again
            // from 0 at 65536.
            const quint16 value = quint16(SampleValue(port, port.mDelivered + i));
            sample[0] = quint8(value);
            if (port.mSampleSize > 1)
                sample[1] = quint8(value >> 8);
        }
        port.mDelivered += count;
        written += UsbFraming::RecordHeaderBytes + payload;
    }
    return written;
}

bool SimulatedSensorBusInterface::AcceptBulk(int endpoint, const QByteArray& data)
{
    // Anything that is not a complete wrapped header on the command endpoint is left to the base
    // class.
    if (endpoint == CommandOutEndpoint && !mControlOnly && data.size() >= UsbFraming::WrapHeaderBytes
        && quint8(data[0]) == UsbFraming::WrapSignature) {
        AnswerWrapped(data);
        return true;
    }
    return SimulatedUsbDevice::AcceptBulk(endpoint, data);
}

void SimulatedSensorBusInterface::AnswerWrapped(const QByteArray& command)
{
    const auto* header = reinterpret_cast<const quint8*>(command.constData());
    const bool in = (header[1] & UsbFraming::WrapDirectionIn) != 0;
    const int length = qFromLittleEndian<quint16>(header + 8);
    QByteArray data = in ? QByteArray() : command.mid(UsbFraming::WrapHeaderBytes);
    // An outgoing command whose data does not match its declared length is refused without being
    // carried out, but still gets a status.
    bool done = in || data.size() == length;
    if (done)
        done = HandleRequest(in, header[2], qFromLittleEndian<quint16>(header + 4),
            qFromLittleEndian<quint16>(header + 6), data, length, true);
    QByteArray status(UsbFraming::WrapStatusBytes, '\0');
    status[0] = char(UsbFraming::WrapSignature);
    status[1] = char(done ? 0 : 1);
    // Bytes 10 and 11 of the command are echoed, so that the sender can match the status to its
    // command.
    std::memcpy(status.data() + 2, header + 10, 2);
    // The count is 0 on failure, the bytes really returned for a read, and the declared length for
    // a write.
    const quint32 count = !done ? 0 : in ? quint32(data.size()) : quint32(length);
    qToLittleEndian<quint32>(count, status.data() + 4);
    // Read data follows its status in the same queue entry, so one bulk read has to be long enough
    // for both.
    mCommandAnswers.append(in && done ? status + data : status);
}

void SimulatedSensorBusInterface::DropBulk(int endpoint)
{
    // Only injected bytes are dropped; the ports keep streaming, and samples not yet delivered
    // remain due.
    if (endpoint == UsbFraming::StreamEndpoint)
        mInjected.clear();
}
