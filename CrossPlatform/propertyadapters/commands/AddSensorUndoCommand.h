#pragma once
#include "CrossPlatform/propertyadapters/commands/SensorUndoCommand.h"

// Adds a sensor of a datasheet id to a free channel, or sets a probe-group id as the channel's probe.
// The first redo makes the sensor through the interface (taking a displaced sensor of the id back
// from the unconnected sensors first); every later redo puts the same sensor back, and undo parks it
// in the removed-sensor store. A Kobri Gate adapter (266, 2055) brings the gate companion 21034 on its
// first two ports; a photogate id sets the timing probe and tells the digital timer tool. Main thread.
class AddSensorUndoCommand : public SensorUndoCommand
{
public:
    AddSensorUndoCommand(Korvel::IInterfaceChannel* channel, int sensorId, bool addFlag);

    void undo() override;
    void redo() override;

    // Puts the companion of the sensor on the adapter interface's first two ports of the sensor (both
    // with the timing probe): the same companion again once there is one, else a new one of the id.
    virtual void AddCompanionSensor(int companionId);
    // Takes the companion off the ports (kept), with the probes of both ports and of the channel.
    virtual void RemoveCompanionSensor();

    const QUuid& GetCompanionUuid() const { return mCompanionSensor; }

protected:
    // The parts of redo and undo that the displacement-list commands share.
    // A group-6 id dropped on a port (not an analog input) that holds the default sensor 221: that
    // sensor is the one undo puts back.
    void CaptureReplacedSensor(OrvikInterfaceChannel* channel);
    // The first add on the channel; on failure the channel's probe goes back to what it was and the
    // failure is reported. Null on failure.
    OrvikSensor* AddFirstSensor(OrvikInterface* iface, OrvikInterfaceChannel* channel, int probeBefore);
    // Undo's last step: the default sensor back on a port for an adapted sensor (only once one was
    // replaced, when asked), else the channel's sensor off the channel, kept (in the store, or with
    // the flag among the unconnected sensors).
    void ReplaceOrTakeOff(OrvikInterface* iface, OrvikInterfaceChannel* channel, OrvikSensor* sensor,
        bool onlyWhenReplaced, bool toUnconnected);

    QUuid mReplacedSensor;
    QUuid mCompanionSensor;
    int mSavedProbe = -1;
    int mClearedProbe = -1;
    QUuid mDisplacedSensor;
};
