#pragma once
#include "tests/support/usb/SimulatedUniversalInterface.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>

// A universal interface as its firmware routines see it: program flash from 0x9D000000 that erases
// to 0xFF, RAM that reads 0 until written, the memory it reserves for a copy, and its configuration
// EEPROM, which it fills from RAM after the copy request and during which it does not answer its
// information request for a while. Every request is in the device's request log.
class SimulatedUniversalFirmwareTarget : public SimulatedUniversalInterface
{
public:
    static constexpr quint32 ProgramFlash = 0x9D000000;

    explicit SimulatedUniversalFirmwareTarget(int vendorId, int productId = 12);

    QByteArray Memory(quint32 address, int count) const;
    QByteArray Eeprom(int count) const;
    // The erased blocks, in order ("erase 0x9d000000 0x4000").
    QStringList FlashLog() const;
    // The address a reservation gives; 0 refuses it.
    void SetReservedAddress(quint32 address) { mReserved = address; }
    quint32 ReservedLength() const { return mReservedLength; }
    // The information request fails this many times after the copy request.
    void SetBusyReads(int reads) { mBusyReads = reads; }
    QList<int> Modes() const { return mModes; }
    QList<int> Restarts() const { return mRestarts; }
    // The copy request's four words; empty before one came.
    QList<quint32> CopyWords() const { return mCopyWords; }

protected:
    bool AnswerIn(int request, int value, int index, int maxLength, QByteArray& answer) override;
    bool AcceptOut(int request, int value, int index, const QByteArray& data) override;

private:
    QByteArray Read(quint32 address, int count) const;
    void Write(quint32 address, const QByteArray& bytes);

    // Sparse memory, one byte per address that was written.
    QHash<quint32, char> mBytes;
    QByteArray mEeprom;
    QStringList mFlashLog;
    quint32 mReserved = 0xA0001000;
    quint32 mReservedLength = 0;
    int mBusyReads = 0;
    int mBusyLeft = 0;
    QList<int> mModes;
    QList<int> mRestarts;
    QList<quint32> mCopyWords;
};
