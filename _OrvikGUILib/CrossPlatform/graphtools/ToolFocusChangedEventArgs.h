#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "framework/core/events/ZEventArgs.h"

class ZGraphTool;

// A graph tool gained or lost the keyboard focus; the token is the tool's identity.
class ToolFocusChangedEventArgs : public ZEventArgs
{
public:
    ToolFocusChangedEventArgs(ZGraphTool* tool, bool gained, const ZDataToken& token = ZDataToken())
        : mTool(tool)
        , mGained(gained)
        , mToken(token)
    {
    }
    ZGraphTool* mTool;
    bool mGained;
    ZDataToken mToken;
};
