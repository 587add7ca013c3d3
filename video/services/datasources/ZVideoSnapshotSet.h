#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IFullReplayDataReadAccess.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/locks/ZRecursiveReadWriteLock.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/xml/ISavable.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <atomic>
#include <cstdint>
#include <memory>

class IDataStorage;

namespace ZData {
class IDataParameterControl;
class IDataReplayControl;
class IVideoSnapshotDataSource;
class ZDataParameterValueChangedEventArgs;
class ZDataReplayTimeUpdatedEventArgs;
} // namespace ZData

// The camera snapshots of one run: the time each picture was taken and the path of its file in the
// staging folder ("images", separator, name), read as a data set with the times as independent and the
// paths as text values. During a replay only the snapshots taken up to the replay time are visible;
// the full-replay reads see them all. Snapshots are appended on the main thread under the write lock;
// readers on any thread take the read lock; events are raised on the main thread with no lock held.
// The picture files stay when the set goes.
class ZVideoSnapshotSet : public ZData::IDataInfo,
                          public ZData::IDataRead,
                          public ZData::IFullReplayDataReadAccess,
                          public ISavable,
                          public ZEventHandlerHost
{
public:
    static constexpr int32_t DataGroupRun = 1;
    static constexpr int32_t DataGroupNone = 4095;
    // The result of the reads a picture cannot answer.
    static constexpr uint32_t NotSupported = 17;
    // Saved snapshots of one set beyond this many are not read.
    static constexpr uint32_t MaxLoadedSnapshots = 100000;

    ZVideoSnapshotSet(const QUuid& runId, uint32_t runNumber, int32_t dataGroup, bool readOnly,
        ZData::IVideoSnapshotDataSource* owner);
    ~ZVideoSnapshotSet() override;
    ZVideoSnapshotSet(const ZVideoSnapshotSet&) = delete;
    ZVideoSnapshotSet& operator=(const ZVideoSnapshotSet&) = delete;

    // Main thread.
    void AddSnapshot(double time, const QString& path);
    void BeginReplay(ZData::IDataReplayControl* control);
    void EndReplay();
    void OnReplayTimeUpdated(
        ZData::IDataReplayControl& control, ZData::ZDataReplayTimeUpdatedEventArgs& args);
    void OnDataParameterChanged(
        ZData::IDataParameterControl& control, ZData::ZDataParameterValueChangedEventArgs& args);
    bool IsReplayLimited() const { return mReplayLimited.load(); }
    // The staging-relative names of the value files that hold the times and paths.
    QStringList GetStorageFileNames() const;
    // The destruction leaves the value files on disk (a section being loaded names them).
    void KeepStorageFiles();
    double GetSyncOffset() const { return mSyncOffset; }
    void SetSyncOffset(double offset);

    // ISavable. Loaded paths other than "images/<one name>" read as missing pictures (empty); times
    // that are not finite are dropped and times out of order sorted.
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    // ZData::IDataInfo
    QUuid GetID() const override { return mRunId; }
    QString GetName() const override;
    void SetStartTime(const QDateTime&) override { }
    QDateTime GetStartTime() const override;
    QDateTime GetStopTime() const override;
    bool IsReadOnly() const override { return mReadOnly; }
    bool IsRunDataSet() const override { return mDataGroup == DataGroupRun; }
    bool IsSavable() const override { return true; }
    ZData::IDataMeasurement* GetMeasurement() override { return nullptr; }
    ZData::IDataRead* GetDataRead() override { return this; }
    ZData::IDataReadFilter* GetDataReadFilter() override { return nullptr; }
    ZDataToken GetToken() override;
    bool MatchesToken(const ZDataToken& token) override;
    uint32_t GetColor() override { return mSymbol.GetColor(); }
    const ZDataSymbol& GetSymbol() override { return mSymbol; }
    void SetName(const QString& name) override;
    void SetSymbol(const ZDataSymbol& symbol) override;
    int GetIndVarType() const override { return 0; }
    bool IsIndependentEvenlySpaced() override { return false; }
    bool IsTimeSeries() override { return false; }
    double GetIndependentInterval() override { return 0.0; }
    bool IsDependentIncreasing() override { return false; }
    bool IsDependentEvenlySpaced() override { return false; }
    double GetDependentInterval() override { return 0.0; }
    bool GetContainerFlag() const override { return false; }
    double GetRecordedRate() const override { return 0.0; }
    bool IsCollecting() const override { return mFlags[0]; }
    bool IsMonitoring() const override { return mFlags[1]; }
    bool IsReplayActive() const override { return IsReplayLimited(); }
    bool IsCollectingLive() const override { return false; }
    int GetDataGroup() const override { return mDataGroup; }
    uint32_t GetDataGroupNumber() const override { return mRunNumber; }
    uint64_t GetFrameCount() const override { return 0; }
    bool HasData() override { return GetFullCount() > 0; }
    bool HasDeletions() const override { return false; }
    bool HasExclusions() override { return false; }
    bool HasExclusionsIn(uint32_t, uint32_t) override { return false; }
    bool HasInclusionsIn(uint32_t, uint32_t) override { return false; }
    bool HasTransactions() const override { return false; }
    bool HasOffsetTransactions() const override { return false; }
    int GetRecordingMode() const override { return 0; }
    bool IndependentSupportsOffset() override { return false; }
    bool DependentSupportsOffset() override { return false; }
    double GetIndependentOffset() override { return 0.0; }
    double GetDependentOffset() override { return 0.0; }
    bool IsStandardDataSet() const override { return false; }
    ZDataSet* GetAggregateDataSet() override { return nullptr; }

    // ZData::IDataRead: paths as text values, times as independent values; indexes at or beyond
    // the visible count give InvalidIndex.
    ZData::IDataInfo* GetDataInfo() override { return this; }
    uint32_t GetCount() override;
    uint32_t GetUsableCount() override { return 0; }
    void GetCounts(uint32_t&, uint32_t&) override { }
    uint32_t GetDisplayValue(uint32_t index, ZTextValue& out) override;
    uint32_t GetValue(uint32_t, ZDataValue&) override;
    uint32_t GetDisplayValues(uint32_t first, uint32_t& count, QVector<ZTextValue>& out) override;
    uint32_t GetValues(uint32_t, uint32_t&, QVector<ZDataValue>&) override;
    uint32_t AreValuesUnset(uint32_t first, uint32_t& count, bool& allUnset) override;
    // Searches every stored time, hidden ones too.
    uint32_t GetDisplayValueAt(const ZDataValue& x, uint32_t& index, ZTextValue& out) override;
    uint32_t GetValueAt(const ZDataValue&, uint32_t&, ZDataValue&) override;
    uint32_t GetLastDisplayValue(ZTextValue& out) override;
    uint32_t GetLastValue(ZDataValue&) override;
    uint32_t GetLastValidDisplayValue(ZTextValue&) override;
    uint32_t GetLastValidValue(ZDataValue&) override;
    uint32_t GetCurrentValue(ZDataValue&) override;
    uint32_t MapValue(const ZDataValue&, ZDataValue&) override { return NotSupported; }
    uint32_t GetIndependentValue(uint32_t index, ZDataValue& out) override;
    uint32_t GetIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    uint32_t FindIndex(const ZDataValue& x, bool roundUp, bool mustBeInRange) override;
    uint32_t GetIndexOf(const ZDataValue& x) override;
    void AdjustValue(ZDataValue&) override { }
    uint32_t GetRawIndependentValue(uint32_t index, ZDataValue& out) override
    {
        return GetIndependentValue(index, out);
    }

    // ZData::IFullReplayDataReadAccess: every stored snapshot.
    uint32_t GetFullCount() override;
    uint32_t GetDisplayValueFull(uint32_t index, ZTextValue& out) override;
    uint32_t GetValueFull(uint32_t, ZDataValue&) override { return NotSupported; }
    uint32_t GetDisplayValuesFull(uint32_t first, uint32_t& count, QVector<ZTextValue>& out) override;
    uint32_t GetValuesFull(uint32_t, uint32_t&, QVector<ZDataValue>&) override { return NotSupported; }
    uint32_t GetValueAtFull(const ZDataValue&, uint32_t&, ZDataValue&) override { return NotSupported; }
    uint32_t GetIndependentValueFull(uint32_t index, ZDataValue& out) override;
    uint32_t GetIndependentValuesFull(uint32_t, uint32_t&, QVector<ZDataValue>&) override
    {
        return NotSupported;
    }

private:
    // The snapshots readers see now; the caller holds the lock.
    uint32_t VisibleCountLocked() const;
    uint32_t ReadText(uint32_t index, ZTextValue& out, uint32_t limit) const;
    uint32_t ReadTexts(uint32_t first, uint32_t& count, QVector<ZTextValue>& out, uint32_t limit) const;
    uint32_t ReadTime(uint32_t index, ZDataValue& out, uint32_t limit) const;
    // Drops snapshots without a finite time, sorts them by time and empties the paths that do not
    // name one file in "images"; the caller holds the write lock.
    void CheckLoadedSnapshots();
    void RaiseDataChanged(int32_t first, int32_t last, int32_t change, bool fromReplay);
    QVariant ReadRunParameter(const QUuid& parameterId) const;
    static std::unique_ptr<IDataStorage> MakeStorage(int32_t kind);

    QUuid mRunId;
    uint32_t mRunNumber = 0;
    int32_t mDataGroup = DataGroupRun;
    QString mName;
    ZDataSymbol mSymbol;
    bool mReadOnly = false;
    bool mFlags[2] = { false, false };
    std::atomic<bool> mReplayLimited { false };
    double mSyncOffset = 0.0;
    ZData::IVideoSnapshotDataSource* mOwner = nullptr;
    mutable ZRecursiveReadWriteLock mLock;
    ZData::IDataReplayControl* mReplayControl = nullptr;
    std::atomic<uint32_t> mVisibleCount { 0 };
    ZDataValue mReplayTime;
    std::unique_ptr<IDataStorage> mPaths;
    std::unique_ptr<IDataStorage> mTimes;
};
