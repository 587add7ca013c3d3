#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ContextMenuRequestEventArgs.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectChangeEventArgs.h"
#include "framework/core/events/ZEvent.h"

class IVideoOverlay;
class QGraphicsItem;
class QString;

// Everything drawn over a movie frame that has an identity of its own: the overlay, its tracked
// objects and its tools. A virtual base, so that a class implementing it twice over holds one copy;
// the most-derived object builds its events first. Main thread.
class IOverlayObject
{
public:
    ZEvent<IOverlayObject*, const OverlayObjectChangeEventArgs&> ObjectChanging;
    ZEvent<IOverlayObject*, const OverlayObjectChangeEventArgs&> ObjectChanged;
    ZEvent<IOverlayObject*, const ContextMenuRequestEventArgs&> ContextMenuRequested;
    ZEvent<IOverlayObject*> ObjectDeleted;

    virtual int GetObjectType() = 0;
    virtual QGraphicsItem* GetGraphicsItem() = 0;
    // Null when the object's parent is not an overlay.
    virtual IVideoOverlay* GetVideoOverlay() = 0;
    virtual void* GetUserData() = 0;
    virtual void SetUserData(void* data) = 0;
    virtual void SetToolTip(const QString& text) = 0;
    virtual bool IsLoaded() = 0;
    virtual void MarkLoaded() = 0;
    virtual ~IOverlayObject() = default;
};
