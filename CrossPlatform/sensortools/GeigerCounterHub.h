#pragma once
#include <QUuid>

// The hub's record-once measurement as the Geiger counter tool uses it: the null EUID clears it.
namespace GeigerCounterHub {
void SetRecordOnceMeasurement(const QUuid& measurement);
QUuid GetRecordOnceMeasurement();
// The EUID of the sensor's measurement 0; null when the hub or the measurement is missing.
QUuid FirstMeasurementOf(const QUuid& sensor);
} // namespace GeigerCounterHub
