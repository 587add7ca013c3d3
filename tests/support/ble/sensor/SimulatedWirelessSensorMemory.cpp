#include "tests/support/ble/sensor/SimulatedWirelessSensor.h"

#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"
#include "tests/support/ble/sensor/SimulatedAccessoryBootLoader.h"
#include "tests/support/ble/sensor/SimulatedCo2Module.h"

#include <QtEndian>
#include <algorithm>

// The sensor's memories behind burst RAM: the burst transfers, the copies between burst RAM and the
// records, the log and the flash area, and their erases.

using namespace OrvikBLEProtocol;

namespace {
constexpr int SimulatedMemoryBadRequest = 2;
constexpr quint8 SimulatedAccessoryIdQuery = 0xA5;
constexpr quint8 SimulatedAccessoryPortOff = 0x80;
constexpr int SimulatedChipRegion = 5;
constexpr int SimulatedChipFlashBytes = 0x80000;
constexpr int SimulatedChipEraseFlag = 1;

QByteArray SimulatedMemoryWord(int value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian<quint16>(quint16(value), bytes.data());
    return bytes;
}

bool SimulatedBitSet(const QByteArray& bitmap, int index)
{
    return index / 8 < bitmap.size() && (quint8(bitmap[index / 8]) & (1u << (index % 8))) != 0;
}
} // namespace

bool SimulatedWirelessSensor::HandleMemoryCommand(const Command& command, QByteArray& answer, int& status)
{
    const QByteArray& payload = command.mPayload;
    const auto* data = reinterpret_cast<const quint8*>(payload.constData());
    switch (command.mCode) {
    case BURST_READ: {
        const int count = payload.size() >= 2 ? qFromLittleEndian<quint16>(data) : 0;
        if (count < 1 || count > BurstRamBytes) {
            status = SimulatedMemoryBadRequest;
            return true;
        }
        SendBurstPackets(count, payload.mid(2));
        answer.clear();
        return true;
    }
    case BURST_WRITE: {
        if (payload.size() < BurstCommandBytes) {
            status = SimulatedMemoryBadRequest;
            return true;
        }
        if (mLoseBurst > 0) {
            --mLoseBurst;
            return true;
        }
        const int offset = qFromLittleEndian<quint16>(data);
        const QByteArray bytes = payload.mid(BurstCommandBytes);
        if (offset + bytes.size() <= mBurstRam.size()) {
            std::copy(bytes.cbegin(), bytes.cend(), mBurstRam.begin() + offset);
            mBurstWritten.insert(offset);
        }
        return true;
    }
    case BURST_WRITE_END: {
        if (payload.size() < 6) {
            status = SimulatedMemoryBadRequest;
            return true;
        }
        const int count = qFromLittleEndian<quint16>(data);
        const int chunk = qFromLittleEndian<quint16>(data + 2);
        const quint16 sum = qFromLittleEndian<quint16>(data + 4);
        if (count < 1 || count > BurstRamBytes || chunk < 1) {
            status = SimulatedMemoryBadRequest;
            return true;
        }
        const int chunks = (count + chunk - 1) / chunk;
        answer = QByteArray((chunks + 7) / 8, '\0');
        bool missing = false;
        for (int i = 0; i < chunks; ++i) {
            if (!mBurstWritten.contains(i * chunk)) {
                answer[i / 8] = char(quint8(answer[i / 8]) | (1u << (i % 8)));
                missing = true;
            }
        }
        if (!missing) {
            mBurstWritten.clear();
            quint16 actual = 0;
            for (int i = 0; i < count; ++i)
                actual = quint16(actual + quint8(mBurstRam[i]));
            if (actual != sum)
                status = BurstChecksumStatus;
        }
        return true;
    }
    case XFER_BURST_RAM: {
        if (payload.size() < 7) {
            status = SimulatedMemoryBadRequest;
            return true;
        }
        const bool fill = (data[0] & BurstRamFill) != 0;
        const int region = data[0] & ~BurstRamFill;
        const quint32 address = qFromLittleEndian<quint32>(data + 1);
        const int size = qFromLittleEndian<quint16>(data + 5);
        int moved = -1;
        if (region == NvrRegion && fill && mNvr.contains(int(address))) {
            const QByteArray record = mNvr.value(int(address)).left(BurstRamBytes);
            std::copy(record.cbegin(), record.cend(), mBurstRam.begin());
            moved = record.size();
        } else if (region == NvrRegion && !fill && size >= 1 && size <= BurstRamBytes) {
            mNvr[int(address)] = mBurstRam.left(size);
            moved = size;
        } else if (region == LogRegion && fill && size <= BurstRamBytes && address <= quint32(mLog.size())) {
            const QByteArray part = mLog.mid(int(address), size);
            std::copy(part.cbegin(), part.cend(), mBurstRam.begin());
            moved = part.size();
        } else if (region == FlashRegion && !fill && size >= 1 && size <= BurstRamBytes) {
            mFlashWrites.append({ address, mBurstRam.left(size) });
            moved = size;
        } else if (region == SimulatedChipRegion && size >= 1 && size <= BurstRamBytes
            && qint64(address) + size <= SimulatedChipFlashBytes) {
            if (mChipFlash.isEmpty())
                mChipFlash = QByteArray(SimulatedChipFlashBytes, char(0xFF));
            if (fill)
                std::copy_n(mChipFlash.cbegin() + int(address), size, mBurstRam.begin());
            else
                std::copy_n(mBurstRam.cbegin(), size, mChipFlash.begin() + int(address));
            moved = size;
        }
        if (moved < 0)
            status = SimulatedMemoryBadRequest;
        else
            answer = SimulatedMemoryWord(moved);
        return true;
    }
    case ERASE_FLASH:
        if (payload.size() >= 8) {
            const quint32 address = qFromLittleEndian<quint32>(data);
            const quint32 length = qFromLittleEndian<quint32>(data + 4);
            mFlashErases.append({ address, length });
            if (payload.size() >= 9 && data[8] == SimulatedChipEraseFlag && !mChipFlash.isEmpty()
                && qint64(address) + length <= SimulatedChipFlashBytes)
                std::fill_n(mChipFlash.begin() + int(address), int(length), char(0xFF));
        } else
            status = SimulatedMemoryBadRequest;
        return true;
    case DO_FIRMWARE_UPGRADE:
        Install();
        return true;
    case LOG_ERASE_MEM:
        mLog.clear();
        mLogLength = 0;
        return true;
    case EXECUTE_ORVCODE:
        return true;
    case READ_ORVCODE_STATUS:
        if (answer.isEmpty())
            answer = QByteArray(3, '\0');
        return true;
    case READ_PROBE_INFO:
        if (answer.isEmpty())
            answer = SimulatedMemoryWord(1) + SimulatedMemoryWord(2) + QByteArray("PROBE-1");
        return true;
    case XFER_ACCESSORY_CMD:
        if (mAccessoryBootLoader) {
            answer = mAccessoryBootLoader->Frame(payload);
        } else if (!mAnswers.contains(command.mCode)) {
            answer = payload;
            if (!payload.isEmpty() && data[0] == SimulatedAccessoryIdQuery && answer.size() >= 2)
                answer[1] = char(mAccessoryPortOn ? mAccessoryId : 0);
        }
        return true;
    case XFER_ACCESSORY_PORT_CMD: {
        if (!mAccessoryBootLoader || payload.size() < AccessoryTransferHeaderBytes + 1) {
            status = SimulatedMemoryBadRequest;
            return true;
        }
        const int replyCount = data[1];
        const int burst = qFromLittleEndian<quint16>(data + 2);
        QByteArray reply;
        if (!mAccessoryBootLoader->Transfer(
                payload.mid(AccessoryTransferHeaderBytes), replyCount, burst, mBurstRam, reply)) {
            status = SimulatedMemoryBadRequest;
            return true;
        }
        answer = reply.leftJustified(replyCount, '\0', true);
        return true;
    }
    case RW_CO2_RAW_CMD:
        if (!mCo2Module)
            return false;
        if (payload.isEmpty() || !mCo2Module->Handle(data[0], payload.mid(1), answer))
            status = SimulatedMemoryBadRequest;
        return true;
    case SET_ACCESSORY_PORT:
        if (!mAnswers.contains(command.mCode))
            answer = QByteArray(1, char(mAccessoryPortOn ? 0 : SimulatedAccessoryPortOff));
        return true;
    default:
        return false;
    }
}

void SimulatedWirelessSensor::SendBurstPackets(int count, const QByteArray& wanted)
{
    const int packetBytes = mPacketSize - BurstHeaderBytes;
    const int packets = (count + packetBytes - 1) / packetBytes;
    for (int i = 0; i < packets; ++i) {
        if (!SimulatedBitSet(wanted, i))
            continue;
        if (mLoseBurst > 0) {
            --mLoseBurst;
            continue;
        }
        QByteArray frame;
        frame.append(char(BurstFrame));
        frame.append(char(i));
        frame.append(mBurstRam.mid(i * packetBytes, std::min(packetBytes, count - i * packetBytes)));
        SendLocked(frame);
    }
}

void SimulatedWirelessSensor::SetLogMemory(const QByteArray& log, int memoryKiB, int reportedLength)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mLog = log;
    mLogKiB = memoryKiB;
    mLogLength = reportedLength >= 0 ? reportedLength : log.size();
}

QByteArray SimulatedWirelessSensor::LogMemory() const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mLog;
}

QByteArray SimulatedWirelessSensor::BurstRam() const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mBurstRam;
}

QVector<QPair<quint32, quint32>> SimulatedWirelessSensor::FlashErases() const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mFlashErases;
}

QVector<QPair<quint32, QByteArray>> SimulatedWirelessSensor::FlashWrites() const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mFlashWrites;
}

QByteArray SimulatedWirelessSensor::Flash(int count) const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    QByteArray flash(count, char(0xFF));
    for (const auto& write : mFlashWrites) {
        for (int i = 0; i < write.second.size() && qint64(write.first) + i < count; ++i)
            flash[int(write.first) + i] = write.second[i];
    }
    return flash;
}

void SimulatedWirelessSensor::Install()
{
    mInstalledImage.clear();
    mInstalledMagic = 0;
    quint32 end = 0;
    for (const auto& write : mFlashWrites)
        end = std::max(end, write.first + quint32(write.second.size()));
    const QByteArray staged = Flash(int(std::min<quint32>(end, 0x200000)));
    if (staged.size() < 16)
        return;
    const auto* bytes = reinterpret_cast<const quint8*>(staged.constData());
    const quint32 magic = qFromLittleEndian<quint32>(bytes);
    const quint32 length = qFromLittleEndian<quint32>(bytes + 8);
    if ((magic != 0x79A32F68 && magic != 0xA965E24D) || length % 4 != 0
        || length > quint32(staged.size() - 16))
        return;
    quint32 sum = 0;
    for (quint32 i = 0; i < length; i += 4)
        sum += qFromLittleEndian<quint32>(bytes + 16 + i);
    if (~sum != qFromLittleEndian<quint32>(bytes + 12))
        return;
    mInstalledImage = staged.mid(16, int(length));
    mInstalledMagic = magic;
}

QByteArray SimulatedWirelessSensor::InstalledImage() const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mInstalledImage;
}

quint32 SimulatedWirelessSensor::InstalledMagic() const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    return mInstalledMagic;
}

void SimulatedWirelessSensor::LoseBurstPackets(int count)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mLoseBurst = count;
}

void SimulatedWirelessSensor::PowerCycle()
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mBurstRam.fill('\0');
    mBurstWritten.clear();
    mSampling = false;
    for (Channel& channel : mChannels) {
        channel.mPeriodUs = 0;
        channel.mTriggerMode = 0;
    }
}

void SimulatedWirelessSensor::SetAccessoryId(int id)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mAccessoryId = id;
}

void SimulatedWirelessSensor::SetAccessoryPortOn(bool on)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mAccessoryPortOn = on;
    SendEvent(AccessoryPortEvent, QByteArray(1, char(on ? 1 : 0)));
}

QByteArray SimulatedWirelessSensor::ChipFlash(quint32 address, int count) const
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    const QByteArray flash
        = mChipFlash.isEmpty() ? QByteArray(SimulatedChipFlashBytes, char(0xFF)) : mChipFlash;
    return flash.mid(int(address), count);
}

void SimulatedWirelessSensor::SetChipFlash(quint32 address, const QByteArray& bytes)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (mChipFlash.isEmpty())
        mChipFlash = QByteArray(SimulatedChipFlashBytes, char(0xFF));
    if (qint64(address) + bytes.size() <= SimulatedChipFlashBytes)
        std::copy(bytes.cbegin(), bytes.cend(), mChipFlash.begin() + int(address));
}

void SimulatedWirelessSensor::AttachAccessoryBootLoader(
    std::shared_ptr<SimulatedAccessoryBootLoader> bootLoader)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mAccessoryBootLoader = std::move(bootLoader);
}

void SimulatedWirelessSensor::AttachCo2Module(std::shared_ptr<SimulatedCo2Module> module)
{
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mCo2Module = std::move(module);
}

QVector<QByteArray> SimulatedWirelessSensor::Payloads(int command) const
{
    QVector<QByteArray> payloads;
    for (const Command& each : Commands()) {
        if (each.mCode == command)
            payloads.append(each.mPayload);
    }
    return payloads;
}
