#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/measurements/IClockTimerMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZClockTimerBase.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurementFace.h"

// A clock timer: equally spaced time values produced by its own clock. Tracking runs, every recorded
// run gets a time data set that the clock fills while the run records (a resumed run gets no more
// values); otherwise it makes numbered user data sets of time values on request, of a fixed length
// when asked. The repository creates, saves and owns it. Main thread only.
class ZClockTimerMeasurement : public ZDataMeasurementFace<ZData::IClockTimerMeasurement, ZClockTimerBase>
{
public:
    static constexpr int32_t SourceType = 1003;
    static constexpr int32_t NaturalIndependentGroup = 7;
    static constexpr int32_t UserEnteredDataGroup = 2;
    static constexpr double DefaultPeriod = 0.1;

    ZClockTimerMeasurement(const QUuid& euid, bool tracksRuns, bool useFixedLengthDataSets);
    // Made before loading, which gives it its EUID and settings.
    ZClockTimerMeasurement();
    ~ZClockTimerMeasurement() override = default;

    bool TracksRuns() const { return mTracksRuns; }
    bool UsesFixedLengthDataSets() const { return mUseFixedLengthDataSets; }
    int32_t GetNextGroupNumber() const { return mNextGroupNumber; }

    // Clock face.
    using ZClockTimerBase::SetPeriod;
    // Every data set takes the new spacing: a fixed-length one keeps its time span, another one is
    // emptied.
    bool SetPeriod(double period) override;
    bool SetPeriod(double period, int32_t) override { return SetPeriod(period); }
    double GetPeriod() const override { return ZClockTimerBase::GetPeriod(); }
    void CreateUserDataSetWithLength(QUuid& dataSetId, const QString& pattern, double length) override;
    void CreateUserDataSet(QUuid& dataSetId, const QString& pattern) override;

    // Data-source answers of the kind.
    int32_t GetDataSourceType() const override { return SourceType; }
    int32_t GetKindCodeA() const override { return 1; }
    int32_t GetKindCodeB() const override { return 1; }
    bool CanUseCustomUnit() const override { return false; }
    bool CanUseGenericType(int32_t) const override { return false; }
    bool CanChangeBaseUnit() const override { return false; }
    int32_t GetKindState() const override { return mTracksRuns ? 1 : 0; }
    bool IsCalculated() const override { return false; }
    double GetResolution() const override;
    void SetCustomUnitString(const QString&, int32_t) override { }
    void SetGenericTypeAndUnit(int32_t, int32_t, bool, int32_t) override { }
    void SetGenericType(int32_t, const QString&, int32_t) override { }
    void InitDefaults() override { }
    void SaveSourceSettings(QDomElement& element) override;
    void LoadSourceSettings(QDomElement& element) override;

    // Data-measurement answers of the kind.
    int32_t GetIndependentVariableType() const override { return 1; }
    bool IsFixedInterval() const override { return true; }
    bool IsDataSetFixedInterval(const QUuid&) const override { return true; }
    double GetFixedInterval() const override { return 0.0; }
    int32_t GetDataSetIndependentVariableType(const QUuid&) const override { return 2; }
    int32_t GetNaturalIndependentVariableType(const QUuid&) const override { return 2; }
    double GetAccuracy() const override { return 0.0; }
    bool GetMeasurementFlag() const override { return true; }
    double GetDataSetInterval(const QUuid&) const override { return GetPeriod(); }
    void CreateNumberedDataSet(QUuid&, const QString&, int32_t, int32_t) override { }
    void CreateDataParameterDataSet(int32_t, int32_t, QUuid&) override { }
    bool IsCollectingLive() const override;

    // Collection: only while tracking runs.
    int32_t StartCollection(const QUuid& runId, int32_t dataGroup, int32_t dataGroupNumber, int32_t mode,
        double startOffset, bool startIsTimed, double stopTime, bool flag) override;
    void ResumeCollection(const QUuid&, int32_t) override { }
    void StartTimedCollection(double triggerTime, double delay, int32_t mode, double stopTime) override;
    void StopCollection(double endTime) override;

private:
    bool mTracksRuns = false;
    bool mUseFixedLengthDataSets = false;
    int32_t mNextGroupNumber = 0;
};
