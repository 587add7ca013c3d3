#pragma once
#include <QtGlobal>

// What an OrvikBLEDriver reports to the one object registered as its sink. Every callback comes on
// the transport's thread (the device's notification thread, or the USB device's reader), never on
// the caller's, except the sensor ids of a RequestSensorId answer, which arrive before that call
// returns. A sink only stores values; its owner's polls act on them. The defaults do nothing.
class IOrvikBLEDriverEvents
{
public:
    virtual ~IOrvikBLEDriverEvents() = default;

    // Battery report: voltage (mV), level (percent) and the status byte.
    virtual void OnDeviceStatus(int voltage, int level, int status)
    {
        Q_UNUSED(voltage)
        Q_UNUSED(level)
        Q_UNUSED(status)
    }
    virtual void OnSensorId(int channelIndex, int sensorId)
    {
        Q_UNUSED(channelIndex)
        Q_UNUSED(sensorId)
    }
    // A time synchronisation completed; the driver now holds a synchronisation base.
    virtual void OnTimeSynced() { }
    virtual void OnInterfaceConnected() { }
    // 0 after a disconnect request, -1 when the link was lost, else the device's own reason.
    virtual void OnInterfaceDisconnected(int code) { Q_UNUSED(code) }
    // The device is gone for good (switched off, unplugged, unreachable).
    virtual void OnInterfaceRemoved() { }
    // The accessory port is in use.
    virtual void OnStateChanged(bool state) { Q_UNUSED(state) }
    virtual void OnInterfaceError(int code) { Q_UNUSED(code) }
    // A data error on a channel: kind 3 a receive buffer overflowed (data was dropped), others a
    // read error.
    virtual void OnError(int kind, int channelIndex)
    {
        Q_UNUSED(kind)
        Q_UNUSED(channelIndex)
    }
    // The device restarted a channel's stream with that value.
    virtual void OnChannelReset(int channelIndex, int value)
    {
        Q_UNUSED(channelIndex)
        Q_UNUSED(value)
    }
    // The channel's hardware trigger fired; its held data is released.
    virtual void OnChannelFlagged(int channelIndex) { Q_UNUSED(channelIndex) }
    virtual void OnOrvcodeEvent(int event, int code)
    {
        Q_UNUSED(event)
        Q_UNUSED(code)
    }
    virtual void OnMeltTempEvent(int event) { Q_UNUSED(event) }
    virtual void OnGMEvent(int event) { Q_UNUSED(event) }
    virtual void OnOverload() { }
};
