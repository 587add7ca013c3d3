// The sample's road through the hardware layer: raw rows into a sensor, through its macros and sample
// buffers, out as its measurements' blocks into the data sets of a run.
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetFixtures.h"
#include "tests/hardware/measurements/MeasurementFixtures.h"
#include "tests/support/data/StubDataSetContainer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"

using namespace ZData;

namespace {

// Loads the small test catalog for each test and holds the container that the data sets are built
// on. A test makes a sensor, sizes its buffers with StartSampling, attaches its listeners and data
// sets, and only then delivers rows, so that they receive the blocks from the first one on.
class MeasurementSpineTest : public StagingFolderTest
{
protected:
    void SetUp() override
    {
        StagingFolderTest::SetUp();
        LoadMeasurementTestCatalog();
        mContainer.mCollecting = true;
    }

    // The data set starts with empty time and value caches, so whatever is read from it later came
    // through the measurement's stream.
    std::unique_ptr<ZDataSet> ConnectedDataSet(OrvikMeasurement* measurement)
    {
        auto dataSet = std::make_unique<ZDataSet>(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, false,
            ZDataSet::IndVarTime, MakeCache({}), MakeCache({}), &mContainer);
        dataSet->ConnectStream(measurement->GetDataStreamProvider());
        return dataSet;
    }

    // Sizes every buffer as the hardware manager does when sampling starts.
    static void StartSampling(OrvikSensor& sensor, bool ring)
    {
        // The flag is inverted: without a ring, SetBuffer gets true and blocks are published as
        // they are decoded; with a ring it gets false and the samples are held until Release.
        for (OrvikMeasurement* measurement : sensor.GetMeasurements(true))
            measurement->GetMacro()->SetBuffer(16384, !ring);
        sensor.ResetForSampling();
    }

    // The data poll's release: the trigger found is announced and every buffer shifts what it holds.
    static void Release(OrvikSensor& sensor, OrvikTriggerState& trigger)
    {
        // The rows that meet the trigger condition must have been delivered before this call. The
        // release flag is set before the buffers are told to apply the trigger, and each
        // measurement's buffer is told, so that derived measurements shift with the one that
        // triggered.
        ASSERT_TRUE(trigger.mTriggerFound);
        trigger.mCaptureReleased = true;
        for (OrvikMeasurement* measurement : sensor.GetMeasurements(true))
            measurement->GetMacro()->GetSampleBuffer().ApplyTrigger();
    }

    StubDataSetContainer mContainer;
};

QVector<double> TimesOf(const QVector<double>& pairs)
{
    // Pairs lie flat as time, value, time, value, so the times have the even indices: { 0, 1, 0.5,
    // 2 } gives { 0, 0.5 }.
    QVector<double> times;
    for (int i = 0; i < pairs.size(); i += 2)
        times.append(pairs[i]);
    return times;
}

QVector<double> ValuesOf(const QVector<double>& pairs)
{
    // The values have the odd indices: { 0, 1, 0.5, 2 } gives { 1, 2 }.
    QVector<double> values;
    for (int i = 1; i < pairs.size(); i += 2)
        values.append(pairs[i]);
    return values;
}

} // namespace

TEST_F(MeasurementSpineTest, RowsBecomeTheMeasurementsPairsInTheRunsDataSets)
{
    std::unique_ptr<OrvikSensor> sensor = MakeTestSensor(9001);
    ASSERT_EQ(sensor->GetFrameSize(), 4);
    ASSERT_DOUBLE_EQ(sensor->GetSamplePeriod(true), 0.5);
    OrvikMeasurement* m1 = sensor->FindMeasurementById(1);
    OrvikMeasurement* m2 = sensor->FindMeasurementById(2);
    StartSampling(*sensor, false);
    std::unique_ptr<ZDataSet> set1 = ConnectedDataSet(m1);
    std::unique_ptr<ZDataSet> set2 = ConnectedDataSet(m2);
    PublishedPairs published1(m1);
    PublishedPairs published2(m2);

    // Sixteen bytes make four rows of 4 bytes. At 2 Hz they are 0.5 s apart, starting at 0, and
    // the linear measurement computes 2x + 1, so 1, 2, 3, 4 become 3, 5, 7, 9.
    const QByteArray rows = DirectRows({ 1, 2, 3, 4 });
    ASSERT_TRUE(sensor->DeliverRawSamples(Bytes(rows), rows.size(), false));

    EXPECT_EQ(published1.mPairs, (QVector<double> { 0, 1, 0.5, 2, 1, 3, 1.5, 4 }));
    EXPECT_EQ(published2.mPairs, (QVector<double> { 0, 3, 0.5, 5, 1, 7, 1.5, 9 }));
    EXPECT_EQ(published1.mBlocks, QVector<int32_t> { 4 }) << "one block per decoded block";
    EXPECT_EQ(ReadTimes(*set1), (QVector<double> { 0, 0.5, 1, 1.5 }));
    EXPECT_EQ(ReadValues(*set1), (QVector<double> { 1, 2, 3, 4 }));
    EXPECT_EQ(ReadTimes(*set2), (QVector<double> { 0, 0.5, 1, 1.5 }));
    EXPECT_EQ(ReadValues(*set2), (QVector<double> { 3, 5, 7, 9 }));
    EXPECT_EQ(sensor->GetSampleCount(), 4);
    EXPECT_TRUE(m1->HasReceivedData());
}

TEST_F(MeasurementSpineTest, ADerivativePublishesItsValuesAndItsDrainedTailWhenSamplingStops)
{
    std::unique_ptr<OrvikSensor> sensor = MakeTestSensor(9004);
    OrvikMeasurement* velocity = sensor->FindMeasurementById(2);
    StartSampling(*sensor, false);
    std::unique_ptr<ZDataSet> set = ConnectedDataSet(velocity);
    PublishedPairs published(velocity);

    // x = 3t, in two polls of five rows.
    QByteArray rows;
    for (int i = 0; i < 10; ++i) {
        const double x = 3.0 * (i * 0.01);
        rows.append(reinterpret_cast<const char*>(&x), sizeof x);
    }
    // A row is one 8-byte double, so 40 bytes are five rows. The first poll yields two values,
    // from rows 0 to 2 and rows 0 to 4; in the second, each new row completes another window of
    // five.
    ASSERT_TRUE(sensor->DeliverRawSamples(Bytes(rows), 40, false));
    ASSERT_TRUE(sensor->DeliverRawSamples(Bytes(rows) + 40, 40, false));
    // The default settings: averaging over 5 rows, the first value from the first 3.
    EXPECT_EQ(published.mBlocks, (QVector<int32_t> { 2, 5 }));
    sensor->GetMeasurementList().DrainDerivatives();
    EXPECT_EQ(published.mBlocks, (QVector<int32_t> { 2, 5, 1 })) << "the last 3 rows' value";

    const QVector<double> times = ReadTimes(*set);
    // Each value is stamped at the middle of its window: rows 0 to 2 give 0.01, rows 5 to 9 give
    // 0.07, and the drained rows 7 to 9 give 0.08. Ten rows therefore make eight values, with none
    // at the first or last row.
    const QVector<double> expectedTimes { 0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08 };
    ASSERT_EQ(times.size(), expectedTimes.size());
    for (int i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i], expectedTimes[i], 1e-12);
    for (double value : ReadValues(*set))
        EXPECT_NEAR(value, 3.0, 1e-9);
}

TEST_F(MeasurementSpineTest, ARisingTriggerReleasesTheCaptureWindowShiftedToTheTrigger)
{
    // Declared before the sensor so that it is destroyed after it: the sensor's buffers refer to
    // this state, and deleting the trigger measurement clears the pointer kept here.
    OrvikTriggerState trigger;
    std::unique_ptr<OrvikSensor> sensor = MakeTestSensor(9001, &trigger);
    OrvikMeasurement* m1 = sensor->FindMeasurementById(1);
    OrvikMeasurement* m2 = sensor->FindMeasurementById(2);
    trigger.SetTrigger(OrvikTriggerState::RisingCondition, m1, true, 2.5, 0.5, 0.5);
    trigger.ClearCaptureFlags();
    StartSampling(*sensor, true);
    std::unique_ptr<ZDataSet> set1 = ConnectedDataSet(m1);
    std::unique_ptr<ZDataSet> set2 = ConnectedDataSet(m2);
    PublishedPairs published1(m1);
    PublishedPairs published2(m2);

    const QByteArray rows = DirectRows({ 1, 2, 3, 4 });
    ASSERT_TRUE(sensor->DeliverRawSamples(Bytes(rows), rows.size(), false));
    EXPECT_TRUE(published1.mPairs.isEmpty()) << "nothing leaves the rings before the release";
    EXPECT_TRUE(published2.mPairs.isEmpty());
    // The values pass 2.5 between 2 at 0.5 s and 3 at 1.0 s. The trigger time is that of the first
    // sample above the level, not a point interpolated between the two.
    EXPECT_DOUBLE_EQ(trigger.mTriggerTime, 1.0);

    Release(*sensor, trigger);
    // Times are now relative to the trigger: 0.5, 1.0 and 1.5 become -0.5, 0 and 0.5. The row at
    // time 0 lies outside the window and is left out.
    EXPECT_EQ(published1.mPairs, (QVector<double> { -0.5, 2, 0, 3, 0.5, 4 }));
    EXPECT_EQ(published2.mPairs, (QVector<double> { -0.5, 5, 0, 7, 0.5, 9 }));
    EXPECT_EQ(ReadValues(*set1), (QVector<double> { 2, 3, 4 }));
    EXPECT_EQ(ReadValues(*set2), (QVector<double> { 5, 7, 9 }));
    EXPECT_FALSE(sensor->IsCaptureComplete()) << "the window ends with the last row";

    const QByteArray later = DirectRows({ 5 });
    // This row is at 2.0 s, which is 1.0 s after the trigger and past the 0.5 s window. Only such
    // a row shows that the window is full.
    ASSERT_TRUE(sensor->DeliverRawSamples(Bytes(later), later.size(), false));
    EXPECT_TRUE(sensor->IsCaptureComplete());
    EXPECT_EQ(ValuesOf(published1.mPairs), (QVector<double> { 2, 3, 4 }))
        << "a row past the window is dropped";
    sensor->ResetForSampling();
    EXPECT_FALSE(sensor->IsCaptureComplete());
}

TEST_F(MeasurementSpineTest, CutRowsAndUnreadSizesLeaveLaterValuesRight)
{
    std::unique_ptr<OrvikSensor> sensor = MakeTestSensor(9002);
    ASSERT_EQ(sensor->GetFrameSize(), 6) << "the unread entry keeps its 3 bytes in the row";
    StartSampling(*sensor, false);
    PublishedPairs first(sensor->FindMeasurementById(1));
    PublishedPairs unread(sensor->FindMeasurementById(2));
    PublishedPairs last(sensor->FindMeasurementById(3));
    // Two whole rows and 5 bytes of a third.
    const QByteArray rows = QByteArray::fromHex("3412aabbcc07"
                                                "0100ddeeff09"
                                                "ffff000000");
    // The 17 bytes hold two rows of 6. The third row is dropped whole, even though the two bytes
    // of its first entry did arrive.
    ASSERT_TRUE(sensor->DeliverRawSamples(Bytes(rows), rows.size(), false));
    EXPECT_EQ(first.mPairs, (QVector<double> { 0, 0x1234, 0.5, 1 }));
    EXPECT_EQ(last.mPairs, (QVector<double> { 0, 7, 0.5, 9 }));
    EXPECT_TRUE(unread.mPairs.isEmpty());
    EXPECT_EQ(sensor->GetSampleCount(), 2) << "the cut-off tail is not counted";
}

TEST_F(MeasurementSpineTest, DecimationDecodesTheFirstOfEveryGroupOfFrames)
{
    std::unique_ptr<OrvikSensor> sensor = MakeTestSensor(9001);
    StartSampling(*sensor, false);
    sensor->SetDecimation(3);
    PublishedPairs published(sensor->FindMeasurementById(1));
    const QByteArray rows = DirectRows({ 10, 11, 12, 13, 14, 15, 16 });
    ASSERT_TRUE(sensor->DeliverRawSamples(Bytes(rows), rows.size(), false));
    // With groups of three, frames 0, 3 and 6 are kept. Their times advance by one period per kept
    // frame, so 13 is stamped 0.5 rather than 1.5.
    EXPECT_EQ(published.mPairs, (QVector<double> { 0, 10, 0.5, 13, 1, 16 }));
    EXPECT_EQ(sensor->GetSampleCount(), 3);
    // The group goes on across blocks: frame 7 is the second of its group.
    const QByteArray more = DirectRows({ 17, 18, 19 });
    // Frame 6, the value 16, opened a group that 17 and 18 complete, so 19 is the first of the
    // next one.
    ASSERT_TRUE(sensor->DeliverRawSamples(Bytes(more), more.size(), false));
    EXPECT_EQ(ValuesOf(published.mPairs), (QVector<double> { 10, 13, 16, 19 }));
}

TEST_F(MeasurementSpineTest, FirstSampleTimesAndSingleReadings)
{
    std::unique_ptr<OrvikSensor> sensor = MakeTestSensor(9001);
    StartSampling(*sensor, false);
    sensor->SetStartTimeOffset(0.25);
    PublishedPairs published(sensor->FindMeasurementById(1));
    const QByteArray row = DirectRows({ 6 });
    // The last argument marks a single reading: the row updates the macro's current value but is
    // not published.
    ASSERT_TRUE(sensor->DeliverRawSamples(Bytes(row), row.size(), true));
    EXPECT_TRUE(published.mPairs.isEmpty()) << "a single reading records nothing";
    EXPECT_EQ(sensor->FindMeasurementById(1)->GetMacro()->GetValue(), 6.0) << "but it is the current value";
    ASSERT_TRUE(sensor->DeliverRawSamples(Bytes(row), row.size(), false));
    // The time equals the offset of 0.25 plus one period of 0.5.
    EXPECT_EQ(TimesOf(published.mPairs), QVector<double> { 0.75 });
}

TEST_F(MeasurementSpineTest, ASensorWithoutRawBytesRefusesBlocks)
{
    QDomDocument document;
    ASSERT_TRUE(document.setContent(QStringLiteral(
        "<Sensor ID=\"9100\"><Measurement ID=\"1\" Type=\"Constant\" Value=\"4\"/></Sensor>")));
    OrvikSensor sensor;
    sensor.BuildFromDatasheet(document.documentElement());
    // A constant takes no bytes from a row, so the frame size is 0 and a block cannot be divided
    // into rows; delivery has to return false.
    EXPECT_EQ(sensor.GetFrameSize(), 0);
    const QByteArray row = DirectRows({ 1 });
    EXPECT_FALSE(sensor.DeliverRawSamples(Bytes(row), row.size(), false));
}

TEST_F(MeasurementSpineTest, DeletingTheTriggerMeasurementLeavesNoPointerForTheNextStart)
{
    OrvikTriggerState trigger;
    {
        // The sensor dies at the end of this block while the trigger state lives on, so the
        // sensor's destruction has to clear the pointer.
        std::unique_ptr<OrvikSensor> sensor = MakeTestSensor(9001, &trigger);
        trigger.SetTriggerMeasurement(sensor->FindMeasurementById(1));
        ASSERT_NE(trigger.mTriggerMeasurement, nullptr);
    }
    EXPECT_EQ(trigger.mTriggerMeasurement, nullptr);
    // The next run starts on a new sensor with the direct road.
    std::unique_ptr<OrvikSensor> sensor = MakeTestSensor(9001, &trigger);
    // The pointer chooses the buffer mode. Null selects direct publishing; a leftover pointer
    // would select the ring, and the values expected below would stay in it.
    StartSampling(*sensor, trigger.mTriggerMeasurement != nullptr);
    PublishedPairs published(sensor->FindMeasurementById(1));
    const QByteArray rows = DirectRows({ 1, 2 });
    ASSERT_TRUE(sensor->DeliverRawSamples(Bytes(rows), rows.size(), false));
    EXPECT_EQ(ValuesOf(published.mPairs), (QVector<double> { 1, 2 }));
}
