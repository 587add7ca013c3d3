/*
 * Serves the address-based control requests from a sparse byte map and passes the others on to the
 * base interface. AnswerIn and AcceptOut run inside the device's control transfers with its mutex
 * already held, so they use Read and Write, which take no lock, while Memory, Eeprom and FlashLog
 * lock for the test. A copy request fills the EEPROM image from the map and arms a busy count,
 * which later information requests use up.
 */
#include "tests/support/usb/SimulatedUniversalFirmwareTarget.h"

#include <QtEndian>

namespace {
quint32 UniversalRequestAddress(int value, int index)
{
    // The value must fit 16 bits or it spills into the index's half; value 0x1000 with index
    // 0x9D00 gives 0x9D001000.
    return quint32(value) | (quint32(index) << 16);
}
} // namespace

SimulatedUniversalFirmwareTarget::SimulatedUniversalFirmwareTarget(int vendorId, int productId)
    : SimulatedUniversalInterface(vendorId, productId)
{
}

QByteArray SimulatedUniversalFirmwareTarget::Read(quint32 address, int count) const
{
    QByteArray bytes(count, '\0');
    for (int i = 0; i < count; ++i) {
        const quint32 at = address + quint32(i);
        // The default depends on the address alone, so an erase has only to remove bytes from the
        // map.
        bytes[i] = mBytes.value(at, at >= ProgramFlash ? char(0xFF) : '\0');
    }
    return bytes;
}

void SimulatedUniversalFirmwareTarget::Write(quint32 address, const QByteArray& bytes)
{
    for (int i = 0; i < bytes.size(); ++i)
        mBytes[address + quint32(i)] = bytes[i];
}

QByteArray SimulatedUniversalFirmwareTarget::Memory(quint32 address, int count) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return Read(address, count);
}

QByteArray SimulatedUniversalFirmwareTarget::Eeprom(int count) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mEeprom.left(count);
}

QStringList SimulatedUniversalFirmwareTarget::FlashLog() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mFlashLog;
}

bool SimulatedUniversalFirmwareTarget::AnswerIn(
    int request, int value, int index, int maxLength, QByteArray& answer)
{
    switch (request) {
    case 160:
        answer = Read(UniversalRequestAddress(value, index), maxLength);
        return true;
    case 163:
        // The length is split over value and index in the same way as an address.
        mReservedLength = UniversalRequestAddress(value, index);
        answer = QByteArray(4, '\0');
        qToLittleEndian<quint32>(mReserved, answer.data());
        return true;
    case 242:
        if (mBusyLeft > 0) {
            // Each refusal uses up one count: with two busy reads set, the first two requests
            // after a copy fail and the third gets the base answer.
            --mBusyLeft;
            return false;
        }
        break;
    default:
        break;
    }
    return SimulatedUniversalInterface::AnswerIn(request, value, index, maxLength, answer);
}

bool SimulatedUniversalFirmwareTarget::AcceptOut(int request, int value, int index, const QByteArray& data)
{
    switch (request) {
    case 160:
        Write(UniversalRequestAddress(value, index), data);
        return true;
    case 162: {
        if (data.size() != 16)
            return false;
        mCopyWords.clear();
        for (int i = 0; i < 4; ++i)
            mCopyWords << qFromLittleEndian<quint32>(data.constData() + 4 * i);
        // Word 0 is the source address and word 2 the byte count. The EEPROM image is replaced
        // whole, so it takes the length of the latest copy.
        mEeprom = Read(mCopyWords[0], int(mCopyWords[2]));
        mBusyLeft = mBusyReads;
        return true;
    }
    case 163:
        mModes << value;
        return true;
    case 165:
        mRestarts << value;
        return true;
    case 166: {
        if (data.size() != 4)
            return false;
        const quint32 address = UniversalRequestAddress(value, index);
        const quint32 length = qFromLittleEndian<quint32>(data.constData());
        // A removed byte falls back to the default that Read gives for its address.
        for (quint32 i = 0; i < length; ++i)
            mBytes.remove(address + i);
        mFlashLog << QStringLiteral("erase 0x%1 0x%2").arg(address, 0, 16).arg(length, 0, 16);
        return true;
    }
    default:
        break;
    }
    return SimulatedUniversalInterface::AcceptOut(request, value, index, data);
}
