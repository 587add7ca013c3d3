#pragma once
#include "hardware/macros/OrvikMeasurementList.h"
#include "hardware/manager/ISensor.h"

#include <QString>
#include <QUuid>
#include <QVector>

#include <cstdint>

class OrvikInterface;
class OrvikMeasurement;
class QDomElement;

// The hardware layer's model of one sensor, built from its datasheet entry in the catalog: its
// identity, sample-period limits and settings, the measurements it produces (owned, in datasheet
// order) with their macros in evaluation order, and the decoding of raw sample frames from its
// interface into measurement values. The hardware manager's registry owns the sensor; its interface
// and channels are not owned. Main thread only (the data poll and the user interface); no lock.
class OrvikSensor : public Korvel::ISensor
{
public:
    OrvikSensor();
    ~OrvikSensor() override;
    OrvikSensor(const OrvikSensor&) = delete;
    OrvikSensor& operator=(const OrvikSensor&) = delete;

    int GetSensorID() override { return mSensorId; }

    // Builds the sensor and its measurements from its catalog "Sensor" element; never fails (missing
    // attributes read as 0 or false, a missing rate as 0.1 s).
    bool BuildFromDatasheet(const QDomElement& element);
    // A rate ("20Hz") or period ("2s") text as a period in seconds: 0 for a rate that is not a positive
    // number, 0.1 for a text that is neither.
    static double PeriodFromRateText(const QString& text);

    // Decodes the whole frames of a block of raw bytes through the measurements' macros, each frame at
    // the sample counter's time; with decimation N only the first of every N frames. False when the
    // frame size is 0.
    bool DeliverRawSamples(const uint8_t* data, int32_t length, bool singleReading);
    // Before a run: resets the measurements and macros, the counters and the run's flags. Answers
    // whether the first frame is timed one period after the start.
    bool ResetForSampling();
    // Reports a value out of a measurement's range once per run, as the hub's error event.
    void RaiseInterfaceError();
    // A measurement's constant changed: range followers take its digits, and the hub announces it.
    void NotifyConstantChanged(OrvikMeasurement* measurement);
    void AttachToInterface(OrvikInterface* iface);

    OrvikInterface* GetInterface() const { return mInterface; }
    QUuid GetEuid() const { return mEuid; }
    const QString& GetName() const { return mName; }
    const QString& GetModel() const { return mModel; }
    const QString& GetIconPath() const { return mIconPath; }
    int32_t GetClass() const { return mClass; }
    int32_t GetInputCount() const { return mInputCount; }
    // The period used for sampling when actual, else the period last asked for.
    double GetSamplePeriod(bool actual) const { return actual ? mActualPeriod : mRequestedPeriod; }
    double GetDefaultSamplePeriod() const { return mDefaultPeriod; }
    double GetLongestPeriodSetting() const { return mLongestPeriod; }
    double GetShortestPeriodSetting() const { return mShortestPeriod; }
    double GetShortestBurstPeriod() const { return mShortestBurstPeriod; }
    double GetStartTimeOffset() const { return mStartTimeOffset; }
    void SetStartTimeOffset(double seconds) { mStartTimeOffset = seconds; }
    int32_t GetFrameSize() const { return mFrameSize; }
    int32_t GetSampleCount() const { return mSampleCounter; }
    void SetSampleCount(int32_t count) { mSampleCounter = count; }
    int32_t GetDecimation() const { return mDecimation; }
    void SetDecimation(int32_t decimation) { mDecimation = decimation; }
    int32_t GetStatusResponseSize() const { return mStatusResponseSize; }
    bool HasCommand65() const { return mCommand65; }
    int32_t GetBurstSampleLimit() const { return mBurstSampleLimit; }
    int32_t GetGain() const { return mGain; }
    bool IsDigitalCounter() const { return mDigitalCounter; }
    bool IsPhotogateTimer() const { return mPhotogateTimer; }
    bool SupportsTrigger() const { return mSupportsTrigger; }
    bool SupportsTareCommand() const { return mSupportsTare; }
    bool IsFirstSampleAtT1() const { return mFirstSampleAtT1; }
    bool SupportsRange() const { return mSupportsRange; }
    bool SupportsZeroOnStart() const { return mSupportsZeroOnStart; }
    bool GetZeroOnStart() const { return mZeroOnStart; }
    bool IsZeroOnRead() const { return mZeroOnRead; }
    bool HasOffsetZero() const { return mHasOffsetZero; }
    bool SendsResetCommand() const { return mSendResetCmd; }
    bool SendsZeroImmediately() const { return mSendZeroImmediately; }
    bool IsGroup3Sensor() const { return mGroup3; }
    bool IsFrameDataReceived() const { return mFrameDataReceived; }
    void SetFrameDataReceived(bool received) { mFrameDataReceived = received; }
    bool IsErrorReported() const { return mErrorReported; }
    // Set by a sample buffer when its capture has passed the post-trigger time.
    bool IsCaptureComplete() const { return mCaptureComplete; }
    void SetCaptureComplete(bool complete) { mCaptureComplete = complete; }

    // All measurements when all, else those that are not internal, in datasheet order.
    QVector<OrvikMeasurement*> GetMeasurements(bool all) const;
    OrvikMeasurement* FindMeasurementById(int32_t id) const;
    OrvikMeasurementList& GetMeasurementList() { return mMeasurementList; }
    // The measurement list's hold: pairs collect in the buffers between blocks.
    void SetBuffered(bool buffered) { mMeasurementList.SetHold(buffered); }

private:
    void BuildMeasurements(const QDomElement& element);
    void ChooseDefaultAndPreferred(const QDomElement& element);
    void DecodeFrames(const uint8_t* data, int32_t frames, bool singleReading);

    int32_t mSensorId = 0;
    QUuid mEuid;
    QString mName;
    QString mModel;
    QString mIconPath;
    int32_t mClass = 0;
    bool mGroup3 = false;
    double mActualPeriod = 0.5;
    double mDefaultPeriod = 0.5;
    double mRequestedPeriod = 0.5;
    double mLongestPeriod = 0.0;
    double mShortestPeriod = 0.5;
    double mShortestBurstPeriod = 0.5;
    double mStartTimeOffset = 0.0;
    int32_t mFrameSize = 0;
    int32_t mSampleCounter = 0;
    int32_t mDecimation = 0;
    int32_t mDecimationCounter = 0;
    int32_t mStatusResponseSize = 0;
    int32_t mInputCount = 1;
    int32_t mBurstSampleLimit = 0;
    OrvikInterface* mInterface = nullptr;
    QVector<OrvikMeasurement*> mMeasurements;
    OrvikMeasurementList mMeasurementList;
    bool mDigitalCounter = false;
    bool mPhotogateTimer = false;
    bool mCommand65 = false;
    bool mSupportsTrigger = false;
    bool mFrameDataReceived = false;
    bool mSupportsTare = false;
    bool mFirstSampleAtT1 = false;
    bool mSupportsRange = false;
    bool mSupportsZeroOnStart = false;
    int32_t mGain = 0;
    bool mZeroOnStart = true;
    bool mZeroOnRead = false;
    bool mHasOffsetZero = false;
    bool mSendResetCmd = false;
    bool mSendZeroImmediately = false;
    bool mErrorReported = false;
    bool mCaptureComplete = false;
};
