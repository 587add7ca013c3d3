/*
 * Answers the interface's control requests from state that the test sets, and makes its analog
 * stream on demand. No thread or timer runs: a start request notes the start time, and each bulk
 * read works out from the clock which blocks fell due, appends them to mPending and hands out as
 * much as fits. The scan list and registers written by earlier requests decide the frame rate,
 * width and count, so they belong before the start. Public methods lock the device mutex, while
 * the protected and private ones rely on the calling transfer to hold it.
 */
#include "tests/support/usb/SimulatedUniversalInterface.h"

#include "hardware/transports/usb/UsbFraming.h"
#include "hardware/transports/usb/VendorRequests.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {
constexpr qint64 BlockPeriodNs = 10 * 1000000;
constexpr int FramesPerBlock = 10;
constexpr quint8 BlockSignature = 0xC3;
constexpr quint8 AnalogBlock = 4;
constexpr quint8 AnalogSumBlock = 9;
constexpr int MaxBlockPayload = 65532;
constexpr int ImmediateStart = 0xFFFE;
// The same wrap as the 11-bit frame number of the base device, so a start code can be derived from
// that number.
constexpr qint64 StampModuloMs = 2048;
constexpr quint32 StoredCalibrationMarker = 0xC0EDBABE;
} // namespace

SimulatedUniversalInterface::SimulatedUniversalInterface(int vendorId, int productId)
    : SimulatedUsbDevice(vendorId, productId)
    , mAdcCalibration(104, '\0')
{
}

void SimulatedUniversalInterface::SetSensor(int channel, const SimulatedSensor& sensor)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mSensors[channel] = sensor;
}

void SimulatedUniversalInterface::SetChannelData(int channel, const QByteArray& bytes)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mChannelData[channel] = bytes;
}

void SimulatedUniversalInterface::SetReferenceCode(quint16 code)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian<quint16>(code, bytes.data());
    // SetChannelData takes the lock, so this method must not: the mutex is not recursive.
    SetChannelData(15, bytes);
}

QByteArray SimulatedUniversalInterface::AdcCalibrationBlock(qint32 zeroCode0, qint32 zeroCode1)
{
    QByteArray block(104, '\0');
    qToLittleEndian<qint32>(zeroCode0, block.data());
    qToLittleEndian<qint32>(zeroCode1, block.data() + 4);
    return block;
}

QByteArray SimulatedUniversalInterface::StoredCalibrationBlock(
    double mux0, double mux1, double vout, double iout)
{
    QByteArray block(48, '\0');
    qToLittleEndian<quint32>(StoredCalibrationMarker, block.data());
    qToLittleEndian<quint32>(48, block.data() + 4);
    const double values[] = { mux0, mux1, vout, iout };
    for (int i = 0; i < 4; ++i) {
        quint64 bits = 0;
        // The bits go through an integer so that the byte order can be fixed. The four doubles
        // land at 16, 24, 32 and 40, and bytes 8 to 15 stay zero.
        std::memcpy(&bits, &values[i], sizeof bits);
        qToLittleEndian<quint64>(bits, block.data() + 16 + 8 * i);
    }
    return block;
}

void SimulatedUniversalInterface::SetPortStatus(quint32 status)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mPortStatus = status;
}

void SimulatedUniversalInterface::SetOvercurrent(bool overcurrent)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mOvercurrent = overcurrent;
}

void SimulatedUniversalInterface::SetRearPanelId(int id)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mRearPanelId = id;
}

void SimulatedUniversalInterface::SetAdcCalibration(const QByteArray& block)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mAdcCalibration = block;
}

void SimulatedUniversalInterface::SetStoredCalibration(const QByteArray& block)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mStoredCalibration = block;
}

void SimulatedUniversalInterface::InjectStreamBytes(const QByteArray& bytes)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mInjected += bytes;
}

void SimulatedUniversalInterface::SetCodeSource(CodeSource source)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mCodeSource = std::move(source);
}

void SimulatedUniversalInterface::SetBadHeaderAfter(int blocks)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mBadHeaderAfter = blocks;
}

void SimulatedUniversalInterface::SetReadLimit(int bytes)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mReadLimit = bytes;
}

void SimulatedUniversalInterface::IgnoreNextStart()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mIgnoreStart = true;
}

QHash<quint32, quint32> SimulatedUniversalInterface::Registers() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mRegisters;
}

QByteArray SimulatedUniversalInterface::ScanList() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mScanList;
}

QByteArray SimulatedUniversalInterface::SentStreamBytes() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mSent;
}

bool SimulatedUniversalInterface::IsStreaming() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mStreaming;
}

qint64 SimulatedUniversalInterface::StreamStartNs() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mStartNs;
}

bool SimulatedUniversalInterface::IsStreamCaughtUp() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Bytes that wait for a read count as not caught up even when the stream is stopped.
    if (!mInjected.isEmpty() || mPendingTaken < mPending.size())
        return false;
    if (!mStreaming)
        return true;
    const qint64 now = NowNs();
    // With a frame period, mNextBlockNs is the end of the last 10 ms slot handled, even when that
    // slot held no frame and so gave no block.
    if (FramePeriodNs() > 0)
        return mNextBlockNs + BlockPeriodNs > now;
    // Without a period the block count stands for the time: with 2 blocks sent, this holds until
    // 30 ms after the start, when the third falls due.
    return mStartNs + (mBlocksSent + 1) * BlockPeriodNs > now;
}

bool SimulatedUniversalInterface::AnswerIn(
    int request, int value, int index, int maxLength, QByteArray& answer)
{
    auto word = [&answer](quint32 number) {
        answer = QByteArray(4, '\0');
        qToLittleEndian<quint32>(number, answer.data());
        return true;
    };
    switch (request) {
    case 242:
        answer = QByteArray("\x03\x02\x01", 3);
        return true;
    case 102:
        answer = mAdcCalibration;
        return true;
    case 161:
        answer = mStoredCalibration;
        return true;
    case 97:
        if (index == 2)
            return word(mPortStatus);
        // The channel states sit in bits 8 to 11 and the channel is taken modulo 4, so channel 5
        // reads bit 9.
        if (index == 202)
            return word((mPortStatus >> (8 + value % 4)) & 1);
        if (index == 203)
            return word((mPortStatus >> 8) & 0xF);
        if (index == 117)
            return word(mOvercurrent ? 1 : 0);
        return word(0);
    case 103:
        if (mRearPanelId < 0)
            return false;
        answer = QByteArray(8, '\0');
        qToLittleEndian<quint16>(quint16(mRearPanelId), answer.data() + 4);
        return true;
    case VendorRequest::ChannelData:
        // A channel without set bytes gets the base answer, which is zeros of the full length.
        if (!mChannelData.contains(value))
            return SimulatedUsbDevice::AnswerIn(request, value, index, maxLength, answer);
        answer = mChannelData.value(value).left(maxLength);
        return true;
    case UsbFraming::DatasheetRequest: {
        const QByteArray image = mSensors.value(index).Image();
        // The value is the byte offset into the image, so a read that runs past the end comes back
        // short. An empty image reads as zeros instead.
        answer = image.isEmpty() ? QByteArray(maxLength, '\0') : image.mid(value, maxLength);
        return true;
    }
    default:
        return SimulatedUsbDevice::AnswerIn(request, value, index, maxLength, answer);
    }
}

bool SimulatedUniversalInterface::AcceptOut(int request, int value, int index, const QByteArray& data)
{
    switch (request) {
    case 97:
        if (data.size() != 4)
            return false;
        // Register 11 of channel 4 gets the key 11 * 65536 + 4 = 720900, the form in which batches
        // already carry their keys.
        mRegisters[quint32(value) + quint32(index) * 65536u] = qFromLittleEndian<quint32>(data.constData());
        return true;
    case 98:
        // A batch is a row of 8-byte pairs, key then number. The size is checked before the loop
        // so that a bad batch changes no register.
        if (data.size() % 8 != 0)
            return false;
        for (int i = 0; i < data.size(); i += 8)
            mRegisters[qFromLittleEndian<quint32>(data.constData() + i)]
                = qFromLittleEndian<quint32>(data.constData() + i + 4);
        return true;
    case 101:
        mScanList = data;
        return true;
    case 103:
        return data.size() == 7;
    case 130: {
        // The exchange clears the flag, so one start is swallowed and the next one works. A stream
        // already running goes on undisturbed.
        if (std::exchange(mIgnoreStart, false))
            return true;
        mStreaming = true;
        mStartNs = NowNs();
        if ((value & 0xFFFF) != ImmediateStart) {
            const qint64 nowMs = mStartNs / 1000000;
            // Adding the modulus keeps the difference from going negative across the wrap: at 2040
            // ms a start code of 8 gives (8 - 2040 + 2048) % 2048 = 16 ms to wait. A code equal to
            // the current count starts at once.
            const qint64 waitMs = ((value & 0xFFFF) - nowMs % StampModuloMs + StampModuloMs) % StampModuloMs;
            mStartNs += waitMs * 1000000;
        }
        // The counters must restart together with mStartNs, because the due blocks and frames are
        // measured from it. mNextWord is not reset, so the default words count on across starts,
        // and bytes still in mPending stay queued.
        mBlocksSent = 0;
        mFramesSent = 0;
        mNextBlockNs = mStartNs;
        mSent.clear();
        return true;
    }
    case 131:
        // Blocks already produced stay in mPending and can still be read after the stop.
        mStreaming = false;
        return true;
    default:
        return true;
    }
}

qint64 SimulatedUniversalInterface::FramePeriodNs() const
{
    if (mScanList.isEmpty())
        return 0;
    // The cast through quint8 keeps scan codes above 127 from turning negative where char is
    // signed.
    const quint32 channel = quint8(mScanList[0]);
    // Register 4 holds nanoseconds and wins over register 3, which holds milliseconds: 5 in
    // register 3 gives 5000000. A result of 0 makes the stream fall back to blocks of ten frames.
    if (mRegisters.contains(channel + 4 * 65536u))
        return mRegisters.value(channel + 4 * 65536u);
    if (mRegisters.contains(channel + 3 * 65536u))
        return qint64(mRegisters.value(channel + 3 * 65536u)) * 1000000;
    return 0;
}

QByteArray SimulatedUniversalInterface::FrameBlock(qint64 firstFrame, int frames)
{
    const bool sums = GetProductId() != 12;
    const int channels = int(mScanList.size());
    const int wordBytes = sums ? 4 : 2;
    const int payload = (sums ? 4 : 0) + frames * channels * wordBytes;
    // The block is padded to a multiple of 4 while its header keeps the unpadded size: one frame
    // of three 16-bit words has a payload of 6 and takes 4 + 8 bytes.
    QByteArray block(4 + ((payload + 3) & ~3), '\0');
    block[0] = char(BlockSignature);
    block[1] = char(sums ? AnalogSumBlock : AnalogBlock);
    qToLittleEndian<quint16>(quint16(payload), block.data() + 2);
    // A missing or zero count becomes 1. Each word is multiplied by the divisor sent ahead of the
    // sums, so a reader that divides gets it back: 100 with divisor 8 goes out as 800.
    const quint32 divisor = std::max<quint32>(1, mRegisters.value(4 + 11 * 65536u, 1));
    char* at = block.data() + 4;
    if (sums) {
        qToLittleEndian<quint32>(divisor, at);
        at += 4;
    }
    for (int frame = 0; frame < frames; ++frame) {
        for (int position = 0; position < channels; ++position) {
            const int code = quint8(mScanList[position]);
            // The code source runs with the device mutex held, so it must not call this object's
            // locking methods.
            const quint16 word = mCodeSource ? mCodeSource(code, firstFrame + frame) : mNextWord++;
            if (sums)
                qToLittleEndian<qint32>(qint32(word) * qint32(divisor), at);
            else
                qToLittleEndian<quint16>(word, at);
            at += wordBytes;
        }
    }
    return block;
}

void SimulatedUniversalInterface::EmitBlock(QByteArray block)
{
    // mBlocksSent is compared before it is raised, so a setting of 3 spoils the fourth block after
    // a start. Only the signature changes; the length and data stay intact.
    if (mBadHeaderAfter >= 0 && mBlocksSent == mBadHeaderAfter)
        block[0] = char(0x5A);
    mPending += block;
    ++mBlocksSent;
}

void SimulatedUniversalInterface::ProduceDueBlocks()
{
    const qint64 now = NowNs();
    const qint64 period = FramePeriodNs();
    if (period <= 0) {
        // Only whole periods count: 35 ms after the start 3 blocks are due. Before a delayed start
        // there are none, and a late read catches up on all it missed.
        const qint64 due = now < mStartNs ? 0 : (now - mStartNs) / BlockPeriodNs;
        while (mBlocksSent < due)
            EmitBlock(NextBlock());
        return;
    }
    // A period above zero implies a scan list with at least one code, so the division is sound.
    // Four bytes a word covers both widths, and the frame taken off leaves room for the divisor:
    // two channels give 65532 / 8 - 1 = 8190 frames, which keeps the payload within its 16-bit
    // field.
    const int perBlock = std::max(1, MaxBlockPayload / (int(mScanList.size()) * 4) - 1);
    while (mNextBlockNs + BlockPeriodNs <= now) {
        mNextBlockNs += BlockPeriodNs;
        // Frames are counted from the start rather than per slot, so rounding does not add up: a
        // period of 3 ms gives totals of 3, 6 and 10 after 10, 20 and 30 ms. With a period longer
        // than the slot, some slots send nothing.
        const qint64 due = (mNextBlockNs - mStartNs) / period;
        while (mFramesSent < due) {
            // A slot with more frames than one block holds is split over several blocks.
            const int frames = int(std::min<qint64>(perBlock, due - mFramesSent));
            EmitBlock(FrameBlock(mFramesSent, frames));
            mFramesSent += frames;
        }
    }
}

QByteArray SimulatedUniversalInterface::NextBlock()
{
    // An empty scan list still streams, as if it had one channel: its payload is 10 * 2 = 20
    // bytes.
    const int channels = std::max(1, int(mScanList.size()));
    const int payload = FramesPerBlock * channels * 2;
    QByteArray block(4 + ((payload + 3) & ~3), '\0');
    block[0] = char(BlockSignature);
    block[1] = char(AnalogBlock);
    qToLittleEndian<quint16>(quint16(payload), block.data() + 2);
    for (int i = 0; i < payload / 2; ++i)
        qToLittleEndian<quint16>(mNextWord++, block.data() + 4 + 2 * i);
    return block;
}

int SimulatedUniversalInterface::ProduceBulk(int endpoint, quint8* buffer, int length)
{
    if (endpoint != UsbFraming::StreamEndpoint)
        return 0;
    // Injected bytes queue behind what earlier reads left over but ahead of the blocks that this
    // read produces, so they must be added first.
    mPending += mInjected;
    mInjected.clear();
    if (mStreaming)
        ProduceDueBlocks();
    // Whatever does not fit stays pending, so a block may be cut anywhere and continue in the next
    // read.
    int sent = std::min(length, int(mPending.size() - mPendingTaken));
    if (mReadLimit > 0)
        sent = std::min(sent, mReadLimit);
    std::memcpy(buffer, mPending.constData() + mPendingTaken, size_t(sent));
    mSent.append(mPending.constData() + mPendingTaken, sent);
    // The offset moves instead of the bytes. It is reset together with the buffer once all is
    // taken, or it would point past the next data.
    mPendingTaken += sent;
    if (mPendingTaken == mPending.size()) {
        mPending.clear();
        mPendingTaken = 0;
    }
    return sent;
}

void SimulatedUniversalInterface::DropBulk(int endpoint)
{
    if (endpoint == UsbFraming::StreamEndpoint) {
        // The block and frame counters stay as they are, so dropped blocks are lost and not
        // produced again. Injected bytes that no read has queued yet survive.
        mPending.clear();
        mPendingTaken = 0;
    }
}
