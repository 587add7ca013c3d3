/*
 * Deletes the calibration runs of a measurement through the repository's run control and restores
 * them on undo. The list of runs is taken once in the constructor, and both directions work from
 * it.
 */
#include "CrossPlatform/calibration/RemoveCalibrationRunsCommand.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

// QUndoStack::push calls redo at once, so the runs have to be collected now, while the measurement
// still holds them.
RemoveCalibrationRunsCommand::RemoveCalibrationRunsCommand(const QUuid& measurement)
    : mMeasurement(measurement)
    , mRuns(FindCalibrationRuns(measurement))
{
}

RemoveCalibrationRunsCommand::~RemoveCalibrationRunsCommand() = default;

QList<QUuid> RemoveCalibrationRunsCommand::FindCalibrationRuns(const QUuid& measurement)
{
    QList<QUuid> runs;
    ZDataRepository* repository = measurement.isNull() ? nullptr : ZDataRepository::Instance();
    ZData::IDataMeasurement* data = repository ? repository->GetMeasurement(measurement) : nullptr;
    // A null identifier, no repository or an unknown measurement gives an empty list, and redo and
    // undo then do nothing.
    if (!data)
        return runs;
    QList<ZDataSet*> dataSets;
    data->GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
    for (ZDataSet* dataSet : qAsConst(dataSets)) {
        // A calibration run's data set carries its run's identifier.
        if (dataSet->GetDataGroup() == ZDataSet::DataGroupCalibrationRun)
            runs.append(dataSet->GetID());
    }
    return runs;
}

void RemoveCalibrationRunsCommand::redo()
{
    ZData::IRepositoryRunControl* control = ZDataRepository::RunControl();
    if (!control)
        return;
    for (const QUuid& run : qAsConst(mRuns))
        control->DeleteRun(run, true, RemovalReason);
}

void RemoveCalibrationRunsCommand::undo()
{
    ZData::IRepositoryRunControl* control = ZDataRepository::RunControl();
    if (!control)
        return;
    // Goes by the stored identifiers, so a run recorded after the command was made is not touched.
    for (const QUuid& run : qAsConst(mRuns))
        control->UndeleteRunById(run);
}
