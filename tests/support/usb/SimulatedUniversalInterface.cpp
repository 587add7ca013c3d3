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
        if (index == 202)
            return word((mPortStatus >> (8 + value % 4)) & 1);
        if (index == 203)
            return word((mPortStatus >> 8) & 0xF);
        return word(0);
    case 103:
        if (mRearPanelId < 0)
            return false;
        answer = QByteArray(8, '\0');
        qToLittleEndian<quint16>(quint16(mRearPanelId), answer.data() + 4);
        return true;
    case VendorRequest::ChannelData:
        if (!mChannelData.contains(value))
            return SimulatedUsbDevice::AnswerIn(request, value, index, maxLength, answer);
        answer = mChannelData.value(value).left(maxLength);
        return true;
    case UsbFraming::DatasheetRequest: {
        const QByteArray image = mSensors.value(index).Image();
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
        mRegisters[quint32(value) + quint32(index) * 65536u] = qFromLittleEndian<quint32>(data.constData());
        return true;
    case 98:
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
    case 130:
        mStreaming = true;
        mStartNs = NowNs();
        mBlocksSent = 0;
        mSent.clear();
        return true;
    case 131:
        mStreaming = false;
        return true;
    default:
        return true;
    }
}

QByteArray SimulatedUniversalInterface::NextBlock()
{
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
    mPending += mInjected;
    mInjected.clear();
    if (mStreaming) {
        const qint64 due = (NowNs() - mStartNs) / BlockPeriodNs;
        for (; mBlocksSent < due; ++mBlocksSent)
            mPending += NextBlock();
    }
    const int sent = std::min(length, int(mPending.size() - mPendingTaken));
    std::memcpy(buffer, mPending.constData() + mPendingTaken, size_t(sent));
    mSent.append(mPending.constData() + mPendingTaken, sent);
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
        mPending.clear();
        mPendingTaken = 0;
    }
}
