#pragma once
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"

// Holds folders. Main thread.
class ZDirPropertyManager : public ZPropertyManagerBase
{
public:
    using ZPropertyManagerBase::ZPropertyManagerBase;
};
