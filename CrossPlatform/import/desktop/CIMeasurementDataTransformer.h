#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class OrvikMeasurement;
class OrvikMeasurementList;
class OrvikSensor;

namespace Korvel {
class IDataStreamProvider;
class ZNewDataEventArgs;
} // namespace Korvel

// Turns the raw signal an older timer or rotary sensor stored (counts, echo times, gate states) into one
// derived measurement of it, by replaying it through the program's own macros of that sensor's
// datasheet. Lives for one replay; main thread.
class CIMeasurementDataTransformer : public ZEventHandlerHost
{
public:
    static constexpr int32_t StampedRotarySensorId = 21131;
    static constexpr int32_t MotionSensorId = 21130;
    static constexpr int32_t RotarySensorId = 1131;

    // A private copy of the catalog's datasheet of sensorId, whose measurement measurementId is replayed.
    CIMeasurementDataTransformer(int32_t sensorId, int32_t measurementId);
    ~CIMeasurementDataTransformer() override;
    CIMeasurementDataTransformer(const CIMeasurementDataTransformer&) = delete;
    CIMeasurementDataTransformer& operator=(const CIMeasurementDataTransformer&) = delete;

    bool HasTarget() const { return !mTarget.isNull(); }
    // The target's calibration numbers, before the first sample.
    void SetParams(const QString& params);
    // Below 1 is ignored: a rotary cannot have no divisions.
    void SetDivisions(int32_t divisions);
    void SetLinearDistance(double distance) { mLinearDistance = distance; }
    // Restarts the macros between runs (nothing before the first sample).
    void ResetMacro();
    // One stored raw row; true with the time and value when the target produced one.
    bool TransformSample(
        int32_t row, double time, double raw, double period, double& outTime, double& outValue);
    // Null until the first sample.
    OrvikMeasurementList* GetMacroList() const;

private:
    bool BuildMacro();
    void OnNewData(Korvel::IDataStreamProvider& provider, Korvel::ZNewDataEventArgs& arguments);

    int32_t mSensorId = 0;
    int32_t mMeasurementId = 0;
    QDomDocument mDocument;
    QDomElement mSheet;
    QDomElement mTarget;
    std::unique_ptr<OrvikSensor> mSensor;
    OrvikMeasurement* mTargetMeasurement = nullptr;
    bool mBuildTried = false;
    bool mDigitalCounter = false;
    bool mEdges = false;
    int32_t mDivisions = 360;
    double mLinearDistance = 0.0;
    int32_t mRawSampleSize = 0;
    double mCurrentTime = 0.0;
    double mLastValue = 0.0;
    bool mNewValue = false;
    std::vector<uint8_t> mSample;
};
