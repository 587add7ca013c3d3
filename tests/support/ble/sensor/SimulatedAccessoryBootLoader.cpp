/*
 * Runs accessory commands against a byte array that stands for the flash. Transfer and Frame each
 * take mMutex, pick the command by its first byte and work through the same helpers. They share
 * mAddress as a cursor: C0 sets it and the unaddressed C1, C2 and C3 move it on, so going back to
 * verify what was written needs another C0. The helpers take no lock, and since mMutex is not
 * recursive they must not call the public methods.
 */
#include "tests/support/ble/sensor/SimulatedAccessoryBootLoader.h"

#include <QtEndian>

#include <algorithm>

namespace {
constexpr int AccessoryFrameResult = 16;
constexpr char AccessoryAccepted = char(0xA5);
constexpr int AccessoryChunk = 16;
constexpr int AccessoryBlankWordBytes = 4;
} // namespace

// A block size below 1 becomes 1 because Erase divides by it, and a negative flash size gives an
// empty flash.
SimulatedAccessoryBootLoader::SimulatedAccessoryBootLoader(quint32 flashBase, int flashSize, int eraseBlock)
    : mBase(flashBase)
    , mEraseBlock(std::max(1, eraseBlock))
    , mFlash(std::max(0, flashSize), char(0xFF))
    , mAddress(flashBase)
{
}

void SimulatedAccessoryBootLoader::SetBootInfo(int id, int major, int minor)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mId = id;
    mMajor = major;
    mMinor = minor;
}

void SimulatedAccessoryBootLoader::SetVersionInfo(int id, int major, int minor, bool bootFlag)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mVersionId = id;
    mVersionMajor = major;
    mVersionMinor = minor;
    mBootFlag = bootFlag;
}

// The count is used up only by erases whose block begins exactly at the address C0 set. With base
// 0x8000 and blocks of 0x200, a C0 to 0x8010 erases block 0x8000, which does not match, so the
// count stays.
void SimulatedAccessoryBootLoader::FailErasesAtSweepStart(int count)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mStuckErases = count;
}

void SimulatedAccessoryBootLoader::CutFrameAnswers(int command)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mCutCommand = command;
}

QByteArray SimulatedAccessoryBootLoader::Flash(quint32 address, int count) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return Read(address, count);
}

QStringList SimulatedAccessoryBootLoader::Log() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mLog;
}

// Works on the copy Log() returns; taking mMutex here as well would deadlock. Matching is by
// prefix, so "C4" also counts "C4 01".
int SimulatedAccessoryBootLoader::Count(const QString& prefix) const
{
    const QStringList log = Log();
    return int(std::count_if(
        log.cbegin(), log.cend(), [&](const QString& entry) { return entry.startsWith(prefix); }));
}

bool SimulatedAccessoryBootLoader::Inside(quint32 address, int count) const
{
    // The base is compared first so that the unsigned subtraction cannot wrap, and the sum is
    // 64-bit so that a large count cannot overflow. With base 0x8000 and size 0x1000, 16 bytes at
    // 0x8FF0 fit and 17 do not.
    return count >= 0 && address >= mBase && qint64(address - mBase) + count <= mFlash.size();
}

void SimulatedAccessoryBootLoader::Erase(quint32 address)
{
    // Rounds down to a block start counted from mBase, not from zero: base 0x8000, block 0x200 and
    // address 0x8350 give 0x8200. A block that does not lie wholly in the flash is left alone.
    const quint32 block = mBase + (address - mBase) / quint32(mEraseBlock) * quint32(mEraseBlock);
    if (!Inside(block, mEraseBlock))
        return;
    std::fill_n(mFlash.begin() + int(block - mBase), mEraseBlock, char(0xFF));
    if (mStuckErases > 0 && block == mSweepStart) {
        --mStuckErases;
        // Done after the fill, so the block's blank check finds a zero byte: its AND becomes
        // 0xFFFFFF00 for blocks of whole words.
        mFlash[int(block - mBase)] = '\0';
    }
}

QByteArray SimulatedAccessoryBootLoader::Read(quint32 address, int count) const
{
    // A range that is even partly outside reads as zeros at full length, so a blank check beyond
    // the flash reports "not blank".
    if (!Inside(address, count))
        return QByteArray(std::max(0, count), '\0');
    return mFlash.mid(int(address - mBase), count);
}

// All or nothing: a range that does not fit changes no byte. The new bytes replace the old ones
// whether or not the block was erased.
void SimulatedAccessoryBootLoader::Write(quint32 address, const QByteArray& bytes)
{
    if (Inside(address, bytes.size()))
        std::copy(bytes.cbegin(), bytes.cend(), mFlash.begin() + int(address - mBase));
}

void SimulatedAccessoryBootLoader::Note(const char* format, quint32 value)
{
    mLog << QString::asprintf(format, value);
}

// A refused command is not logged and leaves flash and cursor as they were. Burst data travels in
// burstRam, and answer then stays empty.
bool SimulatedAccessoryBootLoader::Transfer(
    const QByteArray& command, int replyCount, int burstLength, QByteArray& burstRam, QByteArray& answer)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (command.isEmpty())
        return false;
    const auto* bytes = reinterpret_cast<const quint8*>(command.constData());
    // Has no bounds check, so each case tests command.size() before it reads.
    const auto long32 = [&](int at) { return qFromLittleEndian<quint32>(bytes + at); };
    answer.clear();
    switch (bytes[0]) {
    case 0xA7:
        if (command.size() == 13) {
            Note("A7 finish 0x%08x", long32(9));
        } else {
            mLog << QStringLiteral("A7");
        }
        return true;
    case 0xC5:
        mLog << QStringLiteral("C5");
        answer = QByteArray(1, char(mId)) + char(mMajor) + char(mMinor);
        return true;
    case 0xA5:
        mLog << QStringLiteral("A5");
        answer = QByteArray(1, char(mVersionId)) + char(mVersionMajor) + char(mVersionMinor)
            + char(mBootFlag ? 1 : 0);
        return true;
    case 0xC0:
        if (command.size() == 3)
            mAddress = bytes[1] | (quint32(bytes[2]) << 8);
        else if (command.size() == 5)
            mAddress = long32(1);
        else
            return false;
        mSweepStart = mAddress;
        Note("C0 0x%x", mAddress);
        return true;
    case 0xC1:
        // The form with its own address leaves the cursor where it was.
        if (command.size() == 5) {
            Note("C1 0x%x", long32(1));
            Erase(long32(1));
            return true;
        }
        Note("C1 0x%x", mAddress);
        Erase(mAddress);
        mAddress += quint32(mEraseBlock);
        return true;
    case 0xC2:
        if (burstLength > 0) {
            if (command.size() != 5 || burstLength > burstRam.size())
                return false;
            Note("C2 0x%x", long32(1));
            Write(long32(1), burstRam.left(burstLength));
            return true;
        }
        Note("C2 0x%x", mAddress);
        Write(mAddress, command.mid(1));
        // Moves on even when Write dropped the bytes for being out of range.
        mAddress += quint32(command.size() - 1);
        return true;
    case 0xC3:
        if (burstLength > 0) {
            if (command.size() != 9 || int(long32(5)) != burstLength || burstLength > burstRam.size())
                return false;
            Note("C3 0x%x", long32(1));
            const QByteArray read = Read(long32(1), burstLength);
            std::copy(read.cbegin(), read.cend(), burstRam.begin());
            return true;
        }
        Note("C3 0x%x", mAddress);
        // Only the reply length tells a blank check from a plain read. It covers a whole erase
        // block, so the cursor moves by mEraseBlock and not by 16.
        if (replyCount == AccessoryBlankWordBytes) {
            const QByteArray block = Read(mAddress, mEraseBlock);
            quint32 all = 0xFFFFFFFF;
            for (int i = 0; i + 4 <= block.size(); i += 4)
                all &= qFromLittleEndian<quint32>(block.constData() + i);
            answer = QByteArray(4, '\0');
            qToLittleEndian<quint32>(all, answer.data());
            mAddress += quint32(mEraseBlock);
            return true;
        }
        answer = Read(mAddress, AccessoryChunk);
        mAddress += AccessoryChunk;
        return true;
    case 0xC4:
        if (command.size() >= 2 && bytes[1] == 1) {
            mLog << QStringLiteral("C4 01");
            // The next A5 reports this flag as its fourth byte.
            mBootFlag = true;
        } else {
            mLog << QStringLiteral("C4");
        }
        return true;
    default:
        return false;
    }
}

QByteArray SimulatedAccessoryBootLoader::Frame(const QByteArray& frame)
{
    // Starting from a copy echoes every byte that the command does not set.
    QByteArray answer = frame;
    if (frame.size() <= AccessoryFrameResult) {
        // The program-mode request alone; its answer is not looked at.
        std::lock_guard<std::mutex> lock(mMutex);
        mLog << QStringLiteral("A7");
        return answer;
    }
    const auto* bytes = reinterpret_cast<const quint8*>(frame.constData());
    std::lock_guard<std::mutex> lock(mMutex);
    answer[AccessoryFrameResult] = AccessoryAccepted;
    switch (bytes[0]) {
    case 0xC5:
        mLog << QStringLiteral("C5");
        answer[1] = char(mId);
        answer[2] = char(mMajor);
        answer[3] = char(mMinor);
        break;
    case 0xC0:
        mAddress = bytes[1] | (quint32(bytes[2]) << 8);
        mSweepStart = mAddress;
        Note("C0 0x%x", mAddress);
        break;
    case 0xC1:
        Note("C1 0x%x", mAddress);
        Erase(mAddress);
        mAddress += quint32(mEraseBlock);
        break;
    case 0xC2:
        Note("C2 0x%x", mAddress);
        Write(mAddress, frame.mid(1, AccessoryChunk));
        mAddress += AccessoryChunk;
        break;
    case 0xC3: {
        Note("C3 0x%x", mAddress);
        const QByteArray read = Read(mAddress, AccessoryChunk);
        // The 16 bytes fill positions 1 to 16, so the last one replaces the result byte set before
        // the switch.
        std::copy(read.cbegin(), read.cend(), answer.begin() + 1);
        mAddress += AccessoryChunk;
        break;
    }
    case 0xC4:
        mLog << QStringLiteral("C4");
        break;
    default:
        answer[AccessoryFrameResult] = '\0';
        break;
    }
    // Cut after the command has run: flash, cursor and log have changed, and only the answer is
    // short.
    if (mCutCommand != 0 && bytes[0] == mCutCommand)
        answer.chop(1);
    return answer;
}
