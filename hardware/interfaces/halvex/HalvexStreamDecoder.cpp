/*
 * Collects bytes in a fixed buffer and cuts them into records by the high nibble of each first
 * byte. Feed copies in as much as fits and lets Drain hand the complete records to the sink, until
 * the input is used up or the sink ends the feed. SetFrameValues must match the running scan,
 * because a frame carries no length of its own.
 */
#include "hardware/interfaces/halvex/HalvexStreamDecoder.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

void HalvexStreamDecoder::SetFrameValues(int values)
{
    // The upper bound keeps Drain from writing past the end of mValues.
    mFrameValues = std::clamp(values, 0, MostFrameValues);
}

int HalvexStreamDecoder::RecordLength(quint8 head) const
{
    switch (head >> 4) {
    case 0x1:
        // Three frame values make a record of 7 bytes. The longest possible frame has 16 values
        // and 33 bytes, so a partial record never fills the 2048-byte buffer and Feed always makes
        // progress.
        return 1 + 2 * mFrameValues;
    case 0x2:
        return 5;
    case 0x5:
        return 7;
    case 0xF:
        return 5;
    default:
        return 1;
    }
}

void HalvexStreamDecoder::Feed(const quint8* data, int length, const Sink& sink)
{
    int offset = 0;
    while (offset < length) {
        const int room = BufferBytes - mCount;
        const int taken = std::min(room, length - offset);
        std::memcpy(mBuffer.data() + mCount, data + offset, size_t(taken));
        mCount += taken;
        offset += taken;
        if (!Drain(sink)) {
            mCount = 0;
            return;
        }
    }
}

bool HalvexStreamDecoder::Drain(const Sink& sink)
{
    int at = 0;
    bool going = true;
    while (going && at < mCount) {
        const quint8 head = mBuffer[size_t(at)];
        const int length = RecordLength(head);
        if (mCount - at < length)
            break;
        const quint8* bytes = mBuffer.data() + at;
        Record record;
        record.mHead = head;
        bool handled = true;
        switch (head >> 4) {
        case 0x1:
            for (int i = 0; i < mFrameValues; ++i)
                mValues[size_t(i)] = qFromBigEndian<qint16>(bytes + 1 + 2 * i);
            record.mKind = Kind::Frame;
            // The pointer leads into the decoder's own array, which the next frame overwrites, so
            // a sink must copy what it wants to keep.
            record.mValues = mValues.data();
            record.mCount = mFrameValues;
            break;
        case 0x2:
            record.mKind = Kind::DigitalChange;
            record.mWord = qFromBigEndian<quint32>(bytes + 1);
            break;
        case 0x5:
            record.mKind = Kind::CounterValue;
            record.mWord = qFromBigEndian<quint16>(bytes + 1);
            break;
        default:
            // Of the remaining heads only 0x62 is reported. The others are stepped over by their
            // record length, mostly one byte, so the decoder moves on to the next possible head.
            handled = head == 0x62;
            record.mKind = Kind::Overflow;
            break;
        }
        at += length;
        if (!handled)
            continue;
        if (record.mKind == Kind::Overflow) {
            // The sink's answer is ignored here: an overflow ends the feed in any case.
            sink(record);
            return false;
        }
        going = sink(record);
    }
    if (!going)
        return false;
    // What is left is the start of a record.
    std::memmove(mBuffer.data(), mBuffer.data() + at, size_t(mCount - at));
    mCount -= at;
    return true;
}
