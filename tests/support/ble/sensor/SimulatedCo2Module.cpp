/*
 * Emulates the module as two byte streams behind Handle. Sub-commands 0 and 10 append to mInput,
 * Take consumes whole blocks from it and queues its replies in mOutput, and sub-command 1 hands
 * those out. Bytes written count only after sub-command 4 and then 6 have started the boot loader;
 * otherwise they are accepted and dropped.
 */
#include "tests/support/ble/sensor/SimulatedCo2Module.h"

namespace {
constexpr char Co2Ack = 0x06;
constexpr char Co2Nak = 0x15;
constexpr char Co2End = 0x04;

// The CRC of XMODEM and YMODEM: polynomial 0x1021, start value 0, high bit first. The text
// "123456789" gives 0x31C3.
quint16 Co2Crc(const QByteArray& bytes)
{
    quint16 crc = 0;
    for (char byte : bytes) {
        crc = quint16(crc ^ (quint16(quint8(byte)) << 8));
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}
} // namespace

bool SimulatedCo2Module::Handle(int subCommand, const QByteArray& data, QByteArray& answer)
{
    std::lock_guard<std::mutex> lock(mMutex);
    answer.clear();
    switch (subCommand) {
    case 0:
    case 10:
        if (mBootLoader) {
            mInput += data;
            Take();
        }
        return true;
    case 1: {
        if (data.isEmpty())
            return false;
        const int wanted = quint8(data[0]);
        // The 'C' is made up for each read and never queued, so repeated polling leaves nothing
        // behind. A waiting reply, such as a NAK for a bad first block, goes first.
        if (mBootLoader && !mStarted && mOutput.isEmpty()) {
            answer = QByteArray("C");
            return true;
        }
        answer = mOutput.left(wanted);
        mOutput.remove(0, answer.size());
        return true;
    }
    case 2:
        mLog << QStringLiteral("discard");
        mOutput.clear();
        return true;
    case 3:
    case 4:
        mBaud = subCommand == 3 ? 9600 : 115200;
        mLog << QStringLiteral("baud %1").arg(mBaud);
        return true;
    case 5:
        mLog << QStringLiteral("five");
        return true;
    case 6:
        mLog << QStringLiteral("six");
        // The rate set before this call decides. Only the receiver's state is reset: mFile,
        // mBlocks and the counters carry on from an earlier transfer.
        mBootLoader = mBaud == 115200;
        mStarted = false;
        mExpected = 0;
        mInput.clear();
        mOutput.clear();
        return true;
    default:
        return false;
    }
}

void SimulatedCo2Module::Take()
{
    while (!mInput.isEmpty()) {
        const char kind = mInput[0];
        if (kind == Co2End) {
            mInput.remove(0, 1);
            ++mEnds;
            mLog << QStringLiteral("eot");
            mOutput += Co2Ack;
            continue;
        }
        // Skips one byte at a time until something that can begin a block or end the transmission.
        if (kind != 0x01 && kind != 0x02) {
            mInput.remove(0, 1);
            continue;
        }
        const int size = kind == 0x01 ? 128 : 1024;
        // A block is 133 or 1029 bytes long. An incomplete one stays in mInput until a later write
        // completes it.
        if (mInput.size() < 3 + size + 2)
            return;
        const int number = quint8(mInput[1]);
        const int complement = quint8(mInput[2]);
        const QByteArray data = mInput.mid(3, size);
        const quint16 crc = quint16((quint8(mInput[3 + size]) << 8) | quint8(mInput[4 + size]));
        mInput.remove(0, 3 + size + 2);
        // mExpected counts on past 255 while the block carries only its low byte: block 256
        // arrives as number 0 with complement 255. mRefused is compared with the full count.
        const bool good = number == (mExpected & 0xFF) && complement == (~number & 0xFF)
            && crc == Co2Crc(data) && mExpected != mRefused;
        if (!good) {
            ++mNaks;
            mLog << QStringLiteral("nak %1").arg(number);
            mOutput += Co2Nak;
            continue;
        }
        mStarted = true;
        if (mExpected == 0) {
            mFileName = QString::fromLatin1(data.constData());
            const int nameEnd = data.indexOf('\0');
            // The size is the decimal text after the name's zero byte: "a.bin", 0, "1234", 0 gives
            // 1234. Without a zero byte it is -1.
            mAnnounced = nameEnd < 0 ? -1 : QByteArray(data.constData() + nameEnd + 1).toLongLong();
        } else {
            mFile += data;
        }
        mBlocks << mExpected;
        mLog << QStringLiteral("block %1").arg(mExpected);
        mOutput += Co2Ack;
        // After the file's name the receiver asks for its data.
        if (mExpected == 0)
            mOutput += 'C';
        ++mExpected;
    }
}

// A refused block does not advance mExpected, so the transfer cannot get past it until another
// number is set here.
void SimulatedCo2Module::RefuseBlock(int number)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mRefused = number;
}

bool SimulatedCo2Module::IsInBootLoader() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mBootLoader;
}

QString SimulatedCo2Module::FileName() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mFileName;
}

qint64 SimulatedCo2Module::AnnouncedSize() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mAnnounced;
}

QByteArray SimulatedCo2Module::File() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mFile;
}

QList<int> SimulatedCo2Module::Blocks() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mBlocks;
}

int SimulatedCo2Module::EndsOfTransmission() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mEnds;
}

int SimulatedCo2Module::Naks() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mNaks;
}

QStringList SimulatedCo2Module::Log() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mLog;
}
