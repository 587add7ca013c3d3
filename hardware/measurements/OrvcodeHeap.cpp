/*
 * Manages blocks laid end to end in the machine's memory and gives cells their numeric value and
 * order. Allocate takes space through FindFit and falls back on Reclaim. A block starts as fresh,
 * becomes counted with the first Retain, and turns to garbage when Release brings the count to 0.
 * Garbage stays readable until Reclaim walks the heap, frees it and joins free neighbours. Address
 * 0 stands for no block, so the heap must not start there.
 */
#include "hardware/measurements/OrvcodeHeap.h"

#include "hardware/measurements/OrvcodeMachine.h"

#include <QLocale>

#include <cmath>

namespace {

constexpr int OrvcodeFreeListWalkLimit = 1000;
constexpr int OrvcodeNumberTextLimit = 9;

bool StartsOrvcodeNumber(char c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The longest leading part that reads as a number, as a text-to-double conversion would take it.
double ReadLeadingNumber(const QByteArray& text)
{
    const QLocale c = QLocale::c();
    // Tries the longest prefix first, so "12abc" gives 12 and not 1. A lone "-" gives 0.
    for (int length = text.size(); length > 0; --length) {
        bool ok = false;
        const double value = c.toDouble(QLatin1String(text.constData(), length), &ok);
        if (ok)
            return value;
    }
    return 0.0;
}

} // namespace

OrvcodeHeap::OrvcodeHeap(OrvcodeMachine& machine)
    : mMachine(machine)
{
}

OrvcodeHeap::Block OrvcodeHeap::ReadBlock(int block) const
{
    quint8 bytes[HeaderSize] = {};
    mMachine.ReadBytes(block, bytes, HeaderSize);
    return { bytes[0] | (bytes[1] << 8), bytes[2] | (bytes[3] << 8), bytes[4], bytes[5] };
}

// Addresses and sizes are stored in 16 bits, low byte first: 300 becomes 0x2C, 0x01. The heap must
// therefore lie within the first 65536 addresses.
void OrvcodeHeap::WriteBlock(int block, const Block& header)
{
    const quint8 bytes[HeaderSize] = { quint8(header.mNext), quint8(header.mNext >> 8), quint8(header.mSize),
        quint8(header.mSize >> 8), quint8(header.mState), quint8(header.mKind) };
    mMachine.WriteBytes(block, bytes, HeaderSize);
}

void OrvcodeHeap::HeapReset(int start, int size)
{
    mStart = start;
    mSize = size;
    mFreeHead = start;
    mGarbage = 0;
    WriteBlock(start, { 0, size - HeaderSize, FreeState, FreeKind });
}

int OrvcodeHeap::FindFit(int n)
{
    int previous = 0;
    int block = mFreeHead;
    const int end = mStart + mSize;
    for (int walked = 0; block != 0 && walked < OrvcodeFreeListWalkLimit; ++walked) {
        // A chain that leaves the heap (a program wrote over a header) ends the walk.
        if (block < mStart || block + HeaderSize > end)
            return 0;
        const Block header = ReadBlock(block);
        // The fit is strict so that the rest has room for its own header and at least one byte.
        // With n = 10, a block of 100 at address 200 leaves a rest of 84 at 216, while a block of
        // 16 is passed over.
        if (header.mSize > n + HeaderSize && block + HeaderSize + header.mSize <= end) {
            const int rest = block + HeaderSize + n;
            WriteBlock(rest, { header.mNext, header.mSize - n - HeaderSize, FreeState, FreeKind });
            // The rest takes the place of the used block in the chain, which keeps the list in
            // address order.
            if (previous == 0) {
                mFreeHead = rest;
            } else {
                Block before = ReadBlock(previous);
                before.mNext = rest;
                WriteBlock(previous, before);
            }
            return block;
        }
        previous = block;
        block = header.mNext;
    }
    return 0;
}

int OrvcodeHeap::Allocate(int n, int kind)
{
    if (mSize <= 0 || n < 0) {
        mMachine.SetStatus(OrvcodeMachine::HeapFull);
        return 0;
    }
    // Garbage is collected ahead of the search once more than ten blocks are waiting. Otherwise a
    // failed search triggers it and is tried once more.
    if (mFreeHead == 0 || mGarbage > 10)
        Reclaim();
    int block = FindFit(n);
    if (block == 0) {
        Reclaim();
        block = FindFit(n);
    }
    if (block == 0) {
        mMachine.SetStatus(OrvcodeMachine::HeapFull);
        return 0;
    }
    WriteBlock(block, { 0, n, FreshState, kind });
    return block + HeaderSize;
}

void OrvcodeHeap::Reclaim()
{
    const int end = mStart + mSize;
    int lastFree = 0;
    int block = mStart;
    while (block + HeaderSize <= end) {
        Block header = ReadBlock(block);
        if (header.mState == FreeState) {
            lastFree = block;
            block += HeaderSize + header.mSize;
            continue;
        }
        if (header.mState != Unreferenced) {
            block += HeaderSize + header.mSize;
            continue;
        }
        if (header.mKind == ListKind) {
            // A dying list gives up its items. An item that lies further on can be freed in this
            // same walk; one that lies behind waits for the next.
            const int count = qMin<int>(mMachine.ReadByte(block + HeaderSize), ListCapacity);
            for (int i = 0; i < count; ++i)
                Release(mMachine.Read32(block + HeaderSize + 2 + 4 * i));
        }
        mGarbage = qMax(0, mGarbage - 1);
        header.mState = FreeState;
        header.mKind = FreeKind;
        // Linking behind the last free block passed keeps the chain in address order, which both
        // joins below depend on.
        if (lastFree == 0) {
            header.mNext = mFreeHead;
            mFreeHead = block;
        } else {
            Block before = ReadBlock(lastFree);
            header.mNext = before.mNext;
            before.mNext = block;
            WriteBlock(lastFree, before);
        }
        // Joins the following free block, then the preceding one. A dead block of 4 at 116 between
        // free blocks of 10 at 100 and 20 at 126 first grows to 30, then the block at 100 becomes
        // 46.
        if (header.mNext != 0 && block + HeaderSize + header.mSize == header.mNext && header.mNext < end) {
            const Block next = ReadBlock(header.mNext);
            header.mSize += HeaderSize + next.mSize;
            header.mNext = next.mNext;
        }
        WriteBlock(block, header);
        if (lastFree != 0) {
            Block before = ReadBlock(lastFree);
            if (lastFree + HeaderSize + before.mSize == block) {
                before.mSize += HeaderSize + header.mSize;
                before.mNext = header.mNext;
                WriteBlock(lastFree, before);
                block = lastFree + HeaderSize + before.mSize;
                continue;
            }
        }
        lastFree = block;
        block += HeaderSize + header.mSize;
    }
}

int OrvcodeHeap::HeapBlockOf(quint32 cell) const
{
    // Numbers and references outside the heap, such as text constants, give -1, so Retain and
    // Release pass over them.
    if (!IsReference(cell) || mSize <= 0)
        return -1;
    const int block = AddressOf(cell) - HeaderSize;
    if (block < mStart || block + HeaderSize > mStart + mSize)
        return -1;
    return block;
}

void OrvcodeHeap::Retain(quint32 cell)
{
    const int block = HeapBlockOf(cell);
    if (block < 0)
        return;
    Block header = ReadBlock(block);
    if (header.mState == FreeState)
        return;
    // A fresh block goes to 1 with its first owner. Garbage can still be taken back, and then
    // leaves the garbage count.
    if (header.mState == FreshState) {
        header.mState = 1;
    } else if (header.mState == Unreferenced) {
        header.mState = 1;
        mGarbage = qMax(0, mGarbage - 1);
    } else if (header.mState < MaxReferences) {
        // A count that would pass 253 stays there, so a live block is never freed.
        ++header.mState;
    }
    WriteBlock(block, header);
}

void OrvcodeHeap::Release(quint32 cell)
{
    const int block = HeapBlockOf(cell);
    if (block < 0)
        return;
    Block header = ReadBlock(block);
    // A saturated count no longer knows how many refer to the block: it stays alive.
    if (header.mState == FreeState || header.mState == Unreferenced || header.mState == MaxReferences)
        return;
    --header.mState;
    if (header.mState == Unreferenced)
        ++mGarbage;
    WriteBlock(block, header);
}

// A source of 0 leaves the characters unset for the caller to fill. The length must fit its one
// byte, which MakeText sees to.
quint32 OrvcodeHeap::NewText(int length, int source)
{
    const int data = Allocate(length + 1, TextKind);
    if (data == 0)
        return OrvcodeMachine::FromFloat(0.0f);
    const quint8 lengthByte = quint8(length);
    mMachine.WriteBytes(data, &lengthByte, 1);
    if (source != 0 && length > 0) {
        QByteArray bytes(length, '\0');
        mMachine.ReadBytes(source, bytes.data(), length);
        mMachine.WriteBytes(data + 1, bytes.constData(), length);
    }
    return TextReference(data);
}

quint32 OrvcodeHeap::MakeText(const QByteArray& bytes)
{
    const int length = qMin(bytes.size(), 255);
    const quint32 text = NewText(length, 0);
    if (IsText(text) && length > 0)
        mMachine.WriteBytes(AddressOf(text) + 1, bytes.constData(), length);
    return text;
}

quint32 OrvcodeHeap::MakeList()
{
    const int data = Allocate(ListDataSize, ListKind);
    if (data == 0)
        return OrvcodeMachine::FromFloat(0.0f);
    QByteArray bytes(ListDataSize, '\0');
    bytes[1] = char(ListCapacity);
    mMachine.WriteBytes(data, bytes.constData(), ListDataSize);
    return ListReference(data);
}

QByteArray OrvcodeHeap::TextOf(quint32 cell) const
{
    const int address = AddressOf(cell);
    const int length = mMachine.ReadByte(address);
    QByteArray bytes(length, '\0');
    mMachine.ReadBytes(address + 1, bytes.data(), length);
    return bytes;
}

quint32 OrvcodeHeap::NumericCell(quint32 cell) const
{
    if (IsText(cell)) {
        const QByteArray text = TextOf(cell);
        // The first character decides whether a text is tried as a number, and nine characters at
        // most are read: "1234567890" gives 123456789 before rounding to float. A text such as
        // "abc" comes back as its own reference.
        if (!text.isEmpty() && StartsOrvcodeNumber(text.at(0)))
            return OrvcodeMachine::FromFloat(float(ReadLeadingNumber(text.left(OrvcodeNumberTextLimit))));
    }
    return cell;
}

float OrvcodeHeap::NumericValue(quint32 cell) const
{
    return OrvcodeMachine::ToFloat(NumericCell(cell));
}

int OrvcodeHeap::Compare(quint32 a, quint32 b) const
{
    const float x = OrvcodeMachine::ToFloat(a);
    const float y = OrvcodeMachine::ToFloat(b);
    if (!std::isnan(x) && !std::isnan(y))
        return x < y ? -1 : (x > y ? 1 : 0);
    // Lists have no order: -1 comes back even when a list is compared with itself.
    if (!IsText(a) && !IsText(b))
        return -1;
    const quint32 first = NumericCell(a);
    const quint32 second = NumericCell(b);
    // Texts that both spell numbers compare as numbers, so "10" is above "9". Byte order decides
    // when neither does.
    if (IsText(first) && IsText(second)) {
        const QByteArray left = TextOf(first);
        const QByteArray right = TextOf(second);
        if (left.isEmpty())
            return right.isEmpty() ? 0 : -1;
        if (right.isEmpty())
            return 1;
        const int shorter = qMin(left.size(), right.size());
        for (int i = 0; i < shorter; ++i) {
            // Bytes are compared unsigned, since char may be signed and would put codes above 127
            // first.
            const quint8 l = quint8(left.at(i));
            const quint8 r = quint8(right.at(i));
            if (l != r)
                return l < r ? -1 : 1;
        }
        return left.size() < right.size() ? -1 : (left.size() > right.size() ? 1 : 0);
    }
    const float p = OrvcodeMachine::ToFloat(first);
    const float q = OrvcodeMachine::ToFloat(second);
    // A number against a text that spells none gives -1 in either order.
    if (std::isnan(p) || std::isnan(q))
        return -1;
    return p < q ? -1 : (p > q ? 1 : 0);
}
