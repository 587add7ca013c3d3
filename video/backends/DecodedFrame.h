#pragma once
#include "video/services/FrameConverters.h"

#include <QtGlobal>

#include <memory>

namespace OrvikVideo {

// One frame as a frame source read it: its own size and plane layout (a stream may change size
// between frames), its time from the stream's start and the stream flags. The pixels are read-only
// and shared: copies of the record keep them alive together, whether they are the decoder's own
// buffer or a converted copy. A value record; any thread may read the pixels of its copy.
struct DecodedFrame
{
    static constexpr quint32 EndOfStream = 2;
    static constexpr int MaxPlanes = VideoFramePlanes::MaxPlanes;

    // 100 ns units; the first frame of a file is at 0.
    qint64 mTimeStamp = 0;
    quint32 mStreamFlags = 0;
    // A ZVideoFormat code; -1 when the read gave no frame.
    int mFormatCode = -1;
    int mWidth = 0;
    int mHeight = 0;
    int mPlaneCount = 0;
    const uchar* mPlaneData[MaxPlanes] = {};
    // Bytes from one row's start to the next, each at least the plane's row of pixels.
    int mLineSize[MaxPlanes] = {};
    // Bytes that may be read from the plane's first byte; they hold all of its rows.
    qsizetype mPlaneLength[MaxPlanes] = {};
    std::shared_ptr<const void> mPixels;

    bool IsEndOfStream() const { return (mStreamFlags & EndOfStream) != 0; }

    // The planes for the frame converters; valid while a copy of this record lives.
    VideoFramePlanes Planes() const
    {
        VideoFramePlanes planes;
        for (int plane = 0; plane < mPlaneCount && plane < MaxPlanes; ++plane) {
            planes.mData[plane] = mPlaneData[plane];
            planes.mStride[plane] = mLineSize[plane];
            planes.mLength[plane] = mPlaneLength[plane];
        }
        return planes;
    }
};

} // namespace OrvikVideo
