#pragma once
#include "CrossPlatform/outputs/ICalculationOwner.h"

// A parameter whose value is a number typed or stepped by the user unless it follows an expression.
class INumberValueOwner : public virtual ICalculationOwner
{
public:
    virtual void SetFixedValueInUse(int parameterId, bool inUse) = 0;
};
