#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayMeasurementTool.h"

#include <QColor>
#include <QObject>

// The settings of a note on the overlay as the property panel shows them. Main thread.
class IOverlayAnnotationTool : public virtual IOverlayMeasurementTool
{
public:
    // The colour of the text at the cursor; a new one goes to the selection or the text typed next.
    virtual QColor GetTextColor() = 0;
    virtual void SetTextColor(const QColor& color) = 0;
    virtual bool GetBackTransparent() = 0;
    virtual void SetBackTransparent(bool transparent) = 0;
    virtual QColor GetBackColor() = 0;
    virtual void SetBackColor(const QColor& color) = 0;
    virtual bool GetShowBorder() = 0;
    virtual void SetShowBorder(bool show) = 0;
    virtual QColor GetBorderColor() = 0;
    virtual void SetBorderColor(const QColor& color) = 0;
    // Kept and saved; the note's own geometry does not use it.
    virtual int GetGravity() = 0;
    virtual void SetGravity(int gravity) = 0;
    virtual bool GetShowPointer() = 0;
    virtual void SetShowPointer(bool show) = 0;
};

// Asked for by this name, a note answers with the interface.
Q_DECLARE_INTERFACE(IOverlayAnnotationTool, "IOverlayAnnotationTool")
