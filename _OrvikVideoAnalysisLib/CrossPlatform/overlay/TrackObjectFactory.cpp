/*
 * Hands kind and overlay unchanged to ZTrackObject, in the signature that TrackObjectCreator
 * describes.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/TrackObjectFactory.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZTrackObject.h"

IOverlayTrackedObject* CreateTrackObject(int kind, QGraphicsObject* overlay)
{
    return ZTrackObject::CreateTrackObject(kind, overlay);
}
