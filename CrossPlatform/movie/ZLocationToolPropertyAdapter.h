#pragma once
#include "CrossPlatform/movie/ZMeasurementToolPropertyAdapterBase.h"

// The location tool's appearance in the property surfaces.
class ZLocationToolPropertyAdapter : public ZMeasurementToolPropertyAdapterBase
{
    Q_OBJECT

public:
    Q_INVOKABLE QString GetMetaData(QString propertyName) override;
    // Null detaches.
    virtual void SetLocationTool(IOverlayMeasurementTool* tool);
};
