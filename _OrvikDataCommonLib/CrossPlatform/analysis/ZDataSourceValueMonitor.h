#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/events/ZEvent.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QUuid>

#include <cstdint>

class ZDataSet;

namespace ZData {
class IDataMeasurement;
class IDataRead;
class IDataSource;
class ISingleValueDataSource;
class ZDataChangedEventArgs;
class ZDataSetAddedEventArgs;
class ZSingleValueChangedEventArgs;
} // namespace ZData

// Follows the latest value of one data source and raises ValueChanged whenever it changes: a
// single-value source's own value events are relayed; for a measurement the monitor reads the current
// data set, re-reads the newest value on appends and modifications and moves to each new run of the
// measurement's group. Tool widgets own it and subscribe to ValueChanged. Main thread only: the events
// reach it on the thread that raises them, and it takes no lock.
class ZDataSourceValueMonitor : public ZEventHandlerHost
{
public:
    ZDataSourceValueMonitor() = default;
    ZDataSourceValueMonitor(const QUuid& sourceID, const QUuid& dataSetID);
    ~ZDataSourceValueMonitor() override;

    virtual bool Init(const QUuid& sourceID, const QUuid& dataSetID);
    // False for a null or unknown source, a source of another kind, or a single-value source without
    // its single-value face.
    virtual bool Connect();
    // False when nothing was connected or the source is gone.
    virtual bool Disconnect();

    bool IsConnected() const { return mSingleValueConnected || mMeasurementConnected; }
    bool IsConnectedToSingleValue() const { return mSingleValueConnected; }
    bool IsConnectedToDataSet() const { return mMeasurementConnected && mDataSetConnected; }

    QUuid GetSourceID() const { return mSourceID; }
    QUuid GetDataSetID() const { return mDataSetID; }
    const ZDataValue& GetLastValue() const { return mLastValue; }

    ZEvent<ZDataSourceValueMonitor&, ZData::ZSingleValueChangedEventArgs&> ValueChanged;

protected:
    // The live source of mSourceID, or null.
    ZData::IDataSource* FindSource() const;

private:
    void OnSingleValueChanged(
        ZData::ISingleValueDataSource& source, ZData::ZSingleValueChangedEventArgs& args);
    void OnDataSetAdded(ZData::IDataMeasurement& measurement, ZData::ZDataSetAddedEventArgs& args);
    void OnDataChanged(ZData::IDataRead& reader, ZData::ZDataChangedEventArgs& args);
    bool ConnectSingleValue(ZData::IDataSource* source);
    bool ConnectMeasurement(ZData::IDataMeasurement* measurement);
    void SubscribeDataSet(ZDataSet* dataSet);
    void UnsubscribeDataSet(ZData::IDataMeasurement* measurement);
    // Stores the value and raises ValueChanged with the old one, when anyone listens.
    void Report(const ZDataValue& value);

    QUuid mSourceID;
    QUuid mDataSetID;
    ZDataValue mLastValue;
    uint32_t mLastIndex = 0;
    bool mSingleValueConnected = false;
    bool mMeasurementConnected = false;
    bool mDataSetConnected = false;
    bool mAwaitingFirstValue = true;
};
