#include "hardware/manager/OrvikHardware.h"

#include "hardware/interfaces/halvex/HL300Interface.h"
#include "hardware/interfaces/halvex/HL450Interface.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/transports/halvex/HL300SerialDriver.h"
#include "hardware/transports/halvex/HL450SerialDriver.h"
#include "hardware/transports/serial/ISerialPort.h"

#include <QDebug>

#include <algorithm>

namespace {

bool IsHalvexSerialType(int type)
{
    return type == HL450Interface::HL450Type || type == HL300Interface::HL300Type;
}

} // namespace

void OrvikHardware::DetectSerialDevices()
{
    const QVector<OrvikInterface*> listed = mInterfaces;
    for (OrvikInterface* iface : listed) {
        // Only the older analog interfaces repeat a handshake; a balance's empty connect would drop it.
        if (!iface->GetSerialDriver() || !IsHalvexSerialType(iface->GetType()) || iface->Connect(QString()))
            continue;
        iface->SetSerialDriver(nullptr);
        Korvel::InterfaceEventArgs arguments(iface);
        OnInterfaceDisconnected.Raise(*this, arguments);
        AnnounceChannels(iface, false);
        qDebug("Interface not responding to connection request");
    }
    for (ISerialPort* port : GetOpenSerialPorts()) {
        const bool held = std::any_of(mInterfaces.begin(), mInterfaces.end(),
            [port](OrvikInterface* iface) { return iface->GetSerialDriver() == port; });
        if (held)
            continue;
        int kind = 0;
        if (HL450SerialDriver(port).Probe()) {
            kind = HL450Interface::HL450Type;
            qDebug("Detected HL450 on serial port");
        } else if (HL300SerialDriver(port).ConnectHL300()) {
            kind = HL300Interface::HL300Type;
            qDebug("Detected HL300 on serial port");
        }
        if (kind == 0)
            continue;
        for (OrvikInterface* iface : qAsConst(mInterfaces)) {
            if (iface->GetType() != kind || iface->GetSerialDriver())
                continue;
            iface->SetSerialDriver(port);
            if (OnInterfaceConnected.HandlerCount() > 0) {
                Korvel::InterfaceEventArgs arguments(iface);
                OnInterfaceConnected.Raise(*this, arguments);
            }
            AnnounceChannels(iface, true);
            qDebug("Attached serial device to interface");
            return;
        }
        OrvikInterface* iface = CreateInterfaceObject(kind, 0, false);
        if (!iface)
            continue;
        if (!mChoosingInterfaces)
            SetCurrentInterfaceType(kind);
        iface->SetSerialDriver(port);
        AppendInterface(iface);
        UpdateInterfaceIdentifiers(0, false);
        if (OnInterfaceAdded.HandlerCount() > 0) {
            Korvel::InterfaceEventArgs arguments(iface);
            OnInterfaceAdded.Raise(*this, arguments);
        }
        if (OnInterfaceConnected.HandlerCount() > 0) {
            Korvel::InterfaceEventArgs arguments(iface);
            OnInterfaceConnected.Raise(*this, arguments);
        }
        qDebug("Created new interface for serial device");
        return;
    }
}
