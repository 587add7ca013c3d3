/*
 * Records the runs that have a value of the parameter, counting a value that only the run's trial
 * holds. Populate reads the values from the current parameter manager but gives each record just
 * the owner, the row id and the run number. A change therefore travels as a notice:
 * RaiseSingletonValueChanged finds the records a run or trial change touches and raises for each.
 */
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterMeasurementRunToDataInfoMap.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZRunParameterDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetElementNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataParameterReferenceMeasurementAccess.h"

#include <QVariant>

namespace {
constexpr int32_t RunMapGroup = 1;
constexpr int32_t RunMapTrialGroup = 2048;
// Populate makes no record for this number; as the map's int32_t key it would be -2.
constexpr uint32_t RunMapNoRun = uint32_t(-2);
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
        // Runs already recorded are passed over, so a repeated call only adds what is missing and
        // removes nothing.
        if (number == RunMapNoRun || Contains(int32_t(number)))
            continue;
        QVariant value;
        bool has = manager->GetParameterValue(value, manager->GetRunRowId(number), parameterId) == 0
            && ZDataParameterDataInfo::IsValue(value);
        // A run without a value of its own still counts when its trial has one; trial 0 is taken
        // as no trial.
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
            RaiseSingleton(*record, nullptr);
        return;
    }
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    if (dataGroup != RunMapTrialGroup || !manager)
        return;
    // If trial 3 has runs 5 and 6 and only 5 is recorded, one notice goes out, for run 5.
    for (const uint32_t run : manager->GetRunsOfTrial(uint32_t(number))) {
        if (ZDataParameterDataInfo* record = Find(int32_t(run)))
            RaiseSingleton(*record, nullptr);
    }
}
