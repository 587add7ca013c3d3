#include "bridge/link/FrameCutter.h"

#include "bridge/link/LinkConstants.h"

#include <QDebug>
#include <QtEndian>

namespace BleLink {

namespace {
constexpr int InitialBufferRoom = 2048;
constexpr int LargestFrameBytes = FrameLengthBytes + MaxFramePayload;
}

FrameCutter::FrameCutter()
{
    mBuffer.reserve(InitialBufferRoom);
}

FrameCutter::Status FrameCutter::Read(const QByteArray& bytes, const FrameHandler& handle)
{
    return Read(bytes.constData(), bytes.size(), handle);
}

FrameCutter::Status FrameCutter::Read(const char* data, qint64 size, const FrameHandler& handle)
{
    // A long read goes in by slices, so the buffer stays within one largest frame: a frame of a valid
    // length always completes inside it.
    while (size > 0) {
        if (mOffset > 0) {
            mBuffer.remove(0, mOffset);
            mOffset = 0;
        }
        const int take = int(qMin<qint64>(size, LargestFrameBytes - mBuffer.size()));
        mBuffer.append(data, take);
        data += take;
        size -= take;
        if (CutFrames(handle) == Status::BadLength)
            return Status::BadLength;
    }
    return Status::Ok;
}

FrameCutter::Status FrameCutter::CutFrames(const FrameHandler& handle)
{
    while (mBuffer.size() - mOffset >= FrameLengthBytes) {
        const qint32 length = qFromBigEndian<qint32>(mBuffer.constData() + mOffset);
        if (length < 1 || length > MaxFramePayload) {
            qWarning() << "BleLink::FrameCutter::Read : frame length" << length << "outside 1 to"
                       << MaxFramePayload << "- the connection is closed";
            Clear();
            return Status::BadLength;
        }
        if (mBuffer.size() - mOffset - FrameLengthBytes < length)
            break;
        handle(mBuffer.mid(mOffset + FrameLengthBytes, length));
        mOffset += FrameLengthBytes + length;
    }
    return Status::Ok;
}

void FrameCutter::Clear()
{
    mBuffer.clear();
    mBuffer.reserve(InitialBufferRoom);
    mOffset = 0;
}

} // namespace BleLink
