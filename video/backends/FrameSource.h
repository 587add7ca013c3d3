#pragma once
#include "framework/core/video/VideoFileInfo.h"
#include "video/backends/DecodedFrame.h"
#include "video/backends/MediaResult.h"

#include <QString>
#include <QUuid>

namespace OrvikVideo {

// All that a movie player knows of a movie file: it opens the file, learns its streams and facts,
// chooses the frame format, seeks and reads one decoded frame after the other. Each operation
// answers a MediaResult (negative on failure) and logs its own failures, except SetPosition and
// CanSeek, whose callers decide. One thread at a time; the owner's.
class FrameSource
{
public:
    virtual ~FrameSource() = default;

    // The full path of a file; a source opened before is closed first.
    virtual MediaResult Open(const QString& path) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // The first video and the last audio stream; an index not found keeps the caller's value.
    virtual MediaResult FindStreamIndexes(int& videoIndex, int& audioIndex) = 0;
    // Chooses the output of a stream: video frames come as IYUV, NV12 or YUY2 (a native format that
    // is none of these is converted to YUY2), audio as PCM. The subtype is written on success only.
    virtual MediaResult ConfigureOutputType(int streamIndex, QUuid& subtype) = 0;
    // Size, rate, rotation (0, 90, 180 or 270: the clockwise turn that shows the frames upright),
    // subtype and duration of the first video stream.
    virtual MediaResult ExtractFileInfo(VideoFileInfo& info) = 0;
    // NotInitialized without an open file; else canSeek is 1 for a file that can seek, 0 otherwise.
    virtual MediaResult CanSeek(int& canSeek) = 0;
    // 100 ns from the start; the next frame read is the key frame at or before it. Nothing happens,
    // successfully, without an open file.
    virtual MediaResult SetPosition(qint64 position) = 0;
    // The next frame of the configured video stream; after the last one, success with the stream
    // flags holding DecodedFrame::EndOfStream and no pixels.
    virtual MediaResult ReadFrame(DecodedFrame& frame) = 0;
};

} // namespace OrvikVideo
