#pragma once
#include <QByteArray>
#include <QtGlobal>

// The context of one run of the STAPL player: the program text in memory with its read position,
// the services the player calls back for, and the two JTAG operations that a programmer provides.
// The player drives state moves and scans through JtagIoBits (bulk mode) and uses JtagIo for single
// cycles. One run at a time, on the thread of the upgrade routine.
class CJAM
{
public:
    CJAM() = default;
    virtual ~CJAM() = default;
    CJAM(const CJAM&) = delete;
    CJAM& operator=(const CJAM&) = delete;

    // One TCK cycle; returns TDO. TDO is always read.
    virtual int JtagIo(int tms, int tdi, int readTdo) = 0;
    // A run of TCK cycles; bit i of an array is bit i mod 8 of byte i / 8. Returns 0.
    virtual int JtagIoBits(int count, const quint8* tms, const quint8* tdi, quint8* tdo) = 0;

    static constexpr bool BulkMode = true;

    void SetProgram(const QByteArray& program);
    const QByteArray& GetProgram() const { return mProgram; }
    void SetVerbose(bool verbose) { mVerbose = verbose; }
    bool IsVerbose() const { return mVerbose; }

    // The player's services.
    // The next program byte as a signed 8-bit value, -1 at the end.
    int ReadNextCharacter();
    // 0, and the offset becomes the read position, for an offset inside the program; -1 otherwise.
    int Seek(qint64 offset);
    void Message(const char* text);
    void ExportInteger(const char* key, long value);
    // Returns at once: JTAG runs as fast as the transport allows.
    void Delay(long microseconds);
    int SetTckFrequency(long hertz);
    static void SetBit(int index, quint8* tms, quint8* tdi, int tmsValue, int tdiValue);
    // Tick-count queries per millisecond, averaged over ten samples.
    long CalibrateDelay();
    static qint64 TickCount();
    // Gives each name the first free row of the signal table that has it (ASCII case ignored);
    // returns how many matched.
    int MapVectorSignals(int count, const char* const* names);
    // The vector index a signal table row got, -1 when none.
    static int SignalRowIndex(int row);

private:
    QByteArray mProgram;
    qint64 mPosition = 0;
    bool mVerbose = false;
};
