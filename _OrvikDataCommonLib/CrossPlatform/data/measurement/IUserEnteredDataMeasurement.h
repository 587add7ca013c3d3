#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataTypeChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"

namespace ZData {
// The face of a measurement whose rows users and tools write: data sets made and removed on request,
// optionally one per run, and the kind of its values (numbers or texts), announced by DataTypeChanged
// whenever it changes. Table displays and bundle inputs hear the event. Main thread only.
class IUserEnteredDataMeasurement : public IDataMeasurement
{
public:
    ~IUserEnteredDataMeasurement() override = default;

    // The out id is null when nothing was made; with runs followed it is an alias id.
    virtual void CreateDataSetForRun(QUuid& dataSetId, const QString& name, int32_t runNumber) = 0;
    virtual void CreateDataSet(QUuid& dataSetId, const QString& name) = 0;
    // Data-set or alias ids; unknown ids do nothing.
    virtual void DeleteDataSet(const QUuid& dataSetId, bool keepForUndo) = 0;
    virtual void UndeleteDataSet(const QUuid& dataSetId) = 0;
    // 1 numbers, 2 texts, 3 automatic.
    virtual void SetUserDataType(int32_t type) = 0;
    virtual void SetDataSetsTrackRuns(bool track) = 0;
    virtual void SetDataSetCreationFollowsRuns(bool follow) = 0;
    virtual void SetDataSetDeletionFollowsRuns(bool follow) = 0;
    virtual void SetNewDataSetCopiesPriorDataSet(bool copy) = 0;
    virtual bool GetDataSetCreationFollowsRuns() const = 0;
    virtual bool GetDataSetDeletionFollowsRuns() const = 0;
    virtual bool GetNewDataSetCopiesPriorDataSet() const = 0;

    ZEvent<IUserEnteredDataMeasurement&, ZDataTypeChangedEventArgs&> DataTypeChanged;
};
} // namespace ZData
