#pragma once
#include <QByteArray>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include <memory>

class SimulatedSensorBusInterface;

// A sensor's own boot loader on a port of a simulated sensor-bus interface, answering the writes to
// the port's sensor through its reply hook: F2 the version (its letter 'F' while the main firmware
// runs, 'B' in the boot loader), F3 the restart into the boot loader (answering the boot letter next),
// and B7 with 6E the firmware start address, 38 an erase of count words at an address (to 0x3FFF),
// A1 a read of words, 75 a write of the words the next write brings, F4 a reboot into the main
// firmware. Its flash has 0x10000 16-bit words. Every command is logged ("version", "boot", "start",
// "erase 0x40 32", "read 0x0 128", "write 0x40 128", "reboot").
// Threading: the interface calls it under its own lock; the test reads it between operations.
class SimulatedSpiSensorBootLoader : public std::enable_shared_from_this<SimulatedSpiSensorBootLoader>
{
public:
    static constexpr int FlashWords = 0x10000;

    // The hook of the interface's port answers through this boot loader.
    void AttachTo(SimulatedSensorBusInterface& interface, int port);

    void SetVersion(char letter, int major, int minor);
    // The letter the sensor answers after F3 ('B' unless told).
    void SetBootLetter(char letter);
    void SetStartAddress(int address);
    void SetFlash(int address, const QVector<quint16>& words);
    QVector<quint16> Flash(int address, int count) const;
    QStringList Log() const;
    // Faults: erases, or flash writes, that change nothing.
    void IgnoreErases(bool ignore) { mIgnoreErases = ignore; }
    void IgnoreWrites(bool ignore) { mIgnoreWrites = ignore; }

    // The bytes the next reads of the port take.
    QByteArray OnWrite(const QByteArray& written);

private:
    char mLetter = 'F';
    char mBootLetter = 'B';
    int mMajor = 1;
    int mMinor = 0;
    int mStart = 0x400;
    QVector<quint16> mFlash = QVector<quint16>(FlashWords, 0x3FFF);
    // Words the next write carries (after B7 75), at this address.
    int mPendingWords = 0;
    int mPendingAddress = 0;
    QStringList mLog;
    bool mIgnoreErases = false;
    bool mIgnoreWrites = false;
};
