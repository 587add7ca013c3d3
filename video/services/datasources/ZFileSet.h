#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/xml/ISavable.h"

#include <QString>
#include <QUuid>

#include <cstdint>

namespace ZData {
class IDataParameterControl;
class IVideoFileDataSource;
class ZDataParameterValueChangedEventArgs;
} // namespace ZData

// The movie of one run of a movie source: a file in the staging folder's "videos" folder, the run's
// identity and name, and the offset of the movie against the run's time. Destroying it deletes its
// movie, and only a movie in that folder. It holds no values. Main thread only.
class ZFileSet : public ZData::IDataInfo, public ISavable, public ZEventHandlerHost
{
public:
    static constexpr int32_t DataGroupRun = 1;
    static constexpr int32_t DataGroupNone = 4095;
    // Offsets beyond this many seconds either way are not believed.
    static constexpr double SyncOffsetLimit = 1e12;

    ZFileSet(const QUuid& runId, int32_t runNumber, int32_t dataGroup, bool readOnly,
        ZData::IVideoFileDataSource* owner);
    ~ZFileSet() override;
    ZFileSet(const ZFileSet&) = delete;
    ZFileSet& operator=(const ZFileSet&) = delete;

    // The movie's absolute path; empty when the experiment file named a file outside "videos".
    QString GetFileName() const { return mFilePath; }
    // False, with a log line and nothing changed, for a path that does not lie directly in the
    // staging folder's "videos" folder: callers copy a movie there first.
    bool SetFileName(const QString& path);
    // "videos", the native separator and the file name, as saved; empty for a missing movie.
    QString GetStoredFileName() const { return mFileName; }
    bool IsMovieMissing() const { return mFilePath.isEmpty(); }
    // Whether the destruction leaves the movie on disk (another set names the same file).
    void KeepFileOnDestruction(bool keep = true) { mKeepFile = keep; }

    // Seconds; a value that is not finite is taken as 0.
    double GetSyncOffset() const { return mSyncOffset; }
    void SetSyncOffset(double offset);

    bool IsRunData() const { return mDataGroup == DataGroupRun; }
    ZDataToken GetDataToken() const;
    void OnDataParameterChanged(
        ZData::IDataParameterControl& control, ZData::ZDataParameterValueChangedEventArgs& args);

    // ISavable: the "FileSet" element the source makes.
    void Save(QDomElement& element) override;
    // A "FileName" other than "videos/<one name>" leaves the movie missing; a sync offset that is not
    // finite or beyond the limit reads as 0.
    void Load(QDomElement& element) override;

    // ZData::IDataInfo
    QUuid GetID() const override { return mRunId; }
    QString GetName() const override;
    void SetStartTime(const QDateTime&) override { }
    QDateTime GetStartTime() const override;
    QDateTime GetStopTime() const override;
    bool IsReadOnly() const override { return mReadOnly; }
    bool IsRunDataSet() const override { return IsRunData(); }
    bool IsSavable() const override { return true; }
    ZData::IDataMeasurement* GetMeasurement() override { return nullptr; }
    ZData::IDataRead* GetDataRead() override { return nullptr; }
    ZData::IDataReadFilter* GetDataReadFilter() override { return nullptr; }
    ZDataToken GetToken() override { return GetDataToken(); }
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
    bool GetContainerFlag() const override { return mFlags[0]; }
    double GetRecordedRate() const override { return 0.0; }
    bool IsCollecting() const override { return mFlags[1]; }
    bool IsMonitoring() const override { return mFlags[2]; }
    bool IsReplayActive() const override { return false; }
    bool IsCollectingLive() const override { return false; }
    int GetDataGroup() const override { return mDataGroup; }
    uint32_t GetDataGroupNumber() const override { return uint32_t(mRunNumber); }
    uint64_t GetFrameCount() const override { return 0; }
    bool HasData() override { return false; }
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

private:
    QVariant ReadRunParameter(const QUuid& parameterId) const;
    void FollowParameterChanges();

    QUuid mRunId;
    int32_t mRunNumber = 0;
    int32_t mDataGroup = DataGroupRun;
    QString mName;
    QString mFilePath;
    QString mFileName;
    ZDataSymbol mSymbol;
    bool mReadOnly = false;
    bool mFlags[3] = { false, false, false };
    double mSyncOffset = 0.0;
    ZData::IVideoFileDataSource* mOwner = nullptr;
    bool mKeepFile = false;
};
