#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/association/ZDataAssociationContainer.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class DataSetCache;
class ZDataAssociation;
class ZDataBundle;

// The data measurement of an independent variable (time, date and time, wavelength): it keeps one
// data set for each data set of the measurements it follows, under the same id, data group and number,
// holding their independent values: a copy of one source, a fixed-interval range, or the sorted
// distinct merge of several sources. It fills those data sets in blocks of 100000 values and updates
// them block by block as the sources grow, through window caches.
// A master (no reference measurement) is the repository's measurement of its kind; a follower is a
// bundle's private copy that takes its names, units, format and accuracy from its master and saves
// nothing. A follower whose master goes answers from the fields it copied at construction.
// Main thread only; the data sets lock their own values.
class ZIndependentMeasurement : public ZDataMeasurement, public ZDataAssociationContainer
{
public:
    static constexpr uint32_t BlockSize = 100000;
    static constexpr double DefaultValueTolerance = 1e-8 / 10;
    // Whether a master (or a bundle's follower) keeps the independent values of sources of that type.
    static bool FollowsSourceType(int32_t type, bool follower);

    ZIndependentMeasurement(const QUuid& euid, int32_t kind, bool constructionFlag, bool copyFromSource,
        ZIndependentMeasurement* referenceMeasurement, ZDataBundle* bundle);
    ~ZIndependentMeasurement() override;

    // Identity: the reference measurement's while there is one.
    QString GetDisplayLabel(int32_t kind, int32_t flags) const override;
    QString GetGenericTypeName() const override;
    QString GetMeasurementName() const override;
    QString GetLongName() const override;
    QString GetDisplayLongName() const override;
    void SetLongName(const QString& name) override;
    QString GetShortName() const override;
    QString GetDisplayShortName() const override;
    void SetShortName(const QString& name) override;
    QString GetSymbolName() const override;
    void SetSymbolName(const QString& name) override;
    void SetShowMeasurementSymbol(bool show) override;
    bool GetShowMeasurementSymbol() const override;
    double GetDefaultAccuracy() const override;
    void SetDefaultAccuracy(double accuracy) override;
    QString GetUnitName() const override;
    int32_t GetBaseUnit() const override;
    int32_t GetDefaultUnit() const override;
    void SetDefaultUnit(int32_t unit) override;
    void GetUnitList(QList<ZUnitChoice>& units) const override;
    void SetNumberFormatter(const ZNumberFormatter& format) override;
    ZNumberFormatter GetNumberFormatter() const override;
    void InitDefaults() override;
    // A master writes the data-source keys and "UsingGlobalDefaultAccuracy"; a follower nothing.
    void SaveSourceSettings(QDomElement& element) override;
    void LoadSourceSettings(QDomElement& element) override;

    // Data-measurement operations.
    bool IsFixedInterval() const override;
    double GetFixedInterval() const override;
    int32_t StartCollection(const QUuid& runId, int32_t dataGroup, int32_t dataGroupNumber, int32_t mode,
        double valueA, bool valueB, double timeOffset, bool manual) override;
    void ResumeCollection(const QUuid& runId, int32_t mode) override;
    void StopCollection(double endTime) override;
    void UndeleteDataSet(const QUuid& dataSetId) override;
    void AttachReplay(const QUuid& dataSetId, ZData::IDataReplayControl* control) override;
    void DetachReplay() override;
    bool GetCollectionDataSetFlag() const override { return mRefillOnNextData; }
    void SetCollectionDataSetFlag(bool flag) override { mRefillOnNextData = flag; }
    bool IsSamePendingEvent(
        const PendingDataSetEvent* queued, const PendingDataSetEvent* added) const override;
    void RaisePendingAction(PendingDataSetEvent& event) override;
    // Empties the data set and fills it again from the followed ones.
    void RefillDataSet(const QUuid& dataSetId) override;

    // Following.
    virtual int32_t GetIndependentKind() const { return mKind; }
    virtual void AddAssociation(const ZDataToken& token);
    virtual void RemoveAssociationAt(int index, bool destroying);
    virtual void RemoveAssociation(const ZDataToken& token);
    virtual void ReassignAssociationDataSet(const ZDataToken& token, const QUuid& dataSetId);
    virtual void SuspendUpdates() { mSuspended = true; }
    virtual void ResumeUpdates();
    void LimitFilledRows(uint32_t rows) { mFilledRowLimit = rows; }
    void WatchFills(std::function<bool()> watch) { mFillWatch = std::move(watch); }
    virtual void SetUpdateOption(bool detached);
    virtual bool GetUpdateOption() const { return mDetached; }
    virtual bool IsMaster() const { return !mIsFollower; }
    virtual double GetMinimumInterval() { return ComputeMinimumInterval(); }
    virtual void OnAssociationAdded(ZDataAssociation& association);
    virtual void OnAssociationRemoved(ZDataAssociation& association, bool destroying);
    virtual void OnDataSetCreated(ZDataSet* dataSet, int32_t dataGroupNumber);
    virtual void SyncDataSets();
    virtual void CreateOrReuseDataSet(const QUuid& dataSetId, int32_t dataGroup, int32_t dataGroupNumber,
        const QString& name, bool keepStorage);
    // start: the value from which the sources are read again (unset: from their first values); on
    // return the value the merge started from.
    virtual void FillDataSet(ZDataSet* dataSet, ZDataValue& start);
    virtual bool AreIntervalsCompatible(double first, double second) const;
    // change: the source's change that brought the rows, whose followers share one read of them.
    virtual void UpdateDataSet(ZDataSet* dataSet, ZDataSet* source, uint32_t first, uint32_t last,
        ZData::ZDataChangedEventArgs* change = nullptr);
    virtual uint32_t FindInsertPosition(DataSetCache& cache, const ZDataValue& value, uint32_t start,
        bool& found, bool& atEnd, uint32_t& error);
    virtual double ComputeMinimumInterval();
    virtual void RecomputeAccuracy();
    virtual void SetAccuracyUnlessExplicit(double accuracy);
    virtual bool AreAssociationsReady() const;
    virtual void DropAllCaches();
    virtual void DropCache(const QUuid& dataSetId);
    virtual bool FollowsDataSet(const QUuid& dataSetId) const;

    // What the associations report.
    void OnBaseUnitChanged(ZDataAssociation&, ZData::ZUnitChangedEventArgs&) override { }
    void OnDefaultUnitChanged(ZDataAssociation&, ZData::ZUnitChangedEventArgs&) override { }
    void OnDataSetAdded(ZDataAssociation& association, ZData::ZDataSetAddedEventArgs& args) override;
    void OnDataSetDeleted(ZDataAssociation& association, ZData::ZDataSetDeletedEventArgs& args) override;
    void OnDataSetUndeleted(ZDataAssociation&, ZData::ZDataSetUndeletedEventArgs&) override { }
    void OnDataSetReplaced(ZDataAssociation&, ZData::ZDataSetAddedEventArgs&) override { }
    void OnDataSetsTrackRunsChanged(ZDataAssociation&, ZData::ZDataSetsTrackRunsChangedEventArgs&) override {
    }
    void OnSingletonValueChanged(ZDataAssociation&, ZData::ZDataSetSingletonValueChangedEventArgs&) override
    {
    }
    void OnTrialAdded(ZDataAssociation&, ZData::TrialEventArgs&) override { }
    void OnTrialDeleted(ZDataAssociation&, ZData::TrialEventArgs&) override { }
    void OnTrialUndeleted(ZDataAssociation&, ZData::TrialEventArgs&) override { }
    void OnSourceDeleted(ZDataAssociation& association, ZData::ZDataSourceDeletedEventArgs& args) override;
    void OnSourceUndeleted(ZDataAssociation&, ZData::ZDataSourceUndeletedEventArgs&) override { }
    void OnDataSetChanged(
        ZDataAssociation& association, ZDataSet& dataSet, ZData::ZDataChangedEventArgs& args) override;
    void OnDataSetCleared(
        ZDataAssociation& association, ZDataSet& dataSet, ZData::ZDataChangedEventArgs& args) override;
    void OnDataSetFrameStarted(ZDataAssociation& association, ZDataSet& dataSet) override;
    void OnDataSetFrameCompleted(ZDataAssociation& association, ZDataSet& dataSet) override;

    // The master this follower mirrors; null for a master and once the master is gone.
    ZIndependentMeasurement* GetReferenceMeasurement() const { return mReference; }
    ZDataBundle* GetBundle() const { return mBundle; }
    bool GetConstructionFlag() const { return mConstructionFlag; }
    bool GetCopyFromSource() const { return mCopyFromSource; }
    const QUuid& GetCurrentDataSetId() const { return mCurrentDataSetId; }
    int32_t GetCurrentNumber() const { return mCurrentNumber; }
    double GetValueTolerance() const { return mValueTolerance; }
    bool IsAccuracyExplicit() const { return mAccuracyExplicit; }
    bool IsSuspended() const { return mSuspended; }
    int CountAssociations() const { return int(mAssociations.size()); }
    ZDataAssociation* GetAssociation(int index) const;
    // Whether the association follows the reference measurement.
    bool FollowsReference(const ZDataAssociation& association) const;
    int CountCaches() const { return mCaches.size(); }
    // The current data set's values are equally spaced; false without one.
    bool HasEquallySpacedValues();

protected:
    // The subclass destructors run it first: no held notices, no caches, no data sets, no associations.
    void PrepareDestruction();
    void SetCurrentDataSet(const QUuid& dataSetId, int32_t number);
    void StoreFixedInterval(double interval) { mFixedInterval = interval; }
    // The current data set, when there is one.
    ZDataSet* CurrentDataSet();
    // Called while the reference measurement announces its deletion, before the link is cleared.
    virtual void OnReferenceDeleting() { }

private:
    // At most two data sets, held in place and copied as a plain value: asked on every append.
    struct Targets
    {
        ZDataSet* mItems[2] = { nullptr, nullptr };
        int mCount = 0;
        ZDataSet* const* begin() const { return mItems; }
        ZDataSet* const* end() const { return mItems + mCount; }
    };
    // The own data set matching a source data set and, for a follower following the current data set's
    // source, the current data set.
    Targets TargetsOf(ZDataAssociation& association, const ZDataSet& source);
    // The source data set of an association for one of the own data sets; null when it has none.
    ZDataSet* SourceFor(ZDataAssociation& association, const QUuid& dataSetId);
    QList<ZDataSet*> SourcesFor(const ZDataSet& dataSet);
    // Shared: a data set's change may end the run and drop the cache while its user still holds it.
    std::shared_ptr<DataSetCache> CacheFor(ZDataSet* dataSet);
    void ResetCache(const QUuid& dataSetId);
    bool IsCurrentDataSet(const ZDataSet* dataSet) const;
    bool IsRemovalPending() const;
    void ApplyCollectionStart(const QUuid& runId, int32_t dataGroup, int32_t dataGroupNumber, int32_t mode,
        bool keepStorage, bool manual, bool fromAction);
    void ApplyUndelete(const QUuid& dataSetId, int32_t dataGroup, int32_t dataGroupNumber, bool restore);
    // Interval storages to stored values, when the source has no fixed interval.
    void MaterializeFor(ZDataSet* target, ZDataSet& source);
    // The three ways of filling.
    uint32_t CopyFromSource(ZDataSet* dataSet, ZDataSet* source);
    void FillIntervalRange(ZDataSet* dataSet, const QList<ZDataSet*>& sources);
    uint32_t MergeSources(
        ZDataSet* dataSet, const QList<ZDataSet*>& sources, ZDataValue& start, QString& message);
    void WidenIntervalRange(ZDataSet* dataSet, ZDataSet* source, uint32_t first, uint32_t last);
    void OnReferenceDeleted(ZData::IDataSource& sender, ZData::ZDataSourceDeletedEventArgs& args);
    void DetachFromReference();
    // The caches' ids in the order they are dropped all at once.
    QList<QUuid> CacheIdsInOrder() const;

    int32_t mKind;
    bool mConstructionFlag;
    bool mCopyFromSource;
    bool mSuspended = false;
    // Data sets whose remaining sources lost one while suspended: refilled once on resuming.
    QList<QUuid> mRefillPending;
    // The most rows of a followed data set a fill reads.
    uint32_t mFilledRowLimit = 0xFFFFFFFFu;
    // Asked between the blocks of a fill whether it goes on.
    std::function<bool()> mFillWatch;
    bool mDetached = false;
    ZIndependentMeasurement* mReference;
    bool mIsFollower;
    ZDataBundle* mBundle;
    QUuid mCurrentDataSetId;
    int32_t mCurrentNumber = 0;
    std::vector<std::unique_ptr<ZDataAssociation>> mAssociations;
    double mFixedInterval = 0.0;
    bool mRefillOnNextData = false;
    double mValueTolerance = DefaultValueTolerance;
    bool mAccuracyExplicit = false;
    // Looked up on every block a followed data set brings.
    QHash<QUuid, std::shared_ptr<DataSetCache>> mCaches;
    // Rises with every cache dropped: a user of a cache sees that the cache it holds may be gone.
    uint64_t mCacheDrops = 0;
    // Rises with every change of the current data set and of the caches.
    uint64_t mFollowChanges = 0;
    // The last answers of TargetsOf and CacheFor: every block a followed run brings asks them again,
    // each a hash look-up by id. They hold while neither count has changed since (the data sets,
    // the current one and the caches are as they were, and LookupDataSet answers from the data
    // sets alone); TargetsOf also asks again for another source or followed id.
    struct TargetsMemo
    {
        uint64_t mDataSetsChanges = 0;
        uint64_t mFollowChanges = 0;
        bool mKept = false;
        QUuid mSourceId;
        QUuid mFollowedId;
        Targets mTargets;
    };
    struct CacheMemo
    {
        uint64_t mDataSetsChanges = 0;
        uint64_t mFollowChanges = 0;
        // Two, for the own data set and the current one of a follower.
        ZDataSet* mDataSets[2] = { nullptr, nullptr };
        std::shared_ptr<DataSetCache> mCaches[2];
        int mNext = 0;
    };
    TargetsMemo mTargetsMemo;
    CacheMemo mCacheMemo;
};
