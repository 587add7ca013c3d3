#pragma once

#include <QString>

#include <cstdint>

namespace Korvel {
class IInterface;

// No connected interface matched a saved one and the matcher made this one instead, named with the
// catalog's name of its type. Listeners tell the user only while the flag is set.
class InterfaceMatchFailedEventArgs
{
public:
    InterfaceMatchFailedEventArgs() = default;
    InterfaceMatchFailedEventArgs(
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
    bool mShowMessage = true;
};
} // namespace Korvel
