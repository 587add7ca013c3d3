#pragma once
#include "framework/core/platform/IModifierSource.h"

#include <QList>

#include <utility>

// The modifier keys, and other keys (Qt key codes, off the keypad), a test holds down, registered for
// its lifetime.
class HeldModifiers : public IModifierSource
{
public:
    explicit HeldModifiers(bool shift, bool control = false, QList<int> keys = {})
        : mShift(shift)
        , mControl(control)
        , mKeys(std::move(keys))
    {
        Register(this);
    }
    ~HeldModifiers() override { Register(nullptr); }
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;
    bool IsShiftDown() const override { return mShift; }
    bool IsControlDown() const override { return mControl; }
    bool IsKeyDown(int key, bool keypad) const override { return !keypad && mKeys.contains(key); }

private:
    bool mShift;
    bool mControl;
    QList<int> mKeys;
};
