#pragma once
#include "video/services/IVideoOverlayOwner.h"

#include <QImage>

// An overlay owner that serves the frames the test draws, answers the video information and run
// number the test sets, and counts what the overlay asks of it. Steps by time + frames / rate;
// converts a time between video informations by the scale and shift the test sets.
class TestOverlayOwner : public OrvikVideo::IVideoOverlayOwner
{
public:
    void SetDisplayOption(int) override { ++mNotices; }
    int GetRunNumber() override { return mRunNumber; }
    OrvikVideo::VideoInfo GetVideoInfo() override { return mVideoInfo; }
    OrvikVideo::OverlayFrame GetCurrentFrame() override;
    void UpdateOverlay() override { ++mRedraws; }
    double ConvertTime(double time, const OrvikVideo::VideoInfo&, const OrvikVideo::VideoInfo&) override
    {
        return time * mConvertScale + mConvertShift;
    }
    double AdvanceByFrames(double time, int count) override;
    QString GetPlaybackSource() override { return mName; }
    QImage GetFrameImage(double) override { return mFrame; }

    OrvikVideo::VideoInfo mVideoInfo;
    QImage mFrame;
    double mTime = 0.0;
    double mConvertShift = 0.0;
    double mConvertScale = 1.0;
    int mRunNumber = 4;
    QString mName = QStringLiteral("movie");
    int mNotices = 0;
    int mRedraws = 0;
};
