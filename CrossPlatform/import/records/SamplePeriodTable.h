#pragma once
#include <QMap>
#include <QUuid>

// The sample period of every imported sensor by its EUID, in identifier order: what the run parameter
// sets write as their sample rates. Process-wide; every importer empties it when it starts. Main thread.
namespace ImportHelper {

const QMap<QUuid, double>& SamplePeriods();
void SetSamplePeriod(const QUuid& sensor, double period);
void ClearSamplePeriods();

} // namespace ImportHelper
