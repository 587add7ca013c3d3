#pragma once
#include "CrossPlatform/outputs/ICalculationOwner.h"

// A parameter whose value is a mode (0 off, 1 on, 5 and 6 the same under automatic switching, 3
// following the expression), changed with a change code that says why. Main thread.
class IOutputModeOwner : public virtual ICalculationOwner
{
public:
    virtual bool ApplyMode(int mode, int change) = 0;
    virtual bool SetAutoMode(bool on, int change) = 0;
    virtual void ApplyParameterMode(int parameterId, int mode, int change) = 0;
    virtual void ExpressionStateChanged(bool on, int change) = 0;
    // Named in the mode command texts.
    virtual QString GetModeName() = 0;
};
