#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceFace.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"

// Joins ZDataMeasurement to a measurement face (ZData::IDataMeasurement or one derived from it): the
// face's data-set operations are one-line overrides that call ZDataMeasurement's operation of the same
// name, and the four data-set hooks raise the face's events, only while they have subscribers. A
// measurement kind derives from ZDataMeasurementFace<its face>. Destroying it destroys the data sets
// first, announced while the face can still be heard. Main thread only.
template <class Face> class ZDataMeasurementFace : public ZDataSourceFace<ZDataMeasurement, Face>
{
public:
    explicit ZDataMeasurementFace(const QUuid& euid)
        : ZDataSourceFace<ZDataMeasurement, Face>(euid)
    {
    }
    ~ZDataMeasurementFace() override { ZDataMeasurement::DeleteAllDataSets(); }

    bool HasData() override { return ZDataMeasurement::HasData(); }
    ZData::IDataRead* GetDataRead(const QUuid& id) override { return ZDataMeasurement::GetDataRead(id); }
    ZData::IDataRead* GetLastDataRead(int32_t group) override
    {
        return ZDataMeasurement::GetLastDataRead(group);
    }
    QUuid GetLastDataSetId(int32_t group) override { return ZDataMeasurement::GetLastDataSetId(group); }
    QUuid GetLastOwnDataSetId() override { return ZDataMeasurement::GetLastOwnDataSetId(); }
    ZData::IDataEdit* GetDataEdit(const QUuid& id) override { return ZDataMeasurement::GetDataEdit(id); }
    ZDataSet* GetDataSet(const QUuid& id) override { return ZDataMeasurement::GetDataSet(id); }
    ZDataSet* FindDataSet(int32_t group, int32_t number) override
    {
        return ZDataMeasurement::FindDataSet(group, number);
    }
    void GetDataSets(QList<ZDataSet*>& dataSets, int32_t flags) override
    {
        ZDataMeasurement::GetDataSets(dataSets, flags);
    }
    void GetDataSetIds(QList<QUuid>& ids, int32_t flags) override
    {
        ZDataMeasurement::GetDataSetIds(ids, flags);
    }
    int32_t CountDataSets(int32_t flags) override { return ZDataMeasurement::CountDataSets(flags); }
    ZDataAdapter* CreateDataSetAdapter(const QUuid& id) override
    {
        return ZDataMeasurement::CreateDataSetAdapter(id);
    }
    int32_t GetValueStorageKind(int32_t type) const override
    {
        return ZDataMeasurement::GetValueStorageKind(type);
    }
    int32_t GetIndependentVariableType() const override
    {
        return ZDataMeasurement::GetIndependentVariableType();
    }
    bool IsFixedInterval() const override { return ZDataMeasurement::IsFixedInterval(); }
    double GetFixedInterval() const override { return ZDataMeasurement::GetFixedInterval(); }
    bool IsDataSetFixedInterval(const QUuid& id) const override
    {
        return ZDataMeasurement::IsDataSetFixedInterval(id);
    }
    int32_t GetDataSetIndependentVariableType(const QUuid& id) const override
    {
        return ZDataMeasurement::GetDataSetIndependentVariableType(id);
    }
    int32_t GetNaturalIndependentVariableType(const QUuid& id) const override
    {
        return ZDataMeasurement::GetNaturalIndependentVariableType(id);
    }
    double GetAccuracy() const override { return ZDataMeasurement::GetAccuracy(); }
    bool GetMeasurementFlag() const override { return ZDataMeasurement::GetMeasurementFlag(); }
    double GetDataSetInterval(const QUuid& id) const override
    {
        return ZDataMeasurement::GetDataSetInterval(id);
    }
    int32_t GetDefaultRange(ZDataValue& minimum, ZDataValue& maximum) override
    {
        return ZDataMeasurement::GetDefaultRange(minimum, maximum);
    }
    void SetNeverPreviews(bool never) override { ZDataMeasurement::SetNeverPreviews(never); }
    void SetExpectsFramedData(bool framed) override { ZDataMeasurement::SetExpectsFramedData(framed); }
    void CreateNumberedDataSet(QUuid& id, const QString& pattern, int32_t number, int32_t type) override
    {
        ZDataMeasurement::CreateNumberedDataSet(id, pattern, number, type);
    }
    void CreateDataParameterDataSet(int32_t group, int32_t number, QUuid& id) override
    {
        ZDataMeasurement::CreateDataParameterDataSet(group, number, id);
    }
    bool IsExcludedFromAssociation() const override { return ZDataMeasurement::IsExcludedFromAssociation(); }
    void SetDataSetSymbols(const QMap<QUuid, ZDataSymbol>& symbols) override
    {
        ZDataMeasurement::SetDataSetSymbols(symbols);
    }
    void UsePreferredColorWith(int32_t color) override { ZDataMeasurement::UsePreferredColorWith(color); }
    ZData::IDataParameterReferenceMeasurementAccess* GetDataParameterPart() override { return nullptr; }
    bool GetOutputControlFlag() const override { return false; }
    void SetOutputControlFlag(bool) override { }
    void UpdateCrossRunData(const QVector<int32_t>& runs) override
    {
        ZDataMeasurement::UpdateCrossRunData(runs);
    }
    void UpdateCrossRunDataForRun(int32_t run, bool flag) override
    {
        ZDataMeasurement::UpdateCrossRunDataForRun(run, flag);
    }
    void AddDataSet(ZDataSet* dataSet) override { ZDataMeasurement::AddDataSet(dataSet); }
    void CreateCrossRunDataSets() override { ZDataMeasurement::CreateCrossRunDataSets(); }
    using ZDataSourceFace<ZDataMeasurement, Face>::NotifyPreferredColorChanged;
    void NotifyPreferredColorChanged(const QUuid& id, int32_t color) override
    {
        ZDataMeasurement::NotifyPreferredColorChanged(id, color);
    }

    ZData::IDataMeasurement* GetMeasurementInterface() override { return this; }
    ZData::IDataMeasurement* AsDataMeasurement() override { return this; }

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
