/*
 * Creates the handles and fills mHandles before ConnectHandles runs on them.
 */
#include "tests/support/videoanalysis/TestToolObject.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"

TestToolObject::TestToolObject(QGraphicsObject* overlay, int kind, int handleCount)
    : ZToolObject(overlay)
{
    mObjectType = kind;
    for (int i = 0; i < handleCount; ++i) {
        ZDragHandle* handle = new ZDragHandle(this);
        handle->setPos(10.0 * (i + 1), 10.0 * (i + 1));
        mHandles.append(handle);
    }
    ConnectHandles();
}

void TestToolObject::SetInitialPosition()
{
    // Kept before the base class places the tool, so mPlacement is already set during that call.
    mPlacement = NextPlacementOffset();
    ZToolObject::SetInitialPosition();
}
