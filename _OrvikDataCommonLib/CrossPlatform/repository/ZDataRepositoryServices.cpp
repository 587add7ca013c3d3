// ZDataRepository: what the data model asks of it about sources, measurements and reference columns.
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/DataParameterCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"

namespace {
// The run or trial has no value for the parameter, or there is no parameter manager.
constexpr int32_t NoParameterValue = 10;

// Looks up which group a parameter belongs to and drops its name and attributes. The group is to
// be used just when the result is Done.
int32_t GroupOfParameter(ZDataParameterManager& manager, const QUuid& parameterId, int32_t& group)
{
    QString name;
    int32_t attributes = 0;
    return manager.GetParameterInfo(parameterId, group, name, attributes);
}
} // namespace

void ZDataRepository::RaiseGenericTypeUnitChanged(ZData::ZDataSourceGenericTypeUnitChangedArgs& args)
{
    if (DataSourceGenericTypeUnitChanged.HandlerCount() > 0)
        DataSourceGenericTypeUnitChanged.Raise(*this, args);
}

// A null result means that the source is no measurement. The step through ZDataMeasurement is
// needed to reach its interface.
ZData::IDataMeasurement* ZDataRepository::AsDataMeasurement(ZData::IDataSource* source)
{
    ZDataMeasurement* measurement = ToDataMeasurement(source);
    return measurement ? measurement->AsDataMeasurement() : nullptr;
}

// out is input as well as output, so it must not be cleared before the manager is called. After
// any result but Done it is cleared, so the caller's format option cannot be mistaken for a value.
int32_t ZDataRepository::GetValueByNumber(const QUuid& parameterId, uint32_t number, QVariant& out)
{
    ZDataParameterManager* manager = GetDataParameterManager();
    if (!manager) {
        out.clear();
        return NoParameterValue;
    }
    // The caller's value is the format option of a run parameter.
    const int32_t result = manager->GetValue(parameterId, number, out);
    if (result != DataParameterCodes::Done)
        out.clear();
    return result;
}

// Here out is output alone and is cleared at once. The parameter's group decides which table is
// read: the trial group goes to the trial rows, any other group to the run rows.
int32_t ZDataRepository::GetValueForRecord(const QUuid& parameterId, const QUuid& recordId, QVariant& out)
{
    out.clear();
    ZDataParameterManager* manager = GetDataParameterManager();
    if (!manager)
        return NoParameterValue;
    int32_t group = 0;
    if (GroupOfParameter(*manager, parameterId, group) != DataParameterCodes::Done)
        return DataParameterCodes::NoSuchParameter;
    const int32_t result = group == DataParameterCodes::TrialGroup
        ? manager->GetTrialRowValue(out, recordId, parameterId)
        : manager->GetParameterValue(out, recordId, parameterId);
    // A missing row and a stored but invalid value look the same to the caller: both become
    // NoParameterValue. Thus Done comes back just with a valid value in out.
    if (result == DataParameterCodes::NoSuchRow || (result == DataParameterCodes::Done && !out.isValid()))
        return NoParameterValue;
    return result;
}

// Takes the number before the parameter id, the reverse of GetValueByNumber. Without a manager it
// reports NoSuchParameter and not NoParameterValue.
int32_t ZDataRepository::SetValueByNumber(uint32_t number, const QUuid& parameterId, const QVariant& value)
{
    ZDataParameterManager* manager = GetDataParameterManager();
    return manager ? manager->SetValue(number, parameterId, value) : DataParameterCodes::NoSuchParameter;
}

// Chooses the row table by the parameter's group exactly as GetValueForRecord does, so a value is
// read back from where it was written.
int32_t ZDataRepository::SetValueForRecord(
    const QUuid& parameterId, const QUuid& recordId, const QVariant& value)
{
    ZDataParameterManager* manager = GetDataParameterManager();
    if (!manager)
        return DataParameterCodes::NoSuchParameter;
    int32_t group = 0;
    if (GroupOfParameter(*manager, parameterId, group) != DataParameterCodes::Done)
        return DataParameterCodes::NoSuchParameter;
    return group == DataParameterCodes::TrialGroup
        ? manager->SetTrialRowValue(recordId, parameterId, value, false, false)
        : manager->SetRunRowValue(recordId, parameterId, value, false, false);
}

QUuid ZDataRepository::GetRunID(uint32_t runNumber)
{
    ZDataParameterManager* manager = GetDataParameterManager();
    return manager ? manager->GetRunRowId(runNumber) : QUuid();
}

QUuid ZDataRepository::GetTrialID(uint32_t trialNumber)
{
    ZDataParameterManager* manager = GetDataParameterManager();
    return manager ? manager->GetTrialRowId(trialNumber) : QUuid();
}

// An unknown source id gives false, as does a source of a type that is no measurement.
bool ZDataRepository::HasMeasurement(const QUuid& sourceId)
{
    const ZData::IDataSource* source = GetDataSource(sourceId);
    return source && SourceTypeCodes::IsMeasurement(source->GetSourceType());
}

// A run's data set carries the run's own id, so the run id serves as the lookup key. Null covers
// an unknown or deleted source, a source that is no measurement, and a run without a data set.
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
    // All the cases in which FindRunDataSet gives null end in this one code, and out is then left
    // untouched.
    return dataSet ? dataSet->GetLastValue(out) : NoDataSetForRun;
}

uint32_t ZDataRepository::GetLastDisplayValueOfRun(const QUuid& sourceId, const QUuid& runId, ZTextValue& out)
{
    ZDataSet* dataSet = FindRunDataSet(sourceId, runId);
    return dataSet ? dataSet->GetLastDisplayValue(out) : NoDataSetForRun;
}
