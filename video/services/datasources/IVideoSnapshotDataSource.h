#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetUndeletedEventArgs.h"
#include "video/services/datasources/IVideoDataSource.h"

#include <QUuid>

#include <cstdint>

class ZVideoSnapshotSet;

namespace ZData {
class IFullReplayDataReadAccess;

// A snapshot source as its users see it: the pictures taken during each run, one set per run, found,
// made, deleted and restored by run id. Main thread only.
class IVideoSnapshotDataSource : public IVideoDataSource
{
public:
    ~IVideoSnapshotDataSource() override = default;

    // A writable set for the run; nothing when the run already has one.
    virtual void CreateSnapshotSet(const QUuid& runId, int32_t runNumber) = 0;
    virtual void DeleteSnapshotSet(const QUuid& runId, bool keepForUndo) = 0;
    virtual void UndeleteSnapshotSet(const QUuid& runId) = 0;
    virtual ZVideoSnapshotSet* GetSnapshotSet(const QUuid& runId) = 0;
    virtual int32_t GetSnapshotSetCount() const = 0;
    // The run's set read past a replay limit (the archive writer packs every picture it names).
    virtual IFullReplayDataReadAccess* GetSnapshotSetReplayAccess(const QUuid& runId) = 0;

    ZEvent<IVideoDataSource&, ZDataSetAddedEventArgs&> SnapshotSetAdded;
    ZEvent<IVideoDataSource&, ZDataSetDeletedEventArgs&> SnapshotSetDeleted;
    ZEvent<IVideoDataSource&, ZDataSetUndeletedEventArgs&> SnapshotSetUndeleted;
};
} // namespace ZData
