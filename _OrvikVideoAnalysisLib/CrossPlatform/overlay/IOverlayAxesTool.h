#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayMeasurementTool.h"

#include <QString>

// The coordinate axes of an overlay as the property panel edits them: their labels and a reset to the
// default place. Main thread.
class IOverlayAxesTool : public virtual IOverlayMeasurementTool
{
public:
    virtual QString GetXLabel() = 0;
    // The shown label takes the text at the next layout of the axes.
    virtual void SetXLabel(const QString& label) = 0;
    virtual QString GetYLabel() = 0;
    virtual void SetYLabel(const QString& label) = 0;
    // Puts the origin back at the default place and the axes level; their size stays.
    virtual void ResetAxes() = 0;
};
