#pragma once

// What an item that shows floating buttons hears of them.
class IFloatingButtonOwner
{
public:
    virtual ~IFloatingButtonOwner() = default;
    virtual void FloatingButtonsShown() = 0;
    virtual void FloatingButtonsHidden() = 0;
    virtual void FloatingButtonClicked(int index) = 0;
};
