#pragma once

#include "video/services/datasources/IVideoSnapshotDataSource.h"
#include "video/services/datasources/ZVideoSourceBase.h"

#include <QList>
#include <QUuid>

#include <map>
#include <memory>
#include <vector>

class ZVideoSnapshotSet;

// The data source of camera snapshots taken during runs: one snapshot set per run, made when the
// repository begins a run with a snapshot camera (a source with a sensor) or when a tool creates one.
// During a replay the replayed run's set shows the pictures up to the replay time. Main thread only.
class ZVideoSnapshotDataSource : public ZVideoSourceBase, public ZData::IVideoSnapshotDataSource
{
public:
    static constexpr int32_t SourceType = 202;

    explicit ZVideoSnapshotDataSource(const QUuid& euid, bool noSensor = false);
    ~ZVideoSnapshotDataSource() override;

    int32_t GetDataSourceType() const override { return SourceType; }
    bool HasSensor() const { return mHasSensor; }

    // False, changing nothing, without a sensor, for none or while one is attached.
    bool AttachMeasurement(Korvel::IVideoMeasurement* measurement);

    // Takes the set and announces it; false, leaving the set with the caller, for none or a run
    // that already has one.
    bool AddSnapshotSet(ZVideoSnapshotSet* set);
    std::unique_ptr<ZVideoSnapshotSet> TakeDeletedSet(const QUuid& runId);
    ZVideoSnapshotSet* FindDataSet(int32_t dataGroup, int32_t runNumber) const;
    void GetDataSets(QList<ZData::IDataInfo*>& sets, int32_t flags) const;
    void GetDataSetIds(QList<QUuid>& ids, int32_t flags) const;
    int32_t GetDataSetCount() const { return int32_t(mSets.size()); }
    virtual QUuid GetLatestRunId() const;
    void ClearAll();
    ZVideoSnapshotSet* GetRecordingSet() const { return mRecording; }
    ZVideoSnapshotSet* GetReplaySet() const { return mReplaySet; }

    void BeginRun(const QUuid& runId, int32_t dataGroup, int32_t runNumber, int32_t mode) override;
    void PreStartEnded(double time, bool flag, int32_t mode) override;
    void EndRun() override;
    void SelectReplaySet(const QUuid& runId, ZData::IDataReplayControl* control) override;
    void ClearReplaySet() override;
    void DeleteRunSet(const QUuid& runId, bool keepForUndo) override
    {
        DeleteSnapshotSet(runId, keepForUndo);
    }
    void UndeleteRunSet(const QUuid& runId) override { UndeleteSnapshotSet(runId); }
    QUuid FindRunSetId(int32_t dataGroup, int32_t runNumber) const override;
    bool HasDataSets() const override { return !mSets.empty(); }
    bool BindVideoMeasurement(Korvel::IVideoMeasurement* measurement) override
    {
        return AttachMeasurement(measurement);
    }

    void SaveSourceSettings(QDomElement& element) override;
    void LoadSourceSettings(QDomElement& element) override;

    // ZData::IVideoDataSource
    void SetMeasurementName(const QString& name) override;
    void GetAllDataSets(QList<ZData::IDataInfo*>& sets) override;
    Korvel::IVideoSensor* GetVideoSensor() const override { return BoundVideoSensor(); }
    Korvel::IVideoMeasurement* GetVideoMeasurement() const override { return BoundVideoMeasurement(); }
    ZData::IVideoFileDataSource* AsVideoFileDataSource() override { return nullptr; }
    ZData::IVideoSnapshotDataSource* AsVideoSnapshotDataSource() override { return this; }
    ZData::IDataSource* GetVideoDataSourceInterface() override { return GetDataSourceInterface(); }

    // ZData::IVideoSnapshotDataSource
    void CreateSnapshotSet(const QUuid& runId, int32_t runNumber) override;
    // The replayed set ends its replay first.
    void DeleteSnapshotSet(const QUuid& runId, bool keepForUndo) override;
    void UndeleteSnapshotSet(const QUuid& runId) override;
    ZVideoSnapshotSet* GetSnapshotSet(const QUuid& runId) override;
    int32_t GetSnapshotSetCount() const override { return int32_t(mSets.size()); }
    ZData::IFullReplayDataReadAccess* GetSnapshotSetReplayAccess(const QUuid& runId) override;

protected:
    virtual void RaiseDataSetAdded(ZData::ZDataSetAddedEventArgs& args);
    virtual void RaiseDataSetDeleted(ZData::ZDataSetDeletedEventArgs& args);
    virtual void RaiseSnapshotSetAdded(ZData::ZDataSetAddedEventArgs& args);
    virtual void RaiseSnapshotSetDeleted(ZData::ZDataSetDeletedEventArgs& args);
    virtual void RaiseDataSetUndeleted(ZData::ZDataSetUndeletedEventArgs& args);

private:
    QUuid ResolveRunId(const QUuid& runId) const;
    // The sensor the run rules use: none for a source without one.
    Korvel::IVideoSensor* RunSensor() const { return mHasSensor ? GetVideoSensor() : nullptr; }
    void DiscardHeldBackSet();
    void LoadSnapshotSets(const QDomElement& element);

    std::map<QUuid, std::unique_ptr<ZVideoSnapshotSet>> mSets;
    std::vector<std::unique_ptr<ZVideoSnapshotSet>> mDeletedSets;
    ZVideoSnapshotSet* mRecording = nullptr;
    std::unique_ptr<ZVideoSnapshotSet> mHeldBack;
    ZVideoSnapshotSet* mReplaySet = nullptr;
    QUuid mReplayRunId;
    bool mHasSensor = true;
};
