/*
 * Presents a still image as a one-frame movie, with fixed video details and its picture as pixmap
 * or copy.
 */
#include "video/services/ZSnapshot.h"

namespace OrvikVideo {

ZSnapshot::ZSnapshot(const QImage& image)
    : QImage(image)
{
}

VideoInfo ZSnapshot::GetVideoInfo()
{
    VideoInfo info;
    info.mFrameSize = size();
    info.mNumberOfFrames = 1;
    info.mDuration = 1.0;
    info.mFramesPerSecond = 1.0;
    info.mPixelAspect = 1.0;
    info.mRunNumber = -1;
    return info;
}

OverlayFrame ZSnapshot::GetCurrentFrame()
{
    OverlayFrame frame;
    frame.mPixmap = QPixmap::fromImage(*this);
    return frame;
}

QImage ZSnapshot::GetFrameImage(double)
{
    // The time is ignored; changing the copy leaves the snapshot alone.
    return copy();
}

} // namespace OrvikVideo
