#pragma once
#include "video/services/FrameConverters.h"

#include <QByteArray>
#include <QtGlobal>

namespace OrvikVideo {

// One frame as a frame source read it: its own size and plane layout (a stream may change size
// between frames), its time from the stream's start and the stream flags. The pixels are the
// frame's own copy. A value record, any thread.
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
    // Bytes from one row's start to the next, each at least the plane's row of pixels.
    int mLineSize[MaxPlanes] = {};
    int mPlaneOffset[MaxPlanes] = {};
    int mPlaneLength[MaxPlanes] = {};
    QByteArray mData;

    bool IsEndOfStream() const { return (mStreamFlags & EndOfStream) != 0; }

    // The planes for the frame converters; valid while this record and its data live unchanged.
    VideoFramePlanes Planes() const
    {
        VideoFramePlanes planes;
        for (int plane = 0; plane < mPlaneCount && plane < MaxPlanes; ++plane) {
            planes.mData[plane] = reinterpret_cast<const uchar*>(mData.constData()) + mPlaneOffset[plane];
            planes.mStride[plane] = mLineSize[plane];
            planes.mLength[plane] = mPlaneLength[plane];
        }
        return planes;
    }
};

} // namespace OrvikVideo
