#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZAutoTrackingToolEventArgs.h"
#include "framework/core/events/ZEvent.h"

class IOverlayTrackedObject;
class IVideoOverlay;
class QGraphicsItem;

// The automatic tracking tool as the dialog and the property panel drive it. Main thread.
class IOverlayAutotrackingTool
{
public:
    ZEvent<IOverlayAutotrackingTool*, ZAutoTrackingToolEventArgs&> Tracking;

    virtual ~IOverlayAutotrackingTool() = default;
    // Does nothing while a run goes on.
    virtual void Start() = 0;
    virtual void Stop(int reason) = 0;
    virtual bool IsRunning() = 0;
    // The tracked object the run fills.
    virtual IOverlayTrackedObject* GetTrackedObject() = 0;
    // Read by the dialog when a run starts.
    virtual bool GetFlag() = 0;
    virtual IVideoOverlay* GetOverlay() = 0;
    virtual QGraphicsItem* GetToolItem() = 0;
};
