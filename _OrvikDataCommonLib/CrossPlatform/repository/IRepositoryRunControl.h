#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <QVector>

#include <cstdint>

class ZDataToken;
class ZDataValue;

namespace Korvel {
class ISensor;
}

namespace ZData {
class IDataReplayControl;
class IDataTimer;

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

    // Collection. A begin while collecting is ignored. Recording modes: 1 continuous, 2 manual, 3 fast
    // monitor, 4 pre-start, 5 create empty run. A stop time of the largest double means none.
    virtual void BeginTimedCollection(int32_t dataGroup, int32_t runNumber, QString runName, int32_t mode,
        double startOffset, bool startIsTimed, double stopTime)
        = 0;
    // Continues recording into the run of that number, in the mode it was recorded in.
    virtual void ResumeCollection(int32_t runNumber) = 0;
    // The start condition of a pre-start collection was met.
    virtual void EndPreStart(double triggerTime, double delay) = 0;
    // 2 for a target without a row, 12 when no measurement has its EUID; else the measurement's result.
    virtual int32_t TakeManualSample(const ZDataToken& target, const ZDataValue& value) = 0;
    virtual void FinishTimedCollection() = 0;
    // Brings the data logged on the devices into a new run.
    virtual void BeginHarvest(const QVector<Korvel::ISensor*>& devices, int32_t runNumber, QString runName)
        = 0;
    virtual void FinishHarvest() = 0;
    virtual void BeginCollection(int32_t dataGroup, int32_t runNumber, QString runName, int32_t mode) = 0;
    virtual void FinishCollection() = 0;
    virtual void BeginHarvestUntimed(
        const QVector<Korvel::ISensor*>& devices, int32_t runNumber, QString runName)
        = 0;
    virtual void FinishHarvestUntimed() = 0;
    // A run outside a collection, with the data sets of the data-parameter measurements; nothing while
    // a collection runs.
    virtual void CreateParameterRun(int32_t option, int32_t runNumber, const QString& name) = 0;

    // Manual sampling targets: a measurement's EUID (or the any-source id for every data measurement)
    // and, as the token's row index, the row of the next sample.
    virtual void SetManualSamplingTarget(const ZDataToken& target) = 0;
    virtual void SetManualSamplingTargets(const QVector<ZDataToken>& targets) = 0;
    // The empty token when there is none.
    virtual ZDataToken GetFirstManualSamplingTarget() = 0;
    virtual QVector<ZDataToken> GetManualSamplingTargets() = 0;
    // The collection data sets take the new sampling interval at their next samples.
    virtual void NotifySamplingRateChanged(Korvel::ISensor* sensor, double rate) = 0;
    virtual void SetStopTime(double stopTime) = 0;
    // When the run's stop was asked (wall clock): its Stop Time, though the data up to it may come a
    // while later. Taken by the next finish; without it the finish's own moment counts.
    virtual void SetStopMoment(const QDateTime& moment) = 0;
    // The experiment's running clock.
    virtual IDataReplayControl* GetDataReplayControl() = 0;
    // Binds every measurement and video source to the run of that number for a replay; nothing while
    // a replay or a collection runs.
    virtual void StartReplay(int32_t runNumber) = 0;
    // Ends the replay and releases the sources; nothing while a collection runs.
    virtual void StopReplay() = 0;
    virtual IDataTimer* GetDataTimer() = 0;
};
} // namespace ZData
