#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayMeasurementTool.h"

// The frame filter's settings as the property panel edits them. The ranges are for the editors;
// the setters store any value. Each setter asks the overlay's owner to show the frame again. The
// switch is named apart from the tools' mouse enabling, which the overlay sets on every tool.
class IFrameFilter : public virtual IOverlayMeasurementTool
{
public:
    virtual bool IsFilterEnabled() = 0;
    virtual void SetFilterEnabled(bool enabled) = 0;
    virtual bool IsInvertColors() = 0;
    virtual void SetInvertColors(bool invert) = 0;
    virtual bool IsMakeGrayscale() = 0;
    virtual void SetMakeGrayscale(bool grey) = 0;
    virtual double GetGain() = 0;
    virtual void SetGain(double gain) = 0;
    virtual void GetGainRange(double& minimum, double& maximum) = 0;
    virtual double GetBias() = 0;
    virtual void SetBias(double bias) = 0;
    virtual void GetBiasRange(double& minimum, double& maximum) = 0;
};
