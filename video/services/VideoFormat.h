#pragma once
#include <QVideoFrame>

namespace OrvikVideo {

// The frame format code of a buffer of pixels, as the back ends and the converters exchange it; -1
// means no known format.
namespace ZVideoFormat {
enum Enum { Unknown = -1, ARGB32 = 0, RGB32 = 1, RGB24 = 2, YUV420P = 3, YUY2 = 4, YV12 = 5, NV12 = 6 };
}

// The code of a Qt video pixel format; -1 for every format the converters do not read.
int FrameFormatCode(QVideoFrame::PixelFormat format);

} // namespace OrvikVideo
