#pragma once
#include "bridge/device/IAdvertisementSource.h"
#include "bridge/device/IGattLink.h"
#include "bridge/link/LinkConstants.h"

#include <functional>
#include <memory>

// The bridge's way to the Bluetooth LE devices: where advertisements come from, how a GATT link to a
// device is made, and how long a device waits for each step. The BlueZ layer in the program; the
// simulated one in tests.
struct BleDeviceLayer
{
    // Bounds of the steps a device waits for, in milliseconds: each step of a connect, the write of a
    // client configuration, a write. They stay below the main program's own waits for the Results.
    struct Waits
    {
        int mConnectStepMs = 5000;
        int mDescriptorMs = 4000;
        int mWriteMs = BleLink::BridgeWriteWaitMs;
    };

    // Makes the link to the device of that address; its listener lives longer than the link.
    using LinkFactory
        = std::function<std::unique_ptr<IGattLink>(quint64 address, IGattLink::Listener& listener)>;

    std::unique_ptr<IAdvertisementSource> mSource;
    LinkFactory mMakeLink;
    Waits mWaits;
};
