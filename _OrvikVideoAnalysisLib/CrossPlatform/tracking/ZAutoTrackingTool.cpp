#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/ZAutoTrackingTool.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"

#include <QDebug>

ZAutoTrackingTool::ZAutoTrackingTool(QGraphicsObject* overlay)
    : ZToolObject(overlay)
{
    mObjectType = OverlayObjectType::AutotrackingTool;
}

void ZAutoTrackingTool::Start()
{
    qInfo() << "ZAutoTrackingTool::Start : automatic tracking is not available; the run ends at once";
    ZAutoTrackingToolEventArgs started(0);
    Tracking.Raise(this, started);
    ZAutoTrackingToolEventArgs ended(2);
    Tracking.Raise(this, ended);
}

void ZAutoTrackingTool::Stop(int reason)
{
    ZAutoTrackingToolEventArgs ended(reason);
    Tracking.Raise(this, ended);
}

IOverlayTrackedObject* ZAutoTrackingTool::GetTrackedObject()
{
    IVideoOverlay* overlay = GetVideoOverlay();
    return overlay ? overlay->GetActiveTrackedObject() : nullptr;
}
