#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"

#include <QUuid>

#include <cstdint>

namespace ZData {
class IDataSource;
class IDataTimeSyncAndControl;
} // namespace ZData

namespace OrvikVideo {

// How the players and the video sources find the run they show. They read the repository and the
// process-wide number book, so they live with the sources in the repository's library. Main thread.

// A run is being replayed: the repository holds a replay exactly while the experiment controller is
// in playback, which binds and unbinds it.
bool IsReplaying();
// The replay's clock follows this object; false for none or without a repository.
bool IsReplayTimeSource(const ZData::IDataTimeSyncAndControl* sync);
// The identifier of the source's data set (a movie's file set) for the run of that number in the
// source's data group; null without a source, a repository or such a set.
QUuid GetFileSetIDForRun(int32_t runNumber, const ZData::IDataSource* source);
QUuid GetFileSetIDForRun(const ZNumberedObjectID& run, const ZData::IDataSource* source);
// The numbered id of the listed run whose file set that is; the default id for a null identifier,
// a set the source does not have, or one of a run no longer listed.
ZNumberedObjectID FileSetRunID(const ZData::IDataSource* source, const QUuid& fileSetId);
// The listed run of that number (the run namespace's numbers in use and not released); the default
// id when there is none.
ZNumberedObjectID RunIDOfNumber(int32_t runNumber);
// Whether the repository's run of that number has that id, as a set read from a file claims; true
// without a repository to ask.
bool IsKnownRun(const QUuid& runId, int32_t runNumber);

} // namespace OrvikVideo
