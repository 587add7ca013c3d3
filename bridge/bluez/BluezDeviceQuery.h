#pragma once
#include "bridge/device/IAdvertisementSource.h"

#include <QMap>
#include <QString>
#include <QVariantMap>

class QDBusObjectPath;

// What BlueZ knows of a remote device, asked over the system bus: whether it is known, whether it is
// connected (to any program) and the name it reports of itself.
// Threading: any thread; the call waits at most the time given.
namespace BluezDeviceQuery {

// Interfaces of one object, each with its properties, as BlueZ's object manager lists them.
using InterfaceMap = QMap<QString, QVariantMap>;

IAdvertisementSource::RemoteDevice Query(quint64 address, int timeoutMs);
// The device of that address among the objects of one listing: its "org.bluez.Device1" interface.
IAdvertisementSource::RemoteDevice FindDevice(
    const QMap<QDBusObjectPath, InterfaceMap>& objects, quint64 address);
// "AA:BB:CC:DD:EE:FF", as BlueZ writes addresses.
QString AddressText(quint64 address);

} // namespace BluezDeviceQuery
