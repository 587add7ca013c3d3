#pragma once
#include "bridge/link/Messages.h"

// Takes what the bridge sends unasked (device reports and device events); Results stay with the
// link. Called on the link's socket thread, one message at a time, in the order they came.
class IBridgeMessageHandler
{
public:
    virtual ~IBridgeMessageHandler() = default;
    virtual void HandleBridgeMessage(const BleLink::Message& message) = 0;
};
