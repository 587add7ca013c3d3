/*
 * Plays a sensor's boot loader as a small state machine driven by the writes to its port: each
 * write returns the bytes the sensor's next reads take. Version, restart and reboot commands work
 * on the answered letter, the others on the flash, which survives both restarts. Flash commands
 * are carried out whatever the letter is. A flash write takes two writes, the command and then its
 * data, with the pending count linking them.
 */
#include "tests/support/usb/SimulatedSpiSensorBootLoader.h"

#include "tests/support/usb/SimulatedSensorBusInterface.h"

#include <QtEndian>

void SimulatedSpiSensorBootLoader::AttachTo(SimulatedSensorBusInterface& interface, int port)
{
    // The hook holds a weak pointer, so the interface does not keep this object alive; once it is
    // gone, writes get an empty answer. The object must already be owned by a shared_ptr here.
    std::weak_ptr<SimulatedSpiSensorBootLoader> self = shared_from_this();
    interface.SetSensorReplyHook(port, [self](const QByteArray& written) {
        const auto bootLoader = self.lock();
        return bootLoader ? bootLoader->OnWrite(written) : QByteArray();
    });
}

void SimulatedSpiSensorBootLoader::SetVersion(char letter, int major, int minor)
{
    mLetter = letter;
    mMajor = major;
    mMinor = minor;
}

void SimulatedSpiSensorBootLoader::SetBootLetter(char letter)
{
    mBootLetter = letter;
}

void SimulatedSpiSensorBootLoader::SetStartAddress(int address)
{
    mStart = address;
}

void SimulatedSpiSensorBootLoader::SetFlash(int address, const QVector<quint16>& words)
{
    for (int i = 0; i < words.size() && address + i < FlashWords; ++i)
        mFlash[address + i] = words[i];
}

QVector<quint16> SimulatedSpiSensorBootLoader::Flash(int address, int count) const
{
    // A range that runs past the end of the flash comes back shorter than count.
    return mFlash.mid(address, count);
}

QStringList SimulatedSpiSensorBootLoader::Log() const
{
    return mLog;
}

QByteArray SimulatedSpiSensorBootLoader::OnWrite(const QByteArray& written)
{
    const auto* bytes = reinterpret_cast<const quint8*>(written.constData());
    // This must come before the command checks, since data may begin with a byte such as F2. One
    // write ends the pending state even when it is short or ignored: with 4 words pending, 5 bytes
    // store two words and the rest stay as they were.
    if (mPendingWords > 0) {
        const int words = std::min(mPendingWords, int(written.size() / 2));
        for (int i = 0; !mIgnoreWrites && i < words && mPendingAddress + i < FlashWords; ++i)
            mFlash[mPendingAddress + i] = qFromLittleEndian<quint16>(bytes + 2 * i);
        mPendingWords = 0;
        return QByteArray();
    }
    if (written.size() == 1 && bytes[0] == 0xF2) {
        mLog << QStringLiteral("version");
        return QByteArray(1, mLetter) + char(mMajor) + char(mMinor);
    }
    if (written.size() == 1 && bytes[0] == 0xF3) {
        mLog << QStringLiteral("boot");
        mLetter = mBootLetter;
        return QByteArray();
    }
    if (written.size() < 2 || bytes[0] != 0xB7) {
        mLog << QStringLiteral("unknown %1").arg(QString::fromLatin1(written.toHex(' ')));
        return QByteArray();
    }
    // The count is one byte and the address little-endian; absent bytes read as 0. B7 38 20 40 00
    // erases 32 words at 0x40.
    const int count = written.size() >= 3 ? bytes[2] : 0;
    const int address = written.size() >= 5 ? bytes[3] | (bytes[4] << 8) : 0;
    switch (bytes[1]) {
    case 0x6E: {
        mLog << QStringLiteral("start");
        QByteArray answer(2, '\0');
        qToLittleEndian<quint16>(quint16(mStart), answer.data());
        return answer;
    }
    case 0x38:
        mLog << QStringLiteral("erase 0x%1 %2").arg(address, 0, 16).arg(count);
        for (int i = 0; !mIgnoreErases && i < count && address + i < FlashWords; ++i)
            mFlash[address + i] = 0x3FFF;
        return QByteArray();
    case 0xA1: {
        mLog << QStringLiteral("read 0x%1 %2").arg(address, 0, 16).arg(count);
        QByteArray answer(2 * count, '\0');
        // Words past the end read as 0, so the answer keeps its full length: two words from 0xFFFF
        // give the last word, then 0.
        for (int i = 0; i < count; ++i)
            qToLittleEndian<quint16>(
                address + i < FlashWords ? mFlash[address + i] : 0, answer.data() + 2 * i);
        return answer;
    }
    case 0x75:
        mLog << QStringLiteral("write 0x%1 %2").arg(address, 0, 16).arg(count);
        mPendingWords = count;
        mPendingAddress = address;
        return QByteArray();
    case 0xF4:
        mLog << QStringLiteral("reboot");
        mLetter = 'F';
        return QByteArray();
    default:
        mLog << QStringLiteral("unknown %1").arg(QString::fromLatin1(written.toHex(' ')));
        return QByteArray();
    }
}
