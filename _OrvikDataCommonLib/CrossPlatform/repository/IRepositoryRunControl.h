#pragma once

#include <QString>
#include <QUuid>

#include <cstdint>

namespace ZData {
// The repository's run control: the runs of the experiment and their collection and replay, as the
// experiment controller drives them. A run is a row of the data-parameter manager whose id its data
// sets carry; the option of a deletion or creation is the data measurements' and passes through. Main
// thread only.
class IRepositoryRunControl
{
public:
    virtual ~IRepositoryRunControl() = default;

    // Nothing without a run of that number.
    virtual void DeleteRunByNumber(int32_t runNumber, bool keepForUndo, int32_t option) = 0;
    virtual void UndeleteRun(const QUuid& runId) = 0;
    virtual void DiscardRun(const QUuid& runId, int32_t option) = 0;
    // Whether a live sensor or video-analysis measurement holds a data set of that group and number.
    virtual bool HasDataInGroup(int32_t dataGroup, int32_t groupNumber) = 0;
    // The same for data sets whose values hold data, sense-and-control measurements included.
    virtual bool HasRecordedDataInGroup(int32_t dataGroup, int32_t groupNumber) = 0;
    virtual void DeleteRun(const QUuid& runId, bool keepForUndo, int32_t option) = 0;
    virtual void UndeleteRunById(QUuid runId) = 0;
    // Snapshot data sets (data groups 8, 9, 11 and 12 only; false at once for any other group).
    virtual bool DeleteSnapshotDataSet(int32_t dataGroup, const QUuid& dataSetId, bool keepForUndo) = 0;
    virtual bool UndeleteSnapshotDataSet(int32_t dataGroup, const QUuid& dataSetId) = 0;
    virtual bool DiscardSnapshotDataSet(int32_t dataGroup, const QUuid& dataSetId) = 0;
    // A run outside a collection, with the data sets of the data-parameter measurements; nothing while
    // a collection runs.
    virtual void CreateParameterRun(int32_t option, int32_t runNumber, const QString& name) = 0;
};
} // namespace ZData
