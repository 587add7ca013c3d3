#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
class IInterface;
class ISensor;

// The stress-strain apparatus starts (mInUse) or stops using a sensor as an input; either sensor may be
// null.
class StressStrainUsageChangedEventArgs : public ZEventArgs
{
public:
    StressStrainUsageChangedEventArgs() = default;
    StressStrainUsageChangedEventArgs(IInterface* iface, bool inUse, ISensor* sensor, ISensor* previousSensor)
        : mInterface(iface)
        , mInUse(inUse)
        , mSensor(sensor)
        , mPreviousSensor(previousSensor)
    {
    }

    IInterface* mInterface = nullptr;
    bool mInUse = false;
    ISensor* mSensor = nullptr;
    ISensor* mPreviousSensor = nullptr;
};
} // namespace Korvel
