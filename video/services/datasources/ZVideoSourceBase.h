#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceFace.h"

#include <QUuid>

#include <cstdint>

namespace Korvel {
class IVideoMeasurement;
class IVideoSensor;
} // namespace Korvel

namespace ZData {
class IDataReplayControl;
}

// What the movie source and the snapshot source share as data sources of the repository: a source
// of data group Run with one set per run, which takes part in collections and replays. The
// repository makes its calls through this base; each source answers them with its own sets. The
// repository owns them. Main thread only.
class ZVideoSourceBase : public ZDataSourceFace<ZDataSource, ZData::IDataSource>
{
public:
    static constexpr int32_t DataGroupRun = 1;

    explicit ZVideoSourceBase(const QUuid& euid);

    // The camera's video measurement the source mirrors: false, changing nothing, for none or while
    // bound.
    virtual bool BindVideoMeasurement(Korvel::IVideoMeasurement* measurement);
    void UnbindVideoMeasurement() { mVideoMeasurement = nullptr; }
    Korvel::IVideoMeasurement* BoundVideoMeasurement() const { return mVideoMeasurement; }
    Korvel::IVideoMeasurement* GetVideoMeasurement() const { return mVideoMeasurement; }
    // The bound measurement's camera as the hardware reports it; none without a measurement.
    Korvel::IVideoSensor* BoundVideoSensor() const;

    // Collection of a run (mode: the experiment controller's recording mode).
    virtual void BeginRun(const QUuid& runId, int32_t dataGroup, int32_t runNumber, int32_t mode);
    virtual void PreStartEnded(double time, bool flag, int32_t mode);
    virtual void EndRun();
    // Replay of a run; the snapshot source also takes the data timer's replay control.
    virtual void SelectReplaySet(const QUuid& runId, ZData::IDataReplayControl* control);
    virtual void ClearReplaySet();
    // A run's video: deleted (kept for undo or for good), restored, found by data group and number.
    virtual void DeleteRunSet(const QUuid& runId, bool keepForUndo);
    virtual void UndeleteRunSet(const QUuid& runId);
    // The null id when the source holds no video of that run.
    virtual QUuid FindRunSetId(int32_t dataGroup, int32_t runNumber) const;
    // Whether the source holds recorded video.
    virtual bool HasDataSets() const;

    // Recording modes of the experiment controller.
    enum RecordingMode : int32_t {
        NoMode = 0,
        ContinuousMode = 1,
        ManualMode = 2,
        FastMonitorMode = 3,
        PreStartMode = 4,
        CreateEmptyRunMode = 5
    };
    // Selection flags of the set listings: recorded runs, the preview run, both.
    static constexpr int32_t SelectRecorded = 1;
    static constexpr int32_t SelectPreview = 8;
    static constexpr int32_t SelectAll = 13;
    // Saved sets of one source beyond this many are not read.
    static constexpr int MaxLoadedSets = 10000;

    // Data-source answers of the kinds.
    int32_t GetKindCodeA() const override { return 2; }
    int32_t GetKindCodeB() const override { return 4; }
    int32_t GetDataGroup() const override { return DataGroupRun; }
    bool CanUseCustomUnit() const override { return false; }
    bool CanUseGenericType(int32_t) const override { return false; }
    bool CanChangeBaseUnit() const override { return false; }
    int32_t GetKindState() const override { return 1; }
    bool IsCalculated() const override { return false; }
    double GetResolution() const override { return 0.0; }
    void InitDefaults() override { }
    void SetCustomUnitString(const QString&, int32_t) override { }
    void SetGenericTypeAndUnit(int32_t, int32_t, bool, int32_t) override { }
    void SetGenericType(int32_t, const QString&, int32_t) override { }
    void SetNumberFormatter(const ZNumberFormatter&) override { }
    ZNumberFormatter GetNumberFormatter() const override { return ZNumberFormatter(0.0); }

private:
    Korvel::IVideoMeasurement* mVideoMeasurement = nullptr;
};
