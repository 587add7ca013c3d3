/*
 * Creates the data sets of a configurable measurement and recovers its configuration after
 * loading. The named, per-run and plain creation calls settle the id and name, then meet in
 * BuildDataSet, which makes two caches, wraps them in a data set and adds it to the measurement.
 * Numbered creation goes to the base class instead. The configuration steers all of this: it sets
 * the storage kind and independent variable type and may limit the measurement to one data set.
 */
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZConfigurableMeasurementCommon.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/core/factory/ZExperimentUIDManager.h"

#include <QDebug>

#include <memory>

namespace {
constexpr double ConfigurableCacheEpsilon = 1e-9;
}

ZConfigurableMeasurementCommon::ZConfigurableMeasurementCommon(
    const QUuid& euid, int32_t dataGroup, const Configuration& configuration, bool saved)
    : ZDataMeasurement(euid)
    , mConfiguration(configuration)
{
    SetDataGroup(dataGroup);
    SetPersistent(saved);
}

// Starts with a null id, no group and not persistent; LoadSourceSettings marks it persistent.
ZConfigurableMeasurementCommon::ZConfigurableMeasurementCommon()
    : ZDataMeasurement(QUuid())
{
    SetDataGroup(DataGroupNone);
    SetPersistent(false);
}

bool ZConfigurableMeasurementCommon::CanAddDataSet() const
{
    return !mConfiguration.mSingleDataSet;
}

// Unlike CanAddDataSet, this lets a single-data-set measurement receive its first data set and
// refuses only the next.
bool ZConfigurableMeasurementCommon::HoldsItsOnlyDataSet()
{
    return mConfiguration.mSingleDataSet && CountDataSets(ZData::IDataMeasurement::SelectAll) > 0;
}

ZData::IDataEdit* ZConfigurableMeasurementCommon::GetDataEdit(const QUuid& dataSetId)
{
    return LookupDataSet(dataSetId);
}

void ZConfigurableMeasurementCommon::BuildDataSet(
    const QUuid& dataSetId, const QString& name, int32_t runNumber)
{
    if (HoldsItsOnlyDataSet())
        return;
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository) {
        qWarning() << "ZConfigurableMeasurementCommon::BuildDataSet : no repository makes caches";
        return;
    }
    // Both caches stay in unique_ptrs until both are known to exist, so when one cannot be made
    // the other is freed on return. Only the dependent values follow the configured storage kind;
    // the independent ones use kind 1.
    std::unique_ptr<IDataStorage> dependent(
        repository->CreateCache(mConfiguration.mStorageKind, 0, ConfigurableCacheEpsilon, false, false));
    std::unique_ptr<IDataStorage> independent(
        repository->CreateCache(1, 0, ConfigurableCacheEpsilon, false, false));
    if (!dependent || !independent) {
        qWarning() << "ZConfigurableMeasurementCommon::BuildDataSet : no storage of kind"
                   << mConfiguration.mStorageKind << "for" << name;
        return;
    }
    // The data set takes the independent cache first, then the dependent one; release() gives up
    // ownership of each here.
    auto* dataSet = new ZDataSet(dataSetId, uint32_t(runNumber), GetDataGroup(), false,
        mConfiguration.mIndependentVariableType, independent.release(), dependent.release(), this);
    if (!name.isEmpty())
        dataSet->SetName(name);
    AddDataSet(dataSet);
}

void ZConfigurableMeasurementCommon::CreateDataSetNamed(
    QUuid& dataSetId, const QString& nameTemplate, int32_t runNumber)
{
    // Checked before an id is made, so a refusal leaves the caller's id as it was.
    if (HoldsItsOnlyDataSet())
        return;
    if (dataSetId.isNull())
        dataSetId = ZExperimentUIDManager::Instance().CreateUID();
    // Works on a copy because replace edits in place. Each "%1" is filled in: "Run %1" with run 3
    // gives "Run 3".
    const QString name = QString(nameTemplate).replace(QStringLiteral("%1"), QString::number(runNumber));
    BuildDataSet(dataSetId, name, runNumber);
}

void ZConfigurableMeasurementCommon::CreateDataSetForRun(QUuid& dataSetId, int32_t runNumber)
{
    // Cleared first, so a caller's old id never survives a refusal by the checks below.
    dataSetId = QUuid();
    ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager();
    if (GetDataGroup() != DataGroupRun || mConfiguration.mTracksRuns || !manager || runNumber < 0
        || !manager->HasRun(uint32_t(runNumber)))
        return;
    // The data set shares the id of the run's row instead of getting a new one, which ties it to
    // that run.
    dataSetId = manager->GetRunRowId(uint32_t(runNumber));
    BuildDataSet(dataSetId, QString(), runNumber);
}

void ZConfigurableMeasurementCommon::CreateDataSet(QUuid& dataSetId)
{
    if (dataSetId.isNull())
        dataSetId = ZExperimentUIDManager::Instance().CreateUID();
    BuildDataSet(dataSetId, QString(), 0);
}

void ZConfigurableMeasurementCommon::CreateNumberedDataSet(
    QUuid& dataSetId, const QString& pattern, int32_t number, int32_t indVarType)
{
    // Refuses for a single-data-set configuration even when no data set exists yet, leaving the id
    // untouched.
    if (CanAddDataSet())
        ZDataMeasurement::CreateNumberedDataSet(dataSetId, pattern, number, indVarType);
}

void ZConfigurableMeasurementCommon::LoadSourceSettings(QDomElement& element)
{
    // The base load comes first, because the shape is then read from the recorded data sets the
    // measurement holds. With none, the configuration stays as it was.
    ZDataMeasurement::LoadSourceSettings(element);
    SetPersistent(true);
    QList<ZDataSet*> dataSets;
    GetDataSets(dataSets, ZData::IDataMeasurement::SelectRecorded);
    if (dataSets.isEmpty())
        return;
    // The data set with the lowest id tells the shape of them all.
    const ZDataSet* first = *std::min_element(dataSets.cbegin(), dataSets.cend(),
        [](const ZDataSet* a, const ZDataSet* b) { return a->GetID() < b->GetID(); });
    mConfiguration.mStorageKind = first->GetCacheKind();
    // Storage kind 1 gives value kind 1 and any other gives 2, so a loaded kind 3 yields 2.
    mConfiguration.mValueKind = mConfiguration.mStorageKind == 1 ? 1 : 2;
    mConfiguration.mIndependentVariableType = first->GetIndVarType();
    mConfiguration.mNaturalIndependentType = first->GetIndVarType();
    // Derived from the count: one recorded data set makes CanAddDataSet answer false from now on,
    // two or more make it answer true.
    mConfiguration.mSingleDataSet = dataSets.size() == 1;
}
