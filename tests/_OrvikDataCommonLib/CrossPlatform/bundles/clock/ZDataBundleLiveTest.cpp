/*
 * Runs bundles against a repository that records simulated sensors, and checks how alignment,
 * queued changes, previews and time offsets follow the start, course and end of a run. A run is
 * driven by starting the sampling, beginning a timed collection, letting time pass with PollFor
 * and finishing the collection. An input is tied to a run by setting the run's id on a data token
 * before the bundle gets it. Several checks reach straight into the bundle's queue and state, so
 * they depend on what each step leaves there.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordingFixture.h"
#include "tests/support/bundles/AlignmentTestBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZPendingChange.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
// The last rows of the appended reports, in the order heard.
class AppendedReports : public ZEventHandlerHost
{
public:
    explicit AppendedReports(ZData::IDataBundle& bundle)
    {
        bundle.BundleDataChanged.AddHandler(ZTwoArgDelegate(this, &AppendedReports::OnChanged));
    }
    std::vector<int> mLastRows;

private:
    void OnChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs& args)
    {
        // Only appends are kept, so the check for rising rows isn't disturbed by reports of other
        // changes.
        if (args.mChangeType == ZData::ChangeAppended)
            mLastRows.push_back(args.mLastRow);
    }
};

// Linear in time, so interpolation between two samples is exact: 0.6 at 0.3 s and 0.8 at 0.4 s
// give 2/3 at 1/3 s.
double Ramp(double t)
{
    return 2.0 * t;
}

class ZDataBundleLiveTest : public RecordingTest
{
protected:
    // Reads the first rows of an input. An unset value becomes -1, which the ramp can't yield for
    // times from 0 on, so a gap fails the comparison instead of shifting the later rows.
    std::vector<double> Column(ZDataInput& input, uint32_t rows)
    {
        std::vector<double> values;
        for (uint32_t row = 0; row < rows; ++row) {
            ZDataValue value;
            input.GetValue(row, value);
            values.push_back(value.IsSet() ? value.GetValue() : -1.0);
        }
        return values;
    }
};
} // namespace

TEST_F(ZDataBundleLiveTest, TwoLiveRunsAlignOnTheSlowerOneWhileTheyAreRecordedAndAgainAtTheirEnd)
{
    mSignal = &Ramp;
    SimulatedSensor& fast = AddSensor(QStringLiteral("fast"), 0.1);
    SimulatedSensor& slow = AddSensor(QStringLiteral("slow"), 1.0 / 3.0);
    StartSampling();
    mRepository->BeginTimedCollection(1, 1, QStringLiteral("Run 1"), 1, 0.0, false, NoStop);
    const QUuid runId = RunId(1);

    AlignmentTestBundle bundle;
    AppendedReports reports(bundle);
    std::vector<ZDataInput*> inputs;
    for (SimulatedSensor* sensor : { &fast, &slow }) {
        ZDataToken token = MirrorOf(*sensor)->GetDataToken();
        token.SetDataSetID(runId);
        inputs.push_back(bundle.GetInputAt(bundle.AddInput(token)));
        ASSERT_EQ(inputs.back()->GetDataSetID(), runId);
    }
    bundle.SetAlignmentMode(ZDataBundle::AlignmentTimeInterpolated);
    PollFor(3000);
    ASSERT_EQ(bundle.mTimeReference, inputs[1]) << "the slower live input";
    ASSERT_FALSE(reports.mLastRows.empty());
    // Equal neighbours pass, but a step back to an earlier row fails.
    EXPECT_TRUE(std::is_sorted(reports.mLastRows.begin(), reports.mLastRows.end()));

    ZDataSet* slowRun = MirrorOf(slow)->LookupDataSet(runId);
    ASSERT_NE(slowRun, nullptr);
    const uint32_t rows = bundle.AlignedRows();
    EXPECT_GE(rows + 1, slowRun->GetCount()) << "every slow row but one still to come";
    // Row k lies at k / 3 s on the slow sensor, where the ramp gives 2k / 3: row 2, at 0.667 s,
    // must read 1.333. Unless k is a multiple of 3, that time falls between two fast samples and
    // the value has to be interpolated.
    std::vector<double> fastColumn = Column(*inputs[0], rows);
    for (uint32_t k = 0; k < rows; ++k)
        EXPECT_NEAR(fastColumn[k], 2.0 * k / 3.0, 1e-9) << "row " << k;

    mRepository->FinishTimedCollection();
    PollFor(100);
    // Neither the end of the collection nor the further polling adds a row. The count is compared
    // again once the inputs have been told that their segments are complete.
    EXPECT_EQ(bundle.AlignedRows(), rows);
    // The end of each input's segment, as a source that sends its data in segments tells it.
    for (ZDataInput* input : inputs)
        input->OnFrameCompleted(*input->GetUpstream());
    EXPECT_TRUE(bundle.mPendingChanges.empty()) << "realigned from row 0 at once";
    EXPECT_TRUE(bundle.IsAlignmentComplete());
    EXPECT_EQ(bundle.AlignedRows(), rows);
    EXPECT_EQ(Column(*inputs[0], rows), fastColumn) << "the realignment keeps the rows";
    // The last slow sample lies after the last fast one: the aligned rows end within one poll of the run.
    ZDataValue lastTime;
    ASSERT_EQ(slowRun->GetIndependentValue(slowRun->GetCount() - 1, lastTime), ZData::NoError);
    ZDataValue alignedTime;
    ASSERT_EQ(inputs[1]->GetIndependentValue(rows - 1, alignedTime), ZData::NoError);
    EXPECT_LE(lastTime.GetValue() - alignedTime.GetValue(), PollMs / 1000.0 * 7);
}

TEST_F(ZDataBundleLiveTest, ARunStartDropsWhatWasQueuedBeforeAndItsStopEndsThePreviews)
{
    SimulatedSensor& sensor = AddSensor(QStringLiteral("sensor"), 0.1);
    AlignmentTestBundle bundle;
    ZDataInput& input = *bundle.GetInputAt(bundle.AddInput(MirrorOf(sensor)->GetDataToken()));
    // Two changes wait before the run, and only the second is flagged as a preview. After the
    // start the queue again holds two, but not the same two: the first is gone, the preview change
    // has moved to the front, and the move to the new run stands behind it.
    bundle.QueueChange(0, -1, ZData::ReasonUserRequested, 0);
    bundle.QueueChange(0, -1, ZData::ReasonUnitChanged, 0, -1, ZPendingChange::FlagPreview);
    ASSERT_EQ(bundle.mPendingChanges.size(), 2u);
    // Puts the input and the bundle into a preview by hand, so that the stop has a readiness flag,
    // a temporary adapter and a preview row to reset.
    input.SetDataReady(false);
    input.SetTemporaryAdapterType(ZDataAdapter::TypePreviewFixedValue);
    bundle.mPreviewRow = 3;

    StartSampling();
    mRepository->BeginTimedCollection(1, 1, QStringLiteral("Run 1"), 1, 0.0, false, NoStop);
    // Dropped up to the change that re-evaluates the previews; the input then moved to the new run.
    ASSERT_EQ(bundle.mPendingChanges.size(), 2u);
    EXPECT_EQ(bundle.mPendingChanges.front().mReason, ZData::ReasonUnitChanged);
    EXPECT_EQ(bundle.mPendingChanges.back().mReason, ZData::ReasonInputChangedDataConnection);
    EXPECT_EQ(input.GetDataSetID(), RunId(1));
    EXPECT_EQ(bundle.mCollectionState.mRecordingMode, 1);

    PollFor(200);
    mRepository->FinishTimedCollection();
    // No poll comes between the finish and these checks, so the previews must have ended by the
    // time FinishTimedCollection returns.
    EXPECT_TRUE(input.IsDataReady());
    EXPECT_EQ(input.GetTemporaryAdapterType(), 0u);
    EXPECT_EQ(bundle.mPreviewRow, -1);
    EXPECT_TRUE(bundle.mCollectionState.mCurrentRunId.isNull());
}

TEST_F(ZDataBundleLiveTest, ABundleOpenedOnTheMonitorRunAfterMonitoringBeganShowsItsRows)
{
    constexpr int32_t MonitorRun = -4;
    constexpr int32_t FastMonitor = 3;
    SimulatedSensor& sensor = AddSensor(QStringLiteral("sensor"), 0.1);
    StartSampling();
    mRepository->BeginTimedCollection(
        1, MonitorRun, QStringLiteral("Monitor"), FastMonitor, 0.0, false, NoStop);
    PollFor(500);
    // The negative run number is cast for the lookup: -4 wraps to 4294967292.
    const QUuid runId = RunId(uint32_t(MonitorRun));
    ZDataSet* monitored = MirrorOf(sensor)->LookupDataSet(runId);
    ASSERT_NE(monitored, nullptr);
    // Rows must exist before the bundle does, or the test couldn't show that earlier rows are
    // picked up.
    ASSERT_GT(monitored->GetCount(), 0u);

    ZDataToken y = MirrorOf(sensor)->GetDataToken();
    y.SetDataSetID(runId);
    ZDataToken x = mRepository->GetMasterTime()->GetDataToken();
    x.SetDataSetID(runId);
    // The bundle's own time source follows the run only once a column on it is connected.
    for (const bool timeFirst : { true, false }) {
        SCOPED_TRACE(timeFirst ? "time column first" : "sensor column first");
        auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(nullptr));
        ASSERT_NE(bundle, nullptr);
        bundle->SetInput(timeFirst ? 0 : 1, timeFirst ? x : y);
        bundle->SetInput(timeFirst ? 1 : 0, timeFirst ? y : x);
        PollFor(200);
        bundle->CompleteAlignment(1000, false);
        EXPECT_TRUE(bundle->IsInputConnected(0));
        // The last aligned row is an index from 0, so six rows end at row 5. The count is read
        // without another poll in between, as the run is still recording and could grow.
        EXPECT_EQ(bundle->GetLastAlignedRow() + 1, int(monitored->GetCount()));
        mRepository->DeleteBundle(bundle);
    }
    mRepository->FinishTimedCollection();
}

TEST_F(ZDataBundleLiveTest, ATimeColumnShownAsDateAndTimeIsShiftedByItsRunsStart)
{
    SimulatedSensor& sensor = AddSensor(QStringLiteral("sensor"), 0.1);
    Record(1, 500);
    const QUuid runId = RunId(1);
    ZDataSet* run = MirrorOf(sensor)->LookupDataSet(runId);
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(run->GetStartTime().isValid());
    // Milliseconds are turned into seconds, the unit of the time column, so that the start can be
    // added to an elapsed time.
    const double start = double(run->GetStartTime().toMSecsSinceEpoch()) / 1000.0;

    ZTimeMeasurement* time = mRepository->GetMasterTime();
    // The formatter is changed in a local variable and takes effect on the measurement only when
    // it is set back.
    const auto showAs = [time](int mode) {
        ZNumberFormatter format = time->GetNumberFormatter();
        format.SetOutputFormatMode(mode);
        time->SetNumberFormatter(format);
    };
    AlignmentTestBundle bundle;
    ZDataToken x = time->GetDataToken();
    x.SetDataSetID(runId);
    ZDataToken y = MirrorOf(sensor)->GetDataToken();
    y.SetDataSetID(runId);
    ZDataInput& column = *bundle.GetInputAt(bundle.AddInput(x));
    bundle.AddInput(y);
    // Reads row 1, since its elapsed time of 0.1 s is not zero and so shows that the shift adds to
    // the time rather than replacing it.
    const auto firstTime = [&column] {
        ZDataValue value;
        column.GetValue(1, value);
        return value.GetValue();
    };
    ASSERT_EQ(column.FindInChain(ZDataAdapter::TypeOffset3, true), nullptr) << "elapsed time by default";
    ASSERT_NEAR(firstTime(), 0.1, 1e-9);

    struct Case
    {
        const char* name;
        int mode;
        bool shifted;
    };
    // The cases share one column and run in order, each starting from the state the last one left.
    // The repeated mode would reveal a second offset stacked on the first, and the final case
    // needs an offset in place to see it removed.
    const Case cases[] = {
        { "date and time", ZNumberFormatter::DateTimeSecondsMode, true },
        { "date and time again: one adapter", ZNumberFormatter::DateTimeSecondsMode, true },
        { "date and time with milliseconds", ZNumberFormatter::DateTimeMillisecondsMode, true },
        { "back to elapsed time", ZNumberFormatter::FixedDecimalsMode, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showAs(c.mode);
        bundle.SetInputToken(0, x);
        ZDataAdapter* offset = column.FindInChain(ZDataAdapter::TypeOffset3, true);
        EXPECT_EQ(offset != nullptr, c.shifted);
        if (offset) {
            // Searches on from above the offset just found, because a second one in the chain
            // would add the run's start twice.
            ZDataAdapter* upstream = offset->GetUpstream();
            EXPECT_TRUE(!upstream || !upstream->FindInChain(ZDataAdapter::TypeOffset3, true));
        }
        // The tolerance is wider than for elapsed time: near 1.7e9 s, a present-day start,
        // neighbouring doubles lie about 2.4e-7 apart, so 1e-9 would be out of reach.
        EXPECT_NEAR(firstTime(), c.shifted ? start + 0.1 : 0.1, 1e-6);
    }

    // A collection start brings every input's offset up to date.
    showAs(ZNumberFormatter::DateTimeSecondsMode);
    StartSampling();
    // The last case left the column without an offset and the token isn't set again, so the offset
    // found next must come from this start.
    mRepository->BeginTimedCollection(1, 2, QStringLiteral("Run 2"), 1, 0.0, false, NoStop);
    EXPECT_NE(column.FindInChain(ZDataAdapter::TypeOffset3, true), nullptr);
    mRepository->FinishTimedCollection();
}

TEST_F(ZDataBundleLiveTest, ChangesHeardWhileTheRepositoryRecordsAreFlaggedAndThoseAfterItAreNot)
{
    SimulatedSensor& fast = AddSensor(QStringLiteral("fast"), 0.1);
    SimulatedSensor& slow = AddSensor(QStringLiteral("slow"), 0.25);
    StartSampling();
    mRepository->BeginTimedCollection(1, 1, QStringLiteral("Run 1"), 1, 0.0, false, NoStop);
    AlignmentTestBundle bundle;
    std::vector<ZDataInput*> inputs;
    for (SimulatedSensor* sensor : { &fast, &slow }) {
        ZDataToken token = MirrorOf(*sensor)->GetDataToken();
        token.SetDataSetID(RunId(1));
        inputs.push_back(bundle.GetInputAt(bundle.AddInput(token)));
    }
    bundle.SetAlignmentMode(ZDataBundle::AlignmentTimeInterpolated);
    // The flags of the change an appended row queues; -1 when it queues none.
    const auto flagsOfAppend = [&]() {
        // Clearing first means that the last queued change, if there is one, comes from this
        // append.
        bundle.mPendingChanges.clear();
        ZData::ZDataChangedEventArgs appended(0, 0, ZData::ChangeAppended);
        bundle.OnInputDataChanged(*inputs[0], appended);
        return bundle.mPendingChanges.empty() ? -1 : int(bundle.mPendingChanges.back().mFlags);
    };
    const int recording = flagsOfAppend();
    // -1 has all its bits set and would pass the flag check below, so it has to be ruled out
    // first.
    ASSERT_NE(recording, -1);
    EXPECT_NE(recording & int(ZPendingChange::FlagRaisingFlagged), 0);
    mRepository->FinishTimedCollection();
    // The same append goes to the same input as before, so a difference in the flag comes from the
    // finished collection.
    const int after = flagsOfAppend();
    ASSERT_NE(after, -1);
    EXPECT_EQ(after & int(ZPendingChange::FlagRaisingFlagged), 0);
}
