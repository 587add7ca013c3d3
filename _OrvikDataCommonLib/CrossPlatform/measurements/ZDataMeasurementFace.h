/*
 * Calls that come in through the face go down to the implementation base, and data-set changes
 * come back up: base code calls one of the Raise hooks, and the override here passes the arguments
 * on to the face's event. The template keeps no state of its own; the data sets and settings live
 * in the base. A few members have fixed answers instead of forwarding, and a kind that needs more
 * overrides them. Removal of the data sets has to run while the hook overrides still apply, so
 * both ways of ending the object start with it.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceFace.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"

// Joins ZDataMeasurement, or an implementation base derived from it, to a measurement face
// (ZData::IDataMeasurement or one derived from it): the face's data-set operations are one-line
// overrides that call the implementation base's operation of the same name, and the four data-set
// hooks raise the face's events, only while they have subscribers. A measurement kind derives from
// ZDataMeasurementFace<its face> (or <its face, its base>). Destroying it destroys the data sets
// first, announced while the face can still be heard. Main thread only.
template <class Face, class Impl = ZDataMeasurement>
class ZDataMeasurementFace : public ZDataSourceFace<Impl, Face>
{
public:
    using ZDataSourceFace<Impl, Face>::ZDataSourceFace;
    // Once this body has finished, virtual calls no longer reach the overrides of this class, so
    // data sets deleted later by a base destructor would not come through RaiseDataSetDeleted
    // below. Overrides of a class derived from this one are already out of reach here.
    ~ZDataMeasurementFace() override { ZDataMeasurement::DeleteAllDataSets(); }
    // In the destructor's order, with the whole kind still answering: the data sets first.
    void AnnounceDeletedForGood() override
    {
        // Here the object is still whole, so overrides in derived kinds also take part. The
        // destructor makes the same call again later, so DeleteAllDataSets has to accept a second
        // run on the same object.
        ZDataMeasurement::DeleteAllDataSets();
        ZDataSourceFace<Impl, Face>::AnnounceDeletedForGood();
    }

    // The Impl:: qualifier, here and in the forwards below, makes the call non-virtual. Without it
    // the call would dispatch back to this override and recurse without end.
    bool HasData() override { return Impl::HasData(); }
    ZData::IDataRead* GetDataRead(const QUuid& id) override { return Impl::GetDataRead(id); }
    ZData::IDataRead* GetLastDataRead(int32_t group) override { return Impl::GetLastDataRead(group); }
    QUuid GetLastDataSetId(int32_t group) override { return Impl::GetLastDataSetId(group); }
    QUuid GetLastOwnDataSetId() override { return Impl::GetLastOwnDataSetId(); }
    ZData::IDataEdit* GetDataEdit(const QUuid& id) override { return Impl::GetDataEdit(id); }
    ZDataSet* GetDataSet(const QUuid& id) override { return Impl::GetDataSet(id); }
    ZDataSet* FindDataSet(int32_t group, int32_t number) override { return Impl::FindDataSet(group, number); }
    void GetDataSets(QList<ZDataSet*>& dataSets, int32_t flags) override
    {
        Impl::GetDataSets(dataSets, flags);
    }
    void GetDataSetIds(QList<QUuid>& ids, int32_t flags) override { Impl::GetDataSetIds(ids, flags); }
    int32_t CountDataSets(int32_t flags) override { return Impl::CountDataSets(flags); }
    ZDataAdapter* CreateDataSetAdapter(const QUuid& id) override { return Impl::CreateDataSetAdapter(id); }
    int32_t GetValueStorageKind(int32_t type) const override { return Impl::GetValueStorageKind(type); }
    int32_t GetIndependentVariableType() const override { return Impl::GetIndependentVariableType(); }
    bool IsFixedInterval() const override { return Impl::IsFixedInterval(); }
    double GetFixedInterval() const override { return Impl::GetFixedInterval(); }
    bool IsDataSetFixedInterval(const QUuid& id) const override { return Impl::IsDataSetFixedInterval(id); }
    int32_t GetDataSetLiveState(const QUuid& id) const override { return Impl::GetDataSetLiveState(id); }
    int32_t GetDataSetIndependentVariableType(const QUuid& id) const override
    {
        return Impl::GetDataSetIndependentVariableType(id);
    }
    int32_t GetNaturalIndependentVariableType(const QUuid& id) const override
    {
        return Impl::GetNaturalIndependentVariableType(id);
    }
    double GetAccuracy() const override { return Impl::GetAccuracy(); }
    bool GetMeasurementFlag() const override { return Impl::GetMeasurementFlag(); }
    double GetDataSetInterval(const QUuid& id) const override { return Impl::GetDataSetInterval(id); }
    int32_t GetDefaultRange(ZDataValue& minimum, ZDataValue& maximum) override
    {
        return Impl::GetDefaultRange(minimum, maximum);
    }
    void SetNeverPreviews(bool never) override { Impl::SetNeverPreviews(never); }
    void SetExpectsFramedData(bool framed) override { Impl::SetExpectsFramedData(framed); }
    void CreateNumberedDataSet(QUuid& id, const QString& pattern, int32_t number, int32_t type) override
    {
        Impl::CreateNumberedDataSet(id, pattern, number, type);
    }
    void CreateDataParameterDataSet(int32_t group, int32_t number, QUuid& id) override
    {
        Impl::CreateDataParameterDataSet(group, number, id);
    }
    bool IsExcludedFromAssociation() const override { return Impl::IsExcludedFromAssociation(); }
    void SetDataSetSymbols(const QMap<QUuid, ZDataSymbol>& symbols) override
    {
        Impl::SetDataSetSymbols(symbols);
    }
    void UsePreferredColorWith(int32_t color) override { Impl::UsePreferredColorWith(color); }
    // Null means that this kind has no such part, so callers must test the result.
    ZData::IDataParameterReferenceMeasurementAccess* GetDataParameterPart() override { return nullptr; }
    bool GetOutputControlFlag() const override { return false; }
    // The value is dropped, so the getter above still answers false after a call with true. A kind
    // that carries the flag has to override both.
    void SetOutputControlFlag(bool) override { }
    void UpdateCrossRunData(const QVector<int32_t>& runs) override { Impl::UpdateCrossRunData(runs); }
    void UpdateCrossRunDataForRun(int32_t run, bool flag) override
    {
        Impl::UpdateCrossRunDataForRun(run, flag);
    }
    void AddDataSet(ZDataSet* dataSet) override { Impl::AddDataSet(dataSet); }
    void CreateCrossRunDataSets() override { Impl::CreateCrossRunDataSets(); }
    using ZDataSourceFace<Impl, Face>::NotifyPreferredColorChanged;
    // This override would hide the other overloads of the name, which the using-declaration above
    // keeps visible.
    void NotifyPreferredColorChanged(const QUuid& id, int32_t color) override
    {
        Impl::NotifyPreferredColorChanged(id, color);
    }

    ZData::IDataMeasurement* GetMeasurementInterface() override { return this; }
    // Base code that knows only ZDataMeasurement reaches the face through this, as
    // FillDataParameterDataSet does to ask TakesPartInCollection.
    ZData::IDataMeasurement* AsDataMeasurement() override { return this; }

    // In this and the other hooks, this-> is required because the event and RaiseIfHeard come from
    // a base that depends on the template parameters, where plain names are not looked up.
    void RaiseDataSetAdded(ZData::ZDataSetAddedEventArgs& args) override
    {
        this->RaiseIfHeard(this->DataSetAdded, args);
    }
    void RaiseDataSetDeleted(ZData::ZDataSetDeletedEventArgs& args) override
    {
        this->RaiseIfHeard(this->DataSetDeleted, args);
    }
    void RaiseDataSetUndeleted(ZData::ZDataSetUndeletedEventArgs& args) override
    {
        this->RaiseIfHeard(this->DataSetUndeleted, args);
    }
    void RaiseDataSetsTrackRunsChanged(ZData::ZDataSetsTrackRunsChangedEventArgs& args) override
    {
        this->RaiseIfHeard(this->DataSetsTrackRunsChanged, args);
    }
};
