#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "framework/core/timers/ZTimer.h"

#include <QtGlobal>

#include <cstdint>

class ZTimerElapsedEventArgs;

// A measurement whose time values come from its own clock: while it collects, a main-thread timer
// fires and each firing extends the collected data set to the time that has passed, on a grid of one
// period. Both storages of its data sets are interval caches, so a clock running for hours keeps no
// values and a late firing catches up in one step. Time passes on the monotonic time source (a clock
// change never stalls or jumps it); a firing consumes whole periods and carries the remainder over.
// The time can also be moved from outside (AdvanceTo): forward by appending, backward by deleting or,
// while collecting, by holding the clock back. Main thread only.
class ZClockTimerBase : public ZDataMeasurement
{
public:
    static constexpr int32_t TimeGenericType = 1;
    static constexpr int32_t SecondsUnit = 256;
    // The clock never fires more often than this.
    static constexpr int MinimumIntervalMs = 50;

    explicit ZClockTimerBase(const QUuid& euid);
    ~ZClockTimerBase() override;

    virtual bool KeepsSingleDataSet() const { return mKeepsSingleDataSet; }
    // Empties the collected data set and puts the grid's origin back to 0.
    virtual void ResetTime();
    // A period that is not a positive number is refused (false, with a log line).
    virtual bool SetPeriod(double period);
    virtual double GetPeriod() const { return mPeriod; }
    // The time of the first value of a new data set.
    virtual ZDataValue GetTimeOrigin() const { return mTimeOffset; }
    // May lower the time to an upper bound; true when it applies one.
    virtual bool LimitTime(ZDataValue& time);
    // Called after the time moved.
    virtual void OnTimeAdvanced(const ZDataValue& time);

    void SaveSourceSettings(QDomElement& element) override;
    void LoadSourceSettings(QDomElement& element) override;
    int32_t GetValueStorageKind(int32_t) const override { return 1; }
    int32_t GetDefaultRange(ZDataValue& minimum, ZDataValue& maximum) override;
    int32_t StartCollection(const QUuid& runId, int32_t dataGroup, int32_t dataGroupNumber, int32_t mode,
        double startOffset, bool startIsTimed, double stopTime, bool flag) override;
    void ResumeCollection(const QUuid& runId, int32_t mode) override;
    void StopCollection(double endTime) override;
    void AttachReplay(const QUuid& dataSetId, ZData::IDataReplayControl* control) override;
    void DetachReplay() override;
    // The run's data set follows the replay time forward and backward.
    void OnReplayTimeUpdated(const ZDataValue& time) override;

    void OnTimerElapsed(ZTimer& timer, ZTimerElapsedEventArgs& args);
    // One firing at that monotonic time (milliseconds).
    void Tick(qint64 nowMs);
    // Moves the collected data set to the time. Backward, rewind deletes the later values; without it
    // the clock holds back until it has caught up.
    void AdvanceTo(const ZDataValue& time, bool rewind);
    // The last value of the collected data set; unset when there is none or it is empty.
    ZDataValue GetLastTime() const;

    bool IsRunning() const { return mRunning; }
    bool UsesOwnClock() const { return mUseOwnClock; }
    bool IsClockActive() const { return mPeriodTimer.IsActive(); }
    int GetTimerInterval() const { return mPeriodTimer.GetInterval(); }
    double GetStartValue() const { return mStartValue; }
    // Milliseconds on the monotonic time source.
    static qint64 NowMs();
    static bool IsUsablePeriod(double period);

protected:
    void SetKeepsSingleDataSet(bool keeps) { mKeepsSingleDataSet = keeps; }
    void SetUseOwnClock(bool use) { mUseOwnClock = use; }
    void SetTimeOffset(const ZDataValue& offset) { mTimeOffset = offset; }
    const ZDataValue& GetTimeOffset() const { return mTimeOffset; }
    void SetStartValue(double value) { mStartValue = value; }
    void SetStartMs(qint64 ms) { mStartMs = ms; }
    qint64 GetStartMs() const { return mStartMs; }
    void SetRate(double rate) { mRate = rate; }
    double GetRate() const { return mRate; }
    // Stores a usable period without touching the data sets.
    bool StorePeriod(double period, const char* operation);
    // "PeriodIsDouble" and "Period"; the older form in milliseconds. A missing or unusable period
    // leaves the one the measurement has, with a log line.
    void WritePeriod(QDomElement& element) const;
    void ReadPeriod(const QDomElement& element, const char* operation);
    // The timer interval of the period, set on the clock when it runs on its own.
    void PrepareClock();
    void StopClock() { mPeriodTimer.Stop(); }
    void StartClock() { mPeriodTimer.Start(); }
    // Fires the clock every that many milliseconds, whatever the period.
    void SetClockInterval(int milliseconds) { mPeriodTimer.SetInterval(milliseconds); }
    void SetRunning(bool running) { mRunning = running; }
    // The origin and the last value of the grid for a new start.
    void MarkStarted();

private:
    int IntervalMs() const;

    bool mKeepsSingleDataSet = false;
    bool mRunning = false;
    ZDataValue mTimeOffset = ZDataValue::MakeSet(0.0);
    double mPeriod = 1.0;
    double mStartValue = 0.0;
    qint64 mStartMs = 0;
    double mRate = 1.0;
    ZTimer mPeriodTimer;
    bool mUseOwnClock = true;
};
