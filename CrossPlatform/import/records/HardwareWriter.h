#pragma once
#include <vector>

class QDomElement;

// The writers of an imported Hardware section in the hardware manager's vocabulary (Interface,
// Channel, Sensor, Measurement, Output, Adapter, UnconnectedSensor). Every index that comes from an
// older file is checked against the channel count before a channel is addressed; what lies outside is
// left out with a log line. They keep no state. Main thread.
namespace ImportHelper {

class InterfaceRecord;
class OutputRecord;
class SensorRecord;

// Appends an UnconnectedSensor element and, for a type other than 0, an Interface with a new EUID and
// its channels, probes, sensors, adapters and outputs. Empties the name suffix and name id of every
// sensor it writes.
void WriteInterfaceRecord(InterfaceRecord& record, QDomElement& hardware);
// The on-board sensors (catalog group 22) of an interface record of type 0, on the four channels of an
// interface of type 23.
void WriteGroupedSensorsInterface(
    InterfaceRecord& record, QDomElement& hardware, const std::vector<SensorRecord*>& sensors);
void WriteSensor(SensorRecord& sensor, QDomElement& element);
void WriteOutput(const OutputRecord& output, QDomElement& element);

} // namespace ImportHelper
