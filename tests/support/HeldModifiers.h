#pragma once
#include "framework/core/platform/IModifierSource.h"

// The modifier keys a test holds down, registered for its lifetime.
class HeldModifiers : public IModifierSource
{
public:
    explicit HeldModifiers(bool shift, bool control = false)
        : mShift(shift)
        , mControl(control)
    {
        Register(this);
    }
    ~HeldModifiers() override { Register(nullptr); }
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;
    bool IsShiftDown() const override { return mShift; }
    bool IsControlDown() const override { return mControl; }

private:
    bool mShift;
    bool mControl;
};
