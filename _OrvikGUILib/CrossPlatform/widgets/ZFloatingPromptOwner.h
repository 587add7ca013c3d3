#pragma once

// What a floating prompt tells its owner: the pointer entered or left the panel.
class ZFloatingPromptOwner
{
public:
    virtual void PromptHoverEntered() = 0;
    virtual void PromptHoverLeft() = 0;
};
