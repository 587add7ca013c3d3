#include "hardware/transports/ble/driver/OrvikBLEDriver.h"

#include "framework/core/timing/ZTimeSource.h"
#include "hardware/transports/ble/driver/OrvikBLEDriverState.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>

// Burst RAM and the memories behind it: the reads and writes of burst RAM with their resend rounds,
// and the copies between burst RAM and the device's records, log and flash.

using namespace OrvikBLEProtocol;

namespace {
constexpr int BurstTransferWaitMs = 1000;
constexpr int TransferRequestBytes = 7;
constexpr int BurstEndBytes = 6;

void LogBurstError(const char* format, int code)
{
    qWarning().noquote() << QString::asprintf(format, code);
}

int CeilDiv(int value, int divisor)
{
    return (value + divisor - 1) / divisor;
}

// Bit i of byte i / 8 set for every i whose flag says so.
QByteArray BurstBitmap(const std::vector<bool>& flags, bool wanted)
{
    QByteArray bitmap(CeilDiv(int(flags.size()), 8), '\0');
    for (size_t i = 0; i < flags.size(); ++i) {
        if (flags[i] == wanted)
            bitmap[int(i / 8)] = char(quint8(bitmap[int(i / 8)]) | (1u << (i % 8)));
    }
    return bitmap;
}
} // namespace

int OrvikBLEDriver::GetBurstBlockSize(bool) const
{
    if (GetUsbContext())
        return 256;
    const int packet = GetPacketSize();
    return packet > 65 ? 1024 : packet > 33 ? 512 : 256;
}

bool OrvikBLEDriver::BurstRead(quint8* buffer, int count)
{
    if (!buffer || count < 1 || count > BurstRamBytes) {
        LogBurstError("Invalid count %d for a burst read", count);
        return false;
    }
    std::lock_guard<std::mutex> serial(m->mCommandMutex);
    const int packetBytes = m->mPacketSize.load() - BurstHeaderBytes;
    const int packets = CeilDiv(count, packetBytes);
    {
        std::lock_guard<std::mutex> lock(m->mMutex);
        m->mBurst.mActive = true;
        m->mBurst.mPacketBytes = packetBytes;
        m->mBurst.mData = QByteArray(count, '\0');
        m->mBurst.mArrived.assign(size_t(packets), false);
    }
    bool complete = false;
    for (int round = 0; round <= BurstResendRounds && !complete; ++round) {
        QByteArray request(BurstCommandBytes, '\0');
        qToLittleEndian<quint16>(quint16(count), request.data());
        {
            std::lock_guard<std::mutex> lock(m->mMutex);
            request += BurstBitmap(m->mBurst.mArrived, false);
        }
        const State::Outcome outcome = m->ExecuteLocked(
            0, BURST_READ, reinterpret_cast<const quint8*>(request.constData()), request.size(), BurstWaitMs);
        if (!outcome.mAnswered) {
            qWarning("Failed read burst transfer due to DONE request not being received");
            break;
        }
        if (!outcome.Ok()) {
            qWarning("Failed to start burst read transfer");
            break;
        }
        std::lock_guard<std::mutex> lock(m->mMutex);
        complete = std::all_of(
            m->mBurst.mArrived.cbegin(), m->mBurst.mArrived.cend(), [](bool arrived) { return arrived; });
        if (complete)
            std::copy(m->mBurst.mData.cbegin(), m->mBurst.mData.cend(), reinterpret_cast<char*>(buffer));
    }
    std::lock_guard<std::mutex> lock(m->mMutex);
    if (!complete && m->mBurst.mActive)
        qWarning().noquote() << "OrvikBLEDriver: a burst read of" << count << "bytes stayed incomplete";
    m->mBurst = State::BurstReceive();
    return complete;
}

void OrvikBLEDriver::State::HandleBurst(const quint8* bytes, int count)
{
    if (count < BurstHeaderBytes) {
        qWarning().noquote() << "OrvikBLEDriver: a short burst frame is refused";
        return;
    }
    const int index = bytes[1];
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mBurst.mActive || index >= int(mBurst.mArrived.size())) {
        qDebug().noquote() << "OrvikBLEDriver: a burst packet that nothing reads:" << index;
        return;
    }
    const int offset = index * mBurst.mPacketBytes;
    const int expected = std::min(mBurst.mPacketBytes, int(mBurst.mData.size()) - offset);
    if (count - BurstHeaderBytes != expected) {
        qWarning().noquote() << "OrvikBLEDriver: burst packet" << index << "has" << count - BurstHeaderBytes
                             << "bytes, not" << expected;
        return;
    }
    std::copy(bytes + BurstHeaderBytes, bytes + count, mBurst.mData.begin() + offset);
    mBurst.mArrived[size_t(index)] = true;
}

bool OrvikBLEDriver::BurstWrite(const quint8* data, int count)
{
    if (!data || count < 1 || count > BurstRamBytes) {
        LogBurstError("Invalid count %d for a burst write", count);
        return false;
    }
    std::lock_guard<std::mutex> serial(m->mCommandMutex);
    const int chunkBytes = m->mPacketSize.load() - CommandHeaderBytes - BurstCommandBytes;
    const int chunks = CeilDiv(count, chunkBytes);
    quint16 sum = 0;
    for (int i = 0; i < count; ++i)
        sum = quint16(sum + data[i]);
    // Every chunk goes in the first round; later rounds send what the device did not get.
    std::vector<bool> missing(size_t(chunks), true);
    for (int round = 0; round <= BurstResendRounds; ++round) {
        quint8 frame[MaxPacketSize];
        for (int chunk = 0; chunk < chunks; ++chunk) {
            if (!missing[size_t(chunk)])
                continue;
            const int offset = chunk * chunkBytes;
            const int length = std::min(chunkBytes, count - offset);
            qToLittleEndian<quint16>(quint16(offset), frame);
            std::copy(data + offset, data + offset + length, frame + BurstCommandBytes);
            if (!m->ExecuteLocked(0, BURST_WRITE, frame, BurstCommandBytes + length, 0).mSent) {
                qWarning("Failed to send burst write data");
                return false;
            }
        }
        quint8 end[BurstEndBytes];
        qToLittleEndian<quint16>(quint16(count), end);
        qToLittleEndian<quint16>(quint16(chunkBytes), end + 2);
        qToLittleEndian<quint16>(sum, end + 4);
        const State::Outcome outcome = m->ExecuteLocked(0, BURST_WRITE_END, end, BurstEndBytes, BurstWaitMs);
        if (!outcome.mAnswered) {
            qWarning("Failed write burst transfer due to DONE request not being received");
            return false;
        }
        if (outcome.Ok()) {
            bool any = false;
            for (int chunk = 0; chunk < chunks; ++chunk) {
                const int byte = chunk / 8;
                missing[size_t(chunk)]
                    = byte < outcome.mData.size() && (quint8(outcome.mData[byte]) & (1u << (chunk % 8))) != 0;
                any = any || missing[size_t(chunk)];
            }
            if (!any)
                return true;
        } else if (outcome.mStatus == BurstChecksumStatus) {
            qWarning("Burst write checksum mismatch: sending the whole burst again");
            missing.assign(size_t(chunks), true);
        } else {
            LogBurstError("Error %d ending a burst write", outcome.ErrorCode());
            return false;
        }
    }
    qWarning().noquote() << "OrvikBLEDriver: a burst write of" << count << "bytes stayed incomplete";
    return false;
}

bool OrvikBLEDriver::ReadFlashIntoRam(bool read, int region, quint32 address, int size, int& count)
{
    count = 0;
    if (region < 0 || region >= int(BurstRamFill) || size < 0 || size > BurstRamBytes) {
        qWarning().noquote() << "OrvikBLEDriver: no burst RAM transfer of" << size << "bytes in region"
                             << region;
        return false;
    }
    quint8 payload[TransferRequestBytes];
    payload[0] = quint8(region | (read ? BurstRamFill : 0));
    qToLittleEndian<quint32>(address, payload + 1);
    qToLittleEndian<quint16>(quint16(size), payload + 5);
    const State::Outcome outcome
        = m->Execute(0, XFER_BURST_RAM, payload, TransferRequestBytes, BurstTransferWaitMs);
    if (!outcome.Ok() || outcome.mData.size() < 2) {
        LogBurstError("Error %d reading flash into RAM", outcome.ErrorCode());
        return false;
    }
    count = qFromLittleEndian<quint16>(outcome.mData.constData());
    return true;
}

bool OrvikBLEDriver::EraseFlash(quint32 address, quint32 length, int flag)
{
    quint8 payload[9];
    qToLittleEndian<quint32>(address, payload);
    qToLittleEndian<quint32>(length, payload + 4);
    payload[8] = quint8(flag);
    const State::Outcome outcome = m->Execute(0, ERASE_FLASH, payload, int(sizeof payload), EraseFlashWaitMs);
    if (!outcome.Ok())
        LogBurstError("Error %d erasing flash", outcome.ErrorCode());
    return outcome.Ok();
}

bool OrvikBLEDriver::DoFirmwareUpgrade(quint32 value)
{
    quint8 payload[4];
    qToLittleEndian<quint32>(value, payload);
    const State::Outcome outcome
        = m->Execute(0, DO_FIRMWARE_UPGRADE, payload, int(sizeof payload), EraseFlashWaitMs);
    if (!outcome.Ok())
        LogBurstError("Error %d starting the firmware upgrade", outcome.ErrorCode());
    return outcome.Ok();
}

bool OrvikBLEDriver::EraseLogMemory()
{
    const qint64 startNs = ZTimeSource::NowNs();
    const State::Outcome outcome = m->Execute(0, LOG_ERASE_MEM, nullptr, 0, EraseLogWaitMs);
    if (!outcome.Ok()) {
        LogBurstError("Error %d erasing the log memory", outcome.ErrorCode());
        return false;
    }
    qDebug("Erase log memory took %d ms", int((ZTimeSource::NowNs() - startNs) / 1000000));
    return true;
}

bool OrvikBLEDriver::StartLogging(qint64 startMs, int flag)
{
    quint8 payload[9];
    qToLittleEndian<qint64>(startMs, payload);
    payload[8] = quint8(flag);
    const State::Outcome outcome = m->Execute(0, LOG_START, payload, int(sizeof payload), CommandWaitMs);
    if (!outcome.Ok())
        LogBurstError("Error %d while starting logging", outcome.ErrorCode());
    return outcome.Ok();
}

bool OrvikBLEDriver::StopLogging()
{
    const State::Outcome outcome = m->Execute(0, LOG_STOP, nullptr, 0, CommandWaitMs);
    if (!outcome.Ok())
        LogBurstError("Error %d while stopping logging", outcome.ErrorCode());
    return outcome.Ok();
}
