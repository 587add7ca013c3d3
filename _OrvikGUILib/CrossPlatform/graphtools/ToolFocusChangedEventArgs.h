#pragma once
#include "framework/core/events/ZEventArgs.h"

class ZGraphTool;

// A graph tool gained or lost the keyboard focus.
class ToolFocusChangedEventArgs : public ZEventArgs
{
public:
    ToolFocusChangedEventArgs(ZGraphTool* tool, bool gained)
        : mTool(tool)
        , mGained(gained)
    {
    }
    ZGraphTool* mTool;
    bool mGained;
};
