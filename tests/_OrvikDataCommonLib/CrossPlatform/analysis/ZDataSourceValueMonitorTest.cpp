/*
 * Follows a data source through a monitor and checks which values it reports and when it
 * subscribes or lets go. A recorder attached to the monitor's event collects the reports, while
 * handler counts on the measurement, its data sets and the constant show the subscriptions. For a
 * measurement the monitor follows the current data set and moves on when a new run is added; for a
 * constant it relays the single value. The recorder has to be attached before Connect, because
 * connecting already reports a value.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataSourceValueMonitor.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ISingleValueDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZSingleValueChangedEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <memory>
#include <vector>

namespace {
// A measurement whose own data group is the run group.
class RunMeasurement : public TestDataMeasurement
{
public:
    explicit RunMeasurement(int32_t type)
        : TestDataMeasurement(type)
    {
        // New data sets are followed only when they belong to the measurement's own group, so the
        // group is fixed here to match the runs the tests add.
        SetDataGroup(ZDataSet::DataGroupRun);
    }
};

// Every value the monitor reported, in order.
class ReportedValues : public ZEventHandlerHost
{
public:
    explicit ReportedValues(ZDataSourceValueMonitor& monitor)
    {
        monitor.ValueChanged.AddHandler(ZTwoArgDelegate(this, &ReportedValues::On));
    }
    std::vector<double> mValues;

private:
    void On(ZDataSourceValueMonitor&, ZData::ZSingleValueChangedEventArgs& args)
    {
        // An unset value is recorded as -999, a number no test expects, so such a report fails the
        // comparison instead of passing for a real value.
        mValues.push_back(args.mNewValue.IsSet() ? args.mNewValue.GetValue() : -999.0);
    }
};

class DataSourceValueMonitorTest : public RepositoryTest
{
protected:
    ZData::ISingleValueDataSource* MakeConstant(double value)
    {
        const ZDataToken token
            = mRepository->CreateConstant(QStringLiteral("k"), ZDataValue::MakeSet(value), true);
        // The cast gives null if the source is not found or is no single value source, which the
        // caller has to check.
        return dynamic_cast<ZData::ISingleValueDataSource*>(mRepository->FindDataSource(token.GetEUID()));
    }
    RunMeasurement* MakeMeasurement(int32_t type = 1001)
    {
        auto* measurement = new RunMeasurement(type);
        mRepository->AddDataSource(measurement);
        return measurement;
    }

    static void Append(ZDataSet* dataSet, double time, double value)
    {
        dataSet->AppendValue(ZDataValue::MakeSet(time), ZDataValue::MakeSet(value));
    }
    static int DataChangeHandlers(ZDataSet* dataSet)
    {
        // The event is reached through the reading interface; its handler count shows whether a
        // monitor is listening to this data set.
        return static_cast<ZData::IDataRead*>(dataSet)->DataChanged.HandlerCount();
    }
};
} // namespace

// With no data set at all, connecting still succeeds and reports 0, but the monitor is then tied
// to neither a single value nor a data set.
TEST_F(DataSourceValueMonitorTest, AMeasurementWithoutDataReportsZero)
{
    RunMeasurement* measurement = MakeMeasurement();
    ZDataSourceValueMonitor monitor(measurement->GetEUID(), QUuid());
    ReportedValues reported(monitor);
    EXPECT_TRUE(monitor.Connect());
    EXPECT_EQ(reported.mValues, std::vector<double>({ 0.0 }));
    EXPECT_TRUE(monitor.IsConnected());
    EXPECT_FALSE(monitor.IsConnectedToSingleValue());
    EXPECT_FALSE(monitor.IsConnectedToDataSet());

    // An empty current data set has nothing to read either; the monitor still follows it.
    ZDataSet* run = measurement->Add(1);
    ZDataSourceValueMonitor second(measurement->GetEUID(), QUuid());
    ReportedValues secondReported(second);
    EXPECT_TRUE(second.Connect());
    EXPECT_EQ(secondReported.mValues, std::vector<double>({ 0.0 }));
    EXPECT_TRUE(second.IsConnectedToDataSet());
    EXPECT_EQ(second.GetDataSetID(), run->GetID());
}

TEST_F(DataSourceValueMonitorTest, AMeasurementReportsItsLastValueOnEveryConnect)
{
    RunMeasurement* measurement = MakeMeasurement();
    ZDataSet* run = measurement->Add(1);
    Append(run, 0, 4.0);
    Append(run, 1, 5.0);
    // Taken before the monitor exists, so handlers that others have put on the event do not
    // disturb the later counts.
    const int listeners = measurement->DataSetAdded.HandlerCount();
    ZDataSourceValueMonitor monitor;
    ASSERT_TRUE(monitor.Init(measurement->GetEUID(), QUuid()));
    ReportedValues reported(monitor);
    ASSERT_TRUE(monitor.Connect());
    // Reported again although it equals the value last reported.
    ASSERT_TRUE(monitor.Connect());
    EXPECT_EQ(reported.mValues, std::vector<double>({ 5.0, 5.0 }));
    // Two connects add one handler, not two; a second one would double the reports and outlive a
    // single Disconnect.
    EXPECT_EQ(measurement->DataSetAdded.HandlerCount(), listeners + 1);
    EXPECT_EQ(DataChangeHandlers(run), 1);

    // The first 6 differs from the 5 before it and is reported, the second does not and is
    // dropped.
    Append(run, 2, 6.0);
    Append(run, 3, 6.0);
    EXPECT_EQ(reported.mValues, std::vector<double>({ 5.0, 5.0, 6.0 })) << "an equal value is no change";

    EXPECT_TRUE(monitor.Disconnect());
    EXPECT_FALSE(monitor.IsConnected());
    EXPECT_EQ(measurement->DataSetAdded.HandlerCount(), listeners);
    EXPECT_EQ(DataChangeHandlers(run), 0);
    EXPECT_FALSE(monitor.Disconnect()) << "nothing left to disconnect";
}

TEST_F(DataSourceValueMonitorTest, ANewRunReportsItsFirstValueEvenWhenEqual)
{
    RunMeasurement* measurement = MakeMeasurement();
    ZDataSet* first = measurement->Add(1);
    Append(first, 0, 2.0);
    ZDataSourceValueMonitor monitor(measurement->GetEUID(), QUuid());
    ReportedValues reported(monitor);
    ASSERT_TRUE(monitor.Connect());

    // Adding the run is enough to move the monitor: it leaves the first data set's event and joins
    // the second's. The still empty run reports nothing by itself.
    ZDataSet* second = measurement->Add(2);
    EXPECT_EQ(monitor.GetDataSetID(), second->GetID());
    EXPECT_EQ(DataChangeHandlers(first), 0) << "moved to the new run";
    EXPECT_EQ(DataChangeHandlers(second), 1);
    Append(first, 1, 9.0);
    Append(second, 0, 2.0);
    Append(second, 1, 2.0);
    // The first 2 comes from connecting and the other from the new run's first value, reported
    // although equal. The 9 went into the run already left behind, and the last 2 repeats the one
    // before it in the same run.
    EXPECT_EQ(reported.mValues, std::vector<double>({ 2.0, 2.0 }));

    // A data set of another group is not a new run of this measurement.
    measurement->Add(1, 3);
    EXPECT_EQ(monitor.GetDataSetID(), second->GetID());
}

TEST_F(DataSourceValueMonitorTest, ModificationsCountOnlyBeyondTheIndexLastRead)
{
    RunMeasurement* measurement = MakeMeasurement();
    ZDataSet* run = measurement->Add(1);
    ZDataSourceValueMonitor monitor(measurement->GetEUID(), QUuid());
    ReportedValues reported(monitor);
    ASSERT_TRUE(monitor.Connect());
    // Three appends seen by the connected monitor bring the index it last read to 2, which the
    // ranges below are measured against.
    Append(run, 0, 1.0);
    Append(run, 1, 2.0);
    Append(run, 2, 3.0);
    reported.mValues.clear();

    struct Case
    {
        int32_t mFirst;
        int32_t mLast;
        int32_t mType;
        bool mReported;
    };
    const Case cases[] = {
        { 0, 1, ZData::ChangeModified, false }, // ends before the last index read (2)
        { 2, 2, ZData::ChangeModified, false }, // ends at it
        { 0, 2, ZData::ChangeDeleted, false }, // neither an append nor a modification
    };
    auto* reader = static_cast<ZData::IDataRead*>(run);
    for (const Case& c : cases) {
        ZData::ZDataChangedEventArgs args(c.mFirst, c.mLast, c.mType);
        // Raising the event by hand delivers the change range to the monitor without touching the
        // stored data.
        reader->DataChanged.Raise(*reader, args);
        EXPECT_EQ(!reported.mValues.empty(), c.mReported)
            << c.mFirst << ".." << c.mLast << " type " << c.mType;
        reported.mValues.clear();
    }
    // One that ends beyond it is read at its last index.
    Append(run, 3, 7.0);
    reported.mValues.clear();
    // The value is rewritten before the new monitor connects, so that monitor sees only the event
    // raised by hand.
    ASSERT_EQ(
        run->WriteValueAt(3, ZDataValue::MakeSet(3), ZDataValue::MakeSet(8.0)), uint32_t(ZData::NoError));
    ZData::ZDataChangedEventArgs beyond(2, 3, ZData::ChangeModified);
    // The first monitor has already followed the append at index 3, so a change ending at 3 would
    // not lie beyond its last index. A new one has not yet read an index from a change event.
    ZDataSourceValueMonitor fresh(measurement->GetEUID(), QUuid());
    ReportedValues freshReported(fresh);
    ASSERT_TRUE(fresh.Connect());
    freshReported.mValues.clear();
    reader->DataChanged.Raise(*reader, beyond);
    // Connecting had already reported 8 and that report was cleared, so this one comes from the
    // event. The first change after connecting is reported even when the value is the same.
    EXPECT_EQ(freshReported.mValues, std::vector<double>({ 8.0 }));
}

TEST_F(DataSourceValueMonitorTest, ASingleValueIsRelayedAndSubscribedOnce)
{
    ZData::ISingleValueDataSource* constant = MakeConstant(3.0);
    ASSERT_NE(constant, nullptr);
    const int before = constant->ValueChanged.HandlerCount();
    {
        ZDataSourceValueMonitor monitor(constant->GetEUID(), QUuid());
        ReportedValues reported(monitor);
        ASSERT_TRUE(monitor.Connect());
        ASSERT_TRUE(monitor.Connect());
        EXPECT_EQ(constant->ValueChanged.HandlerCount(), before + 1);
        // Unlike a measurement, which reports again on every connect, a single value is reported
        // only when it differs from the last one.
        EXPECT_EQ(reported.mValues, std::vector<double>({ 3.0 })) << "the second connect saw no difference";
        EXPECT_TRUE(monitor.IsConnectedToSingleValue());

        constant->SetValue(ZDataValue::MakeSet(4.5));
        EXPECT_EQ(reported.mValues, std::vector<double>({ 3.0, 4.5 }));
        EXPECT_EQ(monitor.GetLastValue().GetValue(), 4.5);
    }
    // The block above ended without a Disconnect call, so the handler was removed by the monitor's
    // destructor.
    EXPECT_EQ(constant->ValueChanged.HandlerCount(), before) << "destruction disconnects";
}

TEST_F(DataSourceValueMonitorTest, SourcesThatCannotBeFollowedAnswerFalseAndReportNothing)
{
    RunMeasurement* text = MakeMeasurement(202);
    // An ID that names nothing, a random one no source has, and a measurement that exists but
    // whose type cannot be followed.
    const QUuid cases[] = { QUuid(), QUuid::createUuid(), text->GetEUID() };
    for (const QUuid& id : cases) {
        ZDataSourceValueMonitor monitor(id, QUuid());
        ReportedValues reported(monitor);
        EXPECT_FALSE(monitor.Connect()) << id.toString().toStdString();
        EXPECT_TRUE(reported.mValues.empty());
        EXPECT_FALSE(monitor.IsConnected());
        // A failed connect leaves nothing behind, so there is nothing to undo.
        EXPECT_FALSE(monitor.Disconnect());
    }
}
