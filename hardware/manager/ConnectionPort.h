#pragma once
#include <QString>

#include <cstdint>

// One way to reach an interface, as the interface chooser and the wireless sensor list show it. For
// a Bluetooth LE device the port name is its address as the scanner gives it.
struct ConnectionPort
{
    QString mPortName;
    int64_t mReserved = 0;
    int32_t mInterfaceType = 0;
    int32_t mDeviceNumber = 0;
    int32_t mSecondDeviceNumber = 0;
    int64_t mDeviceValue = 0;
    bool mWireless = false;
    bool mConnected = false;
    bool mDeviceFlag = false;
};
