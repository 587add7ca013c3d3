#pragma once
#include "bridge/link/LinkConstants.h"

#include <QByteArray>
#include <QString>

#include <variant>

// The requests of the main program to the bridge, one record each. Devices are named by their display
// name; characteristics by their 32-bit identifier, which travels as a signed int.
namespace BleLink {

struct StartScanning
{
    static constexpr LinkCode Code = LinkCode::StartScanning;
};

struct StopScanning
{
    static constexpr LinkCode Code = LinkCode::StopScanning;
};

struct Connect
{
    static constexpr LinkCode Code = LinkCode::Connect;
    QString mDeviceName;
};

struct Disconnect
{
    static constexpr LinkCode Code = LinkCode::Disconnect;
    QString mDeviceName;
};

struct Notifications
{
    static constexpr LinkCode Code = LinkCode::Notifications;
    QString mDeviceName;
    quint32 mCharacteristicId = 0;
    bool mEnable = false;
};

// Writes the first mLength bytes of mData; a decoded one always has 0 <= mLength <= mData.size().
struct Write
{
    static constexpr LinkCode Code = LinkCode::Write;
    QString mDeviceName;
    quint32 mCharacteristicId = 0;
    QByteArray mData;
    qint32 mLength = 0;
    bool mWithResponse = false; // false: the bridge answers no Result at all
};

struct Language
{
    static constexpr LinkCode Code = LinkCode::Language;
    QString mResourceFolder; // sent, never used by the bridge
    QString mLanguageAbbreviation;
};

using Request
    = std::variant<StartScanning, StopScanning, Connect, Disconnect, Notifications, Write, Language>;

} // namespace BleLink
