#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace Korvel {
class IInterface;

// Query: connect a logging sensor (and copy its data)? mConnect is preset true and decides; the other
// two answers are the subscriber's own and the raisers do not read them.
class ConnectAndHarvestDataQueryEventArgs : public ZEventArgs
{
public:
    ConnectAndHarvestDataQueryEventArgs() = default;
    explicit ConnectAndHarvestDataQueryEventArgs(IInterface* iface)
        : mInterface(iface)
        , mConnect(true)
        , mHarvest(false)
        , mOption(false)
    {
    }

    IInterface* mInterface = nullptr;
    bool mConnect = false;
    bool mHarvest = false;
    bool mOption = false;
};
} // namespace Korvel
