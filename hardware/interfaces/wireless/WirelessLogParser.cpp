/*
 * Decodes a downloaded log in one pass and reports it through the Reader callbacks. Parse checks a
 * block's bounds before it touches the payload, decodes the fields by tag, and hands sample
 * payloads to TakeSamples, which cuts them into whole samples. The partial samples in mPending
 * outlive a block, and a Parse call too, until SetSampleSizes drops them. SetSampleSizes has to
 * come before Parse, because a channel without a size has its samples skipped.
 */
#include "hardware/interfaces/wireless/WirelessLogParser.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr int LogBlockHeaderBytes = 2;
constexpr int LogBlockZeroLengthBytes = 256;

// The bytes the fields of a tag take; 0 for tags without fields or of no known kind.
int LogFieldBytes(int tag)
{
    switch (tag) {
    case WirelessLogParser::VersionTag:
        return 1;
    case WirelessLogParser::StartTimeTag:
        return 8;
    case WirelessLogParser::PeriodTag:
        return 5;
    case WirelessLogParser::StartOffsetTag:
        return 4;
    case WirelessLogParser::TriggerTag:
        return 9;
    default:
        return 0;
    }
}

} // namespace

WirelessLogParser::WirelessLogParser(Reader& reader)
    : mReader(reader)
{
}

// Also discards the partial samples, whose lengths made sense only with the old sizes.
void WirelessLogParser::SetSampleSizes(const QVector<int>& sizes)
{
    mSampleSizes = sizes;
    mPending = QVector<QByteArray>(sizes.size());
}

int WirelessLogParser::PendingBytes(int channel) const
{
    return channel >= 0 && channel < mPending.size() ? mPending[channel].size() : 0;
}

WirelessLogParser::Result WirelessLogParser::Parse(const quint8* bytes, int length)
{
    Result result;
    // Null bytes count as an empty log: no blocks, and not truncated.
    if (!bytes)
        length = 0;
    int offset = 0;
    while (offset < length) {
        if (length - offset < LogBlockHeaderBytes) {
            qWarning("WirelessLogParser: the block at addr %06x has no length byte (log of %d bytes)", offset,
                length);
            result.mTruncated = true;
            break;
        }
        const int tag = bytes[offset];
        // The size is thus 1 to 256, so the offset moves on with each block and the loop ends.
        const int size = bytes[offset + 1] == 0 ? LogBlockZeroLengthBytes : bytes[offset + 1];
        const quint8* payload = bytes + offset + LogBlockHeaderBytes;
        // Compared with what remains after the header: with 10 bytes, a block at offset 4 has room
        // for 4 payload bytes, so a length of 5 is refused. The offset stays at the start of that
        // block, and the reader hears nothing of it.
        if (size > length - offset - LogBlockHeaderBytes) {
            qWarning("WirelessLogParser: the block at addr %06x (tag=0x%02x, len=%d) runs past the %d bytes "
                     "downloaded",
                offset, tag, size, length);
            result.mTruncated = true;
            break;
        }
        bool goOn = true;
        // A block that is too short still counts in mBlocks and still gets its OnBlockEnd. One
        // longer than its fields is read as usual and the surplus ignored.
        if (size < LogFieldBytes(tag)) {
            qWarning("WirelessLogParser: the block at addr %06x (tag=0x%02x) holds %d bytes, too few for its "
                     "fields; skipped",
                offset, tag, size);
        } else {
            switch (tag) {
            case VersionTag:
                mReader.OnVersion(payload[0]);
                break;
            case StartTimeTag:
                mReader.OnStartTime(qFromLittleEndian<qint64>(payload));
                break;
            case StoppedTag:
                mReader.OnStopped();
                break;
            case PeriodTag:
                // The 32-bit value starts at an odd payload offset; qFromLittleEndian on a byte
                // pointer needs no alignment.
                mReader.OnPeriod(payload[0], qFromLittleEndian<quint32>(payload + 1));
                break;
            case StartOffsetTag:
                mReader.OnStartOffset(qFromLittleEndian<quint32>(payload));
                break;
            case TriggerTag: {
                Trigger trigger;
                trigger.mMode = payload[0];
                trigger.mIndex = payload[1];
                trigger.mSource = payload[2];
                // The level is signed, unlike the two counts after it: bytes FF FF give -1 here
                // but 65535 there.
                trigger.mLevel = qFromLittleEndian<qint16>(payload + 3);
                trigger.mPre = qFromLittleEndian<quint16>(payload + 5);
                trigger.mPost = qFromLittleEndian<quint16>(payload + 7);
                mReader.OnTrigger(trigger);
                break;
            }
            default:
                if (tag >= FirstSampleTag && tag <= LastSampleTag) {
                    // Tags 64 to 68 stand for channels 0 to 4.
                    const int channel = tag - FirstSampleTag;
                    if (channel < mSampleSizes.size() && mSampleSizes[channel] > 0) {
                        goOn = mReader.OnSampleBlock(channel, offset);
                        if (goOn)
                            TakeSamples(channel, payload, size);
                    }
                } else {
                    qWarning("Unknown block at addr %06x: tag=0x%02x, len=%d", offset, tag, size);
                }
                break;
            }
        }
        offset += size + LogBlockHeaderBytes;
        ++result.mBlocks;
        // OnBlockEnd stands first in the expression so that it is also called for a block whose
        // samples the reader has refused.
        goOn = mReader.OnBlockEnd(tag) && goOn;
        if (!goOn)
            break;
    }
    result.mOffset = std::min(offset, length);
    return result;
}

// Between calls a channel's pending bytes stay fewer than one sample. With 4-byte samples and two
// blocks of 6 bytes, the first block delivers 4 and keeps 2; the second completes that sample with
// 2 bytes and delivers its other 4 directly.
void WirelessLogParser::TakeSamples(int channel, const quint8* payload, int count)
{
    const int sampleSize = mSampleSizes[channel];
    QByteArray& pending = mPending[channel];
    if (!pending.isEmpty()) {
        // The sample cut at the end of the channel's last block is completed first.
        const int missing = std::min(sampleSize - pending.size(), count);
        pending.append(reinterpret_cast<const char*>(payload), missing);
        payload += missing;
        count -= missing;
        // The block was used up before the sample was complete; the bytes wait for the next one.
        if (pending.size() < sampleSize)
            return;
        // The reader gets a pointer into the pending buffer, which is cleared right after, so it
        // must use the bytes during the call.
        mReader.OnSamples(channel, reinterpret_cast<const quint8*>(pending.constData()), sampleSize);
        pending.clear();
    }
    const int whole = count - count % sampleSize;
    if (whole > 0)
        mReader.OnSamples(channel, payload, whole);
    if (whole < count)
        pending.append(reinterpret_cast<const char*>(payload + whole), count - whole);
}
