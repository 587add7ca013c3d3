#include "hardware/firmware/BtModuleUpgrader.h"

#include "framework/core/timing/ZTimeSource.h"
#include "hardware/firmware/FirmwareStepWait.h"
#include "hardware/transports/usb/TolvaneDevice.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

// The module's serial packet link (SLIP framing, header sum, CRC, acknowledgements) and the requests
// to its download machine carried on channel 12.

namespace {
constexpr quint8 FrameEnd = 0xC0;
constexpr quint8 FrameEscape = 0xDB;
constexpr quint8 EscapedEnd = 0xDC;
constexpr quint8 EscapedEscape = 0xDD;
constexpr qint64 RequestTimeoutMs = 2000;
constexpr quint32 EmptyReadWaitMs = 10;

constexpr quint16 CrcTable[16] = { 0x0000, 0x1081, 0x2102, 0x3183, 0x4204, 0x5285, 0x6306, 0x7387, 0x8408,
    0x9489, 0xA50A, 0xB58B, 0xC60C, 0xD68D, 0xE70E, 0xF78F };

quint16 BitReversed(quint16 value)
{
    quint16 reversed = 0;
    for (int bit = 0; bit < 16; ++bit) {
        reversed = quint16((reversed << 1) | (value & 1));
        value >>= 1;
    }
    return reversed;
}

qint64 NowMs()
{
    return ZTimeSource::NowNs() / 1000000;
}
} // namespace

quint16 BtModuleUpgrader::UpdateCrc(quint16 crc, quint8 byte)
{
    const quint16 c = quint16((crc >> 4) ^ CrcTable[(crc ^ byte) & 0xF]);
    return quint16((c >> 4) ^ CrcTable[(c ^ (byte >> 4)) & 0xF]);
}

bool BtModuleUpgrader::WritePacket(const BcspPacket& packet)
{
    if (packet.mLength > quint32(BcspPacket::MaxPayload)) {
        qWarning("BtModuleUpgrader::WritePacket : a payload of %u bytes is too long", packet.mLength);
        return false;
    }
    std::vector<quint8> bytes;
    bytes.reserve(packet.mLength + 6);
    bytes.push_back(quint8((packet.mReliable ? 0x80 : 0) | (packet.mCrc ? 0x40 : 0)
        | ((packet.mAcknowledgement & 7) << 3) | (packet.mSequence & 7)));
    bytes.push_back(quint8(((packet.mLength & 0xF) << 4) | (packet.mChannel & 0xF)));
    bytes.push_back(quint8((packet.mLength >> 4) & 0xFF));
    bytes.push_back(quint8(~(bytes[0] + bytes[1] + bytes[2])));
    bytes.insert(bytes.end(), packet.mPayload.begin(), packet.mPayload.begin() + packet.mLength);
    if (packet.mCrc) {
        quint16 crc = 0xFFFF;
        for (quint8 byte : bytes)
            crc = UpdateCrc(crc, byte);
        crc = BitReversed(crc);
        bytes.push_back(quint8(crc >> 8));
        bytes.push_back(quint8(crc & 0xFF));
    }
    // Worst case: every byte escaped, and the two frame ends.
    std::vector<quint8> frame;
    frame.reserve(2 * bytes.size() + 2);
    frame.push_back(FrameEnd);
    for (quint8 byte : bytes) {
        if (byte == FrameEnd) {
            frame.push_back(FrameEscape);
            frame.push_back(EscapedEnd);
        } else if (byte == FrameEscape) {
            frame.push_back(FrameEscape);
            frame.push_back(EscapedEscape);
        } else {
            frame.push_back(byte);
        }
    }
    frame.push_back(FrameEnd);
    return WriteBytes(frame.data(), int(frame.size()));
}

int BtModuleUpgrader::ReceiveByte()
{
    if (!mDevice)
        return -1;
    if (mReceivePosition >= mReceiveFill) {
        mReceivePosition = 0;
        mReceiveFill = 0;
        int count = 0;
        if (mDevice->ReadBtModuleData(mReceive.data(), ReceiveBufferBytes, &count) && count > 0)
            mReceiveFill = std::min(count, ReceiveBufferBytes);
    }
    if (mReceivePosition >= mReceiveFill)
        return -1;
    return mReceive[mReceivePosition++];
}

bool BtModuleUpgrader::ReadPacket(BcspPacket& packet)
{
    for (;;) {
        int next = ReceiveByte();
        if (next < 0) {
            FirmwareStepWait::SleepMs(EmptyReadWaitMs);
            next = ReceiveByte();
            if (next < 0)
                return false;
        }
        quint8 byte = quint8(next);
        if (byte == FrameEnd) {
            mPacketBytes = 0;
            packet.mLength = 0;
            mInPacket = true;
            mCrc = 0xFFFF;
            mHeaderSum = 0;
            mEscape = false;
            continue;
        }
        if (byte == FrameEscape) {
            mEscape = true;
            continue;
        }
        if (mEscape) {
            if (byte == EscapedEnd)
                byte = FrameEnd;
            else if (byte == EscapedEscape)
                byte = FrameEscape;
            mEscape = false;
        }
        if (!mInPacket) {
            qDebug(".");
            continue;
        }
        if (mPacketBytes < 4 || mPacketBytes < int(packet.mLength) + 4)
            mCrc = UpdateCrc(mCrc, byte);
        const int at = mPacketBytes++;
        if (at == 0) {
            packet.mReliable = (byte & 0x80) != 0;
            packet.mCrc = (byte & 0x40) != 0;
            packet.mAcknowledgement = (byte >> 3) & 7;
            packet.mSequence = byte & 7;
            mHeaderSum = byte;
        } else if (at == 1) {
            packet.mChannel = byte & 0xF;
            packet.mLength = byte >> 4;
            mHeaderSum += byte;
        } else if (at == 2) {
            packet.mLength += quint32(byte) << 4;
            mHeaderSum += byte;
        } else if (at == 3) {
            // A length beyond the payload buffer could never be held: the packet is dropped as a
            // broken header is.
            if (((mHeaderSum + byte) & 0xFF) != 0xFF || packet.mLength > quint32(BcspPacket::MaxPayload))
                mInPacket = false;
        } else if (at < int(packet.mLength) + 4) {
            packet.mPayload[size_t(at - 4)] = byte;
        } else if (at == int(packet.mLength) + 4 && packet.mCrc) {
            mReceivedCrc = quint16(byte << 8);
        } else if (at == int(packet.mLength) + 5 && packet.mCrc) {
            mReceivedCrc |= byte;
            mInPacket = false;
            const quint16 computed = BitReversed(mCrc);
            if (mReceivedCrc == computed)
                return true;
            qDebug("Pkt Failed CRC: %04x/%04x\r\n", mReceivedCrc, computed);
        } else {
            mInPacket = false;
        }
    }
}

void BtModuleUpgrader::FlushReceive()
{
    if (mDevice) {
        quint8 discard[ReceiveBufferBytes];
        for (int i = 0; i < 3; ++i)
            mDevice->ReadBtModuleData(discard, ReceiveBufferBytes);
    }
    mReceiveFill = 0;
    mReceivePosition = 0;
}

bool BtModuleUpgrader::DfuRequest(Direction direction, Kind kind, int request, int value, int index,
    quint8* data, int length, int* received)
{
    if (received)
        *received = 0;
    const bool in = direction == Direction::In;
    if (length < 0 || (!in && length > BcspPacket::MaxPayload - 8) || (length > 0 && !data))
        return false;
    const qint64 start = NowMs();
    bool sent = false;
    bool foundEmpty = false;
    BcspPacket packet;
    while (NowMs() - start < RequestTimeoutMs) {
        if (!sent && foundEmpty) {
            BcspPacket requestPacket;
            requestPacket.SetHeader(true, true, mTransmitSequence, mTransmitAcknowledgement,
                BcspPacket::DfuChannel, quint32(8 + (in ? 0 : length)));
            quint8* payload = requestPacket.mPayload.data();
            payload[0] = quint8((kind == Kind::Class ? 0x20 : 0x40) | (in ? 0x80 : 0) | 0x01);
            payload[1] = quint8(request);
            qToLittleEndian<quint16>(quint16(value), payload + 2);
            qToLittleEndian<quint16>(quint16(index), payload + 4);
            qToLittleEndian<quint16>(quint16(length), payload + 6);
            if (!in && length > 0)
                std::memcpy(payload + 8, data, size_t(length));
            if (!WritePacket(requestPacket)) {
                qWarning("!!! Error: Failed to write packet\r\n");
                return false;
            }
            sent = true;
        }
        if (!ReadPacket(packet)) {
            foundEmpty = true;
            continue;
        }
        mTransmitSequence = packet.mAcknowledgement;
        if (packet.mChannel == BcspPacket::AckChannel)
            continue;
        if (packet.mReliable) {
            mTransmitAcknowledgement = (packet.mSequence + 1) % 8;
            BcspPacket ack;
            ack.MakeAcknowledgement(mTransmitAcknowledgement);
            WritePacket(ack);
        }
        if (packet.mSequence == mLastReceivedSequence)
            continue;
        mLastReceivedSequence = packet.mSequence;
        if (packet.mChannel != BcspPacket::DfuChannel || !sent)
            continue;
        if (!in)
            return true;
        if (packet.mLength < 4)
            continue;
        const int count = qFromLittleEndian<quint16>(packet.mPayload.data() + 2);
        // The reply's own length must fit both what was asked for and what came.
        if (count > length || quint32(count) + 4 > packet.mLength)
            continue;
        if (count > 0)
            std::memcpy(data, packet.mPayload.data() + 4, size_t(count));
        if (received)
            *received = count;
        return true;
    }
    qWarning("!!! Error: Packet response timeout\r\n");
    return false;
}

bool BtModuleUpgrader::DfuDetach()
{
    return DfuRequest(Direction::Out, Kind::Class, 0, 5000, 0, nullptr, 0);
}

bool BtModuleUpgrader::DfuDownload(int block, const quint8* data, int count)
{
    return DfuRequest(Direction::Out, Kind::Class, 1, block, 0, const_cast<quint8*>(data), count);
}

bool BtModuleUpgrader::DfuGetStatus(quint8 (&status)[6])
{
    int received = 0;
    return DfuRequest(Direction::In, Kind::Class, 3, 0, 0, status, 6, &received) && received == 6;
}

bool BtModuleUpgrader::DfuClearStatus()
{
    return DfuRequest(Direction::Out, Kind::Class, 4, 0, 0, nullptr, 0);
}

bool BtModuleUpgrader::DfuAbort()
{
    return DfuRequest(Direction::Out, Kind::Class, 6, 0, 0, nullptr, 0);
}

bool BtModuleUpgrader::DfuReset()
{
    return DfuRequest(Direction::Out, Kind::Vendor, 7, 0, 0, nullptr, 0);
}

bool BtModuleUpgrader::DfuInit()
{
    quint8 status[6] = {};
    if (!DfuGetStatus(status)) {
        qWarning("Can't get status\r\n");
        return false;
    }
    if (status[4] == DfuError) {
        if (!DfuClearStatus()) {
            qWarning("Can't clear status\r\n");
            return false;
        }
        if (!DfuAbort()) {
            qWarning("Can't abort previous action\r\n");
            return false;
        }
        if (!DfuGetStatus(status)) {
            qWarning("Can't get status\r\n");
            return false;
        }
    }
    if (status[4] == DfuIdle)
        return true;
    if (status[4] != AppIdle) {
        qWarning("Device is not idle, can't detach it (state %d)\r\n", status[4]);
        return false;
    }
    qInfo("Switching device into DFU mode ...\r\n");
    if (!DfuDetach()) {
        qWarning("Can't detach device\r\n");
        return false;
    }
    if (!DfuGetStatus(status)) {
        qWarning("Can't get status\r\n");
        return false;
    }
    if (status[4] == AppDetach) {
        // The module restarts in its download mode and builds the link again.
        if (!DfuReset())
            qWarning("Can't reset device\r\n");
        return false;
    }
    qWarning("Device is not in detach mode, try again\r\n");
    return false;
}
