#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"

namespace ZData {
// The face of a measurement whose owner writes its data sets, shaped by configuration values: it makes
// them on request, named, for a run or plain. Main thread only.
class IConfigurableMeasurement : public IDataMeasurement
{
public:
    ~IConfigurableMeasurement() override = default;

    // A null id is replaced by a new one; "%1" in the template becomes the run number.
    virtual void CreateDataSetNamed(QUuid& dataSetId, const QString& nameTemplate, int32_t runNumber) = 0;
    // The run's id, or null when the run is unknown or the measurement does not make run data sets.
    virtual void CreateDataSetForRun(QUuid& dataSetId, int32_t runNumber) = 0;
    virtual void CreateDataSet(QUuid& dataSetId) = 0;
    virtual void DeleteDataSet(const QUuid& dataSetId, bool keepForUndo) = 0;
    virtual void UndeleteDataSet(const QUuid& dataSetId) = 0;
    // Whether another data set may be made.
    virtual bool CanAddDataSet() const = 0;
};
} // namespace ZData
