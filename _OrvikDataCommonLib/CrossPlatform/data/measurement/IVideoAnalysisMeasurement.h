#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"

namespace Korvel {
class IVideoSensor;
}

namespace ZData {
class IFullReplayDataReadAccess;

// The face of a quantity that a video tool tracks or measures on the frames of a video sensor: one data
// set per run, which the tool's result storage makes and fills. Main thread only.
class IVideoAnalysisMeasurement : public IDataMeasurement
{
public:
    ~IVideoAnalysisMeasurement() override = default;

    // The run's id, or null when there is no run of that number. A period of 0 keeps each time.
    virtual void CreateRunDataSet(QUuid& dataSetId, uint32_t runNumber, double period) = 0;
    virtual void DeleteRunDataSet(const QUuid& dataSetId, bool keepForUndo) = 0;
    virtual void UndeleteDataSet(const QUuid& dataSetId) = 0;
    // Neither is owned.
    virtual void SetVideoSensor(Korvel::IVideoSensor* sensor) = 0;
    virtual Korvel::IVideoSensor* GetVideoSensor() const = 0;
    virtual void SetAnalysisObject(const void* object) = 0;
    virtual const void* GetAnalysisObject() const = 0;
    virtual void SetObjectName(const QString& name) = 0;
    virtual QString GetObjectName() const = 0;
    // Null when there is no data set of that id.
    virtual IFullReplayDataReadAccess* GetFullReplayAccess(const QUuid& dataSetId) = 0;
};
} // namespace ZData
