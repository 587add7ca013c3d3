#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/IDataTimer.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZClockTimerBase.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurementFace.h"

#include <QList>
#include <QUuid>

#include <limits>

class ZTimeMeasurement;

namespace Korvel {
class IDataStreamProvider;
class ZNewDataEventArgs;
} // namespace Korvel

namespace ZData {
class IDataTimeSyncAndControl;
class ZDataReplayTimeOffsetChangedEventArgs;
class ZDataReplayTimeUpdatedEventArgs;
} // namespace ZData

// The experiment's running clock: one invisible time column whose last value is the current time of
// the collection in progress. Its time comes from its own clock (every 0.05 s), from the newest
// sample of the fastest suitable connected sensor (which it follows at a timed start), or from the
// registered time sync it picks as master (the repository's surrogate during a plain start). It never
// moves backward: a sample behind it holds its own clock back instead. Toward a stop time it stays one
// period short until every measurement has finished. The repository makes one per experiment on the
// master time measurement and starts it itself.
// During a replay the same time column is the replay position over the replayed run's range: its own
// clock plays it (a tick every 50 ms, whole grid steps scaled by the speed), or the master time sync's
// reports move it while a movie plays; every move is announced with ReplayTimeUpdated. Main thread only.
class ZDataTimer : public ZDataMeasurementFace<ZData::IDataTimer, ZClockTimerBase>,
                   public ZData::IDataReplayControl
{
public:
    static constexpr int32_t SourceType = 1004;
    static constexpr int32_t OtherDataGroup = 4094;
    static constexpr int32_t OwnDataGroupNumber = -4;
    static constexpr double OwnClockPeriod = 0.05;
    // Slower sensors leave the own clock running at this period; the samples correct it.
    static constexpr double SlowestSensorPeriod = 0.1;
    // Sensors of this catalog group give way to any other suitable sensor.
    static constexpr int GivingWaySensorGroup = 22;
    // Replay: the grid step without a usable step of its own, the clock's firing interval and the
    // lowest speed exponent.
    static constexpr double DefaultReplayStep = 0.1;
    static constexpr int ReplayTickMs = 50;
    static constexpr int LowestSpeedExponent = -4;

    explicit ZDataTimer(const QUuid& euid, ZTimeMeasurement* masterTime = nullptr);
    ~ZDataTimer() override;

    // Timer face.
    ZDataValue GetCurrentTime() override;
    void ResetTime() override { ZClockTimerBase::ResetTime(); }
    bool ShowEndOfRun(int32_t runNumber) override;
    void SetFreeRunning(bool freeRunning) override { mFreeRunning = freeRunning; }
    bool IsFreeRunning() const override { return mFreeRunning; }

    // Replay-control face.
    double GetTime() const override;
    void Play() override;
    void Pause() override;
    bool IsReplayAttached() const override { return ZDataMeasurement::IsReplayAttached(); }
    bool IsPlaying() const override { return mPlaying; }
    void SetReplayTime(double time) override;
    double GetReplayTime() const override;
    double GetReplayStartTime() const override { return GetStartValue(); }
    void StepForward() override;
    void StepBackward() override;
    void GoToStart() override;
    void GoToEnd() override;
    void GetReplayRange(ZDataValue& start, ZDataValue& end) const override;
    ZData::IDataTimeSyncAndControl* GetMasterTimeSync() const override { return mMasterTimeSync; }
    void SetSpeed(int exponent) override;
    int GetSpeed() const override { return mSpeedExponent; }
    void GetSpeedRange(int& lowest, int& highest) const override;
    void SetLoop(bool loop) override { mLoop = loop; }
    bool GetLoop() const override { return mLoop; }
    void SetMute(bool muted) override;
    bool IsMuted() const override { return mMuted; }
    void SetVolume(double volume) override;
    double GetVolume() const override { return mVolume; }
    bool CanControlMasterTimeSync() const override;
    bool IsReplayReady() const { return mReplayReady; }
    double GetReplayStep() const { return mReplayStep; }

    // Called by the repository.
    void ClearStartOffset() { SetTimeOffset(ZDataValue::MakeSet(0.0)); }
    void SetStartOffset(double offset) { SetTimeOffset(ZDataValue::MakeSet(-offset)); }
    // True once every measurement reached the stop time: the clock ends on it.
    void SetCollectionFinished(bool finished);
    bool IsCollectionFinished() const { return mCollectionFinished; }
    // Registered once; the master is picked again after each change.
    void AddTimeSync(ZData::IDataTimeSyncAndControl* sync);
    void RemoveTimeSync(ZData::IDataTimeSyncAndControl* sync);
    const QList<ZData::IDataTimeSyncAndControl*>& GetTimeSyncs() const { return mTimeSyncs; }
    // The stream of the sensor whose samples drive the time; null when none does.
    Korvel::IDataStreamProvider* GetHardwareTimeSource() const { return mHardwareTimeSource; }
    ZTimeMeasurement* GetMasterTime() const { return mMasterTime; }
    double GetStopTime() const { return mStopTime; }

    void OnHardwareNewData(Korvel::IDataStreamProvider& provider, Korvel::ZNewDataEventArgs& args);
    // The master time sync's events.
    void OnSyncTimeUpdated(
        ZData::IDataTimeSyncAndControl& sync, ZData::ZDataReplayTimeUpdatedEventArgs& args);
    void OnSyncPlaybackTime(
        ZData::IDataTimeSyncAndControl& sync, ZData::ZDataReplayTimeUpdatedEventArgs& args);
    void OnSyncOffsetChanged(
        ZData::IDataTimeSyncAndControl& sync, ZData::ZDataReplayTimeOffsetChangedEventArgs& args);

    // Clock answers.
    bool SetPeriod(double period) override;
    bool LimitTime(ZDataValue& time) override;
    ZDataValue GetTimeOrigin() const override;
    void OnTimeAdvanced(const ZDataValue& time) override;

    // Data-source answers of the kind.
    int32_t GetDataSourceType() const override { return SourceType; }
    int32_t GetKindCodeA() const override { return 1; }
    int32_t GetKindCodeB() const override { return 1; }
    bool CanUseCustomUnit() const override { return false; }
    bool CanUseGenericType(int32_t) const override { return false; }
    bool CanChangeBaseUnit() const override { return false; }
    int32_t GetKindState() const override { return 0; }
    bool IsCalculated() const override { return false; }
    bool IsPlainQueryB() const override { return KeepsSingleDataSet(); }
    double GetResolution() const override { return GetPeriod(); }
    void SetCustomUnitString(const QString&, int32_t) override { }
    void SetGenericTypeAndUnit(int32_t, int32_t, bool, int32_t) override { }
    void SetGenericType(int32_t, const QString&, int32_t) override { }
    void InitDefaults() override { }
    void SaveSourceSettings(QDomElement& element) override;
    void LoadSourceSettings(QDomElement& element) override;

    // Data-measurement answers of the kind.
    int32_t GetIndependentVariableType() const override { return 1; }
    int32_t GetDataSetIndependentVariableType(const QUuid&) const override { return 1; }
    int32_t GetNaturalIndependentVariableType(const QUuid&) const override { return 1; }
    bool IsFixedInterval() const override { return true; }
    bool IsDataSetFixedInterval(const QUuid&) const override { return true; }
    double GetFixedInterval() const override { return GetPeriod(); }
    double GetAccuracy() const override { return 0.0; }
    double GetDataSetInterval(const QUuid&) const override { return 0.0; }
    bool GetMeasurementFlag() const override { return false; }
    void CreateNumberedDataSet(QUuid&, const QString&, int32_t, int32_t) override { }
    void CreateDataParameterDataSet(int32_t, int32_t, QUuid&) override { }
    // The data timer is the source of the replay time.
    void OnReplayTimeUpdated(const ZDataValue&) override { }
    // Binds the replay to the run (its own data set stays the position) and computes its range.
    void AttachReplay(const QUuid& runId, ZData::IDataReplayControl* control) override;
    void DetachReplay() override;

    // Collection.
    int32_t StartCollection(const QUuid& runId, int32_t dataGroup, int32_t dataGroupNumber, int32_t mode,
        double startOffset, bool startIsTimed, double stopTime, bool flag) override;
    void StartCollectionShort(
        const QUuid& runId, int32_t dataGroup, int32_t dataGroupNumber, int32_t mode) override;
    void ResumeCollection(const QUuid& runId, int32_t mode) override;
    void StartTimedCollection(double triggerTime, double delay, int32_t mode, double stopTime) override;
    void StopCollection(double endTime) override;
    void EndCollection() override { StopCollection(std::numeric_limits<double>::max()); }

private:
    // Follows the newest samples of the fastest suitable sensor, when one is connected.
    void ChooseHardwareTimeSource();
    void StopFollowingHardware();
    void ChooseMasterTimeSync();
    void FollowMasterTimeSync();
    void StopFollowingMasterTimeSync();
    QUuid OwnDataSetId() const;
    // Replay.
    void ComputeReplayRange();
    // The smallest usable sampling interval of the replayed run; 0 when it has none.
    double SmallestRunInterval() const;
    void RaiseReplayTimeUpdated(const ZDataValue& time);
    // Each calls that operation of every registered time sync, in registration order.
    void PlaySyncs();
    void PauseSyncs();
    void SeekSyncs(double time);
    void SeekSyncsToEnd();

    Korvel::IDataStreamProvider* mHardwareTimeSource = nullptr;
    ZTimeMeasurement* mMasterTime;
    double mCollectionStartOffset = 0.0;
    double mStopTime = std::numeric_limits<double>::max();
    bool mCollectionFinished = true;
    bool mFreeRunning = false;
    QUuid mReplayRunId;
    QList<ZData::IDataTimeSyncAndControl*> mTimeSyncs;
    ZData::IDataTimeSyncAndControl* mMasterTimeSync = nullptr;
    // The earliest start and the latest end found for the run since it was attached.
    ZDataValue mRangeStartSeen;
    ZDataValue mRangeEndSeen;
    // The replay range; its end lies on the grid that starts at its start.
    ZDataValue mReplayStart;
    ZDataValue mReplayEnd;
    // A time asked for beyond the end, applied once the range reaches it.
    ZDataValue mPendingSeek;
    double mReplayStep = DefaultReplayStep;
    bool mReplayReady = false;
    bool mPlaying = false;
    bool mMuted = false;
    double mVolume = 50.0;
    // The master time sync's offset against the data time (positive: its media start later).
    double mSyncOffset = 0.0;
    bool mSyncsPlaying = false;
    // The master told the end of its media in this play: from then on the own clock drives the time.
    bool mSyncsEnded = false;
    bool mFollowingSync = false;
    // Set while ReplayTimeUpdated is raised: a seek from a listener is ignored.
    bool mRaisingTimeUpdate = false;
    int mSpeedExponent = 0;
    int mMaxSpeedExponent = 4;
    bool mLoop = false;
};
