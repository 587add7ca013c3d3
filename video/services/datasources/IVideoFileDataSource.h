#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetUndeletedEventArgs.h"
#include "video/services/datasources/IVideoDataSource.h"

#include <QUuid>

#include <cstdint>

class ZFileSet;

namespace ZData {

// A movie source as its users see it: one movie file (a file set) per run, found, made, deleted and
// restored by run id. Main thread only.
class IVideoFileDataSource : public IVideoDataSource
{
public:
    ~IVideoFileDataSource() override = default;

    // A writable file set for the run; nothing when the run already has one.
    virtual void CreateFileSet(const QUuid& runId, int32_t runNumber) = 0;
    virtual void DeleteFileSet(const QUuid& runId, bool keepForUndo) = 0;
    virtual void UndeleteFileSet(const QUuid& runId) = 0;
    virtual bool GetFileSourceFlag() const = 0;
    // The run's movie as an absolute path; false when the run has no file set.
    virtual bool GetFileName(const QUuid& runId, QString& path) = 0;
    virtual ZFileSet* GetFileSet(const QUuid& runId) = 0;
    virtual int32_t GetFileSetCount() const = 0;

    ZEvent<IVideoDataSource&, ZDataSetAddedEventArgs&> FileSetAdded;
    ZEvent<IVideoDataSource&, ZDataSetDeletedEventArgs&> FileSetDeleted;
    ZEvent<IVideoDataSource&, ZDataSetUndeletedEventArgs&> FileSetUndeleted;
};
} // namespace ZData
