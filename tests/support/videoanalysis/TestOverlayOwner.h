#pragma once
#include "video/services/IVideoOverlayOwner.h"

#include <QImage>

#include <functional>

// An overlay owner that serves the frames the test draws, answers the video information and run
// number the test sets, and counts what the overlay asks of it. Steps by time + frames / rate;
// converts a time between video informations by the scale and shift the test sets.
class TestOverlayOwner : public OrvikVideo::IVideoOverlayOwner
{
public:
    void SetDisplayOption(int) override
    {
        ++mNotices;
        if (mOnNotice)
            mOnNotice();
    }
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
    // What the test does when the overlay tells its owner of a change; an overlay reading a saved
    // element does so before it has ended its loading.
    std::function<void()> mOnNotice;
    int mRedraws = 0;
};
