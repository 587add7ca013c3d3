#pragma once

class QFont;
class ZGraphVisualLayerer;

// What a graph tool reads of the owner that lists it.
class ISmartToolOwner
{
public:
    virtual ~ISmartToolOwner() = default;

    virtual QFont ToolFont() const = 0;
    virtual void* ToolContext() const = 0;
    virtual void SetToolContext(void* context) = 0;
    virtual ZGraphVisualLayerer* ToolLayerer() const = 0;
    virtual int ToolCount() const = 0;
};
