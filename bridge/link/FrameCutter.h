#pragma once
#include <QByteArray>

#include <functional>

namespace BleLink {

// Cuts the frames of one link connection out of the bytes read from it, in the order they came. The
// buffer never holds more than one frame of the largest length. Owned by the reader of that connection
// and used on its thread only.
class FrameCutter
{
public:
    enum class Status { Ok, BadLength };
    // Gets the payload of one frame; it must not call back into the cutter.
    using FrameHandler = std::function<void(const QByteArray& payload)>;

    FrameCutter();

    // Takes the bytes of one read and hands every complete frame's payload to the handler; a frame that
    // has not fully arrived waits for the next read. A length outside 1 to MaxFramePayload gives
    // BadLength with a log line and empties the buffer: nothing after it can be framed, so the caller
    // closes the connection.
    Status Read(const char* data, qint64 size, const FrameHandler& handle);
    Status Read(const QByteArray& bytes, const FrameHandler& handle);

    // Forgets a partly arrived frame, as when a new connection replaces the old one.
    void Clear();
    int BufferedBytes() const { return mBuffer.size() - mOffset; }

private:
    Status CutFrames(const FrameHandler& handle);

    QByteArray mBuffer;
    int mOffset = 0; // start of the first frame not yet handled
};

} // namespace BleLink
