#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterMeasurementRunToDataInfoMap.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZRunParameterDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetElementNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetSingletonValueChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataParameterReferenceMeasurementAccess.h"

#include <QVariant>

namespace {
constexpr int32_t RunMapGroup = 1;
constexpr int32_t RunMapTrialGroup = 2048;
constexpr uint32_t RunMapNoRun = uint32_t(-2);

void RaiseRunSingleton(ZDataParameterDataInfo& record)
{
    ZData::IDataMeasurement* measurement = record.GetMeasurement();
    if (!measurement || measurement->DataSetSingletonValueChanged.HandlerCount() == 0)
        return;
    ZData::ZDataSetSingletonValueChangedEventArgs args(
        record.GetID(), RunMapGroup, record.GetNumber(), &record, nullptr);
    measurement->DataSetSingletonValueChanged.Raise(*measurement, args);
}
} // namespace

ZDataParameterMeasurementRunToDataInfoMap::ZDataParameterMeasurementRunToDataInfoMap()
    : ZDataParameterInfoMap(RunMapGroup, QStringLiteral("DataSetAttributes"), DataSetElementNames::DataSetID)
{
}

void ZDataParameterMeasurementRunToDataInfoMap::Populate(
    ZData::IDataParameterReferenceMeasurementAccess* owner, const QUuid& parameterId)
{
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    if (!manager)
        return;
    for (const uint32_t number : manager->GetRunNumbers()) {
        if (number == RunMapNoRun || Contains(int32_t(number)))
            continue;
        QVariant value;
        bool has = manager->GetParameterValue(value, manager->GetRunRowId(number), parameterId) == 0
            && ZDataParameterDataInfo::IsValue(value);
        if (!has) {
            const uint32_t trial = manager->GetTrialOfRun(number);
            QVariant trialValue;
            has = trial != 0 && manager->GetTrialParameterValue(trialValue, trial, parameterId) == 0
                && ZDataParameterDataInfo::IsValue(trialValue);
        }
        if (has)
            Insert(int32_t(number),
                new ZRunParameterDataInfo(owner, manager->GetRunRowId(number), int32_t(number)));
    }
}

ZData::IDataInfo* ZDataParameterMeasurementRunToDataInfoMap::FindById(const QUuid& id) const
{
    return FindRecordById(id);
}

void ZDataParameterMeasurementRunToDataInfoMap::RaiseSingletonValueChanged(int32_t dataGroup, int32_t number)
{
    if (dataGroup == RunMapGroup) {
        if (ZDataParameterDataInfo* record = Find(number))
            RaiseRunSingleton(*record);
        return;
    }
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    if (dataGroup != RunMapTrialGroup || !manager)
        return;
    for (const uint32_t run : manager->GetRunsOfTrial(uint32_t(number))) {
        if (ZDataParameterDataInfo* record = Find(int32_t(run)))
            RaiseRunSingleton(*record);
    }
}

uint32_t ZDataParameterMeasurementRunToDataInfoMap::NumberOfId(
    ZData::IDataParameterControl& manager, const QUuid& id) const
{
    return manager.GetRunNumber(id);
}

QUuid ZDataParameterMeasurementRunToDataInfoMap::IdOfNumber(
    ZData::IDataParameterControl& manager, uint32_t number) const
{
    return manager.GetRunRowId(number);
}

QVector<uint32_t> ZDataParameterMeasurementRunToDataInfoMap::ManagerNumbers(
    ZData::IDataParameterControl& manager) const
{
    return manager.GetRunNumbers();
}
