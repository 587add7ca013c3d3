#pragma once
#include "CrossPlatform/propertyadapters/commands/ChannelIdentity.h"
#include "CrossPlatform/propertyadapters/commands/SensorUndoBase.h"

class OrvikInterface;
namespace Korvel {
class IInterfaceChannel;
}

// The base of the commands that act on one channel of an interface: the channel (by its identity),
// the add flag passed on to the interface's AddSensor (a wireless interface records it per channel).
// Main thread.
class SensorUndoCommand : public SensorUndoBase
{
public:
    const ChannelIdentity& GetChannel() const { return mChannel; }
    bool GetAddFlag() const { return mAddFlag; }

protected:
    SensorUndoCommand(Korvel::IInterfaceChannel* channel, int sensorId, bool addFlag);

    // What a step acts on as it is now: the channel, its interface and the command's sensor (null
    // while the command has none). Not found, with the command given up, when the channel is gone
    // (or there never was one) or the manager no longer knows the sensor.
    struct Targets
    {
        OrvikInterfaceChannel* mChannel = nullptr;
        OrvikInterface* mInterface = nullptr;
        OrvikSensor* mSensor = nullptr;
        bool mFound = false;
    };
    Targets FindTargets();
    // The sensor alone; false, with the command given up, when the manager no longer knows it.
    bool FindOwnSensor(OrvikSensor*& sensor);
    // Takes the sensor off the channel through the interface and keeps it: in the removed-sensor
    // store, or with the flag among the unconnected sensors.
    static void TakeOffChannel(OrvikInterface* iface, OrvikInterfaceChannel* channel, bool toUnconnected);
    // The channel's interface has a type (0 is none).
    static bool HasInterfaceType(OrvikInterface* iface);

    ChannelIdentity mChannel;
    bool mAddFlag = false;
};
