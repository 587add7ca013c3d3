#pragma once
#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
class IInterface;
}

// The argument of the expansion-port manager's event: the interface whose panel was shown or hidden,
// and its new state.
class ExpansionPortVisibilityArgs : public ZEventArgs
{
public:
    ExpansionPortVisibilityArgs(Korvel::IInterface* iface, bool visible)
        : mInterface(iface)
        , mVisible(visible)
    {
    }

    Korvel::IInterface* mInterface;
    bool mVisible;
};
