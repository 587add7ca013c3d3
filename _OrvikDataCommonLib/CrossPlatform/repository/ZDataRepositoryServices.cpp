// ZDataRepository: what the data model asks of it about sources, measurements and reference columns.
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"

namespace {
// The run and trial parameters live in the data-parameter manager, which answers for them; without one
// no parameter has a value.
constexpr int32_t NoParameterValue = 10;
} // namespace

void ZDataRepository::OnLongNameChanged(ZDataSource& source, const QString& oldName, const QString& newName)
{
    if (mSuspendNameUpdates || source.GetDataSourceType() == SourceTypeCodes::SensorMeasurement)
        return;
    // Sensor measurements named like another source show their channel, so that the two can be told
    // apart; one left alone under the old name no longer needs to.
    QList<ZData::IDataSource*> namedOld;
    QList<ZData::IDataSource*> namedNew;
    for (ZDataSource* other : qAsConst(mSources)) {
        if (other->IsDeleted() || other->GetDataSourceType() != SourceTypeCodes::SensorMeasurement)
            continue;
        if (other->GetLongName() == oldName)
            namedOld.append(other->GetDataSourceInterface());
        else if (other->GetLongName() == newName)
            namedNew.append(other->GetDataSourceInterface());
    }
    for (ZData::IDataSource* sensor : qAsConst(namedOld))
        sensor->SetShowChannelIDName(namedOld.size() > 1);
    for (ZData::IDataSource* sensor : qAsConst(namedNew))
        sensor->SetShowChannelIDName(true);
}

void ZDataRepository::OnSymbolNameChanged()
{
    // The channel in a symbol is a flag of the sensor measurement's own class, which keeps it.
}

void ZDataRepository::RaiseGenericTypeUnitChanged(ZData::ZDataSourceGenericTypeUnitChangedArgs& args)
{
    if (DataSourceGenericTypeUnitChanged.HandlerCount() > 0)
        DataSourceGenericTypeUnitChanged.Raise(*this, args);
}

ZData::IDataMeasurement* ZDataRepository::AsDataMeasurement(ZData::IDataSource* source)
{
    ZDataMeasurement* measurement = ToDataMeasurement(source);
    return measurement ? measurement->AsDataMeasurement() : nullptr;
}

int32_t ZDataRepository::GetValueByNumber(const QUuid&, uint32_t, QVariant& out)
{
    out.clear();
    return NoParameterValue;
}

int32_t ZDataRepository::GetValueForRecord(const QUuid&, const QUuid&, QVariant& out)
{
    out.clear();
    return NoParameterValue;
}

int32_t ZDataRepository::SetValueByNumber(uint32_t, const QUuid&, const QVariant&)
{
    return NoParameterValue;
}

int32_t ZDataRepository::SetValueForRecord(const QUuid&, const QUuid&, const QVariant&)
{
    return NoParameterValue;
}

QUuid ZDataRepository::GetRunID(uint32_t)
{
    return QUuid();
}

QUuid ZDataRepository::GetTrialID(uint32_t)
{
    return QUuid();
}

bool ZDataRepository::HasMeasurement(const QUuid& sourceId)
{
    const ZData::IDataSource* source = GetDataSource(sourceId);
    return source && SourceTypeCodes::IsMeasurement(source->GetSourceType());
}

ZDataSet* ZDataRepository::FindRunDataSet(const QUuid& sourceId, const QUuid& runId) const
{
    ZDataSource* source = FindSource(sourceId);
    if (!source || source->IsDeleted())
        return nullptr;
    ZDataMeasurement* measurement = ToDataMeasurement(source->GetDataSourceInterface());
    return measurement ? measurement->LookupDataSet(runId) : nullptr;
}

uint32_t ZDataRepository::GetLastValueOfRun(const QUuid& sourceId, const QUuid& runId, ZDataValue& out)
{
    ZDataSet* dataSet = FindRunDataSet(sourceId, runId);
    return dataSet ? dataSet->GetLastValue(out) : NoDataSetForRun;
}

uint32_t ZDataRepository::GetLastDisplayValueOfRun(const QUuid& sourceId, const QUuid& runId, ZTextValue& out)
{
    ZDataSet* dataSet = FindRunDataSet(sourceId, runId);
    return dataSet ? dataSet->GetLastDisplayValue(out) : NoDataSetForRun;
}
