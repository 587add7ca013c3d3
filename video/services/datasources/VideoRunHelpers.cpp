/*
 * Answers questions about runs by combining the repository's state with the process-wide book of
 * run numbers. Lookups from a run to its file set ask the repository directly; the reverse lookup
 * tries each listed run until the identifiers agree. Nothing is cached, so each answer reflects
 * the state at the time of the call, and a missing repository is handled without failing.
 */
#include "video/services/datasources/VideoRunHelpers.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/CollectionState.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryRunControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/HardwareNames.h"

namespace OrvikVideo {

namespace {
// The run numbers listed as the experiment controller lists them, oldest first.
QVector<int32_t> ListedRunNumbers()
{
    // A number can be in use and released at once; such a run is no longer listed, so the released
    // numbers are filtered out below.
    const QVector<int32_t> released = ZNumberedObjectID::ReleasedNumbers(RunNamespaceName);
    QVector<int32_t> numbers;
    for (int32_t number : ZNumberedObjectID::InUseNumbers().value(RunNamespaceName)) {
        if (!released.contains(number))
            numbers << number;
    }
    return numbers;
}
} // namespace

bool IsReplaying()
{
    const ZDataRepository* repository = ZDataRepository::Instance();
    return repository && repository->GetCollectionState().mCollectionKind == ZData::CollectionState::Replay;
}

bool IsReplayTimeSource(const ZData::IDataTimeSyncAndControl* sync)
{
    // Without this test a null argument would equal the null master clock of a replay that has
    // none.
    if (!sync)
        return false;
    ZData::IRepositoryRunControl* runControl = ZDataRepository::RunControl();
    const ZData::IDataReplayControl* replay = runControl ? runControl->GetDataReplayControl() : nullptr;
    return replay && replay->GetMasterTimeSync() == sync;
}

QUuid GetFileSetIDForRun(int32_t runNumber, const ZData::IDataSource* source)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository || !source)
        return QUuid();
    return repository->GetDataSetId(source->GetEUID(), source->GetDataGroup(), runNumber);
}

QUuid GetFileSetIDForRun(const ZNumberedObjectID& run, const ZData::IDataSource* source)
{
    return GetFileSetIDForRun(run.GetNumber(), source);
}

ZNumberedObjectID FileSetRunID(const ZData::IDataSource* source, const QUuid& fileSetId)
{
    // The null test matters: GetFileSetIDForRun gives null for a run without a set, so a null
    // identifier would match the first such run.
    if (!source || fileSetId.isNull())
        return ZNumberedObjectID();
    for (int32_t number : ListedRunNumbers()) {
        // One repository lookup per listed run, stopping at the first match.
        if (GetFileSetIDForRun(number, source) == fileSetId)
            return ZNumberedObjectID(number, RunNamespaceName);
    }
    return ZNumberedObjectID();
}

ZNumberedObjectID RunIDOfNumber(int32_t runNumber)
{
    return ListedRunNumbers().contains(runNumber) ? ZNumberedObjectID(runNumber, RunNamespaceName)
                                                  : ZNumberedObjectID();
}

bool IsKnownRun(const QUuid& runId, int32_t runNumber)
{
    ZDataParameterManager* manager
        = ZDataRepository::Instance() ? ZDataRepository::GetDataParameterManager() : nullptr;
    // With no manager the claim cannot be checked, so it is accepted rather than refused.
    if (!manager)
        return true;
    // The sign is tested before the cast, since -1 would turn into 4294967295. A null id is
    // refused before the lookup, so it cannot match a null answer.
    return runNumber > 0 && !runId.isNull() && manager->GetRunRowId(uint32_t(runNumber)) == runId;
}

} // namespace OrvikVideo
