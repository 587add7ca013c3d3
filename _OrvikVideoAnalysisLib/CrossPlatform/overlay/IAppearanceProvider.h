#pragma once
#include "framework/core/events/ZEvent.h"

#include <QColor>

class QGraphicsItem;

// The overlay's drawing settings as its primitives, handles and tools read them. Raises
// AppearanceChanged with itself after a change. Main thread.
class IAppearanceProvider
{
public:
    ZEvent<IAppearanceProvider*> AppearanceChanged;

    virtual double GetHandleRadius() = 0;
    virtual QColor GetHandleHighlightColor() = 0;
    virtual QColor GetHandleColor() = 0;
    // While false a dragged handle is hidden and the magnifier may take its place.
    virtual bool GetKeepHandlesWhileDragging() = 0;
    virtual bool GetUseMagnifierWithTools() = 0;
    // The magnifier's graphics item, a child of the overlay's parent; null when there is none.
    virtual QGraphicsItem* GetMagnifier() = 0;
    // The pen width of a tool's line thickness.
    virtual double GetLineWidth(int thickness) = 0;
    virtual ~IAppearanceProvider() = default;
};
