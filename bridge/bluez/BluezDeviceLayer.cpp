/*
 * Builds the device layer around one BluetoothThread, co-owned by the source, the link factory and
 * each link made, so the thread lasts as long as the last of them.
 */
#include "bridge/bluez/BluezDeviceLayer.h"

#include "bridge/bluez/BluetoothThread.h"
#include "bridge/bluez/BluezAdvertisementSource.h"
#include "bridge/bluez/BluezGattLink.h"

BleDeviceLayer MakeBluezDeviceLayer()
{
    auto thread = std::make_shared<BluetoothThread>();
    BleDeviceLayer layer;
    layer.mSource = std::make_unique<BluezAdvertisementSource>(thread, layer.mWaits.mConnectStepMs);
    layer.mMakeLink = [thread](quint64 address, IGattLink::Listener& listener) -> std::unique_ptr<IGattLink> {
        return std::make_unique<BluezGattLink>(thread, address, listener);
    };
    return layer;
}
