/*
 * Maps Qt's frame pixel formats to this program's own format codes.
 */
#include "video/services/VideoFormat.h"

namespace OrvikVideo {

int FrameFormatCode(QVideoFrame::PixelFormat format)
{
    switch (format) {
    case QVideoFrame::Format_ARGB32:
        return ZVideoFormat::ARGB32;
    case QVideoFrame::Format_RGB32:
        return ZVideoFormat::RGB32;
    case QVideoFrame::Format_RGB24:
        return ZVideoFormat::RGB24;
    case QVideoFrame::Format_YUV420P:
        return ZVideoFormat::YUV420P;
    case QVideoFrame::Format_YUYV:
        // YUYV and YUY2 are two names for the same packed 4:2:2 byte order.
        return ZVideoFormat::YUY2;
    case QVideoFrame::Format_YV12:
        return ZVideoFormat::YV12;
    case QVideoFrame::Format_NV12:
        return ZVideoFormat::NV12;
    // Any other format, such as Format_Jpeg, gives Unknown, so callers need to expect that value.
    default:
        return ZVideoFormat::Unknown;
    }
}

} // namespace OrvikVideo
