#pragma once
#include "CrossPlatform/movie/ZMeasurementToolPropertyAdapterBase.h"
#include "CrossPlatform/properties/ZDoubleRangeType.h"

class IFrameFilter;

// The frame filter in the property browser: its switch, and while it is on its black-and-white and
// inversion switches, gain and bias.
class ZFrameFilterToolPropertyAdapter : public ZMeasurementToolPropertyAdapterBase
{
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ GetEnabled WRITE SetEnabled)
    Q_PROPERTY(bool MakeBlackWhite READ GetMakeBlackWhite WRITE SetMakeBlackWhite)
    Q_PROPERTY(bool InvertColors READ GetInvertColors WRITE SetInvertColors)
    Q_PROPERTY(ZDoubleRangeType Gain READ GetGain WRITE SetGain)
    Q_PROPERTY(ZDoubleRangeType Bias READ GetBias WRITE SetBias)

public:
    Q_INVOKABLE QString GetMetaData(QString propertyName) override;

    bool GetEnabled();
    // Makes the surfaces fetch the metadata again, which shows or hides the dependent settings.
    void SetEnabled(bool enabled);
    bool GetMakeBlackWhite();
    void SetMakeBlackWhite(bool grey);
    bool GetInvertColors();
    void SetInvertColors(bool invert);
    ZDoubleRangeType GetGain();
    void SetGain(ZDoubleRangeType gain);
    ZDoubleRangeType GetBias();
    void SetBias(ZDoubleRangeType bias);

private:
    IFrameFilter* Filter() const;
};
