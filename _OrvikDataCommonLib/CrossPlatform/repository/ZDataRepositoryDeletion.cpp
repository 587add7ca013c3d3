// ZDataRepository: deleting sources for undo and for good, and restoring them, with their dependants.
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZExperimentalConstant.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZIndexMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "video/services/datasources/ZVideoSourceBase.h"

#include <QDebug>

#include <limits>

namespace Types = SourceTypeCodes;

namespace {
// Relationship kind of the sources that depend on a source and follow it out and back.
constexpr int32_t DependantRelationship = 2;

// Constants are judged one by one: a user-defined constant may go, a predefined one stays. A
// source that reports the constant type but is not a ZExperimentalConstant is refused too. The
// other types are left to Types::IsDeletable.
bool MayBeDeleted(ZDataSource* source)
{
    const int32_t type = source->GetDataSourceType();
    if (type == Types::ExperimentalConstant) {
        const auto* constant = dynamic_cast<const ZExperimentalConstant*>(source);
        return constant && constant->IsUserDefined();
    }
    return Types::IsDeletable(type);
}

// The first source with the EUID, when it is marked deleted.
ZDataSource* FirstMarkedDeleted(const QList<ZDataSource*>& sources, const QUuid& euid)
{
    for (ZDataSource* source : sources) {
        if (source->IsDeleted() && source->GetEUID() == euid)
            return source;
    }
    return nullptr;
}
} // namespace

// The visited set lives for one outer call, and DeleteVisiting shares it through its whole
// recursion. The result speaks for the named source alone; a dependant that is refused does not
// change it.
bool ZDataRepository::DeleteDataSource(const QUuid& euid, bool keepForUndo)
{
    QSet<QUuid> visited;
    return DeleteVisiting(euid, keepForUndo, visited);
}

// A live source is marked, and with keepForUndo false also removed at once. A source already
// marked can only go on to removal for good, so asking to delete it for undo a second time returns
// false.
bool ZDataRepository::DeleteVisiting(const QUuid& euid, bool keepForUndo, QSet<QUuid>& visited)
{
    // Dependants read from a file may lead back to a source on the way.
    if (euid.isNull() || visited.contains(euid))
        return false;
    // Entered before the dependants are followed: with A leading to B and B back to A, the second
    // visit to A ends here instead of recursing without end.
    visited.insert(euid);
    QList<QUuid> dependants;
    ZDataSource* source = FindSource(euid);
    if (source && !source->IsDeleted()) {
        if (!MayBeDeleted(source)) {
            qDebug() << "ZDataRepository::DeleteDataSource : a source of type" << source->GetDataSourceType()
                     << "is not deleted";
            return false;
        }
        // Read before MarkDeleted, because without undo that call removes the source for good and
        // the pointer must not be used afterwards.
        dependants = source->GetRelatedSourceIdsByType(DependantRelationship, false);
        MarkDeleted(source, keepForUndo);
    } else if (!keepForUndo) {
        // Reached when FindSource gave nothing or gave a source already marked, so the list is
        // searched again for a marked one.
        ZDataSource* marked = FirstMarkedDeleted(mSources, euid);
        if (!marked)
            return false;
        // Dependants deleted with it for undo go with it for good.
        dependants = marked->GetRelatedSourceIdsByType(DependantRelationship, false)
            + marked->GetRelatedSourceIdsByType(DependantRelationship, true);
        RemoveSourceForGood(marked);
    } else {
        return false;
    }
    for (const QUuid& dependant : qAsConst(dependants))
        DeleteVisiting(dependant, keepForUndo, visited);
    return true;
}

// The event arguments and the notices need the source whole, so removal for good comes last. On
// that path the method returns before DataSourceDeleted and FireDeleted, which are for deletions
// that can be undone.
void ZDataRepository::MarkDeleted(ZDataSource* source, bool keepForUndo)
{
    ZData::ZDataSourceDeletedEventArgs args(source->GetDataSourceInterface(), keepForUndo);
    source->SetDeleted(true);
    UnlinkSingleValue(source);
    if (mCollectionState.mRecordingMode != 0)
        EndCollectionOf(source);
    if (source->GetDataSourceType() != Types::SensorMeasurement)
        OnNonSensorSourceDeleted(source->GetLongName());
    if (!keepForUndo) {
        RemoveSourceForGood(source);
        return;
    }
    // The repository's listeners hear the deletion first, then the source's own.
    if (DataSourceDeleted.HandlerCount() > 0)
        DataSourceDeleted.Raise(*this, args);
    source->FireDeleted(args);
}

void ZDataRepository::UnlinkSingleValue(ZDataSource* source)
{
    // The masters follow data measurements through associations that hear the deletion; a single
    // value is only listed, and would keep its row.
    if (mMasterIndex && Types::IsSingleValue(source->GetDataSourceType()))
        mMasterIndex->RemoveAssociation(source->GetDataToken());
}

// Called only while mRecordingMode is not zero. The call that ends collection depends on how it
// was started; a kind not named here leaves the source as it is.
void ZDataRepository::EndCollectionOf(ZDataSource* source)
{
    const int32_t kind = mCollectionState.mCollectionKind;
    if (ZDataMeasurement* measurement = ToDataMeasurement(source->GetDataSourceInterface())) {
        if (kind == ZData::CollectionState::TimedStart || kind == ZData::CollectionState::Harvest)
            measurement->StopCollection(std::numeric_limits<double>::max());
        else if (kind == ZData::CollectionState::PlainStart)
            measurement->EndCollection();
        else if (kind == ZData::CollectionState::Replay)
            measurement->DetachReplay();
        // A data measurement is finished here and does not reach the video branch, whatever the
        // kind was.
        return;
    }
    if (!Types::IsVideo(source->GetDataSourceType()))
        return;
    auto* video = dynamic_cast<ZVideoSourceBase*>(source);
    if (!video)
        return;
    if (kind == ZData::CollectionState::TimedStart)
        video->EndRun();
    else if (kind == ZData::CollectionState::Replay)
        video->ClearReplaySet();
}

bool ZDataRepository::UndeleteDataSource(const QUuid& euid)
{
    QSet<QUuid> visited;
    return UndeleteVisiting(euid, visited);
}

// The reverse of DeleteVisiting: only a source marked deleted is restored, and a live or unknown
// EUID returns false. A listed dependant that is marked deleted comes back too, whichever call
// marked it.
bool ZDataRepository::UndeleteVisiting(const QUuid& euid, QSet<QUuid>& visited)
{
    if (euid.isNull() || visited.contains(euid))
        return false;
    visited.insert(euid);
    ZDataSource* source = FirstMarkedDeleted(mSources, euid);
    if (!source)
        return false;
    // Relationships read from a file stay in the live list when their dependant goes; those that
    // are not marked deleted are passed over.
    const QList<QUuid> dependants = source->GetRelatedSourceIdsByType(DependantRelationship, true)
        + source->GetRelatedSourceIdsByType(DependantRelationship, false);
    ZData::ZDataSourceUndeletedEventArgs args(source->GetDataSourceInterface());
    // Cleared before the name handling, the run rows and the events, so that those who are told
    // find a live source.
    source->SetDeleted(false);
    if (source->GetDataSourceType() != Types::SensorMeasurement)
        OnNonSensorSourceRestored(source->GetLongName());
    ZDataParameterManager* manager = GetDataParameterManager();
    if (ZDataMeasurement* measurement = ToDataMeasurement(source->GetDataSourceInterface());
        measurement && manager) {
        QList<ZDataSet*> dataSets;
        measurement->GetDataSets(dataSets, ZData::IDataMeasurement::SelectRecorded);
        for (ZDataSet* dataSet : qAsConst(dataSets)) {
            // Only run data sets have a row to bring back in the parameter manager; other recorded
            // sets are passed over.
            if (dataSet->IsRunDataSet())
                manager->UndeleteRunRow(dataSet->GetID());
        }
    }
    if (DataSourceUndeleted.HandlerCount() > 0)
        DataSourceUndeleted.Raise(*this, args);
    source->FireUndeleted(args);
    // Told after the flag is cleared and the run rows are back, and before the dependants follow
    // with their own call.
    TellMasters(source->GetDataToken());
    for (const QUuid& dependant : dependants)
        UndeleteVisiting(dependant, visited);
    return true;
}
