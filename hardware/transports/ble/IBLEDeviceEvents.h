#pragma once
#include <QtGlobal>

// The callbacks of a Bluetooth LE device to the one object attached as its sink (a driver or an
// interface). They come on the transport's thread: the bridge link's socket thread, a thread of the
// Bluetooth LE runtime or a simulated device's own thread, never on the caller's. A sink only stores
// and posts; it may detach itself (IBLEDevice::SetEventSink with none) from within a callback.
class IBLEDeviceEvents
{
public:
    virtual ~IBLEDeviceEvents() = default;

    // A characteristic with notifications on changed its value; the bytes live for the call only.
    virtual void OnNotification(quint32 characteristicId, const quint8* bytes, int count)
    {
        Q_UNUSED(characteristicId)
        Q_UNUSED(bytes)
        Q_UNUSED(count)
    }
    // 1: a write found the device unreachable.
    virtual void OnDeviceEvent(int value) { Q_UNUSED(value) }
    virtual void OnError(int firstCode, int secondCode)
    {
        Q_UNUSED(firstCode)
        Q_UNUSED(secondCode)
    }
    virtual void OnConnected() { }
    // 0 after a disconnect request, -1 when the link was lost.
    virtual void OnDisconnected(int code) { Q_UNUSED(code) }
};
