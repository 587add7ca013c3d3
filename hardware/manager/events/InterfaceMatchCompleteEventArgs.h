#pragma once

#include <QString>

#include <cstdint>

namespace Korvel {
class IInterface;

// A saved Bluetooth LE interface (type, subtype and saved name) matched a connected one.
class InterfaceMatchCompleteEventArgs
{
public:
    InterfaceMatchCompleteEventArgs() = default;
    InterfaceMatchCompleteEventArgs(
        int32_t interfaceType, int32_t subtype, const QString& name, IInterface* iface)
        : mInterfaceType(interfaceType)
        , mSubtype(subtype)
        , mName(name)
        , mInterface(iface)
    {
    }

    int32_t mInterfaceType = 0;
    int32_t mSubtype = 0;
    QString mName;
    IInterface* mInterface = nullptr;
};
} // namespace Korvel
