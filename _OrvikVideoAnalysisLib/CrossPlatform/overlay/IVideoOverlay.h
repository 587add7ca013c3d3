#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlayControl.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayState.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/VideoOverlayFrameEventArgs.h"

#include <QPixmap>
#include <QPointF>
#include <QSizeF>

class ZToolObject;

// The video overlay as the movie display drives it: its state, its picture's video information, the
// frame on show, frame filtering, placement, parking and resuming. Saved through the overlay
// object's ISavable as the child element "VideoOverlay". An object finds its overlay by walking up
// its parent items; the overlay is also the appearance provider of what it holds. Main thread.
class IVideoOverlay : public IVideoOverlayControl
{
public:
    ZEvent<VideoOverlayFrameEventArgs&> FrameRequested;
    ZEvent<OverlayState::Enum> OverlayStateChanged;
    // Raised after the picture's video information changed.
    ZEvent<const OrvikVideo::VideoInfo&> VideoInfoChanged;

    virtual void SetOverlayState(OverlayState::Enum state) = 0;
    virtual OverlayState::Enum GetOverlayState() = 0;
    // A change only in what is not compared (duration, offset, identifier, run) is no change.
    virtual void SetVideoInfo(const OrvikVideo::VideoInfo& info) = 0;
    virtual OrvikVideo::VideoInfo GetVideoInfo() = 0;
    // Stores the frame with its index computed from its time into the frame's word.
    virtual void SetCurrentFrame(const OrvikVideo::OverlayFrame& frame) = 0;
    virtual OrvikVideo::OverlayFrame GetCurrentFrame() = 0;
    // Only while taking input and with the frame filter switched on; otherwise unchanged.
    virtual void FilterFrame(QPixmap& image) = 0;
    virtual void SetGeometry(QPointF position, QSizeF size, double scale) = 0;
    virtual void Park() = 0;
    virtual void Resume() = 0;

    // The overlay's own reference to its one tool of a single-instance kind (coordinates,
    // calibration, location, frame filter, automatic tracking); null when it has none or for
    // another kind.
    virtual ZToolObject* GetSingleInstanceTool(int kind) = 0;
};

// The nearest item from the given one up its parent chain that is an overlay; null when none is.
IVideoOverlay* FindVideoOverlay(QGraphicsItem* item);
