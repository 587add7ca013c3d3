#pragma once
#include "hardware/measurements/OrvcodeHeap.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class IOrvcodeHost;

// The stack machine that runs a device-code image on the computer, one instruction per Step. Cells are
// 32-bit floats; texts and lists are heap objects referred to by tagged NaN cells (OrvcodeHeap). The
// memory is the runner's byte array; the machine reads and writes it only through its bounded byte
// accessors. Threading: one thread at a time (the device-code thread while a program runs).
class OrvcodeMachine
{
public:
    enum Status {
        Running = 0,
        StackOverflow = 1,
        StackUnderflow = 2,
        IllegalOpcode = 3,
        IllegalAddress = 4,
        MemoryOutOfRange = 5,
        FrameReadOutOfRange = 6,
        UnknownBuiltIn = 7,
        Exited = 8,
        FrameWriteOutOfRange = 9,
        HeapFull = 10,
    };
    static constexpr int MemorySize = 65536;
    static constexpr int StackSize = 512;
    static constexpr int HeapStart = 32768;
    static constexpr int HeapSize = 32768;

    OrvcodeMachine(QByteArray& memory, IOrvcodeHost& host);

    // Registers to their start; T keeps its value. False (status 4 and a log line) when the code and
    // its stack would reach the heap: such an image is not run.
    bool Reset(int codeEnd, int stackSize, int memorySize);
    // Executes one instruction; false when the machine cannot go on (status not 0).
    bool Step();

    int GetStatus() const { return mStatus; }
    void SetStatus(int status) { mStatus = status; }
    int GetPC() const { return mPC; }
    int GetSP() const { return mSP; }
    int GetFP() const { return mFP; }
    int GetStackBase() const { return mStackBase; }
    quint32 GetT() const { return mT; }
    void SetT(quint32 t) { mT = t; }
    OrvcodeHeap& Heap() { return mHeap; }
    const OrvcodeHeap& Heap() const { return mHeap; }

    void Push(quint32 cell);
    quint32 Pop();
    quint32 Read32(int address);
    void Write32(int address, quint32 cell);
    quint32 FrameRead(int k);
    void FrameWrite(int k, quint32 cell);
    // n bytes at the address, only when the whole range lies in the memory; a refused read gives zeros.
    bool ReadBytes(int address, void* bytes, int n) const;
    bool WriteBytes(int address, const void* bytes, int n);
    quint8 ReadByte(int address) const;
    // A cell of the memory (0 beyond it), shown for the trace.
    QString FormatCell(int address) const;

    static float ToFloat(quint32 cell);
    static quint32 FromFloat(float value);
    // Not 0.0: every NaN, and so every reference, is true.
    static bool IsTrue(quint32 cell);
    // Truncation toward zero that gives 0 for NaN and saturates at the int range.
    static int TruncateToInt(double value);

private:
    quint32 ReadPC8();
    quint32 ReadPC16();
    quint32 ReadPC32();
    void Execute(int opcode);
    void ExecuteArithmetic(int opcode);
    void Call(int address, int links);
    void CallBuiltIn(int number, int links);
    void Return();
    void Trace(int address, int opcode, int kind, quint32 operand, const QString& symbol);

    QByteArray& mMemory;
    IOrvcodeHost& mHost;
    OrvcodeHeap mHeap;
    int mStatus = 0;
    int mPC = 0;
    int mSP = 0;
    int mFP = 0;
    quint32 mT = 0;
    int mMemorySize = MemorySize;
    int mStackSize = StackSize;
    int mStackBase = 0;
};
