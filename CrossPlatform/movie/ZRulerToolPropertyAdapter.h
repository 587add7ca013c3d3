#pragma once
#include "CrossPlatform/movie/ZMeasurementToolPropertyAdapterBase.h"

// The ruler's appearance, precision and copied value in the property surfaces.
class ZRulerToolPropertyAdapter : public ZMeasurementToolPropertyAdapterBase
{
    Q_OBJECT

public:
    Q_INVOKABLE QString GetMetaData(QString propertyName) override;
};
