#pragma once
#include "video/services/IVideoOverlayOwner.h"

#include <QImage>

namespace OrvikVideo {

// A still picture that hosts the video-analysis overlay as a one-frame movie of one second. Shares
// the image it is made from. Main thread.
class ZSnapshot : public QImage, public IVideoOverlayOwner
{
public:
    ZSnapshot() = default;
    explicit ZSnapshot(const QImage& image);

    void SetDisplayOption(int) override { }
    int GetRunNumber() override { return -1; }
    VideoInfo GetVideoInfo() override;
    OverlayFrame GetCurrentFrame() override;
    void UpdateOverlay() override { }
    double ConvertTime(double time, const VideoInfo&, const VideoInfo&) override { return time; }
    double AdvanceByFrames(double, int) override { return 0.0; }
    QString GetPlaybackSource() override { return QString(); }
    // A deep copy of the whole picture.
    QImage GetFrameImage(double time) override;
};

} // namespace OrvikVideo
