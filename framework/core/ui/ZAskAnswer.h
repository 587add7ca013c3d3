#pragma once
#include "framework/core/ui/ZAskButton.h"

// What the user answered to a ZAskRequest: the button and the state of the check box (the request's
// initial state when it had none).
struct ZAskAnswer
{
    ZAskButton::Enum mButton = ZAskButton::NoButton;
    bool mChecked = false;
};
