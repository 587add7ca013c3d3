#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayState.h"
#include "video/services/VideoInfo.h"

#include <QList>

class IOverlayMeasurementTool;
class ZToolObject;

// The video overlay as its objects, primitives and tools see it: whether tools are shown, its state,
// its picture and its tools. An object finds its overlay by walking up its parent items; the overlay
// is also the appearance provider of what it holds. Main thread.
class IVideoOverlay : public virtual IOverlayObject
{
public:
    // Raised after the picture's video information changed.
    ZEvent<const OrvikVideo::VideoInfo&> VideoInfoChanged;

    virtual bool GetToolsTracksVisible() = 0;
    // The tools in the overlay's order.
    virtual QList<IOverlayMeasurementTool*> GetToolObjects() = 0;
    virtual OverlayState::Enum GetOverlayState() = 0;
    virtual OrvikVideo::VideoInfo GetVideoInfo() = 0;
    // The overlay's own reference to its one tool of a single-instance kind (coordinates,
    // calibration, location, frame filter, automatic tracking); null when it has none or for
    // another kind.
    virtual ZToolObject* GetSingleInstanceTool(int kind) = 0;
};

// The nearest item from the given one up its parent chain that is an overlay; null when none is.
IVideoOverlay* FindVideoOverlay(QGraphicsItem* item);
