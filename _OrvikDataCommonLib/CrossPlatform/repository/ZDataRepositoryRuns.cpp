// ZDataRepository: runs and trials, the rows of the data-parameter manager and the data sets that
// belong to them.
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/DataParameterCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "video/services/datasources/ZVideoSourceBase.h"

#include <QVariantMap>

namespace Codes = DataParameterCodes;

namespace {
// Tells whether a source type counts as holding a run's data. Sense-and-control measurements count
// just when recorded is true, which is what HasRecordedDataInGroup passes and HasDataInGroup does
// not.
bool HoldsRunDataOf(int32_t type, bool recorded)
{
    return type == SourceTypeCodes::SensorMeasurement || type == SourceTypeCodes::VideoAnalysisMeasurement
        || (recorded && type == SourceTypeCodes::SenseAndControlMeasurement);
}
} // namespace

ZDataParameterManager* ZDataRepository::GetDataParameterManager()
{
    return ZDataParameterManager::Instance();
}

// Gathers the measurements among the sources that are not marked deleted, in source order. The
// result is a separate list, so callers may change data sets while walking it.
QList<ZDataMeasurement*> ZDataRepository::LiveDataMeasurements() const
{
    QList<ZDataMeasurement*> measurements;
    for (ZDataSource* source : mSources) {
        if (source->IsDeleted())
            continue;
        if (ZDataMeasurement* measurement = ToDataMeasurement(source->GetDataSourceInterface()))
            measurements.append(measurement);
    }
    return measurements;
}

// Applies one change to several measurements with their events held back, then releases the events
// together, so that no listener sees a run present in some measurements and absent in others. The
// template is defined in this source file, so its callers have to be here too.
template <class Change>
void ZDataRepository::ChangeDataSets(const QList<ZDataMeasurement*>& measurements, Change change)
{
    for (ZDataMeasurement* measurement : measurements) {
        measurement->BeginDeferredEvents();
        change(*measurement);
    }
    DeliverDeferredEvents();
}

// Ends the deferral in a fixed order: master time, master date-time, then the rest in source
// order. It walks all live measurements and not just those ChangeDataSets touched, so
// EndDeferredEvents is also called on measurements that began no deferral there.
void ZDataRepository::DeliverDeferredEvents()
{
    // Time measurements learn of a run's data sets before the measurements that lean on them.
    const QList<ZDataMeasurement*> measurements = LiveDataMeasurements();
    const ZDataMeasurement* masters[] = { mMasterTime, mMasterDateTime };
    for (const ZDataMeasurement* master : masters) {
        // The master is looked up among the live measurements instead of being called directly, so
        // a null or deleted master is passed over.
        for (ZDataMeasurement* measurement : measurements) {
            if (measurement == master)
                measurement->EndDeferredEvents();
        }
    }
    for (ZDataMeasurement* measurement : measurements) {
        if (measurement != masters[0] && measurement != masters[1])
            measurement->EndDeferredEvents();
    }
}

// Runs

void ZDataRepository::WriteRunParameters(const QUuid& runId,
    const QVector<ZData::IConnectedSensors::Sensor>& sensors, int32_t runNumber, const QString& name,
    int32_t mode)
{
    ZDataParameterManager* manager = GetDataParameterManager();
    if (!manager)
        return;
    const uint32_t number = static_cast<uint32_t>(runNumber);
    const QUuid existing = manager->GetRunRowId(number);
    // A run that already owns this number keeps its trial, number, name and presets, and just the
    // mode and rates below are written again. If another run holds the number, for example when
    // run 3 is recorded anew under a new id, that run's row is deleted without undo before the new
    // row is added.
    if (existing != runId) {
        if (!existing.isNull())
            manager->DeleteRunRow(existing, false);
        manager->AddRunRow(runId);
        // The preview run belongs to no trial. Any other new run joins the trial that
        // SetCurrentTrial chose last, or none if that id is still null.
        const QUuid trialId = runNumber == ZDataMeasurement::PreviewRunNumber ? QUuid() : mCurrentTrialId;
        // The trial first, so that the number enters the trial's run list.
        manager->SetRunRowValue(runId, BuiltInParameterIds[RunTrialParameter], trialId, true, false);
        manager->SetRunRowValue(runId, BuiltInParameterIds[RunNumberParameter], number, true, false);
        manager->SetRunRowValue(runId, BuiltInParameterIds[RunNameParameter], name, true, false);
        // Presets come after the trial and number are stored, since they are asked for by that
        // number and trial.
        manager->ApplyTrialPresets(number, trialId);
    }
    QVariantMap rates;
    // Sample periods are keyed by the sensor id as text. Excluded sensors get no entry, and with
    // no sensors an empty map is stored, as for runs made by AddRun and CreateParameterRun.
    for (const ZData::IConnectedSensors::Sensor& sensor : sensors) {
        if (!sensor.mExcluded)
            rates.insert(sensor.mId.toString(), sensor.mSamplePeriod);
    }
    manager->SetRunRowValue(runId, BuiltInParameterIds[RecordingModeParameter], mode, true, false);
    manager->SetRunRowValue(runId, BuiltInParameterIds[SamplingRatesParameter], rates, true, false);
}

// Makes a run that holds entered parameters and no sensor data. It does nothing unless the
// recording mode is 0. If the number already has a row, its id is reused, so WriteRunParameters
// leaves the stored name alone and the name passed in has no effect.
void ZDataRepository::CreateParameterRun(int32_t option, int32_t runNumber, const QString& name)
{
    Q_UNUSED(option);
    ZDataParameterManager* manager = GetDataParameterManager();
    if (!manager || mCollectionState.mRecordingMode != 0)
        return;
    QUuid runId = manager->GetRunRowId(static_cast<uint32_t>(runNumber));
    if (runId.isNull())
        runId = ZExperimentUIDManager::Instance().CreateUID();
    WriteRunParameters(runId, {}, runNumber, name, 0);
    QList<ZDataMeasurement*> parameterMeasurements;
    for (ZDataMeasurement* measurement : LiveDataMeasurements()) {
        if (IsDataParameterSourceType(measurement->GetDataSourceType()))
            parameterMeasurements.append(measurement);
    }
    ChangeDataSets(parameterMeasurements, [&](ZDataMeasurement& measurement) {
        // Each measurement gets its own copy of the id, so a change made to the argument by one
        // call cannot reach the next measurement. The data set carries the run's id, which is how
        // FindRunDataSet and DeleteRun find it later.
        QUuid dataSetId = runId;
        measurement.CreateDataParameterDataSet(ZDataMeasurement::DataGroupRun, runNumber, dataSetId);
    });
}

// Registers the row for a run whose id the caller already has. A null id is ignored, and no data
// sets are made here.
void ZDataRepository::AddRun(const QUuid& runId, int32_t runNumber, const QString& name)
{
    if (!runId.isNull())
        WriteRunParameters(runId, {}, runNumber, name, 0);
}

// Resolves the number to a run id and hands over to DeleteRun. A number without a row, or a
// missing manager, leaves everything unchanged.
void ZDataRepository::DeleteRunByNumber(int32_t runNumber, bool keepForUndo, int32_t option)
{
    ZDataParameterManager* manager = GetDataParameterManager();
    const QUuid runId = manager ? manager->GetRunRowId(static_cast<uint32_t>(runNumber)) : QUuid();
    if (!runId.isNull())
        DeleteRun(runId, keepForUndo, option);
}

// Removes a run in three stages: its row in the parameter manager, its data set in each
// measurement, then its movie and snapshots in the video sources. The same keepForUndo goes to all
// three, so that UndeleteRun can bring the parts back together.
void ZDataRepository::DeleteRun(const QUuid& runId, bool keepForUndo, int32_t option)
{
    // The data measurements take no option when they delete a data set.
    Q_UNUSED(option);
    QString runName;
    if (ZDataParameterManager* manager = GetDataParameterManager()) {
        // The name has to be read before the row is deleted, because it comes from that row and is
        // needed below for the user data sets that stay.
        GetRunNameOfNumber(int32_t(manager->GetRunNumber(runId)), runName);
        manager->DeleteRunRow(runId, keepForUndo);
    }
    QList<ZDataMeasurement*> deleting;
    for (ZDataMeasurement* measurement : LiveDataMeasurements()) {
        // User data sets made for runs whose deletion does not follow them stay, named after their run.
        auto* userData = dynamic_cast<ZUserEnteredDataMeasurement*>(measurement);
        // Such a data set outlives its run, so it takes over the run's name as its own. The
        // measurement is left out of the deletion list for that reason.
        if (userData && userData->TracksRuns() && !userData->GetDataSetDeletionFollowsRuns()) {
            if (ZDataSet* dataSet = userData->LookupDataSet(runId))
                dataSet->SetNameDirect(runName);
            continue;
        }
        deleting.append(measurement);
    }
    // The deletions run as one deferred change, so listeners are told after the last measurement
    // has dropped the run.
    ChangeDataSets(
        deleting, [&](ZDataMeasurement& measurement) { measurement.DeleteDataSet(runId, keepForUndo); });
    // A run's movie and snapshots go with it.
    for (ZDataSource* source : QList<ZDataSource*>(mSources)) {
        auto* video = source->IsDeleted() ? nullptr : dynamic_cast<ZVideoSourceBase*>(source);
        if (video)
            video->DeleteRunSet(runId, keepForUndo);
    }
}

// Deletes the run with no way back, by asking DeleteRun not to keep anything for undo.
void ZDataRepository::DiscardRun(const QUuid& runId, int32_t option)
{
    DeleteRun(runId, false, option);
}

// Restores the row first, so that the run's name and number can be looked up again when the
// deferred data-set events go out, and the video sets last. Every live measurement is asked,
// including the user data that DeleteRun left in place.
void ZDataRepository::UndeleteRun(const QUuid& runId)
{
    if (ZDataParameterManager* manager = GetDataParameterManager())
        manager->UndeleteRunRow(runId);
    ChangeDataSets(
        LiveDataMeasurements(), [&](ZDataMeasurement& measurement) { measurement.UndeleteDataSet(runId); });
    for (ZDataSource* source : QList<ZDataSource*>(mSources)) {
        auto* video = source->IsDeleted() ? nullptr : dynamic_cast<ZVideoSourceBase*>(source);
        if (video)
            video->UndeleteRunSet(runId);
    }
}

void ZDataRepository::UndeleteRunById(QUuid runId)
{
    UndeleteRun(runId);
}

// A data set that exists is enough here, even an empty one. HasRecordedDataInGroup asks the
// stricter question.
bool ZDataRepository::HasDataInGroup(int32_t dataGroup, int32_t groupNumber)
{
    for (ZDataMeasurement* measurement : LiveDataMeasurements()) {
        if (HoldsRunDataOf(measurement->GetDataSourceType(), false)
            && measurement->FindDataSet(dataGroup, groupNumber))
            return true;
    }
    return false;
}

// Needs a data set that really contains data. An empty set left by a run that recorded nothing
// does not count, while data of sense-and-control measurements does.
bool ZDataRepository::HasRecordedDataInGroup(int32_t dataGroup, int32_t groupNumber)
{
    for (ZDataMeasurement* measurement : LiveDataMeasurements()) {
        if (!HoldsRunDataOf(measurement->GetDataSourceType(), true))
            continue;
        ZDataSet* dataSet = measurement->FindDataSet(dataGroup, groupNumber);
        if (dataSet && dataSet->HasData())
            return true;
    }
    return false;
}

// Snapshot data sets

bool ZDataRepository::DeleteSnapshotDataSet(int32_t dataGroup, const QUuid& dataSetId, bool keepForUndo)
{
    if (!IsSnapshotDataGroupExtended(dataGroup))
        return false;
    QList<ZDataMeasurement*> holders;
    for (ZDataMeasurement* measurement : LiveDataMeasurements()) {
        ZDataSet* dataSet = measurement->LookupDataSet(dataSetId);
        // Discarding also ends a snapshot kept for undo.
        if (!dataSet && !keepForUndo)
            dataSet = measurement->GetDeletedDataSet(dataSetId);
        // The id alone does not decide: the data set must also belong to the asked group, or the
        // measurement is left alone.
        if (dataSet && dataSet->GetDataGroup() == dataGroup)
            holders.append(measurement);
    }
    ChangeDataSets(
        holders, [&](ZDataMeasurement& measurement) { measurement.DeleteDataSet(dataSetId, keepForUndo); });
    return true;
}

bool ZDataRepository::DiscardSnapshotDataSet(int32_t dataGroup, const QUuid& dataSetId)
{
    return DeleteSnapshotDataSet(dataGroup, dataSetId, false);
}

bool ZDataRepository::UndeleteSnapshotDataSet(int32_t dataGroup, const QUuid& dataSetId)
{
    // The group is checked for being a snapshot group, after which the deleted data sets are
    // matched by id alone.
    if (!IsSnapshotDataGroupExtended(dataGroup))
        return false;
    QList<ZDataMeasurement*> holders;
    for (ZDataMeasurement* measurement : LiveDataMeasurements()) {
        if (measurement->GetDeletedDataSet(dataSetId))
            holders.append(measurement);
    }
    ChangeDataSets(holders, [&](ZDataMeasurement& measurement) { measurement.UndeleteDataSet(dataSetId); });
    return true;
}

// Names of runs

QUuid ZDataRepository::GetPreviewRunId()
{
    ZDataParameterManager* manager = GetDataParameterManager();
    return manager ? manager->GetRunRowId(static_cast<uint32_t>(ZDataMeasurement::PreviewRunNumber))
                   : QUuid();
}

QUuid ZDataRepository::GetCurrentParameterID()
{
    return GetPreviewRunId();
}

// Takes the token's data set id as a run id first. If the manager has no name under it, as for a
// data set that belongs to no run, the name of the data set in the token's own measurement is
// used. The text is empty whenever the result is false.
bool ZDataRepository::GetRunName(QString& text, const ZDataToken& token)
{
    text.clear();
    const QUuid& dataSetId = token.GetDataSetID();
    if (dataSetId.isNull())
        return false;
    ZDataParameterManager* manager = GetDataParameterManager();
    QVariant name;
    // Done is enough here, so a run with an empty name gives true and an empty text, unlike
    // GetRunNameOfNumber.
    if (manager
        && manager->GetParameterValue(name, dataSetId, BuiltInParameterIds[RunNameParameter])
            == Codes::Done) {
        text = name.toString();
        return true;
    }
    ZDataSource* source = FindSource(token.GetEUID());
    ZDataMeasurement* measurement
        = source && !source->IsDeleted() ? ToDataMeasurement(source->GetDataSourceInterface()) : nullptr;
    ZDataSet* dataSet = measurement ? measurement->LookupDataSet(dataSetId) : nullptr;
    if (!dataSet)
        return false;
    text = dataSet->GetName();
    return true;
}

bool ZDataRepository::GetRunNameOfNumber(int32_t runNumber, QString& text)
{
    text.clear();
    ZDataParameterManager* manager = GetDataParameterManager();
    // Negative numbers are refused before the cast, which would turn -1 into 4294967295.
    const QUuid runId
        = manager && runNumber >= 0 ? manager->GetRunRowId(static_cast<uint32_t>(runNumber)) : QUuid();
    QVariant name;
    // The order matters: a missing manager always leaves runId null, so the manager is not touched
    // in that case.
    if (runId.isNull()
        || manager->GetParameterValue(name, runId, BuiltInParameterIds[RunNameParameter]) != Codes::Done)
        return false;
    // An empty name counts as no name, and the result is then false.
    text = name.toString();
    return !text.isEmpty();
}

// Trials

QUuid ZDataRepository::CreateTrial(uint32_t trialNumber, const QString& name)
{
    ZDataParameterManager* manager = GetDataParameterManager();
    if (!manager || TrialExists(trialNumber))
        return QUuid();
    // Read before the new row is added, since afterwards the new trial could itself be the
    // highest. With trials 1 and 2 present, creating 3 gives highest 2, and the values go from
    // trial 2 to trial 3.
    const uint32_t highest = manager->GetHighestTrialNumber();
    const QUuid trialId = ZExperimentUIDManager::Instance().CreateUID();
    manager->AddTrialRow(trialId);
    manager->SetTrialRowValue(trialId, BuiltInParameterIds[TrialNumberParameter], trialNumber, true, false);
    manager->SetTrialRowValue(trialId, BuiltInParameterIds[TrialNameParameter], name, true, false);
    // A new trial starts with the entries of the one made last.
    if (trialNumber != highest)
        manager->CopyTrialValues(trialNumber, highest);
    // Raised last, so handlers find the number, the name and the copied values in place.
    if (TrialAdded.HandlerCount() > 0) {
        ZData::TrialEventArgs args(trialId, static_cast<int32_t>(trialNumber), nullptr, false);
        TrialAdded.Raise(*this, args);
    }
    return trialId;
}

// Announces the deletion on both sides of it: TrialDeleting while the row can still be read,
// TrialDeleted once the row is deleted. Both events share one args object. An unknown number
// raises neither.
void ZDataRepository::DeleteTrial(uint32_t trialNumber, bool keepForUndo)
{
    ZDataParameterManager* manager = GetDataParameterManager();
    const QUuid trialId = manager ? manager->GetTrialRowId(trialNumber) : QUuid();
    if (trialId.isNull())
        return;
    ZData::TrialEventArgs args(trialId, static_cast<int32_t>(trialNumber), nullptr, keepForUndo);
    if (TrialDeleting.HandlerCount() > 0)
        TrialDeleting.Raise(*this, args);
    manager->DeleteTrialRow(trialId, keepForUndo);
    if (TrialDeleted.HandlerCount() > 0)
        TrialDeleted.Raise(*this, args);
}

void ZDataRepository::UndeleteTrial(const QUuid& trialId)
{
    ZDataParameterManager* manager = GetDataParameterManager();
    if (!manager || trialId.isNull())
        return;
    manager->UndeleteTrialRow(trialId);
    if (TrialUndeleted.HandlerCount() > 0) {
        // The number is asked for after the row is restored, because it is looked up through the
        // trial's id.
        ZData::TrialEventArgs args(
            trialId, static_cast<int32_t>(manager->GetTrialNumber(trialId)), nullptr, false);
        TrialUndeleted.Raise(*this, args);
    }
}

// Deletes the row without undo and raises no event, unlike DeleteTrial.
void ZDataRepository::DiscardTrial(const QUuid& trialId)
{
    ZDataParameterManager* manager = GetDataParameterManager();
    if (manager && !trialId.isNull())
        manager->DeleteTrialRow(trialId, false);
}

bool ZDataRepository::TrialExists(uint32_t trialNumber)
{
    ZDataParameterManager* manager = GetDataParameterManager();
    return manager && !manager->GetTrialRowId(trialNumber).isNull();
}

// Chooses the trial that WriteRunParameters gives to new runs. An unknown number keeps the
// previous choice and raises nothing, while choosing the same trial again does raise the event.
void ZDataRepository::SetCurrentTrial(uint32_t trialNumber)
{
    ZDataParameterManager* manager = GetDataParameterManager();
    const QUuid trialId = manager ? manager->GetTrialRowId(trialNumber) : QUuid();
    if (trialId.isNull())
        return;
    mCurrentTrialId = trialId;
    if (CurrentTrialChanged.HandlerCount() > 0) {
        ZData::TrialEventArgs args(trialId, static_cast<int32_t>(trialNumber), nullptr, false);
        CurrentTrialChanged.Raise(*this, args);
    }
}

// Turns the stored id back into a number at each call, and gives 0 if there is no manager.
uint32_t ZDataRepository::GetCurrentTrialNumber()
{
    ZDataParameterManager* manager = GetDataParameterManager();
    return manager ? manager->GetTrialNumber(mCurrentTrialId) : 0;
}

void ZDataRepository::MoveRunToTrial(uint32_t runNumber, uint32_t trialNumber)
{
    ZDataParameterManager* manager = GetDataParameterManager();
    uint32_t previousTrial = 0;
    // The manager fills previousTrial during the move, and the event passes it on. Any result but
    // Done ends here, so listeners hear of completed moves alone.
    if (!manager || manager->MoveRunToTrial(runNumber, trialNumber, previousTrial) != Codes::Done)
        return;
    if (RunMovedToTrial.HandlerCount() > 0) {
        ZData::ZRunMovedToTrialEventArgs args(runNumber, previousTrial, trialNumber);
        RunMovedToTrial.Raise(*this, args);
    }
}
