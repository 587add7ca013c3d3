/*
 * Creates the sensor on the first redo and from then on moves that same sensor between the set-up
 * and the removed-sensor store. Undo parks it, and a later redo restores it instead of making a
 * second one.
 */
#include "CrossPlatform/propertyadapters/commands/AddDisconnectedSensorUndoCmd.h"

#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"

#include <QDebug>

AddDisconnectedSensorUndoCmd::AddDisconnectedSensorUndoCmd(int sensorId)
    : SensorUndoBase(sensorId)
{
    setText(SensorListText(AddSensorTextId, sensorId));
}

AddDisconnectedSensorUndoCmd::~AddDisconnectedSensorUndoCmd()
{
    // Only a sensor still in the removed store is dropped; after a redo it is no longer parked and
    // must stay.
    OrvikSensor* sensor = Sensor();
    if (sensor && Hub()->IsRemovedSensor(sensor))
        Hub()->RemoveSensor(sensor, false, nullptr);
}

void AddDisconnectedSensorUndoCmd::redo()
{
    OrvikHardware* hub = Hub();
    if (!hub) {
        GiveUp("hardware manager");
        return;
    }
    // HasSensor means an earlier redo made one. Sensor can still give null then, and the command
    // gives up instead of adding a replacement.
    if (HasSensor()) {
        OrvikSensor* sensor = Sensor();
        if (!sensor) {
            GiveUp("sensor");
            return;
        }
        hub->RestoreSensor(sensor);
        return;
    }
    OrvikSensor* sensor = hub->AddUnconnectedSensor(mSensorId);
    if (!sensor) {
        // An id from a drop or a saved set-up that the catalog does not know makes nothing.
        qDebug().noquote()
            << QStringLiteral("No sensor without hardware for the sensor id %1").arg(mSensorId);
        // Qt's undo stack deletes a command that is obsolete after its redo, so no empty step is
        // left to undo.
        setObsolete(true);
        return;
    }
    SetSensor(sensor);
}

void AddDisconnectedSensorUndoCmd::undo()
{
    OrvikSensor* sensor = Sensor();
    if (!sensor) {
        GiveUp("sensor");
        return;
    }
    Hub()->RemoveSensor(sensor, true, nullptr);
}
