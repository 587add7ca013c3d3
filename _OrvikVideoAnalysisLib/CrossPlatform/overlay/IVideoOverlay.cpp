/*
 * Climbs the parent items to the nearest overlay, the given item included.
 */
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"

#include <QGraphicsItem>

IVideoOverlay* FindVideoOverlay(QGraphicsItem* item)
{
    for (; item; item = item->parentItem()) {
        // A cross-cast: IVideoOverlay does not derive from QGraphicsItem, so static_cast would not
        // compile.
        if (IVideoOverlay* overlay = dynamic_cast<IVideoOverlay*>(item))
            return overlay;
    }
    return nullptr;
}
