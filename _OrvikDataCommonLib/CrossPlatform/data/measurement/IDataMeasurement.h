#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetSingletonValueChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetsTrackRunsChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZIndependentVariableTypeChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "framework/core/events/ZEvent.h"

#include <QList>
#include <QMap>
#include <QUuid>
#include <QVector>

#include <cstdint>

class ZDataAdapter;
class ZDataSet;
class ZDataSymbol;
class ZDataValue;

namespace ZData {
class IAggregateDataSetOwner;
class IDataEdit;
class IDataParameterReferenceMeasurementAccess;
class IDataRead;

// The face of a data source that keeps one data set per run and data group. It owns the data-set
// events of a measurement; the measurement raises each only while it has subscribers, with this face
// as sender. The measurements implement it; the data model only calls it. Main thread only.
class IDataMeasurement : public IDataSource
{
public:
    // Selection flags of the listings: every recorded data set, the preview data set, all data sets.
    // SkipPreviewRun, given with SelectRecorded, leaves out the Run data set of the preview run (-4)
    // where a listing says so.
    static constexpr int32_t SelectRecorded = 1;
    static constexpr int32_t SelectPreview = 8;
    static constexpr int32_t SelectAll = 13;
    static constexpr int32_t SkipPreviewRun = 0x1000;

    ~IDataMeasurement() override = default;

    virtual bool HasData() = 0;
    // Null when the id is unknown.
    virtual IDataRead* GetDataRead(const QUuid& dataSetId) = 0;
    virtual IDataRead* GetLastDataRead(int32_t dataGroup) = 0;
    // The recorded data set of that group with the highest number; the null id when none.
    virtual QUuid GetLastDataSetId(int32_t dataGroup) = 0;
    virtual QUuid GetLastOwnDataSetId() = 0;
    // Null when the measurement offers no editing or the id is unknown.
    virtual IDataEdit* GetDataEdit(const QUuid& dataSetId) = 0;
    // Null for the null id or an unknown one.
    virtual ZDataSet* GetDataSet(const QUuid& dataSetId) = 0;
    virtual ZDataSet* FindDataSet(int32_t dataGroup, int32_t dataGroupNumber) = 0;
    // Replace the list with the data sets, respectively their ids, that the flags select, in
    // ascending data group and, within a group, ascending number.
    virtual void GetDataSets(QList<ZDataSet*>& dataSets, int32_t flags) = 0;
    virtual void GetDataSetIds(QList<QUuid>& ids, int32_t flags) = 0;
    virtual int32_t CountDataSets(int32_t flags) = 0;
    // A new adapter over that data set, owned by the caller; null when the id is unknown. Computed
    // columns (index, frequency) hand out their own source adapters, hence the base type.
    virtual ZDataAdapter* CreateDataSetAdapter(const QUuid& dataSetId) = 0;
    // The storage kind for the dependent values of a new data set (-1 texts, 1 numbers).
    virtual int32_t GetValueStorageKind(int32_t indVarType) const = 0;
    virtual int32_t GetIndependentVariableType() const = 0;
    virtual bool IsFixedInterval() const = 0;
    virtual double GetFixedInterval() const = 0;
    virtual bool IsDataSetFixedInterval(const QUuid& dataSetId) const = 0;
    // 1 while the data set of that id (any, for a null id) is being recorded, else 0.
    virtual int32_t GetDataSetLiveState(const QUuid&) const { return 0; }
    virtual int32_t GetDataSetIndependentVariableType(const QUuid& dataSetId) const = 0;
    virtual int32_t GetNaturalIndependentVariableType(const QUuid& dataSetId) const = 0;
    // The kind of the data set's natural independent variable and, for the kinds that name a source of
    // their own (4: its first data set, 5: its data set of the same run), the id of that source.
    virtual int32_t GetDataSetNaturalIndependentVariable(const QUuid& dataSetId, QUuid& sourceId) const
    {
        sourceId = QUuid();
        return GetNaturalIndependentVariableType(dataSetId);
    }
    virtual double GetAccuracy() const = 0;
    virtual bool GetMeasurementFlag() const = 0;
    virtual double GetDataSetInterval(const QUuid& dataSetId) const = 0;
    // A data error code; both values unset with 11 when the measurement has no default range.
    virtual int32_t GetDefaultRange(ZDataValue& minimum, ZDataValue& maximum) = 0;
    virtual void SetNeverPreviews(bool never) = 0;
    virtual void SetExpectsFramedData(bool framed) = 0;
    // A null id is replaced by the new data set's id.
    virtual void CreateNumberedDataSet(
        QUuid& dataSetId, const QString& pattern, int32_t number, int32_t indVarType)
        = 0;
    virtual void CreateDataParameterDataSet(int32_t dataGroup, int32_t dataGroupNumber, QUuid& dataSetId) = 0;
    virtual bool IsExcludedFromAssociation() const = 0;
    virtual void SetDataSetSymbols(const QMap<QUuid, ZDataSymbol>& symbols) = 0;
    virtual void UsePreferredColorWith(int32_t color) = 0;
    // None except for the data-parameter measurements.
    virtual IDataParameterReferenceMeasurementAccess* GetDataParameterPart() = 0;
    // Likewise: the owner of the measurement's aggregate data sets.
    virtual IAggregateDataSetOwner* GetAggregateDataSetOwner() { return nullptr; }
    // Whether it gives one value per run (or trial) rather than a series: a formula reads that value
    // beside the run's rows instead of as a column of them.
    virtual bool IsOneValuePerRun() const { return false; }
    virtual bool GetOutputControlFlag() const = 0;
    virtual void SetOutputControlFlag(bool flag) = 0;
    virtual void UpdateCrossRunData(const QVector<int32_t>& runNumbers) = 0;
    virtual void UpdateCrossRunDataForRun(int32_t runNumber, bool flag) = 0;
    virtual void AddDataSet(ZDataSet* dataSet) = 0;
    virtual void CreateCrossRunDataSets() = 0;

    ZEvent<IDataMeasurement&, ZDataSetAddedEventArgs&> DataSetAdded;
    ZEvent<IDataMeasurement&, ZDataSetDeletedEventArgs&> DataSetDeleted;
    ZEvent<IDataMeasurement&, ZDataSetUndeletedEventArgs&> DataSetUndeleted;
    // Raised by a data set of the measurement after its name changed, so that lists of data sets refresh.
    ZEvent<IDataMeasurement&, ZDataSetUndeletedEventArgs&> DataSetRenamed;
    ZEvent<IDataMeasurement&, ZDataSetsTrackRunsChangedEventArgs&> DataSetsTrackRunsChanged;
    ZEvent<IDataMeasurement&, ZDataSetSingletonValueChangedEventArgs&> DataSetSingletonValueChanged;
    ZEvent<IDataMeasurement&, ZIndependentVariableTypeChangedEventArgs&> IndependentVariableTypeChanged;
};
} // namespace ZData
