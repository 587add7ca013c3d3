#pragma once
#include "framework/core/events/ZEvent.h"

#include <QColor>
#include <QString>

class QFont;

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
    // Fills the font with the application's label font and returns it.
    virtual QFont& GetLabelFont(QFont& font) = 0;
    virtual bool GetUseMagnifierWithTools() = 0;
    // The magnifier's caption, "%1" standing for its magnification.
    virtual QString GetMagnificationText() = 0;
    // The magnifier's graphics item, a child of the overlay's parent; null when there is none.
    virtual QGraphicsItem* GetMagnifier() = 0;
    // The next colour of the cycle given to new tracked objects.
    virtual QColor GetNextTrackColor() = 0;
    virtual QString GetSecondaryText() = 0;
    // The pen width of a tool's line thickness.
    virtual double GetLineWidth(int thickness) = 0;
    // Scales that grow with the larger side of the frame.
    virtual double GetLabelScale() = 0;
    virtual double GetMarkerScale() = 0;
    virtual double GetMarkerPenWidth() = 0;
    // The gap between a tool's label and the end of what it labels.
    virtual double GetLabelMargin() = 0;
    virtual ~IAppearanceProvider() = default;
};
