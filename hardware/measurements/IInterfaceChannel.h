#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

namespace Korvel {
class IChannelBinding;
class IInterface;
class IOutput;
class ISensor;

// One port of an interface as the rest of the program sees it: a sensor-bus port, an analog or digital
// input or an output, with the sensor plugged into it, the output behind it, its labels and the objects
// bound to it. The interface owns its channels. Main thread.
class IInterfaceChannel
{
public:
    virtual IInterface* GetInterface() = 0;
    virtual ISensor* GetSensor() = 0;
    virtual void SetSensor(ISensor* sensor) = 0;
    virtual IOutput* GetOutput() = 0;
    // The output goes away: it is switched off, then announced as detached. False without an output.
    virtual bool DetachOutput() = 0;
    // The output arrived: it is announced as attached, then switched on. False without an output.
    virtual bool AttachOutput() = 0;
    virtual QString GetDisplayName() = 0;
    virtual QString GetProbeLabel() = 0;
    virtual int GetKind() = 0;
    virtual int GetProbeType() = 0;
    virtual int GetChannelNumber() = 0;
    virtual int GetSensorDisplayOrder() = 0;
    // The interface's readiness test for this channel.
    virtual bool IsConnected() = 0;
    // The sensors the interface offers on this channel: catalog ids and their names, in one order.
    virtual bool GetSensorChoices(QVector<int>& ids, QStringList& names) = 0;
    virtual ISensor* AddSensor(int sensorId) = 0;
    // The catalog sensor id of the probe the user chose for this port; 0 clears it.
    virtual void SetProbeType(int sensorId) = 0;
    virtual bool IsPlugged() = 0;
    virtual void SetPlugged(bool plugged) = 0;
    virtual bool IsAnalogInput() = 0;
    virtual int ReadSensorId() = 0;
    virtual bool WriteAnalogInputWord(uint16_t word) = 0;
    virtual bool AddBinding(IChannelBinding* binding) = 0;
    virtual QVector<IChannelBinding*> GetBindings() = 0;
    virtual bool RemoveBinding(IChannelBinding* binding) = 0;
    virtual void ClearBindings() = 0;
    virtual bool HasBindings() = 0;
    virtual bool IsExpansionChannel() = 0;
    virtual bool IsExpansionAnalogChannel() = 0;
    virtual bool IsExpansionDigitalChannel() = 0;
    // Moves the probe, every binding and every user-built timer of the other channel onto this one.
    virtual void TakeOverFrom(IInterfaceChannel* other) = 0;
    virtual bool IsChannel41To44() = 0;
    virtual bool IsPlainAnalogChannel() = 0;
    virtual ~IInterfaceChannel() = default;
};
} // namespace Korvel
