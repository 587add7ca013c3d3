#pragma once
#include <QUuid>

#include <cstdint>
#include <memory>

class QDomElement;
class ZCondition;

namespace ImportHelper {

class RunParameterTable;

// The recording set-up of an older file, written as the ExperimentSettingsCollection that the
// experiment controller loads; it also reserves the imported run numbers so that the next recorded run
// continues after them. Lives on its importer's stack for one import; main thread.
class ExperimentControlRecord
{
public:
    static constexpr int32_t DefaultRecordingMode = 1; // Continuous
    // Above this the listed run numbers are reserved alone.
    static constexpr int32_t MaxCreatedRunNumbers = 100000;
    // Seconds, for a sample period that gives no rate.
    static constexpr double DefaultSamplePeriod = 1.0;
    static constexpr int32_t HertzUnit = 7936;

    ExperimentControlRecord(RunParameterTable& runs, int32_t settingsCount, bool reserveNumbers);
    ~ExperimentControlRecord();
    ExperimentControlRecord(const ExperimentControlRecord&) = delete;
    ExperimentControlRecord& operator=(const ExperimentControlRecord&) = delete;

    void SetRecordingMode(int32_t mode) { mRecordingMode = mode; }
    int32_t GetRecordingMode() const { return mRecordingMode; }
    void SetCommonSamplingRate(bool use, double rate, int32_t units);
    void SetStartConditionOnMeasurement(
        const QUuid& source, double threshold, int32_t behavior, double preTriggerTime);
    void SetStartAtTime(double time);
    void SetStopConditionOnMeasurement(const QUuid& source, double threshold, int32_t behavior);
    void SetStopAfterTime(double time);
    ZCondition* GetStartCondition() const { return mStartCondition.get(); }
    ZCondition* GetStopCondition() const { return mStopCondition.get(); }

    static void WriteExperimentControl(ExperimentControlRecord& record, QDomElement& element);

private:
    void ReserveRunNumbers();

    bool mUseCommonSamplingRate = false;
    double mCommonSamplingRate = 0.0;
    int32_t mCommonRateUnits = 0;
    int32_t mSettingsCount = 1;
    RunParameterTable& mRuns;
    int32_t mRecordingMode = DefaultRecordingMode;
    std::unique_ptr<ZCondition> mStartCondition;
    std::unique_ptr<ZCondition> mStopCondition;
};

} // namespace ImportHelper
