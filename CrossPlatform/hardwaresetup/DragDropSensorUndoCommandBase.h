#pragma once
#include <QUndoCommand>

namespace Korvel {
class IInterfaceChannel;
class ISensor;
}
class OrvikInterfaceChannel;

// The base of the steps that move a sensor, a probe or user-built timers from one port to another in
// the set-up display: it holds the two channels and the moves the steps share. A move that would
// lose hardware (no source, onto its own port, onto a port of another interface or one that is
// taken, or too few ports for the sensor) is refused at its first redo: the step marks itself
// obsolete, so the undo stack drops it and nothing changes. Never merges. Main thread.
class DragDropSensorUndoCommandBase : public QUndoCommand
{
public:
    DragDropSensorUndoCommandBase(Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to);

    Korvel::IInterfaceChannel* GetFromChannel() const { return mFromChannel; }
    Korvel::IInterfaceChannel* GetToChannel() const { return mToChannel; }

protected:
    // The target gets the source's sensor (and probe, when it has one); the sensor's ports become the
    // target alone.
    static void MoveSensor(Korvel::IInterfaceChannel* from, Korvel::IInterfaceChannel* to);
    static void ClearChannel(Korvel::IInterfaceChannel* channel);
    // The sensor on the channel, when there is one, is announced connected and then changed.
    static void AnnounceChannel(Korvel::IInterfaceChannel* channel);
    // Text with the source's sensor name, or the plain text without a sensor.
    void SetSensorText(int withSensor, int withoutSensor);
    // Both ports exist, differ and belong to one interface, and the source holds a sensor.
    bool IsSensorMovePossible() const;
    // Marks the step obsolete and says so in the log; true so that redo can return at once.
    bool Refuse(const char* why);

    Korvel::IInterfaceChannel* mFromChannel;
    Korvel::IInterfaceChannel* mToChannel;
};
