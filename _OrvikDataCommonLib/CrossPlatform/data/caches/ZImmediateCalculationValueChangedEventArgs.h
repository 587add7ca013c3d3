/*
 * Carries the values before and after a change as its own copies, so a handler can compare them
 * whatever the source holds by then.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/events/ZEventArgs.h"

// The immediate value of a constant formula changed.
class ZImmediateCalculationValueChangedEventArgs : public ZEventArgs
{
public:
    ZImmediateCalculationValueChangedEventArgs(const ZDataValue& before, const ZDataValue& after)
        : oldValue(before)
        , newValue(after)
    {
    }

    ZDataValue oldValue;
    ZDataValue newValue;
};
