/*
 * Resolves a calculation's input id to a measurement and picks the data set of a user-entered
 * table that stands for a given run, with null as the answer wherever nothing fits.
 */
#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationInputLookup.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

namespace CalculationInputLookup {
ZData::IDataMeasurement* FindInputMeasurement(const QUuid& euid)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    // A missing repository or a null id gives a null source, and dynamic_cast then returns null,
    // as it does for a source that is no measurement.
    ZData::IDataSource* source = repository && !euid.isNull() ? repository->GetDataSource(euid) : nullptr;
    return dynamic_cast<ZData::IDataMeasurement*>(source);
}

ZUserEnteredDataMeasurement* UntrackedTable(ZData::IDataMeasurement* input)
{
    auto* table = dynamic_cast<ZUserEnteredDataMeasurement*>(input);
    return table && !table->TracksRuns() ? table : nullptr;
}

ZDataSet* TableDataSetForRun(ZData::IDataMeasurement& table, int32_t number)
{
    if (ZDataSet* matched = table.FindDataSet(ZUserEnteredDataMeasurement::UserEnteredDataGroup, number))
        return matched;
    QList<ZDataSet*> all;
    table.GetDataSets(all, ZData::IDataMeasurement::SelectAll);
    // With number 5 and groups numbered 2, 4 and 7, 2 is taken first, 4 replaces it and 7 is
    // passed over, so 4 is returned. If all are above number, the result is null.
    ZDataSet* latest = nullptr;
    for (ZDataSet* dataSet : qAsConst(all)) {
        if (dataSet->GetDataGroup() == ZUserEnteredDataMeasurement::UserEnteredDataGroup
            && int32_t(dataSet->GetDataGroupNumber()) <= number
            && (!latest || dataSet->GetDataGroupNumber() > latest->GetDataGroupNumber()))
            latest = dataSet;
    }
    return latest;
}
} // namespace CalculationInputLookup
