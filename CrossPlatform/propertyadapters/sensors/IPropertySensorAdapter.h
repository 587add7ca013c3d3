#pragma once
#include "CrossPlatform/propertyadapters/PropertyAdapter.h"

// The common face of the adapters of hardware sensors and port channels, so the adapter cache and the
// set-up panel treat them alike. The code that showed the adapter in a pop-up calls OnPropertiesClosed
// after the pop-up closed with a true result. Main thread.
class IPropertySensorAdapter : public PropertyAdapter
{
public:
    virtual QString GetSensorName() = 0;
    // The id as decimal text.
    virtual QString GetSensorID() = 0;
    virtual void OnPropertiesClosed() { }
};
