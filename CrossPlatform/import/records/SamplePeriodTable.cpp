#include "CrossPlatform/import/records/SamplePeriodTable.h"

namespace ImportHelper {

namespace {
QMap<QUuid, double>& Table()
{
    static QMap<QUuid, double> table;
    return table;
}
} // namespace

const QMap<QUuid, double>& SamplePeriodTable::GetSamplePeriods()
{
    return Table();
}

void SamplePeriodTable::SetSamplePeriod(const QUuid& sensor, double period)
{
    Table().insert(sensor, period);
}

void SamplePeriodTable::ClearSamplePeriods()
{
    Table().clear();
}

} // namespace ImportHelper
