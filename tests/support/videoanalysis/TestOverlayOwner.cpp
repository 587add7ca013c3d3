/*
 * Wraps the test's image and time as the current frame and steps times by frame count.
 */
#include "tests/support/videoanalysis/TestOverlayOwner.h"

#include <QPixmap>

OrvikVideo::OverlayFrame TestOverlayOwner::GetCurrentFrame()
{
    OrvikVideo::OverlayFrame frame;
    frame.mTime = mTime;
    frame.mPixmap = QPixmap::fromImage(mFrame);
    return frame;
}

double TestOverlayOwner::AdvanceByFrames(double time, int count)
{
    // At 25 frames per second, 5 frames from 1.0 give 1.2.
    return mVideoInfo.mFramesPerSecond > 0.0 ? time + count / mVideoInfo.mFramesPerSecond : time;
}
