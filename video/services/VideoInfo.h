#pragma once
#include "framework/core/xml/ISavable.h"

#include <QSize>
#include <QUuid>
#include <QtGlobal>

namespace Korvel {
class IVideoSensor;
}

namespace OrvikVideo {

// What the video-analysis overlay knows of the movie or image under it. Saved as the child
// element "VideoInfo" of the owner's element; the identifier and the sensor are not saved. A value
// record, main thread.
class VideoInfo : public ISavable
{
public:
    // Sizes and frame counts read from a file are held to these.
    static constexpr int MaxFrameDimension = 16384;
    static constexpr quint32 MaxFrameCount = 0x7fffffff;

    // Appends "VideoInfo" to the element.
    void Save(QDomElement& element) override;
    // Reads the first child "VideoInfo"; an item that is missing, malformed or not finite leaves
    // its field.
    void Load(QDomElement& element) override;

    // As shown: width and height exchanged for quarter turns.
    QSize mFrameSize;
    double mPixelAspect = 1.0;
    quint32 mNumberOfFrames = 0;
    double mDuration = 0.0;
    double mStartFrameTime = 0.0;
    double mStopFrameTime = 0.0;
    double mFramesPerSecond = 0.0;
    double mTimeOffset = 0.0;
    QUuid mID;
    // 0 with no file set, -1 for a still image.
    qint32 mRunNumber = 0;
    // Not owned; null when none.
    Korvel::IVideoSensor* mVideoSensor = nullptr;
};

} // namespace OrvikVideo
