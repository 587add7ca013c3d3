/*
 * Tracks one source's latest value and reports its changes to listeners. Connect picks one of two
 * ways: a single-value source is listened to directly, while a measurement is watched for new data
 * sets and its current data set for new rows. The source is kept as an ID and looked up again for
 * each connect and disconnect, so no pointer to it is held in between. The connection flags record
 * what was subscribed, and Disconnect goes by them.
 */
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataSourceValueMonitor.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZSingleValueChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "framework/core/events/ZTwoArgDelegate.h"

namespace {
constexpr int32_t RunGroup = 1;
constexpr int32_t NaturalIndependentGroup = 7;
} // namespace

ZDataSourceValueMonitor::ZDataSourceValueMonitor(const QUuid& sourceID, const QUuid& dataSetID)
    : mSourceID(sourceID)
    , mDataSetID(dataSetID)
{
}

ZDataSourceValueMonitor::~ZDataSourceValueMonitor()
{
    // The base's own Disconnect, not a subclass's: the subclass is gone by now.
    ZDataSourceValueMonitor::Disconnect();
    mLastValue.Clear();
}

bool ZDataSourceValueMonitor::Init(const QUuid& sourceID, const QUuid& dataSetID)
{
    // Only stores the IDs and leaves existing subscriptions alone. Disconnect finds its source
    // through mSourceID, so it has to run before another ID is set.
    mSourceID = sourceID;
    mDataSetID = dataSetID;
    return true;
}

ZData::IDataSource* ZDataSourceValueMonitor::FindSource() const
{
    IDataSourceServices* services = IDataSourceServices::Current();
    return mSourceID.isNull() || !services ? nullptr : services->FindDataSource(mSourceID);
}

bool ZDataSourceValueMonitor::Connect()
{
    ZData::IDataSource* source = FindSource();
    if (!source)
        return false;
    const int32_t type = source->GetSourceType();
    if (IsSingleValueSourceType(type))
        return ConnectSingleValue(source);
    if (!IsMeasurementSourceType(type))
        return false;
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(source);
    if (!measurement) {
        // Listeners get 0 although the connection fails.
        Report(ZDataValue::MakeSet(0.0));
        return false;
    }
    return ConnectMeasurement(measurement);
}

bool ZDataSourceValueMonitor::ConnectSingleValue(ZData::IDataSource* source)
{
    auto* single = dynamic_cast<ZData::ISingleValueDataSource*>(source);
    if (!single)
        return false;
    // AddHandler lists a delegate once, so a second Connect subscribes nothing more.
    single->ValueChanged.AddHandler(ZTwoArgDelegate(this, &ZDataSourceValueMonitor::OnSingleValueChanged));
    mSingleValueConnected = true;
    ZDataValue value;
    single->GetValue(value);
    // The present value is announced only if it differs from the last one by more than the
    // tolerance. mLastValue survives a Disconnect, so reconnecting to an unchanged source stays
    // silent.
    if (value.NotEqualsWithTolerance(mLastValue))
        Report(value);
    return true;
}

bool ZDataSourceValueMonitor::ConnectMeasurement(ZData::IDataMeasurement* measurement)
{
    // The flag keeps a repeated Connect from subscribing again.
    if (!mMeasurementConnected) {
        measurement->DataSetAdded.AddHandler(ZTwoArgDelegate(this, &ZDataSourceValueMonitor::OnDataSetAdded));
        mMeasurementConnected = true;
    }
    mLastIndex = 0;
    ZDataSet* dataSet = measurement->GetDataSet(measurement->GetLastOwnDataSetId());
    if (dataSet) {
        ZDataValue value;
        const bool read = dataSet->GetLastValue(value) == ZData::NoError;
        if (read)
            Report(value);
        // A source without a live test of its own follows every data change.
        SubscribeDataSet(dataSet);
        if (read)
            return true;
    }
    // Without a data set, or with one that has no readable value, listeners get 0. The connection
    // still stands, since OnDataSetAdded picks up the next run.
    Report(ZDataValue::MakeSet(0.0));
    return true;
}

void ZDataSourceValueMonitor::SubscribeDataSet(ZDataSet* dataSet)
{
    static_cast<ZData::IDataRead*>(dataSet)->DataChanged.AddHandler(
        ZTwoArgDelegate(this, &ZDataSourceValueMonitor::OnDataChanged));
    // Remembered so that UnsubscribeDataSet can find this same data set again.
    mDataSetID = dataSet->GetID();
    mDataSetConnected = true;
}

void ZDataSourceValueMonitor::UnsubscribeDataSet(ZData::IDataMeasurement* measurement)
{
    if (mDataSetID.isNull())
        return;
    if (ZDataSet* old = measurement->GetDataSet(mDataSetID)) {
        static_cast<ZData::IDataRead*>(old)->DataChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataSourceValueMonitor::OnDataChanged));
        mDataSetConnected = false;
    }
}

void ZDataSourceValueMonitor::Report(const ZDataValue& value)
{
    // Built before mLastValue is overwritten, as it carries the old value. The member is updated
    // before the event is raised, so a handler that calls GetLastValue gets the new one.
    ZData::ZSingleValueChangedEventArgs args(mLastValue, value);
    mLastValue = value;
    if (ValueChanged.HandlerCount() > 0)
        ValueChanged.Raise(*this, args);
}

void ZDataSourceValueMonitor::OnSingleValueChanged(
    ZData::ISingleValueDataSource&, ZData::ZSingleValueChangedEventArgs& args)
{
    // The source's own arguments are passed on without a comparison; only the sender becomes this
    // monitor.
    mLastValue = args.mNewValue;
    if (ValueChanged.HandlerCount() > 0)
        ValueChanged.Raise(*this, args);
}

void ZDataSourceValueMonitor::OnDataSetAdded(
    ZData::IDataMeasurement& measurement, ZData::ZDataSetAddedEventArgs& args)
{
    const int32_t group = measurement.GetDataGroup();
    // A measurement of group 7 accepts data sets of group 7 and of group 1; one of group 3 accepts
    // group 3 alone.
    if (args.mDataGroup != group && !(args.mDataGroup == RunGroup && group == NaturalIndependentGroup))
        return;
    ZDataSet* added = measurement.GetDataSet(args.mDataSetID);
    // Must come before SubscribeDataSet, which replaces the ID that the old data set is found by.
    UnsubscribeDataSet(&measurement);
    if (!added)
        return;
    SubscribeDataSet(added);
    // Makes the first value of the new run count as a change even if it equals the last value of
    // the previous run.
    mAwaitingFirstValue = true;
    mLastIndex = 0;
}

void ZDataSourceValueMonitor::OnDataChanged(ZData::IDataRead& reader, ZData::ZDataChangedEventArgs& args)
{
    const bool appended = args.mChangeType == ZData::ChangeAppended;
    // With mLastIndex at 10, a modification that ends at row 12 is read, while one that ends at
    // row 10 or 8 is not. The sign is tested before the cast, because -1 would become 4294967295.
    const bool modifiedBeyond = args.mChangeType == ZData::ChangeModified && args.mLastIndex >= 0
        && uint32_t(args.mLastIndex) > mLastIndex;
    if ((!appended && !modifiedBeyond) || args.mLastIndex < 0)
        return;
    const uint32_t index = uint32_t(args.mLastIndex);
    ZDataValue value;
    if (reader.GetValue(index, value) != ZData::NoError)
        return;
    // A value within the tolerance is dropped, and mLastIndex then stays at the last row that was
    // reported.
    if (!mAwaitingFirstValue && !value.NotEqualsWithTolerance(mLastValue))
        return;
    Report(value);
    mLastIndex = index;
    mAwaitingFirstValue = false;
}

bool ZDataSourceValueMonitor::Disconnect()
{
    if (mSingleValueConnected) {
        auto* single = dynamic_cast<ZData::ISingleValueDataSource*>(FindSource());
        if (!single)
            return false;
        single->ValueChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataSourceValueMonitor::OnSingleValueChanged));
        mSingleValueConnected = false;
        return true;
    }
    if (mMeasurementConnected) {
        auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(FindSource());
        if (!measurement)
            return false;
        measurement->DataSetAdded.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataSourceValueMonitor::OnDataSetAdded));
        mMeasurementConnected = false;
        // The data set is looked up through the measurement, so this has to happen while the
        // measurement is at hand.
        if (mDataSetConnected)
            UnsubscribeDataSet(measurement);
        return true;
    }
    return false;
}
