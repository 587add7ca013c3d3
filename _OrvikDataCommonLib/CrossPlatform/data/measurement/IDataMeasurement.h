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
#include <QUuid>

#include <cstdint>

class ZDataAdapter;
class ZDataSet;

namespace ZData {
class IDataEdit;
class IDataRead;

// The face of a data source that keeps one data set per run and data group. It owns the data-set
// events of a measurement; the measurement raises each only while it has subscribers, with this face
// as sender. The measurements implement it; the data model only calls it. Main thread only.
class IDataMeasurement : public IDataSource
{
public:
    // Selection flags of the listings: every recorded data set, the preview data set, all data sets.
    static constexpr int32_t SelectRecorded = 1;
    static constexpr int32_t SelectPreview = 8;
    static constexpr int32_t SelectAll = 13;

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
