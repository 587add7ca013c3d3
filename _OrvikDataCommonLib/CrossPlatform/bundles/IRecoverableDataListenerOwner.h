#pragma once

class ZRecoverableDataListener;

namespace ZData {
class ZDataSetDeletedEventArgs;
class ZDataSetUndeletedEventArgs;
class ZDataSourceDeletedEventArgs;
class ZDataSourceTypeChangingArgs;
class ZDataSourceUndeletedEventArgs;
class ZUnitChangedEventArgs;
} // namespace ZData

// What a recoverable listener calls on the bundle that made it when the data it watches is deleted,
// comes back or changes; each call names the listener. Main thread only.
class IRecoverableDataListenerOwner
{
public:
    virtual void RestoreInputDataSet(
        ZRecoverableDataListener& listener, ZData::ZDataSetUndeletedEventArgs& args)
        = 0;
    virtual void OnWatchedDataSetDeleted(
        ZRecoverableDataListener& listener, ZData::ZDataSetDeletedEventArgs& args)
        = 0;
    virtual void RestoreInputDataSource(
        ZRecoverableDataListener& listener, ZData::ZDataSourceUndeletedEventArgs& args)
        = 0;
    virtual void OnWatchedDataSourceDeleted(
        ZRecoverableDataListener& listener, ZData::ZDataSourceDeletedEventArgs& args)
        = 0;
    virtual void OnWatchedDataSourceTypeChanged(
        ZRecoverableDataListener& listener, ZData::ZDataSourceTypeChangingArgs& args)
        = 0;
    virtual void OnWatchedUnitChanged(ZRecoverableDataListener& listener, ZData::ZUnitChangedEventArgs& args)
        = 0;
    virtual void RemoveListener(ZRecoverableDataListener& listener) = 0;
    virtual ~IRecoverableDataListenerOwner() = default;
};
