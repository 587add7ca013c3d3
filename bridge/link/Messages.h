#pragma once
#include "bridge/link/LinkConstants.h"

#include <QByteArray>
#include <QString>

#include <variant>

// The messages of the bridge to the main program, one record each: the Result of a request, and the
// reports and device events the bridge sends unasked.
namespace BleLink {

struct Result
{
    static constexpr LinkCode Code = LinkCode::Result;
    bool mResult = false;
};

// One scanned device. A reserved double (0.0) travels after the signal strength; it carries nothing.
struct DeviceFound
{
    static constexpr LinkCode Code = LinkCode::DeviceFound;
    qint32 mDeviceType = 0;
    qint32 mDeviceSubType = 0;
    qint32 mSignalStrength = 0; // dBm
    bool mConnected = false;
    bool mAttached = false; // an event sink is attached: it was connected through this link once
    bool mVariantFlag = false;
    QString mDeviceName;
};

struct Disconnected
{
    static constexpr LinkCode Code = LinkCode::Disconnected;
    QString mDeviceName;
    qint32 mCode = 0; // 0 after a disconnect request, -1 when the link was lost
};

// A decoded one always has 0 <= mSize <= mData.size(); the value is the first mSize bytes.
struct Notification
{
    static constexpr LinkCode Code = LinkCode::Notification;
    QString mDeviceName;
    quint32 mCharacteristicId = 0;
    QByteArray mData;
    qint32 mSize = 0;
};

struct DeviceError
{
    static constexpr LinkCode Code = LinkCode::DeviceError;
    QString mDeviceName;
    qint32 mFirstCode = 0;
    qint32 mSecondCode = 0;
};

struct DeviceEvent
{
    static constexpr LinkCode Code = LinkCode::DeviceEvent;
    QString mDeviceName;
    qint32 mEventValue = 0; // 1: a write found the device unreachable
};

using Message = std::variant<Result, DeviceFound, Disconnected, Notification, DeviceError, DeviceEvent>;

} // namespace BleLink
