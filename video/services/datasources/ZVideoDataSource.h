#pragma once

#include "video/services/datasources/IVideoFileDataSource.h"
#include "video/services/datasources/ZVideoSourceBase.h"

#include <QList>
#include <QUuid>

#include <map>
#include <memory>
#include <vector>

class ZFileSet;

// The data source of one camera's movies: one file set per run naming the run's movie in the
// staging folder's "videos" folder, with the offset of the movie against the run. It makes a run's
// file set when the repository begins the run and stores the camera's sync offset when it ends.
// Deleting a file set for good deletes its movie. Main thread only.
class ZVideoDataSource : public ZVideoSourceBase, public ZData::IVideoFileDataSource
{
public:
    static constexpr int32_t SourceType = 200;

    explicit ZVideoDataSource(const QUuid& euid);
    ~ZVideoDataSource() override;

    int32_t GetDataSourceType() const override { return SourceType; }

    // The measurement's name becomes the source's long and measurement name; false, changing
    // nothing, for none or while one is attached.
    bool AttachMeasurement(Korvel::IVideoMeasurement* measurement);
    void DetachMeasurement() { UnbindVideoMeasurement(); }

    // Takes the set and announces it; false, leaving the set with the caller, for none or a run
    // that already has one.
    bool AddFileSet(ZFileSet* set);
    // The newest set kept for undo of that run, handed to the caller; none when there is none.
    std::unique_ptr<ZFileSet> TakeDeletedSet(const QUuid& runId);
    // The first set, in run-id order, of that data group and run number; none otherwise.
    ZFileSet* FindDataSet(int32_t dataGroup, int32_t runNumber) const;
    // One set per run number, ascending; the flags are not used.
    void GetDataSets(QList<ZData::IDataInfo*>& sets, int32_t flags) const;
    // Flag 1: every run but the preview run; flag 8: the preview run.
    void GetDataSetIds(QList<QUuid>& ids, int32_t flags) const;
    int32_t GetDataSetCount() const { return int32_t(mFileSets.size()); }
    // The run with the highest number; the null id without file sets.
    virtual QUuid GetLatestRunId() const;
    // Deletes every file set, those kept for undo and a held-back one, with their movies.
    void ClearAll();
    // The set of the latest BeginRun, joined or held back; none outside a run.
    ZFileSet* GetRecordingFileSet() const { return mRecording; }

    // Runs, as the repository reports them.
    void BeginRun(const QUuid& runId, int32_t dataGroup, int32_t runNumber, int32_t mode) override;
    void PreStartEnded(double time, bool flag, int32_t mode) override;
    void EndRun() override;
    void DeleteRunSet(const QUuid& runId, bool keepForUndo) override { DeleteFileSet(runId, keepForUndo); }
    void UndeleteRunSet(const QUuid& runId) override { UndeleteFileSet(runId); }
    QUuid FindRunSetId(int32_t dataGroup, int32_t runNumber) const override;
    bool HasDataSets() const override { return !mFileSets.empty(); }
    bool BindVideoMeasurement(Korvel::IVideoMeasurement* measurement) override
    {
        return AttachMeasurement(measurement);
    }

    // The source's keys and one "FileSet" element per run.
    void SaveSourceSettings(QDomElement& element) override;
    // Reads the keys and the file sets; the sets held before are forgotten, and their movies deleted
    // unless the element names them too.
    void LoadSourceSettings(QDomElement& element) override;

    // ZData::IVideoDataSource
    void SetMeasurementName(const QString& name) override;
    void GetAllDataSets(QList<ZData::IDataInfo*>& sets) override;
    Korvel::IVideoSensor* GetVideoSensor() const override { return BoundVideoSensor(); }
    Korvel::IVideoMeasurement* GetVideoMeasurement() const override { return BoundVideoMeasurement(); }
    ZData::IVideoFileDataSource* AsVideoFileDataSource() override { return this; }
    ZData::IVideoSnapshotDataSource* AsVideoSnapshotDataSource() override { return nullptr; }
    ZData::IDataSource* GetVideoDataSourceInterface() override { return GetDataSourceInterface(); }

    // ZData::IVideoFileDataSource
    void CreateFileSet(const QUuid& runId, int32_t runNumber) override;
    void DeleteFileSet(const QUuid& runId, bool keepForUndo) override;
    void UndeleteFileSet(const QUuid& runId) override;
    bool GetFileSourceFlag() const override { return false; }
    bool GetFileName(const QUuid& runId, QString& path) override;
    // None for the null id; the latest-run marker stands for the latest run.
    ZFileSet* GetFileSet(const QUuid& runId) override;
    int32_t GetFileSetCount() const override { return int32_t(mFileSets.size()); }

protected:
    virtual void RaiseDataSetAdded(ZData::ZDataSetAddedEventArgs& args);
    virtual void RaiseDataSetDeleted(ZData::ZDataSetDeletedEventArgs& args);
    virtual void RaiseFileSetAdded(ZData::ZDataSetAddedEventArgs& args);
    virtual void RaiseFileSetDeleted(ZData::ZDataSetDeletedEventArgs& args);
    virtual void RaiseDataSetUndeleted(ZData::ZDataSetUndeletedEventArgs& args);

private:
    QUuid ResolveRunId(const QUuid& runId) const;
    void LoadFileSets(const QDomElement& element);
    // Drops the held-back set of a pre-start run that never started, with its movie.
    void DiscardHeldBackSet();

    std::map<QUuid, std::unique_ptr<ZFileSet>> mFileSets;
    std::vector<std::unique_ptr<ZFileSet>> mDeletedFileSets;
    // The set of the latest BeginRun: in the map once joined, else held in mHeldBack.
    ZFileSet* mRecording = nullptr;
    std::unique_ptr<ZFileSet> mHeldBack;
};
