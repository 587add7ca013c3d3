#pragma once
#include <QPixmap>
#include <QtGlobal>

namespace OrvikVideo {

// The frame an overlay owner shows now, as the video-analysis overlay asks for it. A value record,
// main thread.
struct OverlayFrame
{
    // Data time, seconds.
    double mTime = 0.0;
    // The frame index the video-analysis overlay computes from the time; owners leave 0.
    quint64 mReserved = 0;
    QPixmap mPixmap;
};

} // namespace OrvikVideo
