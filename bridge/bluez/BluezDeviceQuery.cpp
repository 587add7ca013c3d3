/*
 * Asks BlueZ for its whole object listing in one blocking D-Bus call and searches the reply for a
 * device by address. Query does the call and the decoding; FindDevice works on the decoded listing
 * alone, so it needs no bus.
 */
#include "bridge/bluez/BluezDeviceQuery.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingReply>
#include <QDebug>

using BluezManagedObjects = QMap<QDBusObjectPath, BluezDeviceQuery::InterfaceMap>;
// Both map types must be known to the meta-type system before qDBusRegisterMetaType can take them.
Q_DECLARE_METATYPE(BluezDeviceQuery::InterfaceMap)
Q_DECLARE_METATYPE(BluezManagedObjects)

namespace BluezDeviceQuery {

QString AddressText(quint64 address)
{
    QString text;
    // Goes from the highest of the six bytes to the lowest: 0x010203040AFF gives
    // "01:02:03:04:0A:FF". The width of 2 with a '0' fill keeps the leading zeros; bits above the
    // 48th are ignored.
    for (int shift = 40; shift >= 0; shift -= 8) {
        if (!text.isEmpty())
            text += QLatin1Char(':');
        text += QStringLiteral("%1").arg(uint((address >> shift) & 0xFF), 2, 16, QLatin1Char('0')).toUpper();
    }
    return text;
}

IAdvertisementSource::RemoteDevice FindDevice(const BluezManagedObjects& objects, quint64 address)
{
    const QString wanted = AddressText(address);
    IAdvertisementSource::RemoteDevice remote;
    for (const InterfaceMap& interfaces : objects) {
        // The listing also holds objects that are not devices, such as adapters; they lack this
        // interface and are skipped.
        const auto device = interfaces.constFind(QStringLiteral("org.bluez.Device1"));
        if (device == interfaces.constEnd())
            continue;
        if (device->value(QStringLiteral("Address")).toString().compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        remote.mFound = true;
        remote.mConnected = device->value(QStringLiteral("Connected")).toBool();
        remote.mName = device->value(QStringLiteral("Name")).toString();
        break;
    }
    return remote;
}

IAdvertisementSource::RemoteDevice Query(quint64 address, int timeoutMs)
{
    // The static's initialisation runs once even when several threads query together. Without the
    // registration qdbus_cast could not unpack the nested maps.
    static const bool registered = [] {
        qDBusRegisterMetaType<InterfaceMap>();
        qDBusRegisterMetaType<BluezManagedObjects>();
        return true;
    }();
    Q_UNUSED(registered)
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.bluez"), QStringLiteral("/"),
        QStringLiteral("org.freedesktop.DBus.ObjectManager"), QStringLiteral("GetManagedObjects"));
    const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::Block, timeoutMs);
    // A timeout or an absent BlueZ service arrives as an error message, and the caller gets a
    // default RemoteDevice, as for an unknown address.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        qWarning().noquote() << "BluezDeviceQuery : cannot list the devices BlueZ knows:"
                             << reply.errorMessage();
        return {};
    }
    const BluezManagedObjects objects = qdbus_cast<BluezManagedObjects>(reply.arguments().constFirst());
    return FindDevice(objects, address);
}

} // namespace BluezDeviceQuery
