#pragma once
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"

// Holds values with a unit. Main thread.
class ZPhysicalQuantityPropertyManager : public ZPropertyManagerBase
{
public:
    using ZPropertyManagerBase::ZPropertyManagerBase;
};
