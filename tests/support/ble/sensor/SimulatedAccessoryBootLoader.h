#pragma once
#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

#include <mutex>

// The boot loader of an accessory behind a simulated wireless sensor: on an Actuvo board's port
// (XFER_ACCESSORY_PORT_CMD, Transfer) or plugged into a Kobri Cart (17-byte XFER_ACCESSORY_CMD
// frames, Frame). Its flash window starts erased (0xFF) and erases in blocks of the given size. The
// commands: C0 sets the address (16 bits, or 32), C1 erases the block at the address and moves past
// it (or the block at a 32-bit address that follows), C2 writes the bytes that follow (or a burst at
// a 32-bit address), C3 reads 16 bytes (4 asked for: the AND of the block's words, its blank check; or
// a burst at a 32-bit address of a 32-bit length), C4 runs (C4 01: its boot flag is set), C5 answers
// the boot information, A5 the version information, A7 takes the program mode or the finish with
// its checksum. Every command is logged ("C0 0xf200", "C1 0xf200", "C2 0xf200", "C3 0xf200", "C4",
// "C4 01", "C5", "A5", "A7", "A7 finish 0x12345678"). Faults: erases of the block a sweep starts at
// (the address last set) that leave its first byte 0, a given number of times; cart answers one byte
// short.
// Threading: any thread; one mutex.
class SimulatedAccessoryBootLoader
{
public:
    SimulatedAccessoryBootLoader(quint32 flashBase, int flashSize, int eraseBlock);

    void SetBootInfo(int id, int major, int minor);
    void SetVersionInfo(int id, int major, int minor, bool bootFlag);
    void FailErasesAtSweepStart(int count);
    // The answers to cart frames of that command lose their last byte (0: none do).
    void CutFrameAnswers(int command);

    QByteArray Flash(quint32 address, int count) const;
    QStringList Log() const;
    // The log's entries that begin with the text.
    int Count(const QString& prefix) const;

    // A port transfer: false refuses the command (the device answers an error status).
    bool Transfer(
        const QByteArray& command, int replyCount, int burstLength, QByteArray& burstRam, QByteArray& answer);
    // A cart frame: the answer frame of the same length, byte 16 the result (0xA5 accepted).
    QByteArray Frame(const QByteArray& frame);

private:
    // Under mMutex.
    bool Inside(quint32 address, int count) const;
    void Erase(quint32 address);
    QByteArray Read(quint32 address, int count) const;
    void Write(quint32 address, const QByteArray& bytes);
    void Note(const char* format, quint32 value);

    mutable std::mutex mMutex;
    const quint32 mBase;
    const int mEraseBlock;
    QByteArray mFlash;
    quint32 mAddress = 0;
    quint32 mSweepStart = 0;
    int mStuckErases = 0;
    int mCutCommand = 0;
    int mId = 7;
    int mMajor = 1;
    int mMinor = 2;
    int mVersionId = 9;
    int mVersionMajor = 1;
    int mVersionMinor = 0;
    bool mBootFlag = true;
    QStringList mLog;
};
