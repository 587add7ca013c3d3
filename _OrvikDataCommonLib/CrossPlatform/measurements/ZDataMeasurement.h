#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataSetContainer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/PendingDataSetEvent.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QUuid>
#include <QVector>

#include <cstdint>
#include <memory>
#include <vector>

class IDataStorage;
class QDomElement;
class ZAggregateDataSet;
class ZDataAdapter;
class ZDataSet;
class ZDataSymbol;
class ZDataValue;

namespace ZData {
class IDataControl;
class IDataEdit;
class IDataMeasurement;
class IDataRead;
class IDataReplayControl;
class ZDataSetAddedEventArgs;
class ZDataSetDeletedEventArgs;
class ZDataSetUndeletedEventArgs;
class ZDataSetsTrackRunsChangedEventArgs;
} // namespace ZData

// The base of every measurement that keeps values: a data source that owns one data set per run and
// data group, creates, lists, deletes and restores them, announces each change through the data-set
// events of its ZData::IDataMeasurement face (held back while a collection starts) and saves them with
// its keys. The repository creates and owns every measurement; the measurement owns its data sets. Each
// kind joins it to its face through ZDataMeasurementFace, whose destructor destroys the data sets while
// the face can still announce it. Main thread only; no lock of its own (the data sets lock their values).
class ZDataMeasurement : public ZDataSource, public IDataSetContainer
{
public:
    // Data groups and numbers this class creates or tests.
    static constexpr int32_t DataGroupRun = 1;
    static constexpr int32_t DataGroupFFTSnapshot = 8;
    static constexpr int32_t DataGroupScopeSnapshot = 9;
    static constexpr int32_t DataGroupNumbered = 12;
    static constexpr int32_t DataGroupCrossRunMean = 14;
    static constexpr int32_t DataGroupCrossRunDeviation = 15;
    static constexpr int32_t DataGroupCalibrationRun = 1536;
    static constexpr int32_t DataGroupRunControlParameter = 2049;
    static constexpr int32_t DataGroupNone = 4095;
    static constexpr int32_t CrossRunMeanNumber = 10000000;
    static constexpr int32_t CrossRunDeviationNumber = 10000001;
    static constexpr int32_t PreviewRunNumber = -4;
    // Recording modes of the repository; the manual and the pre-start ones collect sample by sample.
    static constexpr int32_t ContinuousMode = 1;
    static constexpr int32_t ManualMode = 2;
    static constexpr int32_t FastMonitorMode = 3;
    static constexpr int32_t PreStartMode = 4;

    // The preview (live, not recorded) data set and the single data set of a data-parameter measurement
    // carry fixed ids.
    static const QUuid& PreviewDataSetId();
    static const QUuid& DataParameterDataSetId();
    // The name of a measurement's row per run, as its runs' menus and its table column name it.
    static QString AllRunsDataSetName();

    explicit ZDataMeasurement(const QUuid& euid);
    ~ZDataMeasurement() override;

    // Data-source operations this class refines.
    int32_t GetDataGroup() const override;
    // Copies the format without a change notice.
    void SetNumberFormatter(const ZNumberFormatter& format) override;
    ZNumberFormatter GetNumberFormatter() const override;
    void InitDefaults() override;
    void SaveSourceSettings(QDomElement& element) override;
    void LoadSourceSettings(QDomElement& element) override;
    void SetUsePreferredColor(bool use) override;
    void SetPreferredColor(int32_t color) override;
    using ZDataSource::NotifyPreferredColorChanged;
    virtual void NotifyPreferredColorChanged(const QUuid& dataSetId, int32_t color);

    // Queries and data sets (the measurement face forwards to these).
    virtual bool HasData();
    virtual ZData::IDataEdit* GetDataEdit(const QUuid& dataSetId);
    virtual ZData::IDataRead* GetDataRead(const QUuid& dataSetId);
    virtual ZData::IDataRead* GetLastDataRead(int32_t dataGroup);
    virtual QUuid GetLastDataSetId(int32_t dataGroup);
    virtual QUuid GetLastOwnDataSetId();
    virtual ZDataSet* GetDataSet(const QUuid& dataSetId);
    virtual ZDataSet* FindDataSet(int32_t dataGroup, int32_t dataGroupNumber);
    virtual int32_t CountDataSets(int32_t flags);
    virtual ZDataAdapter* CreateDataSetAdapter(const QUuid& dataSetId);
    virtual int32_t GetValueStorageKind(int32_t indVarType) const;
    virtual int32_t GetDefaultRange(ZDataValue& minimum, ZDataValue& maximum);
    virtual int32_t GetIndependentVariableType() const;
    virtual bool IsFixedInterval() const;
    virtual double GetFixedInterval() const;
    virtual int32_t GetDataSetIndependentVariableType(const QUuid& dataSetId) const;
    virtual int32_t GetNaturalIndependentVariableType(const QUuid& dataSetId) const;
    virtual void SetSourceMode(int32_t mode);
    virtual void SetSourceDataSet(const QUuid& dataSetId);
    virtual double GetAccuracy() const;
    virtual bool IsDataSetFixedInterval(const QUuid& dataSetId) const;
    // 1 while a collection records into the data set of that id (any, for a null id).
    virtual int32_t GetDataSetLiveState(const QUuid& dataSetId) const;
    virtual bool GetMeasurementFlag() const;
    virtual double GetDataSetInterval(const QUuid& dataSetId) const;
    virtual void SetNeverPreviews(bool never);
    virtual void SetExpectsFramedData(bool framed);
    virtual void CreateNumberedDataSet(
        QUuid& dataSetId, const QString& pattern, int32_t number, int32_t indVarType);
    virtual void CreateDataParameterDataSet(int32_t dataGroup, int32_t dataGroupNumber, QUuid& dataSetId);
    virtual bool IsExcludedFromAssociation() const;
    // The most derived interface face of the kind.
    virtual ZData::IDataMeasurement* GetMeasurementInterface() = 0;
    virtual ZData::IDataControl* GetDataControl();

    // Collection, driven by the repository.
    // The start offset and whether it is timed come from a start condition; the largest double as
    // stop time means none.
    virtual int32_t StartCollection(const QUuid& runId, int32_t dataGroup, int32_t dataGroupNumber,
        int32_t mode, double startOffset, bool startIsTimed, double stopTime, bool flag);
    virtual void ResumeCollection(const QUuid& runId, int32_t mode);
    virtual void StartTimedCollection(double startTime, double secondTime, int32_t mode, double stopTime);
    // Keeps the live reading as the sample of that row, at that independent value.
    virtual int32_t StoreManualSample(int32_t sampleIndex, const ZDataValue& value);
    virtual void StopCollection(double endTime);
    virtual void StartCollectionShort(
        const QUuid& runId, int32_t dataGroup, int32_t dataGroupNumber, int32_t mode);
    virtual void EndCollection();

    // Deleted data sets and lookups.
    virtual ZDataSet* FindDeletedDataSet(int32_t dataGroup, int32_t dataGroupNumber);
    virtual ZDataSet* GetDeletedDataSet(const QUuid& dataSetId);
    virtual void DeleteDataSet(const QUuid& dataSetId, bool keepForUndo);
    virtual void UndeleteDataSet(const QUuid& dataSetId);
    virtual ZDataSet* FindDataSetDirect(int32_t dataGroup, int32_t dataGroupNumber);
    virtual ZDataSet* LookupDataSet(const QUuid& dataSetId);
    virtual ZDataSet* FindDataSetByName(const QString& name);

    // Replay of a recorded run.
    virtual void AttachReplay(const QUuid& dataSetId, ZData::IDataReplayControl* control);
    virtual void DetachReplay();
    virtual void OnReplayTimeUpdated(const ZDataValue& time);
    virtual bool GetCollectionDataSetFlag() const;
    virtual void SetCollectionDataSetFlag(bool flag);

    // Colours.
    virtual void SetDataSetSymbols(const QMap<QUuid, ZDataSymbol>& symbols);
    virtual void UsePreferredColorWith(int32_t color);

    // Creating data sets. The out id is null when no data set could be made.
    virtual void CreateDataSet(QUuid& dataSetId, int32_t dataGroup, int32_t dataGroupNumber,
        const QUuid& givenId, const QString& name, int32_t indVarType, bool readOnly,
        IDataStorage* independentStorage, IDataStorage* dependentStorage, double zeroOffset);
    virtual void BeginDeferredEvents();
    virtual void EndDeferredEvents();
    virtual void UpdateCrossRunData(const QVector<int32_t>& runNumbers);
    virtual void UpdateCrossRunDataForRun(int32_t runNumber, bool flag);
    // As InsertDataSet, except that a cross-run standard deviation is put in without a notice.
    virtual void AddDataSet(ZDataSet* dataSet);
    virtual void CreateCrossRunDataSets();
    virtual bool SavesDataSets() const;
    // Both storages are null when the repository cannot make them.
    virtual void CreateStorages(int32_t indVarType, int32_t kind, IDataStorage*& independentStorage,
        IDataStorage*& dependentStorage, double interval, bool useInterval);
    virtual void CreateStoragesForType(int32_t indVarType, IDataStorage*& independentStorage,
        IDataStorage*& dependentStorage, double interval, bool useInterval);

    // Raise hooks: the kind raises the matching event of its face, only while it has subscribers.
    virtual void RaiseDataSetAdded(ZData::ZDataSetAddedEventArgs& args) = 0;
    virtual void RaiseDataSetDeleted(ZData::ZDataSetDeletedEventArgs& args) = 0;
    virtual void RaiseDataSetUndeleted(ZData::ZDataSetUndeletedEventArgs& args) = 0;
    virtual void RaiseDataSetsTrackRunsChanged(ZData::ZDataSetsTrackRunsChangedEventArgs& args) = 0;
    virtual bool IsSamePendingEvent(
        const PendingDataSetEvent* queued, const PendingDataSetEvent* added) const;
    virtual void RaisePendingAction(PendingDataSetEvent& event);
    virtual void OnPendingEventRaised(int32_t kind);
    virtual ZData::IDataMeasurement* AsDataMeasurement() = 0;

    // What the data sets ask of their owner, under the names of the container face below.
    virtual void RefillDataSet(const QUuid& dataSetId);

    // Data-parameter data sets (ZDataMeasurementParameters.cpp): rows pair a run or trial number with a
    // reference to it, which the value storage resolves on every read; fills replace the whole content.
    static const QUuid& AllTrialsParameterDataSetId();
    // The all-runs (or all-trials) data set with its fixed id, or the given one, filled; not added.
    ZDataSet* CreateParameterDataSet(bool allRuns, bool reference);
    ZDataSet* CreateParameterDataSetWithId(const QUuid& id, bool allRuns, bool reference);
    // Run parameters only (else null): the trial's runs, named after the trial; not added.
    ZDataSet* CreateTrialDataSet(const QUuid& trialId, int32_t trialNumber, bool reference);
    void RefillTrialDataSet(ZDataSet& dataSet, int32_t trialNumber);
    void FillDataParameterDataSet(ZDataSet& dataSet);
    void FillRunParameterDataSet(ZDataSet& dataSet);
    // Not added; null id: a new one. The flag clear makes it take part in creation.
    ZAggregateDataSet* CreateAggregateDataSet(const QUuid& id, int32_t number, bool flag);
    ZDataSet* CreateRunReferenceDataSetHelper(int32_t dataGroup, int32_t number, const QUuid& id);
    void EnsureTrialDataSet(const QUuid& trialId, int32_t trialNumber);
    void EnsureTrialDataSets();
    void SaveAggregateDataSets(QDomElement& element);
    bool IsManualCollectionActive() const;
    bool IsChangingCollection() const { return mCollectionChanging; }
    void MarkCollectionFinished();
    void ReportStorageError();
    bool AllowsRunDataSetRename() const override { return false; }

    // Container face of the data sets.
    void FillToken(ZDataToken& token) override;
    QUuid GetMeasurementID() const override;
    double GetSamplingPeriod() const override;
    bool IsFixedRate(const QUuid& dataSetId) const override;
    bool GetFlag() const override;
    double GetRecordedRate(const QUuid& dataSetId) const override;
    ZData::IDataMeasurement* GetMeasurement() override;
    void OnStorageFailed(uint32_t code) override;
    void FilterChanged(const QUuid& dataSetId) override;
    bool IsCollectingLive() const override;
    bool IsCollecting() const override;
    void OnEndTimeReached() override;
    bool UsesPreferredColor() const override;
    int32_t GetPreferredColorOrNone() const override;

    // Adding, deleting and restoring.
    void InsertDataSet(ZDataSet* dataSet);
    void DeleteAllDataSets();
    void RemoveDataSet(const QUuid& dataSetId, bool keepForUndo);
    void RestoreDataSet(const QUuid& dataSetId);
    ZDataSet* TakeDeletedDataSet(const QUuid& dataSetId);
    int32_t FindDeletedIndex(const QUuid& dataSetId) const;

    // Listings, in ascending data group and number.
    void GetDataSetIds(QList<QUuid>& ids, int32_t flags);
    void GetDataSets(QList<ZDataSet*>& dataSets, int32_t flags);
    void GetDataSetIdsByGroup(QMap<int32_t, QMap<int32_t, QUuid>>& ids, int32_t flags);
    void GetDataSetIdsByNumber(QMap<int32_t, QUuid>& ids, int32_t dataGroup, int32_t flags);
    void GetDataSetIdsOfGroup(QList<QUuid>& ids, int32_t dataGroup, int32_t flags);
    void CollectRunNumbers(QVector<int32_t>& runNumbers, int32_t flags);

    int32_t GetNextSnapshotNumber(int32_t dataGroup, int32_t dataGroupNumber, int32_t snapshotGroup);
    void SaveSnapshotMaps(QDomElement& element);
    void LoadSnapshotMaps(const QDomElement& element);

    ZDataSet* GetCollectionDataSet() const { return mCollectionDataSet; }
    int32_t GetCollectionMode() const { return mCollectionMode; }
    bool IsReplayAttached() const { return mReplayAttached; }
    bool GetNeverPreviews() const { return mNeverPreviews; }
    bool GetExpectsFramedData() const { return mExpectsFramedData; }
    int32_t CountDeletedDataSets() const { return static_cast<int32_t>(mDeletedDataSets.size()); }
    int32_t CountPendingEvents() const { return static_cast<int32_t>(mPendingEvents.size()); }

protected:
    // Takes ownership of the notice; drops it when one about the same data set waits already.
    void QueuePendingEvent(std::unique_ptr<PendingDataSetEvent> event);
    // An action of the kind, queued behind the others without the duplicate test.
    void AppendPendingAction(std::unique_ptr<PendingDataSetEvent> event);
    bool IsDeferringEvents() const { return mDeferEvents; }
    // Stops holding notices back; those waiting stay queued (a destructor drops them).
    void StopDeferringEvents() { mDeferEvents = false; }
    // Takes a data set deleted for undo back among the live ones without a notice; null when none is.
    ZDataSet* ReviveDeletedDataSet(const QUuid& dataSetId);
    const QUuid& GetReplayDataSetId() const { return mReplayDataSetId; }
    ZData::IDataReplayControl* GetReplayControl() const { return mReplayControl; }
    // The measurement's own data group, which its kind gives it.
    void SetDataGroup(int32_t dataGroup) { mDataGroup = dataGroup; }
    void SetCollectionDataSet(ZDataSet* dataSet) { mCollectionDataSet = dataSet; }
    void SetCollectionChanging(bool changing) { mCollectionChanging = changing; }
    void SetCollectionMode(int32_t mode) { mCollectionMode = mode; }
    void SetReplayAttached(bool attached) { mReplayAttached = attached; }
    // Collecting and finished flags of the data source (set with a stop time and when it is reached).
    void SetCollectingFlag(bool collecting) { SetRunTimeOffsetFlag(collecting); }
    bool IsCollectingFlagSet() const { return HasRunTimeOffset(); }
    bool IsFinishedFlagSet() const { return GetSecondRunFlag(); }
    // The selected data sets in listing order (data group, number, id), every one of a shared pair.
    QList<ZDataSet*> OrderedDataSets(int32_t flags) const;
    // Rises whenever a data set is put in or taken out: an answer that was kept beside it still holds.
    uint64_t DataSetsChangeCount() const { return mDataSetsChanges; }

private:
    bool IsRecorded(const ZDataSet* dataSet) const;
    bool IsSelected(const ZDataSet* dataSet, int32_t flags, bool skipPreviewRun) const;
    void AnnounceAdded(ZDataSet* dataSet);
    // Announces a deletion for good and destroys the data set, at once or at the flush.
    void Discard(ZDataSet* dataSet);
    // Gives the data set a copy of its symbol in that colour.
    static void GiveColor(ZDataSet* dataSet, uint32_t color);

    // Every change of mDataSets goes through here, so that the hash by id stays the same.
    void PutDataSet(const QUuid& id, ZDataSet* dataSet);
    ZDataSet* TakeDataSet(const QUuid& id);

    int32_t mDataGroup = DataGroupNone;
    QMap<QUuid, ZDataSet*> mDataSets;
    // The same data sets by id, for the look-ups that the followers of a run make on every append:
    // an ordered search by id costs several times a hash.
    QHash<QUuid, ZDataSet*> mDataSetsById;
    uint64_t mDataSetsChanges = 0;
    QVector<ZDataSet*> mDeletedDataSets;
    ZDataSet* mCollectionDataSet = nullptr;
    int32_t mCollectionMode = 0;
    bool mCollectionChanging = false;
    bool mNeverPreviews = false;
    bool mExpectsFramedData = false;
    bool mReplayAttached = false;
    QUuid mReplayDataSetId;
    ZData::IDataReplayControl* mReplayControl = nullptr;
    bool mDeferEvents = false;
    std::vector<std::unique_ptr<PendingDataSetEvent>> mPendingEvents;
    bool mExcludedFromAssociation = false;
    QMap<QPair<int32_t, int32_t>, int32_t> mNextScopeSnapshot;
    QMap<QPair<int32_t, int32_t>, int32_t> mNextFFTSnapshot;
    ZNumberFormatter mNumberFormatter;
};
