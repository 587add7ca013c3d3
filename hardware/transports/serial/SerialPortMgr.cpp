/*
 * Compares each scan with the ports held from earlier polls and tells the handler what left and
 * what came. Removals come first, so a device replaced on the same path is reported gone before
 * its successor arrives.
 */
#include "hardware/transports/serial/SerialPortMgr.h"

#include "hardware/transports/serial/ISerialPort.h"
#include "hardware/transports/serial/ISerialPortEventHandler.h"

#include <algorithm>

SerialPortMgr::SerialPortMgr() = default;

// Ports still held are deleted here without a removal report.
SerialPortMgr::~SerialPortMgr() = default;

void SerialPortMgr::PollForConnections(ISerialPortEventHandler& handler)
{
    const QVector<SerialPortInfo> present = ScanPorts();
    for (size_t i = 0; i < mHeld.size();) {
        const SerialPortInfo& info = mHeld[i].mInfo;
        const bool stays = std::any_of(present.begin(), present.end(),
            [&](const SerialPortInfo& scanned) { return scanned.SameDevice(info); });
        if (stays) {
            ++i;
            continue;
        }
        // The entry leaves the list before the handler is told, while the local pointer keeps the
        // port alive during the call and deletes it afterwards. The index stays, as the next entry
        // has moved into its place.
        std::unique_ptr<ISerialPort> gone = std::move(mHeld[i].mPort);
        mHeld.erase(mHeld.begin() + std::ptrdiff_t(i));
        handler.OnSerialPortRemoved(gone.get());
    }
    for (const SerialPortInfo& scanned : present) {
        const bool held = std::any_of(
            mHeld.begin(), mHeld.end(), [&](const Held& entry) { return entry.mInfo.SameDevice(scanned); });
        if (held)
            continue;
        std::unique_ptr<ISerialPort> port = MakePort(scanned);
        // A port that could not be made is not held, so the next poll tries it again.
        if (!port)
            continue;
        ISerialPort* arrived = port.get();
        mHeld.push_back(Held { scanned, std::move(port), &handler });
        handler.OnSerialPortArrived(arrived);
    }
}

void SerialPortMgr::ReleaseDevices(ISerialPortEventHandler* handler, ISerialPort* port)
{
    for (size_t i = 0; i < mHeld.size();) {
        // A null port matches all entries of this handler; entries of other handlers stay.
        if (mHeld[i].mHandler != handler || (port && mHeld[i].mPort.get() != port)) {
            ++i;
            continue;
        }
        std::unique_ptr<ISerialPort> released = std::move(mHeld[i].mPort);
        mHeld.erase(mHeld.begin() + std::ptrdiff_t(i));
        if (handler)
            handler->OnSerialPortRemoved(released.get());
    }
}
