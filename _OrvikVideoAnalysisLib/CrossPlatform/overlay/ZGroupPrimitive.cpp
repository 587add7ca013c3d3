/*
 * Works out the group's bounds from its children at each call.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZGroupPrimitive.h"

QRectF ZGroupPrimitive::boundingRect() const
{
    return childrenBoundingRect();
}
