#pragma once
#include "video/services/OverlayFrame.h"
#include "video/services/VideoInfo.h"

#include <QImage>
#include <QString>

namespace OrvikVideo {

// What the video-analysis overlay asks of the picture it draws over: a movie player or a still
// snapshot. Main thread.
class IVideoOverlayOwner
{
public:
    virtual ~IVideoOverlayOwner() = default;

    virtual void SetDisplayOption(int option) = 0;
    virtual int GetRunNumber() = 0;
    virtual VideoInfo GetVideoInfo() = 0;
    virtual OverlayFrame GetCurrentFrame() = 0;
    virtual void UpdateOverlay() = 0;
    // A time of one movie (from) as a time of another (to).
    virtual double ConvertTime(double time, const VideoInfo& from, const VideoInfo& to) = 0;
    virtual double AdvanceByFrames(double time, int count) = 0;
    virtual QString GetPlaybackSource() = 0;
    virtual QImage GetFrameImage(double time) = 0;
};

} // namespace OrvikVideo
