#pragma once
#include <QString>
#include <QVector>

namespace Korvel {
class ICustomTimer;
class IInterface;
class IInterfaceChannel;
class ISensor;

// The hardware manager's service for the digital (on/off) inputs of every interface and the owner of
// the user's custom timers, as the timer tools see it. Main thread.
class IDigitalInterface
{
public:
    // The counting and photogate-timer sensors of the manager, each once, not the custom-timer sensor.
    virtual QVector<ISensor*> GetTimerSensors() = 0;
    // Every custom timer, hidden ones too, in creation order.
    virtual QVector<ICustomTimer*> GetCustomTimers() = 0;
    // Null when the custom-timer sensor cannot be made.
    virtual ICustomTimer* CreateCustomTimer(const QString& name) = 0;
    virtual bool RemoveCustomTimer(ICustomTimer* timer, bool hideOnly) = 0;
    virtual bool RestoreCustomTimer(ICustomTimer* timer) = 0;
    // A deleted timer goes for good, with its measurement; the pointer is dangling afterwards. False for
    // a timer that is not one of the interface's.
    virtual bool ReleaseCustomTimer(ICustomTimer* timer) = 0;
    // The digital inputs of every listed interface, in list and channel order.
    virtual QVector<IInterfaceChannel*> GetDigitalChannels() = 0;
    // Whether taking away the interface (or the adapter sensor's ports) leaves no other input that
    // holds a probe or a sensor.
    virtual bool IsOnlyDigitalSource(IInterface* iface, ISensor* adapter) = 0;
    virtual bool HasSpecialTimingInput() = 0;
    virtual int CountTimingProbes() = 0;
    virtual int CountTimingProbesOn(IInterface* iface, bool includeAdapterPorts) = 0;
    virtual ~IDigitalInterface() = default;
};
} // namespace Korvel
