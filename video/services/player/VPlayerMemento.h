#pragma once
#include "framework/core/video/ZFrameRate.h"

#include <QSizeF>
#include <QString>
#include <QUuid>

namespace ZData {
class IVideoDataSource;
}

namespace OrvikVideo {

// A player's settings, taken before its back end is exchanged and given to the new one. A value
// record, main thread.
struct VPlayerMemento
{
    bool mFullScreen = false;
    bool mMuted = false;
    bool mSyncMode = false;
    int mAspectRatioMode = 1;
    QSizeF mWidgetSize;
    int mDisplayOption = 1;
    int mVolume = 100;
    QUuid mFileSetID;
    // Not owned.
    ZData::IVideoDataSource* mVideoDataSource = nullptr;
    double mPlaybackRate = 1.0;
    ZFrameRate mPlaybackFrameRate;
    bool mFrameRateSetByUser = false;
    // Data seconds.
    double mDataTime = 0.0;
    QString mPlaybackSource;
};

} // namespace OrvikVideo
