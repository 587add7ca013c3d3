#pragma once
#include "CrossPlatform/propertyadapters/commands/ChannelIdentity.h"

#include <QUndoCommand>
#include <QUuid>

class OrvikInterfaceChannel;
namespace Korvel {
class IInterfaceChannel;
class ISensor;
} // namespace Korvel

// The base of the steps that move a sensor, a probe or user-built timers from one port to another in
// the set-up display. It names the two ports by their identities and finds them again at every redo
// and undo, so a step whose interface was unplugged meanwhile touches nothing. A move that would lose
// hardware (no source, onto its own port, onto a port of another interface or one that is taken, or
// too few ports for the sensor) is refused at its first redo, and a later step whose ports or sensor
// are gone gives up: either way the step logs one line and marks itself obsolete, so the undo stack
// drops it and nothing changes. Never merges. Main thread.
class DragDropSensorUndoCommandBase : public QUndoCommand
{
public:
    DragDropSensorUndoCommandBase(Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to);

    const ChannelIdentity& GetFromChannel() const { return mFromChannel; }
    const ChannelIdentity& GetToChannel() const { return mToChannel; }

protected:
    // Both ports as they are now.
    struct Ports
    {
        OrvikInterfaceChannel* mFrom = nullptr;
        OrvikInterfaceChannel* mTo = nullptr;
    };
    // False, with the step refused or given up, when a port is named by none or is gone.
    bool FindPorts(Ports& ports);

    // The target gets the source's sensor (and probe, when it has one); the sensor's ports become the
    // target alone.
    static void MoveSensor(Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to);
    static void ClearChannel(Korvel::IInterfaceChannel* channel);
    // The sensor on the channel, when there is one, is announced connected and then changed.
    static void AnnounceChannel(Korvel::IInterfaceChannel* channel);
    // Text with the source's sensor name, or the plain text without a sensor.
    void SetSensorText(Korvel::IInterfaceChannel* from, int withSensor, int withoutSensor);
    // At the first redo: the ports differ and belong to one interface, and the source holds a sensor,
    // which the step remembers. Later: the sensor is the one moved, on the port it should be on.
    bool CheckSensorMove(const Ports& ports, bool undoing);
    // Marks the step obsolete and says so in the log; true so that redo can return at once.
    bool Refuse(const char* why);

    ChannelIdentity mFromChannel;
    ChannelIdentity mToChannel;
    // The moved sensor, learnt at the first redo of a sensor move.
    QUuid mSensor;
};
