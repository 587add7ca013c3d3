#pragma once
#include <QMap>
#include <QUuid>

namespace ImportHelper {

// The sample period of every imported sensor by its EUID, in identifier order: what the run parameter
// sets write as their sample rates. Process-wide; every importer empties it when it starts. Main thread.
class SamplePeriodTable
{
public:
    static const QMap<QUuid, double>& GetSamplePeriods();
    static void SetSamplePeriod(const QUuid& sensor, double period);
    static void ClearSamplePeriods();
};

} // namespace ImportHelper
