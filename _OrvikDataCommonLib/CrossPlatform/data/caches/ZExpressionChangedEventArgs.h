#pragma once

#include "framework/core/events/ZEventArgs.h"

// A calculation expression changed. change: 0 the working expression was replaced, 1 its texts, 2 a
// symbol was rebound, 3 an explicit notification, 4 the settings.
class ZExpressionChangedEventArgs : public ZEventArgs
{
public:
    ZExpressionChangedEventArgs(int changeKind, bool valueDidChange, bool byUser)
        : change(changeKind)
        , valueChanged(valueDidChange)
        , userAction(byUser)
    {
    }

    int change;
    bool valueChanged;
    bool userAction;
};
