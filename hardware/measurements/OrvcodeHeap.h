#pragma once
#include <QByteArray>
#include <QtGlobal>

class OrvcodeMachine;

// The device-code machine's heap of texts and lists: a chain of blocks (6-byte header: next free
// block, data size, state, kind) with a free list in address order, reference counts in the state
// and reclamation of the blocks nobody refers to. Also the two value rules of the machine's cells:
// the numeric value and the comparison. Works on the machine's memory through its accessors.
class OrvcodeHeap
{
public:
    enum Kind { FreeKind = 0, ListKind = 1, TextKind = 2 };
    enum State { Unreferenced = 0, MaxReferences = 253, FreeState = 254, FreshState = 255 };
    static constexpr int HeaderSize = 6;
    static constexpr int ListCapacity = 32;
    static constexpr int ListDataSize = 2 + 4 * ListCapacity;

    explicit OrvcodeHeap(OrvcodeMachine& machine);

    void HeapReset(int start, int size);
    // The data address of a new block, or 0 (status 10) when the heap has no room.
    int Allocate(int n, int kind);
    void Retain(quint32 cell);
    void Release(quint32 cell);
    // A new text of the length, copied from the source address unless it is 0; 0.0 when no room.
    quint32 NewText(int length, int source);
    // A new text holding the bytes (at most 255); 0.0 when no room.
    quint32 MakeText(const QByteArray& bytes);
    // A new empty list of capacity 32; 0.0 when no room.
    quint32 MakeList();
    int GetGarbageCount() const { return mGarbage; }
    int GetFreeHead() const { return mFreeHead; }

    float NumericValue(quint32 cell) const;
    // The numeric value as a cell: a text that spells no number stays the reference.
    quint32 NumericCell(quint32 cell) const;
    // -1, 0 or 1.
    int Compare(quint32 a, quint32 b) const;
    // The characters of a text reference (of any address).
    QByteArray TextOf(quint32 cell) const;

    static bool IsText(quint32 cell) { return (cell & 0x7FB00000u) == 0x7F900000u; }
    static bool IsList(quint32 cell) { return (cell & 0x7FB00000u) == 0x7F800000u && (cell & 0xFFFFu) != 0; }
    static bool IsReference(quint32 cell) { return IsText(cell) || IsList(cell); }
    static int AddressOf(quint32 cell) { return int(cell & 0xFFFFu); }
    static quint32 TextReference(int address) { return 0x7F900000u + quint32(address & 0xFFFF); }
    static quint32 ListReference(int address) { return 0x7F800000u + quint32(address & 0xFFFF); }

private:
    struct Block
    {
        int mNext;
        int mSize;
        int mState;
        int mKind;
    };
    Block ReadBlock(int block) const;
    void WriteBlock(int block, const Block& header);
    // The block header of a reference into the heap; -1 for a cell that is none (or a text constant).
    int HeapBlockOf(quint32 cell) const;
    int FindFit(int n);
    void Reclaim();

    OrvcodeMachine& mMachine;
    int mFreeHead = 0;
    int mStart = 0;
    int mSize = 0;
    int mGarbage = 0;
};
