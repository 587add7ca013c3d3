/*
 * Stands in for a real measurement in association tests, keeping its data sets in memory and
 * raising its events when a test calls for them. Adding puts a data set into mDataSets, removing
 * moves it to mDeleted or destroys it, and restoring moves it back; lookups and listings read
 * mDataSets alone. These steps change the map before they raise the event, so a listener that
 * queries the measurement from its handler sees the new state. The services class decides which
 * sources count as measurements, and the handler counts let a test see which subscriptions are
 * held.
 */
#pragma once

#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetFixtures.h"
#include "tests/support/data/TestSourceKind.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataSetContainer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurementServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/ITrialMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceFace.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"

#include <QMap>
#include <QVector>

#include <algorithm>

// A measurement as the measurements subsystem builds one, cut down to what listeners of its events
// need: it owns its data sets by id, lists them in run order, deletes them for undo or for good and
// raises each event only while it has subscribers. Its destructor announces its final deletion.
class TestMeasurement : public TestSourceKind<ZDataSourceFace<ZDataSource, ZData::IDataMeasurement>>,
                        public ZData::ITrialMeasurement,
                        public IDataSetContainer
{
public:
    // The default id is evaluated on every call, so two measurements built without arguments get
    // different ids. The default type 1000 is one that TestMeasurementServices accepts.
    explicit TestMeasurement(int32_t type = 1000, const QUuid& euid = QUuid::createUuid())
        : TestSourceKind(type)
    {
        SetEUID(euid);
    }
    // Teardown still raises events, so a listener that remains subscribed is called from here,
    // while the maps and this class's overrides are still usable.
    ~TestMeasurement() override
    {
        // With the flag set, listeners hear Deleted while the live data sets can still be looked
        // up; otherwise they hear DataSetDeleted for each live set first and Deleted last.
        if (mAnnounceDeletionFirst)
            AnnounceDeletion();
        // Sets kept for undo were already announced when they were removed, so they are destroyed
        // without a second event.
        for (ZDataSet* dataSet : mDeleted)
            delete dataSet;
        mDeleted.clear();
        // Ids() returns a separate list, so RemoveDataSet can take entries out of mDataSets while
        // this loop runs.
        for (const QUuid& id : Ids())
            RemoveDataSet(id, false);
        if (!mAnnounceDeletionFirst)
            AnnounceDeletion();
    }

    // Source face.
    void Save(QDomElement&) override { }
    void Load(QDomElement&) override { }
    ZDataToken GetDataToken() const override
    {
        ZDataToken token;
        token.SetEUID(GetEUID());
        return token;
    }
    // Measurement face.
    bool HasData() override { return false; }
    // Read and edit access hand out the same ZDataSet object, which the measurement goes on
    // owning. The pointer is null for an unknown id or one that is held only for undo.
    ZData::IDataRead* GetDataRead(const QUuid& id) override { return GetDataSet(id); }
    ZData::IDataRead* GetLastDataRead(int32_t group) override { return GetDataSet(GetLastDataSetId(group)); }
    // Ids() ascends by number within a group, so the last match has the group's highest number:
    // with runs 1, 2 and 5 the id of run 5 comes back. A group without data sets gives a null id,
    // which GetDataSet turns into nullptr.
    QUuid GetLastDataSetId(int32_t group) override
    {
        QUuid last;
        for (const QUuid& id : Ids()) {
            if (mDataSets.value(id)->GetDataGroup() == group)
                last = id;
        }
        return last;
    }
    QUuid GetLastOwnDataSetId() override { return GetLastDataSetId(ZDataSet::DataGroupRun); }
    ZData::IDataEdit* GetDataEdit(const QUuid& id) override { return GetDataSet(id); }
    ZDataSet* GetDataSet(const QUuid& id) override
    {
        return id.isNull() ? nullptr : mDataSets.value(id, nullptr);
    }
    // The search goes in id order, not run order, so if two sets share group and number the one
    // with the lower id is returned.
    ZDataSet* FindDataSet(int32_t group, int32_t number) override
    {
        for (ZDataSet* dataSet : qAsConst(mDataSets)) {
            if (dataSet->GetDataGroup() == group
                && static_cast<int32_t>(dataSet->GetDataGroupNumber()) == number)
                return dataSet;
        }
        return nullptr;
    }
    // The caller's list is emptied first and then filled in run order; the pointers stay owned by
    // the measurement. The int32_t argument filters nothing.
    void GetDataSets(QList<ZDataSet*>& dataSets, int32_t) override
    {
        dataSets.clear();
        for (const QUuid& id : Ids())
            dataSets.append(mDataSets.value(id));
    }
    void GetDataSetIds(QList<QUuid>& ids, int32_t flags) override
    {
        // The flags do not narrow the listing; they are only stored, so that a test can read what
        // the last caller asked for.
        mLastListingFlags = flags;
        ids = Ids();
    }
    int32_t CountDataSets(int32_t) override { return mDataSets.size(); }
    ZDataAdapter* CreateDataSetAdapter(const QUuid&) override { return nullptr; }
    int32_t GetValueStorageKind(int32_t) const override { return 1; }
    int32_t GetIndependentVariableType() const override { return ZDataSet::IndVarTime; }
    bool IsFixedInterval() const override { return false; }
    double GetFixedInterval() const override { return 0.0; }
    bool IsDataSetFixedInterval(const QUuid&) const override { return false; }
    int32_t GetDataSetIndependentVariableType(const QUuid&) const override { return ZDataSet::IndVarTime; }
    int32_t GetNaturalIndependentVariableType(const QUuid&) const override { return ZDataSet::IndVarTime; }
    double GetAccuracy() const override { return 0.0; }
    bool GetMeasurementFlag() const override { return false; }
    double GetDataSetInterval(const QUuid&) const override { return 0.0; }
    int32_t GetDefaultRange(ZDataValue&, ZDataValue&) override { return 11; }
    void SetNeverPreviews(bool) override { }
    void SetExpectsFramedData(bool) override { }
    // The creating calls do nothing, and the id passed by reference keeps the value the caller
    // gave it.
    void CreateNumberedDataSet(QUuid&, const QString&, int32_t, int32_t) override { }
    void CreateDataParameterDataSet(int32_t, int32_t, QUuid&) override { }
    bool IsExcludedFromAssociation() const override { return false; }
    void SetDataSetSymbols(const QMap<QUuid, ZDataSymbol>&) override { }
    void UsePreferredColorWith(int32_t) override { }
    ZData::IDataParameterReferenceMeasurementAccess* GetDataParameterPart() override { return nullptr; }
    bool GetOutputControlFlag() const override { return false; }
    void SetOutputControlFlag(bool) override { }
    void UpdateCrossRunData(const QVector<int32_t>&) override { }
    void UpdateCrossRunDataForRun(int32_t, bool) override { }
    // Takes ownership of a non-null data set without raising DataSetAdded, unlike the overload
    // that builds one. Keying by the set's own GetID() matters because Ids() returns those ids and
    // its callers look them up in the map without a null check.
    void AddDataSet(ZDataSet* dataSet) override { mDataSets.insert(dataSet->GetID(), dataSet); }
    void CreateCrossRunDataSets() override { }

    // Trial face.
    ZData::IDataMeasurement* GetDataMeasurement() override { return this; }
    ZData::ITrialInfo* GetTrialInfo(const QUuid&) override { return nullptr; }
    void GetTrialInfos(QList<ZData::ITrialInfo*>& infos) override { infos.clear(); }
    QUuid GetTrialMeasurementEUID() const override { return GetEUID(); }
    ZData::IDataSource* GetDataParameterSource() override { return nullptr; }
    ZDataToken GetDefaultToken() override { return GetDataToken(); }
    void RegisterRunListEntry(const QUuid&, const QString&) override { }
    void GetTrialsOfDataSet(const QUuid&, QList<QUuid>& trials) override { trials.clear(); }
    ZData::IDataSource* GetCurrentDataSource() override { return this; }
    void InputChange(bool) override { }

    // Container face of the data sets.
    void FillToken(ZDataToken& token) override { token.SetEUID(GetEUID()); }
    QUuid GetMeasurementID() const override { return GetEUID(); }
    double GetSamplingPeriod() const override { return 0.0; }
    bool IsFixedRate(const QUuid&) const override { return false; }
    bool GetFlag() const override { return false; }
    double GetRecordedRate(const QUuid&) const override { return 0.0; }
    ZNumberFormatter GetNumberFormatter() const override { return ZNumberFormatter(); }
    ZData::IDataMeasurement* GetMeasurement() override { return this; }
    void OnStorageFailed(uint32_t) override { }
    void FilterChanged(const QUuid&) override { }
    bool IsCollectingLive() const override { return false; }
    bool IsCollecting() const override { return false; }
    void OnEndTimeReached() override { }
    bool UsesPreferredColor() const override { return false; }
    int32_t GetPreferredColorOrNone() const override { return -1; }
    bool AllowsRunDataSetRename() const override { return mAllowsRename; }

    // Answer of the user-entered data measurement's run-naming flag.
    bool mAllowsRename = false;

    // Puts a new data set of a data group and number into the measurement and announces it.
    ZDataSet* AddDataSet(
        int32_t number, int32_t group = ZDataSet::DataGroupRun, const QUuid& id = QUuid::createUuid())
    {
        // The set gets this measurement as its container. The returned pointer is for use only:
        // the measurement deletes the set.
        auto* dataSet = new ZDataSet(id, static_cast<uint32_t>(number), group, false, ZDataSet::IndVarTime,
            MakeCache({}), MakeCache({}), this);
        mDataSets.insert(id, dataSet);
        ZData::ZDataSetAddedEventArgs args(id, group, number, dataSet);
        RaiseIfHeard(DataSetAdded, args);
        return dataSet;
    }
    // Takes a data set out; kept for undo or destroyed after the announcement.
    void RemoveDataSet(const QUuid& id, bool keepForUndo)
    {
        // take() removes the entry before the event goes out, so a handler that looks the id up
        // finds nothing and must use the pointer in the arguments. An unknown or already removed
        // id raises no event.
        ZDataSet* dataSet = mDataSets.take(id);
        if (!dataSet)
            return;
        ZData::ZDataSetDeletedEventArgs args(id, dataSet, keepForUndo);
        RaiseIfHeard(DataSetDeleted, args);
        // The set is destroyed only after Raise has returned, so handlers can still use the
        // pointer; with keepForUndo false they must not hold on to it.
        if (keepForUndo)
            mDeleted.append(dataSet);
        else
            delete dataSet;
    }
    void RestoreDataSet(const QUuid& id)
    {
        // Only sets removed with keepForUndo true are found here; for other ids the call does
        // nothing.
        auto found
            = std::find_if(mDeleted.begin(), mDeleted.end(), [&](ZDataSet* d) { return d->GetID() == id; });
        if (found == mDeleted.end())
            return;
        ZDataSet* dataSet = *found;
        mDeleted.erase(found);
        // The same object returns under its old id, so pointers to it stay valid and its group and
        // number put it back in its former place in the listing.
        mDataSets.insert(id, dataSet);
        ZData::ZDataSetUndeletedEventArgs args(id, dataSet);
        RaiseIfHeard(DataSetUndeleted, args);
    }
    // Only raises the event: no data set is touched and nothing is destroyed. The destructor
    // raises Deleted again, with keptForUndo false, even if a test has called this before.
    void AnnounceDeletion(bool keptForUndo = false)
    {
        ZData::ZDataSourceDeletedEventArgs args(this, keptForUndo);
        RaiseIfHeard(Deleted, args);
    }

    template <typename Sender, typename Event, typename Args>
    static void RaiseIfHeard(Sender& sender, Event& event, Args& args)
    {
        if (event.HandlerCount() > 0)
            event.Raise(sender, args);
    }
    // Shorthand for events whose sender is this measurement; the static overload serves other
    // senders.
    template <typename Event, typename Args> void RaiseIfHeard(Event& event, Args& args)
    {
        RaiseIfHeard(*this, event, args);
    }

    // Every subscription that an association can hold on this measurement's own events.
    int SourceHandlerCount() const
    {
        return Deleted.HandlerCount() + Undeleted.HandlerCount() + BaseUnitChanged.HandlerCount()
            + DefaultUnitChanged.HandlerCount() + DataSetAdded.HandlerCount() + DataSetDeleted.HandlerCount()
            + DataSetUndeleted.HandlerCount() + DataSetsTrackRunsChanged.HandlerCount()
            + DataSetSingletonValueChanged.HandlerCount();
    }
    int TrialHandlerCount() const
    {
        return TrialAdded.HandlerCount() + TrialDeleted.HandlerCount() + TrialUndeleted.HandlerCount();
    }

    // Read only by the destructor, so a test can set it at any time before the measurement goes.
    bool mAnnounceDeletionFirst = false;
    int32_t mLastListingFlags = 0;

private:
    // Ascending data group, then number.
    QList<QUuid> Ids() const
    {
        QList<ZDataSet*> sets = mDataSets.values();
        // Sets given as (group, number) (2,1), (1,3), (1,1) come out as (1,1), (1,3), (2,1). The
        // stable sort leaves sets with equal group and number in the map's id order.
        std::stable_sort(sets.begin(), sets.end(), [](ZDataSet* a, ZDataSet* b) {
            if (a->GetDataGroup() != b->GetDataGroup())
                return a->GetDataGroup() < b->GetDataGroup();
            // Compared as signed, so a set created with number -1 sorts before number 0 rather
            // than after all the others.
            return static_cast<int32_t>(a->GetDataGroupNumber())
                < static_cast<int32_t>(b->GetDataGroupNumber());
        });
        QList<QUuid> ids;
        for (ZDataSet* dataSet : sets)
            ids.append(dataSet->GetID());
        return ids;
    }

    // Owns the live sets. A set is in this map or in mDeleted, never in both, which is what lets
    // the destructor delete each one once.
    QMap<QUuid, ZDataSet*> mDataSets;
    QVector<ZDataSet*> mDeleted;
};

// The repository's answer: measurements of types 1000 to 1017 keep data sets, except the index and
// frequency measurements.
class TestMeasurementServices : public IDataMeasurementServices
{
public:
    ZData::IDataMeasurement* AsDataMeasurement(ZData::IDataSource* source) override
    {
        if (!source)
            return nullptr;
        const int32_t type = source->GetSourceType();
        // Types 1005, 1007 and 1017 go on to the cast, while 1006, 1008 and 1018 give nullptr. The
        // cast can still give nullptr for a source that has an accepted type but is no
        // IDataMeasurement.
        if (type < 1000 || type > 1017 || type == 1006 || type == 1008)
            return nullptr;
        return dynamic_cast<ZData::IDataMeasurement*>(source);
    }
};

// Data-set subscriptions a listener can hold.
inline int DataSetHandlerCount(const ZDataSet& dataSet)
{
    return dataSet.DataSetChanged.HandlerCount() + dataSet.DataCleared.HandlerCount()
        + dataSet.FrameStarted.HandlerCount() + dataSet.FrameCompleted.HandlerCount();
}
