#pragma once
#include <QString>
#include <QtGlobal>

// What a scanner tells of one device it knows: its entry in the device list and in the device
// reports of the bridge link.
struct BLEDeviceRecord
{
    QString mName; // display name: the key FindDevice takes, on every route
    qint32 mDeviceType = 0; // interface type code of the name classifier
    qint32 mSubType = 0;
    qint32 mSignalStrength = -64; // mean of the recent samples, dBm
    // Marked for the hardware manager to connect; no route of the transports marks a device.
    bool mToBeConnected = false;
    bool mConnected = false;
    bool mAttached = false; // an event sink is attached
    bool mVariantFlag = false;
    quint8 mStatusByte = 0; // from the device's advertisement
};
