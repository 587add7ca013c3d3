#pragma once
#include <QUndoCommand>
#include <QUuid>
#include <QVector>

class OrvikHardware;
class OrvikInterfaceChannel;
class OrvikSensor;
namespace Korvel {
class IMeasurement;
class ISensor;
} // namespace Korvel

// The base of the undo commands through which the user changes the hardware set-up: adding, moving
// and removing sensors, probes, custom timers and wireless interfaces. A command owns no hardware
// object. It holds the identity of what it changes (a sensor's EUID, a channel's ChannelIdentity) and
// finds it again through the hardware manager at every redo and undo, so a device that left meanwhile
// leaves it nothing to touch: such a command does nothing, logs one line and marks itself obsolete,
// and the stack drops it. An undone add parks its sensor in the manager's unconnected-sensor list (the
// set-up's displacement list) or its removed-sensor store, so that redo brings the same sensor, with
// its measurements and data, back. Commands belong to the undo stack; main thread only.
//
// The hardware layer's names are kept: a sensor is known when IsSensorRegistered, present when
// IsConnected, a default-port sensor when IsAdapterSensor, a digital sensor when IsDigitalAdapter,
// deletable when CanRemove, and held by SetUserModified; ConfigureMeasurement shows and hides its
// measurements and the interface's WriteIseMeasurementId applies the choice. A sensor without
// hardware is made by AddUnconnectedSensor; UnplugSensor displaces one; the displacement list is the
// manager's unconnected list (AddToUnconnectedList, TakeUnconnectedSensor) and RememberRemovedSensor
// keeps a removed one. A channel gives up or changes its sensor through OrvikInterface::RemoveSensor
// and ReplaceSensor, its probe is GetProbeType/SetProbeType and its output goes off and on with
// DetachOutput/AttachOutput. A wireless interface is added by CreateBLEInterface, taken off with its
// sensors by RemoveInterfaceWithSensors and brought back by RestoreInterface; a custom timer's
// channels are GetChannelsOfCustomTimer and come back through ReattachCustomTimer.
class SensorUndoBase : public QUndoCommand
{
public:
    // Catalog groups and sensor ids the commands test.
    static constexpr int DigitalLineGroup = 3;
    static constexpr int AdapterSensorGroup = 6;
    static constexpr int ProbeGroup = 7;
    static constexpr int DefaultPortSensorId = 221;
    static constexpr int ContactSwitchId = 21022;
    static constexpr int TimingFamilyProbe = 22128;
    static constexpr int GateCompanionId = 21034;
    // "Add %1", the undo text of every add but the one from the displacement list.
    static constexpr int AddSensorTextId = 10475;

    // The datasheet id the command adds, removes or configures.
    int GetSensorId() const { return mSensorId; }
    // The EUID of the command's sensor; null while it has none.
    const QUuid& GetSensorUuid() const { return mSensorUuid; }

    // Sensor ids 21005 to 21008 and 21022.
    static bool IsPhotogateId(int sensorId);
    // Ids of catalog group 7: set as a channel's probe, never made into a sensor.
    static bool IsProbeGroupId(int sensorId);
    static bool InSensorGroup(int sensorId, int group);
    // The two Kobri Gate adapters, whose ports carry the gate companion.
    static bool IsGatePairId(int sensorId) { return sensorId == 266 || sensorId == 2055; }
    // The text of the id with %1 filled in with the catalog's list name of the sensor id.
    static QString SensorListText(int textId, int sensorId);

    // The manager's sensor of that EUID wherever it holds it: on a channel, among the unconnected
    // sensors or in the removed-sensor store. Null for the null EUID and when none has it.
    static OrvikSensor* FindSensor(const QUuid& euid);
    static QUuid UuidOf(Korvel::ISensor* sensor);

    // A present sensor of catalog group 3 holds the channel, and (for redo) it is no default-port
    // sensor: the command then leaves the channel alone.
    static bool IsBlockedForRedo(OrvikInterfaceChannel* channel);
    static bool IsBlockedForUndo(OrvikInterfaceChannel* channel);

    // The repository's data measurement of the hardware measurement holds at least one data set.
    static bool HasRecordedData(Korvel::IMeasurement* measurement);
    // One of the sensor's measurements has.
    static bool HasRecordedData(Korvel::ISensor* sensor);

protected:
    explicit SensorUndoBase(int sensorId);

    // The manager while it is available; null after its destruction began.
    static OrvikHardware* Hub();
    bool HasSensor() const { return !mSensorUuid.isNull(); }
    OrvikSensor* Sensor() const { return FindSensor(mSensorUuid); }
    void SetSensor(Korvel::ISensor* sensor) { mSensorUuid = UuidOf(sensor); }

    // Something the command acts on is gone: one log line, and the command is obsolete.
    void GiveUp(const char* what);
    // A first add that made no sensor: the information box of texts 10484 and 10485 is asked once,
    // after the stack's step has returned (never from inside it), and the command is obsolete, so
    // that no "Add" without a sensor stays on the stack.
    void ReportFailedAdd();
    // Lets an idle timer set-up take up the new timing sensor.
    static void TellDigitalTimerTool(Korvel::ISensor* sensor);

    // The removal of a digital adapter's ports, in port order: a port with neither sensor nor probe
    // keeps 0 and no sensor; any other keeps its sensor (or none) and probe, loses its probe, and its
    // sensor leaves, kept for undo.
    static void TakePortsOff(OrvikSensor* adapter, QVector<QUuid>& companions, QVector<int>& probes);
    // Undo of that, after the adapter is back: the probes by position (without probe events; ports
    // beyond the kept ones keep theirs), every kept sensor but those of the skipped id back, both
    // lists emptied, and the adapter announced added.
    static void PutPortsBack(
        OrvikSensor* adapter, QVector<QUuid>& companions, QVector<int>& probes, int skippedId);
    // Before a removed adapted sensor returns: the default sensor 221 that took its port in the
    // removal goes again, for good (it would be left on no channel and in no list).
    static void ClearDefaultPortSensor(OrvikSensor* removed);

    int mSensorId = 0;
    QUuid mSensorUuid;
};
