#pragma once
#include <QtGlobal>

#include <array>
#include <functional>

// The byte stream of the older analog interfaces (HL300, HL450) cut into records. Bytes go in through
// Feed only; a record that is not complete yet stays in the 2048-byte receive buffer for the next Feed.
// All multi-byte values are big-endian. Main thread.
class HalvexStreamDecoder
{
public:
    enum class Kind { Frame, DigitalChange, CounterValue, Overflow };
    struct Record
    {
        Kind mKind = Kind::Frame;
        // The record's first byte; its low nibble carries the states or the counter bits.
        quint8 mHead = 0;
        // Frame: the signed values, scan entries first, then the counters.
        const qint16* mValues = nullptr;
        int mCount = 0;
        // Digital change: the time in units of 100 us; counter value: the 16-bit value.
        quint32 mWord = 0;
    };
    // False ends the feed and empties the buffer (a run that stopped).
    using Sink = std::function<bool(const Record&)>;

    static constexpr int BufferBytes = 2048;
    // A frame never holds more values than the scan entries and counters of either model.
    static constexpr int MostFrameValues = 16;

    // Values per sample frame: the scan entries and the counting sensors.
    void SetFrameValues(int values);
    int FrameValues() const { return mFrameValues; }
    // Empties the receive buffer.
    void Reset() { mCount = 0; }
    int Buffered() const { return mCount; }

    // Appends the bytes and hands every complete record to the sink in order. An overflow record
    // empties the buffer after the sink saw it.
    void Feed(const quint8* data, int length, const Sink& sink);

    // The length of the record that begins with the byte.
    int RecordLength(quint8 head) const;

private:
    // Takes the complete records from the buffer's start; false when the sink ended the feed.
    bool Drain(const Sink& sink);

    int mFrameValues = 0;
    int mCount = 0;
    std::array<quint8, BufferBytes> mBuffer {};
    std::array<qint16, MostFrameValues> mValues {};
};
