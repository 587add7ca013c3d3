#pragma once
#include "CrossPlatform/movie/ZMeasurementToolPropertyAdapterBase.h"

// The circle tool's appearance, precision and copied value in the property surfaces.
class ZCircleToolPropertyAdapter : public ZMeasurementToolPropertyAdapterBase
{
    Q_OBJECT

public:
    Q_INVOKABLE QString GetMetaData(QString propertyName) override;
};
