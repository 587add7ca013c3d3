#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/TrackObjectFactory.h"

// The single-point tracker joins here when it exists.
IOverlayTrackedObject* CreateTrackObject(int, QGraphicsObject*)
{
    return nullptr;
}
