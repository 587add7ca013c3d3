#pragma once
#include "CrossPlatform/movie/ZMeasurementToolPropertyAdapterBase.h"

// The 3-D converter tool shows no property in any surface.
class ZCoordinateSystemConverterToolPropertyAdapter : public ZMeasurementToolPropertyAdapterBase
{
    Q_OBJECT

public:
    Q_INVOKABLE QString GetMetaData(QString propertyName) override;
};
