/*
 * Records the trials that have a value of the parameter, as Populate finds them in the current
 * parameter manager. The map holds its records as ZDataParameterDataInfo, and AsTrialInfo supplies
 * the trial face that FindById returns and the notices carry.
 */
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterMeasurementTrialNumberToInfoMap.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZTrialParameterTrialInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"

#include <QVariant>

namespace {
constexpr int32_t TrialMapGroup = 2048;
} // namespace

ZDataParameterMeasurementTrialNumberToInfoMap::ZDataParameterMeasurementTrialNumberToInfoMap()
    : ZDataParameterInfoMap(TrialMapGroup, QStringLiteral("TrialAttributes"), QStringLiteral("TrialID"))
{
}

void ZDataParameterMeasurementTrialNumberToInfoMap::Populate(
    ZData::IDataParameterReferenceMeasurementAccess* owner, const QUuid& parameterId)
{
    ZData::IDataParameterControl* manager = ZData::IDataParameterControl::Current();
    if (!manager)
        return;
    for (const uint32_t number : manager->GetTrialNumbers()) {
        QVariant value;
        // The number is tested first, so a recorded trial keeps its record and costs no read. An
        // answer of 0 is not enough by itself: the value must also pass IsValue.
        if (!Contains(int32_t(number)) && manager->GetTrialParameterValue(value, number, parameterId) == 0
            && ZDataParameterDataInfo::IsValue(value))
            Insert(int32_t(number),
                new ZTrialParameterTrialInfo(owner, manager->GetTrialRowId(number), int32_t(number)));
    }
}

ZData::ITrialInfo* ZDataParameterMeasurementTrialNumberToInfoMap::FindById(const QUuid& id) const
{
    ZDataParameterDataInfo* record = FindRecordById(id);
    return record ? record->AsTrialInfo() : nullptr;
}

void ZDataParameterMeasurementTrialNumberToInfoMap::RaiseSingletonValueChanged(
    int32_t dataGroup, int32_t number)
{
    // Another group gives null here, so a run's number is not mistaken for a trial's: group 1 with
    // number 4 raises nothing even if trial 4 is recorded.
    if (ZDataParameterDataInfo* record = dataGroup == TrialMapGroup ? Find(number) : nullptr)
        RaiseSingleton(*record, record->AsTrialInfo());
}
