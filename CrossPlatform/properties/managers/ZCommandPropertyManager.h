#pragma once
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"

// Holds commands. No two command values are equal, so every press set here reaches the object.
// Main thread.
class ZCommandPropertyManager : public ZPropertyManagerBase
{
public:
    using ZPropertyManagerBase::ZPropertyManagerBase;
};
