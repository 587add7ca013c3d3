#pragma once
#include <QByteArray>
#include <QVector>
#include <QtGlobal>

// The log memory of a wireless sensor, as the device wrote it while it logged on its own: blocks of a
// tag byte, a length byte (0 for 256) and that many payload bytes. The parser walks the blocks of the
// downloaded bytes in order, tells its reader what each says, and joins each channel's sample bytes
// across blocks so that the reader only ever gets whole samples. It stops at a block that runs past
// the downloaded bytes and skips a block too short for its fields, each with a log line, so any bytes
// are safe. Not thread-safe; one parser per log.
class WirelessLogParser
{
public:
    enum Tag {
        VersionTag = 1,
        StartTimeTag = 2,
        StoppedTag = 3,
        PeriodTag = 4,
        StartOffsetTag = 5,
        TriggerTag = 6,
        FirstSampleTag = 64,
        LastSampleTag = 68,
    };
    struct Trigger
    {
        int mMode = 0;
        int mIndex = 0;
        int mSource = 0;
        int mLevel = 0;
        int mPre = 0;
        int mPost = 0;
    };
    // What the blocks say. A reader that answers false ends the parse after the current block.
    class Reader
    {
    public:
        virtual ~Reader() = default;
        virtual void OnVersion(int) { }
        virtual void OnStartTime(qint64) { }
        virtual void OnStopped() { }
        virtual void OnPeriod(int, quint32) { }
        virtual void OnStartOffset(quint32) { }
        virtual void OnTrigger(const Trigger&) { }
        // A block of samples of a channel that has a sample size, at its offset in the log; false
        // leaves its samples untaken.
        virtual bool OnSampleBlock(int, int) { return true; }
        // Whole samples of the channel, in log order.
        virtual void OnSamples(int, const quint8*, int) { }
        // After each block, with its tag.
        virtual bool OnBlockEnd(int) { return true; }
    };
    struct Result
    {
        // Where the parse stopped: the length when it read every block.
        int mOffset = 0;
        int mBlocks = 0;
        // A block ran past the bytes.
        bool mTruncated = false;
    };

    explicit WirelessLogParser(Reader& reader);

    // The bytes per sample of each channel; a channel with none (0, or beyond the list) has its
    // samples skipped.
    void SetSampleSizes(const QVector<int>& sizes);
    // The one entry point: the blocks of the first length bytes.
    Result Parse(const quint8* bytes, int length);
    // The bytes of a channel's partial sample still waiting for the rest.
    int PendingBytes(int channel) const;

private:
    void TakeSamples(int channel, const quint8* payload, int count);

    Reader& mReader;
    QVector<int> mSampleSizes;
    QVector<QByteArray> mPending;
};
