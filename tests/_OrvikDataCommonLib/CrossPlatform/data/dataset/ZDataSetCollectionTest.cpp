/*
 * Tests how a ZDataSet behaves while data is being collected: streamed blocks, repeated capture
 * frames, the deferred trim to a start time, preview values, the end time and clock data. The
 * fixture joins a data set to a simulated stream, a container that reports collection as running,
 * and a listener. A test raises stream events or calls the data set directly, then checks the
 * stored rows and the exact sequence of change events. The listener also checks that every change
 * reaches the data set's own event first and its read interface right after.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/association/TestMeasurement.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetFixtures.h"
#include "tests/support/data/StubDataSetContainer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataSetContainer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIntervalCache.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QCoreApplication>

#include <cmath>
#include <memory>

using namespace ZData;

namespace {
// Reports a running collection at a fixed rate of one sample per 0.01. The collecting state shows
// up in the change events, so tests that expect it to be false switch it off here.
class CollectingContainer : public StubDataSetContainer
{
public:
    CollectingContainer()
    {
        mPeriod = 0.01;
        mFixedRate = true;
        mCollecting = true;
    }
};

// One change event as the tests compare it. A first and last index of -1 stand for an event that
// names no rows.
struct Change
{
    int32_t first;
    int32_t last;
    int32_t type;
    bool primary;
    bool collecting;
    bool operator==(const Change& o) const
    {
        return first == o.first && last == o.last && type == o.type && primary == o.primary
            && collecting == o.collecting;
    }
};

// Lets GoogleTest print the changes readably when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Change& c)
{
    return out << "[" << c.first << "," << c.last << "] type " << c.type << (c.primary ? " primary" : "")
               << (c.collecting ? " collecting" : "");
}

// Hears the data set's changes (the read face must hear each right after) and its frame events.
class CollectionListener : public ZEventHandlerHost
{
public:
    explicit CollectionListener(ZDataSet& dataSet)
    {
        dataSet.DataSetChanged.AddHandler(ZTwoArgDelegate(this, &CollectionListener::OnDataSetChanged));
        // The read interface has its own event, reached through the cast, and both are heard so
        // that their order can be checked.
        static_cast<IDataRead&>(dataSet).DataChanged.AddHandler(
            ZTwoArgDelegate(this, &CollectionListener::OnDataChanged));
        dataSet.FrameStarted.AddHandler(ZOneArgDelegate(this, &CollectionListener::OnFrameStarted));
        dataSet.FrameCompleted.AddHandler(ZOneArgDelegate(this, &CollectionListener::OnFrameCompleted));
    }
    void OnDataSetChanged(ZDataSet&, ZDataChangedEventArgs& args)
    {
        mChanges.append(
            Change { args.mFirstIndex, args.mLastIndex, args.mChangeType, args.mPrimary, args.mCollecting });
        // Counts changes the data set has announced that the read interface has not yet repeated.
        ++mPendingRead;
    }
    void OnDataChanged(IDataRead&, ZDataChangedEventArgs& args)
    {
        // A count of 2 means the data set announced a second change before the first reached the
        // read interface; 0 means the read interface spoke first or twice.
        ASSERT_EQ(mPendingRead, 1) << "the read face hears each change once, after the data set";
        --mPendingRead;
        EXPECT_EQ(mChanges.last(),
            (Change {
                args.mFirstIndex, args.mLastIndex, args.mChangeType, args.mPrimary, args.mCollecting }));
    }
    void OnFrameStarted(ZDataSet&) { ++mFramesStarted; }
    void OnFrameCompleted(ZDataSet&) { ++mFramesCompleted; }

    QVector<Change> mChanges;
    int mPendingRead = 0;
    int mFramesStarted = 0;
    int mFramesCompleted = 0;
};

// A hardware measurement as the data poll drives it: flushed blocks of (time, value) pairs, the start
// and end of a capture (raised by the hardware manager), and the current single value.
class SimulatedStream : public Korvel::IDataStreamProvider
{
public:
    // Raises one block of pairs, so the row count is half the number of doubles. An empty vector
    // raises an event with no rows. Without handlers nothing is raised, which is the state after
    // the data set disconnects.
    void Flush(const QVector<double>& pairs)
    {
        Korvel::ZNewDataEventArgs args(pairs.constData(), int32_t(pairs.size() / 2));
        if (NewDataEvent.HandlerCount() > 0)
            NewDataEvent.Raise(*this, args);
    }
    void StartCapture()
    {
        Korvel::MeasurementEventArgs args;
        if (TriggerFoundEvent.HandlerCount() > 0)
            TriggerFoundEvent.Raise(Manager(), args);
    }
    void CompleteCapture()
    {
        Korvel::MeasurementEventArgs args;
        if (CaptureCompleteEvent.HandlerCount() > 0)
            CaptureCompleteEvent.Raise(Manager(), args);
    }
    // Sends one reading through a separate event that sets the current value, not through the one
    // that delivers blocks of samples.
    void Current(double value)
    {
        const double pair[2] = { 0.0, value };
        Korvel::ZNewDataEventArgs args(pair, 1);
        if (CurrentValueEvent.HandlerCount() > 0)
            CurrentValueEvent.Raise(*this, args);
    }

private:
    // The hardware manager sends the capture events; the data set never looks at the sender.
    Korvel::IKorvel& Manager() { return *reinterpret_cast<Korvel::IKorvel*>(&mManagerStandIn); }
    int mManagerStandIn = 0;
};

// (time, value) pairs: the given times, each with value 100 * time + offset.
class ZDataSetCollectionTest : public StagingFolderTest
{
protected:
    // Builds the data set under test; a null storage is replaced by an empty cache. It can be
    // called repeatedly in one test, but the container and stream are kept, so counters such as
    // mEndTimeReached carry over.
    void Make(IDataStorage* independent = nullptr, IDataStorage* dependent = nullptr, bool readOnly = false)
    {
        // The old listener goes before the data set it listens to is replaced.
        mListener.reset();
        mDataSet = std::make_unique<ZDataSet>(QUuid::createUuid(), 1u, ZDataSet::DataGroupRun, readOnly,
            ZDataSet::IndVarTime, independent ? independent : MakeCache({}),
            dependent ? dependent : MakeCache({}), &mContainer);
        mListener = std::make_unique<CollectionListener>(*mDataSet);
        // The stream is connected after the listener is in place, so the first block is already
        // heard.
        mDataSet->ConnectStream(&mStream);
    }

    QVector<double> Times() { return ReadTimes(*mDataSet); }

    QVector<double> Values() { return ReadValues(*mDataSet); }

    // Reads through the completed side, which during a capture shows the previous frame, whereas
    // Values reads what is being written. With no completed rows the read is skipped.
    QVector<double> CompletedValues()
    {
        uint32_t count = mDataSet->GetCompletedCount();
        QVector<ZDataValue> out;
        if (count) {
            EXPECT_EQ(mDataSet->GetCompletedValues(0, count, out), NoError);
        }
        return Numbers(out);
    }

    // Counts the rows that still carry the preview flag. qAsConst keeps the loop from detaching
    // the shared vector.
    int PreviewCount()
    {
        int previews = 0;
        uint32_t count = mDataSet->GetCount();
        QVector<ZDataValue> out;
        if (count && mDataSet->GetValues(0, count, out) == NoError)
            for (const ZDataValue& value : qAsConst(out))
                previews += value.HasFlags(AttributePreview) ? 1 : 0;
        return previews;
    }

    static ZDataValue V(double x) { return ZDataValue::MakeSet(x); }

    static void ExpectNear(const QVector<double>& actual, const QVector<double>& expected)
    {
        // ASSERT leaves just this helper, which keeps the loop from indexing past the shorter
        // list; the test itself goes on.
        ASSERT_EQ(actual.size(), expected.size());
        for (int i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-9) << "at " << i;
    }

    // Members are destroyed in reverse order: the listener first, then the data set, then the
    // stream and container that the data set uses.
    CollectingContainer mContainer;
    SimulatedStream mStream;
    std::unique_ptr<ZDataSet> mDataSet;
    std::unique_ptr<CollectionListener> mListener;
};

// Frame k holds 10 samples at times 0.00 .. 0.09 with values 1000 k + 100 t.
QVector<double> Frame(int k, int from = 0, int to = 10)
{
    // The range excludes its end, so Frame(k, 0, 4) followed by Frame(k, 4, 10) delivers one whole
    // frame in two blocks.
    QVector<double> times;
    for (int i = from; i < to; ++i)
        times.append(i * 0.01);
    return Pairs(times, 1000.0 * k);
}

// The values Frame produces: frame 2 with a count of 4 gives 2000, 2001, 2002, 2003, since 100
// times a step of 0.01 is 1.
QVector<double> FrameValues(int k, int count = 10)
{
    QVector<double> values;
    for (int i = 0; i < count; ++i)
        values.append(1000.0 * k + i);
    return values;
}
} // namespace

// Twenty blocks of 50 samples must give twenty events and no more; block 3, for example, covers
// rows 150 to 199.
TEST_F(ZDataSetCollectionTest, EveryPolledBlockIsAppendedAndAnnouncedOnce)
{
    Make();
    // With collection off, the events carry false in their collecting field.
    mContainer.mCollecting = false;
    QVector<Change> expected;
    for (int block = 0; block < 20; ++block) {
        QVector<double> times;
        for (int i = 0; i < 50; ++i)
            times.append((block * 50 + i) * 0.001);
        mStream.Flush(Pairs(times));
        expected.append(Change { block * 50, block * 50 + 49, ChangeAppended, true, false });
    }
    // A poll without new samples adds no rows and raises no change, so the expected list is
    // unaffected.
    mStream.Flush({});
    EXPECT_EQ(mListener->mChanges, expected);
    ASSERT_EQ(mDataSet->GetCount(), 1000u);
    ZDataValue last;
    ASSERT_EQ(mDataSet->GetLastValue(last), NoError);
    // The last sample is at time 0.999, which makes its value 99.9.
    EXPECT_NEAR(last.GetValue(), 99.9, 1e-9);
    mStream.Current(7.5);
    ZDataValue current;
    mDataSet->GetCurrentValue(current);
    EXPECT_EQ(current.GetValue(), 7.5);
}

TEST_F(ZDataSetCollectionTest, RepeatedFramesLetCompletedReadsSeeTheLastFinishedFrame)
{
    Make();
    mDataSet->SetFrameCount(0);
    for (int k = 1; k <= 3; ++k) {
        // Starting a capture gives the data set an empty buffer to write to, while the finished
        // frame stays readable on the completed side.
        mStream.StartCapture();
        EXPECT_TRUE(mDataSet->IsFrameInProgress());
        EXPECT_EQ(mDataSet->GetCount(), 0u) << "a new frame starts empty";
        mStream.Flush(Frame(k, 0, 4));
        // While frame k is written, the completed reads still show frame k - 1 whole.
        if (k > 1) {
            ExpectNear(CompletedValues(), FrameValues(k - 1));
        }
        ExpectNear(Values(), FrameValues(k, 4));
        mStream.Flush(Frame(k, 4, 10));
        mStream.CompleteCapture();
        EXPECT_FALSE(mDataSet->IsFrameInProgress());
        // From here the completed side shows the frame just finished, replacing the one before.
        ExpectNear(CompletedValues(), FrameValues(k));
        EXPECT_EQ(mDataSet->GetFrameCount(), uint64_t(k));
        // Frames replace one another, so repeated captures do not pile up segments.
        EXPECT_EQ(mDataSet->GetSegmentCount(), 1);
        ZDataValue time;
        ASSERT_EQ(mDataSet->GetCompletedIndependentValue(9, time), NoError);
        EXPECT_NEAR(time.GetValue(), 0.09, 1e-12);
    }
    EXPECT_EQ(mListener->mFramesStarted, 3);
    EXPECT_EQ(mListener->mFramesCompleted, 3);

    // The run ends in the middle of frame 4: only frame 3 stays, in one segment.
    mStream.StartCapture();
    mStream.Flush(Frame(4, 0, 6));
    // The order matters to the result: the stream is cut off first so that no sample arrives any
    // more, then empty segments go, and closing the open one drops the six samples of the
    // unfinished frame 4.
    mDataSet->DisconnectStream();
    mDataSet->DropEmptyTrailingSegments();
    mDataSet->CloseOpenSegment();
    ExpectNear(Values(), FrameValues(3));
    ExpectNear(CompletedValues(), FrameValues(3));
    EXPECT_EQ(mDataSet->GetSegmentCount(), 1);
    // The count is 4 because frame 4 was started before the disconnect. This start finds no
    // handler and adds nothing.
    mStream.StartCapture();
    EXPECT_EQ(mListener->mFramesStarted, 4) << "disconnected";
}

// Drives the frame by direct calls, without capture events. After completion the ten rows are on
// the completed side, and the ordinary count is 0 because the write buffer is empty.
TEST_F(ZDataSetCollectionTest, FirstCompletedFrameLeavesAnEmptyWriteBuffer)
{
    Make();
    mDataSet->StartFrame();
    mStream.Flush(Frame(1));
    mDataSet->CompleteFrame();
    EXPECT_EQ(mDataSet->GetCount(), 0u);
    EXPECT_EQ(mDataSet->GetCompletedCount(), 10u);
    // Closing right after a completed frame keeps that frame.
    mDataSet->CloseOpenSegment();
    ExpectNear(Values(), FrameValues(1));
    // Closing a second time must change nothing.
    mDataSet->CloseOpenSegment();
    ExpectNear(Values(), FrameValues(1));
}

TEST_F(ZDataSetCollectionTest, FrameBuffersOfIntervalTimesFollowTheSamplingPeriod)
{
    // The storage starts with an interval of 0.02 but the container samples every 0.01. If a frame
    // buffer copied the old interval, row 9 would read 0.18 in place of 0.09.
    Make(new ZIntervalCache(0.02));
    mContainer.mPeriod = 0.01;
    // A second frame checks that the interval is right in a later buffer too and not just in the
    // first one.
    for (int k = 1; k <= 2; ++k) {
        mStream.StartCapture();
        mStream.Flush(Frame(k));
        mStream.CompleteCapture();
        ZDataValue time;
        ASSERT_EQ(mDataSet->GetCompletedIndependentValue(9, time), NoError);
        EXPECT_NEAR(time.GetValue(), 0.09, 1e-12) << "frame " << k;
    }
}

TEST_F(ZDataSetCollectionTest, DropEmptyTrailingSegmentsWritesIntoTheLastSegmentLeft)
{
    // The first segment has two rows, and the two added after it are empty.
    Make(MakeCache({ 0.0, 0.01 }), MakeCache({ 1.0, 2.0 }));
    mDataSet->AppendSegment(MakeCache({}), MakeCache({}));
    mDataSet->AppendSegment(MakeCache({}), MakeCache({}));
    ASSERT_EQ(mDataSet->GetSegmentCount(), 3);
    mDataSet->DropEmptyTrailingSegments();
    EXPECT_EQ(mDataSet->GetSegmentCount(), 1);
    // The new sample must land in the remaining segment as its third row. Time 0.02 gives the
    // value 2.0, hence the repeated 2.0 below.
    mStream.Flush(Pairs({ 0.02 }));
    ExpectNear(Values(), { 1.0, 2.0, 2.0 });
    EXPECT_EQ(mDataSet->GetSegmentCount(), 1);
    // Outside a frame the completed side covers all rows, including the one just added.
    EXPECT_EQ(mDataSet->GetCompletedCount(), 3u);
}

// Trimming removes the samples before startTime - keepBefore and moves time zero to startTime.
// Each case gives the times expected afterwards and the offset added to raw times from then on.
TEST_F(ZDataSetCollectionTest, DeferredTrimKeepsTheTimeBeforeTheStartAndMovesTheOrigin)
{
    struct Case
    {
        const char* name;
        bool intervalTimes;
        double firstTime;
        double startTime;
        double keepBefore;
        QVector<double> times; // read back after the trim, then after one more sample at raw time 3.1
        double expectedOffset;
    };
    // In the second case the cut is at 0.7 - 0.2 = 0.5, so raw 0.5 to 3.0 remains and reads -0.2
    // to 2.3, which is 26 samples. Where the cut falls before the first sample, as in the third
    // and last cases, all samples stay and are merely shifted. In the first case the tiny excess
    // in the start time is dropped, so the offset is -2.0.
    const QVector<Case> cases {
        { "truncated to 1e-10", false, 0.0, 2.00000000004, 0.5, Series(-0.5, 16, 0.1), -2.0 },
        { "a start on a multiple stays", false, 0.0, 0.7, 0.2, Series(-0.2, 26, 0.1), -0.7 },
        { "keep longer than the start", false, 0.0, 1.0, 5.0, Series(-1.0, 31, 0.1), -1.0 },
        { "interval times from 0.5", true, 0.5, 1.0, 0.2, Series(-0.2, 23, 0.1), -1.0 },
        { "interval times from 0.5, cut before them", true, 0.5, 0.6, 0.5, Series(-0.1, 26, 0.1), -0.6 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.intervalTimes ? static_cast<IDataStorage*>(new ZIntervalCache(0.1)) : MakeCache({}));
        // While the append flag is set, streamed samples are stored as previews.
        mDataSet->SetAppendFlag(true);
        // Samples run up to raw time 3.0: 31 of them from 0.0 and 26 from 0.5. Rounding is needed
        // because dividing by 0.1 can land just below a whole number.
        const int before = int(std::lround((3.0 - c.firstTime) / 0.1)) + 1;
        mStream.Flush(Pairs(Series(c.firstTime, before, 0.1)));
        ASSERT_EQ(PreviewCount(), before);
        mListener->mChanges.clear();

        // The samples already reach past the start time, so the trim is done within this call and
        // is not left pending.
        mDataSet->StartDeferredTrim(c.startTime, c.keepBefore);
        EXPECT_FALSE(mDataSet->IsTrimPending());
        EXPECT_DOUBLE_EQ(mDataSet->GetTimeOffset(), c.expectedOffset);
        const int kept = c.times.size();
        // Listeners get one modification of all remaining rows, with no separate deletion for the
        // rows cut away.
        EXPECT_EQ(mListener->mChanges, (QVector<Change> { { 0, kept - 1, ChangeModified, true, true } }));
        EXPECT_EQ(PreviewCount(), 0);
        // Trimming also turns the previews into ordinary values, so every remaining row is usable.
        EXPECT_EQ(mDataSet->GetUsableCount(), uint32_t(kept));

        // Samples after the trim read on the same time line.
        mStream.Flush(Pairs({ 3.1 }));
        // A later sample at raw time 3.1 is shifted by the same offset: with a start of 2.0 it
        // reads 1.1.
        QVector<double> expected = c.times;
        expected.append(3.1 + c.expectedOffset);
        ExpectNear(Times(), expected);
        ZDataValue newest;
        ASSERT_EQ(mDataSet->GetLastValue(newest), NoError);
        EXPECT_FALSE(newest.HasFlags(AttributePreview)) << "the append flag is cleared";

        // Values appended through the edit face land on the same time line as streamed ones.
        if (!c.intervalTimes) {
            // Callers pass raw times here too. With an offset of -2.0, 3.2 and 3.3 are stored as
            // 1.2 and 1.3, by the single append and the block append alike.
            ASSERT_EQ(mDataSet->AppendValue(
                          ZDataValue::MakeSet(3.2), ZDataValue::MakeSet(1.0), ZDataSet::EditPolicy::Forced),
                NoError);
            ASSERT_EQ(mDataSet->AppendValues(QVector<ZDataValue> { ZDataValue::MakeSet(3.3) },
                          QVector<ZDataValue> { ZDataValue::MakeSet(1.0) }, ZDataSet::EditPolicy::Forced),
                NoError);
            expected.append(3.2 + c.expectedOffset);
            expected.append(3.3 + c.expectedOffset);
            ExpectNear(Times(), expected);
        }
    }
}

// When the measured quantity is itself a time, its values must move with the origin. The generic
// type tells them apart: 1 is shifted and 0 is not.
TEST_F(ZDataSetCollectionTest, DeferredTrimShiftsTheValuesOfATimeLikeMeasurement)
{
    class TimeLikeMeasurement : public TestMeasurement
    {
    public:
        int32_t GetGenericType() const override { return mGenericType; }
        int32_t mGenericType = 1;
    };
    for (int32_t genericType : { 1, 0 }) {
        TimeLikeMeasurement measurement;
        measurement.mGenericType = genericType;
        ZDataSet* dataSet = measurement.AddDataSet(1);
        dataSet->SetAppendFlag(true);
        dataSet->ConnectStream(&mStream);
        QVector<double> pairs;
        // Each value equals its time, which makes a shift of the values directly visible.
        for (double t : Series(0.0, 31, 0.1))
            pairs << t << t;
        mStream.Flush(pairs);
        dataSet->StartDeferredTrim(2.0, 0.5);
        ZDataValue value;
        ASSERT_EQ(dataSet->GetValue(0, value), NoError);
        // The first sample kept is raw 1.5, which is 2.0 - 0.5. Its value becomes -0.5 when values
        // are shifted and stays 1.5 otherwise.
        EXPECT_NEAR(value.GetValue(), genericType == 1 ? -0.5 : 1.5, 1e-9);
        // The data set belongs to this round's measurement, while the stream lives on into the
        // next round.
        dataSet->DisconnectStream();
    }
}

// Covers a trim that cannot be done yet. It stays pending and is tried again from the event loop,
// and an end time given meanwhile is held back until the origin has moved.
TEST_F(ZDataSetCollectionTest, DeferredTrimWaitsForTheCutThenAppliesThePendingEndTime)
{
    Make();
    mDataSet->SetAppendFlag(true);
    mDataSet->StartDeferredTrim(0.0, 0.0);
    // No sample yet: each retry on an empty data set tells the views that previews are pending.
    EXPECT_TRUE(mDataSet->IsTrimPending());
    EXPECT_EQ(mListener->mChanges, (QVector<Change> { { -1, -1, ChangeAttributePreview, true, true } }));
    mDataSet->CancelDeferredTrim();

    mListener->mChanges.clear();
    // The cut needs samples up to the start at 2.0, but the block below stops at 1.0.
    mDataSet->StartDeferredTrim(2.0, 0.5);
    mStream.Flush(Pairs(Series(0.0, 11, 0.1)));
    mDataSet->SetEndTime(0.5); // relative to the start: waits for the trim
    // The largest double stands for no end time, so the new one is stored but not yet in force.
    EXPECT_EQ(mDataSet->GetEndTime(), 1.7976931348623157e308);
    // Lets the retry run. With too few samples it must change nothing and leave the trim pending.
    QCoreApplication::processEvents();
    EXPECT_TRUE(mDataSet->IsTrimPending());
    EXPECT_EQ(mDataSet->GetCount(), 11u);

    // Continues up to raw 3.0, which takes the samples past the start, so the next retry can
    // finish.
    mStream.Flush(Pairs(Series(1.1, 20, 0.1)));
    QCoreApplication::processEvents();
    EXPECT_FALSE(mDataSet->IsTrimPending());
    EXPECT_EQ(mDataSet->GetEndTime(), 0.5);
    // Raw 1.5 .. 3.0 read -0.5 .. 1.0: the samples after the end time are gone.
    ExpectNear(Times(), Series(-0.5, 11, 0.1));
    // Guards the index arithmetic below. The appended blocks also raised events, so just the last
    // two are compared.
    ASSERT_GE(mListener->mChanges.size(), 2);
    EXPECT_EQ(mListener->mChanges.at(mListener->mChanges.size() - 2),
        (Change { 0, 15, ChangeModified, true, true }));
    // The trim left 16 rows, 0 to 15. The end time of 0.5 then deletes rows 11 to 15, which read
    // 0.6 to 1.0. The events must come in that order, because the deleted indexes refer to the
    // trimmed rows.
    EXPECT_EQ(mListener->mChanges.last(), (Change { 11, 15, ChangeDeleted, false, true }));
    QCoreApplication::processEvents();
    EXPECT_EQ(mDataSet->GetCount(), 11u) << "the timer stopped";
}

// An end time of zero given during a pending trim is ignored. Otherwise the samples after the new
// origin would be deleted and one row would be left.
TEST_F(ZDataSetCollectionTest, PendingEndTimeOfZeroIsNotApplied)
{
    Make();
    mDataSet->SetAppendFlag(true);
    mDataSet->StartDeferredTrim(5.0, 0.0);
    mDataSet->SetEndTime(0.0);
    mStream.Flush(Pairs(Series(4.0, 21, 0.1)));
    // Runs the retry directly instead of waiting for the event loop. Raw 5.0 to 6.0 remains, which
    // is 11 samples.
    mDataSet->ApplyDeferredTrim();
    EXPECT_FALSE(mDataSet->IsTrimPending());
    EXPECT_EQ(mDataSet->GetEndTime(), 1.7976931348623157e308);
    EXPECT_EQ(mDataSet->GetCount(), 11u);
}

TEST_F(ZDataSetCollectionTest, CancelledTrimRemovesThePreviewValues)
{
    // One ordinary value precedes the previews, to show that cancelling takes away just the
    // previews.
    Make(MakeCache({ 0.0 }), MakeCache({ 5.0 }));
    mDataSet->SetAppendFlag(true);
    // A start at 10.0 is out of reach for the samples below, so the trim is still pending when it
    // is cancelled.
    mDataSet->StartDeferredTrim(10.0, 0.0);
    mDataSet->SetStartBound(V(0.0));
    mStream.Flush(Pairs({ 0.1, 0.2, 0.3 }));
    mListener->mChanges.clear();
    // Removes rows 1 to 3 and reports them as one deletion.
    mDataSet->CancelDeferredTrim();
    EXPECT_FALSE(mDataSet->IsTrimPending());
    EXPECT_EQ(Values(), (QVector<double> { 5.0 }));
    EXPECT_EQ(mListener->mChanges, (QVector<Change> { { 1, 3, ChangeDeleted, true, true } }));
    // The start bound is gone with the trim.
    mDataSet->SetAppendFlag(false);
    // A start bound still set at 0.0 would drop this sample at -1.0, and the count would stay at
    // 1.
    mStream.Flush(Pairs({ -1.0 }));
    EXPECT_EQ(mDataSet->GetCount(), 2u);
}

TEST_F(ZDataSetCollectionTest, CommitPreviewMakesPreviewValuesOrdinary)
{
    Make(MakeCache({ 0.0 }), MakeCache({ 5.0 }));
    mDataSet->SetAppendFlag(true);
    mStream.Flush(Pairs({ 0.1, 0.2 }));
    // Three rows are stored, but the two previews do not count as usable until they are committed.
    EXPECT_EQ(mDataSet->GetUsableCount(), 1u);
    mListener->mChanges.clear();
    // Clears the preview flag on rows 1 and 2 and announces that range without changing the
    // values.
    mDataSet->CommitPreview();
    EXPECT_EQ(PreviewCount(), 0);
    EXPECT_EQ(mDataSet->GetUsableCount(), 3u);
    // Nothing is left to commit. While collecting, this still raises an event that names no rows;
    // with collection off, the third call raises none. That makes two events in all.
    mDataSet->CommitPreview();
    mContainer.mCollecting = false;
    mDataSet->CommitPreview();
    EXPECT_EQ(mListener->mChanges,
        (QVector<Change> {
            { 1, 2, ChangeAttributePreview, true, true }, { -1, -1, ChangeAttributePreview, true, true } }));
}

TEST_F(ZDataSetCollectionTest, KeptReadingsReplaceThePreviewValues)
{
    Make();
    ZDataValue at = V(0.0);
    // With no reading to keep, the call is refused.
    EXPECT_EQ(mDataSet->KeepValue(0, at), InvalidIndex);

    // Manual sampling: the stream shows the readings as previews; each kept one becomes a value.
    mDataSet->SetAppendFlag(true);
    mStream.Flush(Pairs({ 0.1, 0.2, 0.3 }));
    mListener->mChanges.clear();
    at = V(0.0);
    // The caller's time may carry the preview flag, but the row that is kept must not.
    at.AddFlags(AttributePreview);
    // The three previews hold 10, 20 and 30. The newest reading, 30, becomes the single value at
    // the given time 0.0, and the others are removed.
    ASSERT_EQ(mDataSet->KeepValue(0, at), NoError);
    EXPECT_EQ(Times(), (QVector<double> { 0.0 }));
    EXPECT_EQ(Values(), (QVector<double> { 30.0 }));
    EXPECT_EQ(PreviewCount(), 0);
    // The range covers the three rows there were before, although one row remains.
    EXPECT_EQ(mListener->mChanges, (QVector<Change> { { 0, 2, ChangeModified, true, true } }));
    ZDataValue valid;
    ASSERT_EQ(mDataSet->GetLastValidValue(valid), NoError);
    EXPECT_EQ(valid.GetValue(), 30.0);

    // Samples at or before the kept time are dropped from now on.
    mStream.Flush(Pairs({ -0.5, 0.0, 0.4 }));
    // Of the three samples just the one at 0.4 comes after the kept time, so it alone is added, as
    // a preview with value 40.
    EXPECT_EQ(Values(), (QVector<double> { 30.0, 40.0 }));
    at = V(1.0);
    // Replaces the preview in row 1 with its own reading, moved from time 0.4 to the given time
    // 1.0.
    ASSERT_EQ(mDataSet->KeepValue(1, at), NoError);
    EXPECT_EQ(Times(), (QVector<double> { 0.0, 1.0 }));
    EXPECT_EQ(Values(), (QVector<double> { 30.0, 40.0 }));

    // No preview left: the reading kept before is kept again.
    at = V(2.0);
    ASSERT_EQ(mDataSet->KeepValue(2, at), NoError);
    EXPECT_EQ(Values(), (QVector<double> { 30.0, 40.0, 40.0 }));
    EXPECT_EQ(mListener->mChanges.last(), (Change { 2, 2, ChangeModified, true, true }));
}

// Setting an end time deletes the rows after it at once and refuses later samples past it.
TEST_F(ZDataSetCollectionTest, EndTimeDeletesTheSamplesPastIt)
{
    struct Case
    {
        double endTime;
        int kept;
    };
    // A sample exactly at the end time is kept: 4.0 leaves times 0 to 4, five rows. Differences of
    // 5e-10 count as equal, so 3.9999999995 still keeps the sample at 4. An end before the first
    // sample leaves nothing.
    for (const Case& c : { Case { 4.0, 5 }, Case { 4.5, 5 }, Case { 4.0000000005, 5 },
             Case { 3.9999999995, 5 }, Case { 10.0, 11 }, Case { 11.0, 11 }, Case { -1.0, 0 } }) {
        SCOPED_TRACE(c.endTime);
        Make(MakeCache(Series(0, 11)), MakeCache(Series(0, 11, 10)));
        mDataSet->SetEndTime(c.endTime);
        EXPECT_EQ(mDataSet->GetEndTime(), c.endTime);
        EXPECT_EQ(Times(), Series(0, c.kept));
        if (c.kept < 11) {
            // The rows past the end go as one deletion reaching to the old last row, 10.
            EXPECT_EQ(mListener->mChanges, (QVector<Change> { { c.kept, 10, ChangeDeleted, false, true } }));
        } else {
            // An end time that removes nothing must not raise an event.
            EXPECT_TRUE(mListener->mChanges.isEmpty());
        }
        // 11.5 is later than the latest end time among the cases, 11.0.
        mStream.Flush(Pairs({ 11.5 }));
        EXPECT_EQ(mDataSet->GetCount(), uint32_t(c.kept)) << "later samples are past the end";
    }
}

TEST_F(ZDataSetCollectionTest, EndTimeBeforeTheFirstIntervalTimeDeletesEverything)
{
    Make(new ZIntervalCache(0.1));
    // Five samples at 0.5 to 0.9. The end time of 0.2 would fall three intervals before row 0, so
    // there is no row to cut at and the whole range is deleted.
    mStream.Flush(Pairs(Series(0.5, 5, 0.1)));
    mListener->mChanges.clear();
    mDataSet->SetEndTime(0.2);
    EXPECT_EQ(mDataSet->GetCount(), 0u);
    EXPECT_EQ(mListener->mChanges, (QVector<Change> { { 0, 4, ChangeDeleted, false, true } }));
}

// In clock data the values are the times themselves, so both sides use interval storage and the
// data set grows or shrinks to a requested end.
TEST_F(ZDataSetCollectionTest, ClockDataGrowsShrinksAndStopsAtTheEndTime)
{
    Make(new ZIntervalCache(0.1), new ZIntervalCache(0.1));
    // From 0.0 to 1.0 in steps of 0.1 with both ends included, which makes 11 rows.
    EXPECT_EQ(mDataSet->StartClockData(V(0.0), V(1.0), false, ZDataSet::EditPolicy::Checked), NoError);
    EXPECT_EQ(mDataSet->GetCount(), 11u);
    // Extending to 1.5 appends rows 11 to 15. Going back to 1.2 then leaves 13 rows and deletes 13
    // to 15.
    EXPECT_EQ(mDataSet->ExtendClockData(V(1.5), false, ZDataSet::EditPolicy::Checked), NoError);
    EXPECT_EQ(mDataSet->ExtendClockData(V(1.2), false, ZDataSet::EditPolicy::Checked), NoError);
    EXPECT_EQ(mDataSet->ExtendClockData(V(1.2), false, ZDataSet::EditPolicy::Checked),
        NoError); // no change, no event
    ExpectNear(Values(), Series(0.0, 13, 0.1));
    ExpectNear(Times(), Series(0.0, 13, 0.1));
    EXPECT_EQ(mListener->mChanges,
        (QVector<Change> { { 0, 10, ChangeAppended, false, true }, { 11, 15, ChangeAppended, false, true },
            { 13, 15, ChangeDeleted, false, true } }));
    // No end time has been set so far, so there is none for the container to be told about.
    EXPECT_EQ(mContainer.mEndTimeReached, 0);

    mDataSet->SetEndTime(2.0);
    // The request for 3.0 is cut at the end time 2.0. This still counts as success, leaves 21 rows
    // and tells the container.
    EXPECT_EQ(mDataSet->ExtendClockData(V(3.0), false, ZDataSet::EditPolicy::Checked), NoError);
    EXPECT_EQ(mDataSet->GetCount(), 21u);
    EXPECT_EQ(mContainer.mEndTimeReached, 1);
    EXPECT_EQ(mDataSet->ExtendClockData(V(4.0), false, ZDataSet::EditPolicy::Checked), NoError);
    EXPECT_EQ(mDataSet->GetCount(), 21u);
    EXPECT_EQ(mContainer.mEndTimeReached, 1) << "told once";

    // Starting again replaces the values.
    mListener->mChanges.clear();
    // The 21 old rows are replaced by the six from 0.5 to 1.0, announced as one modification of
    // the new range.
    EXPECT_EQ(mDataSet->StartClockData(V(0.5), V(1.0), true, ZDataSet::EditPolicy::Checked), NoError);
    ExpectNear(Values(), Series(0.5, 6, 0.1));
    EXPECT_EQ(mListener->mChanges, (QVector<Change> { { 0, 5, ChangeModified, false, true } }));
}

TEST_F(ZDataSetCollectionTest, ClockDataRefusesBadRequests)
{
    struct Case
    {
        ZDataValue start;
        ZDataValue end;
        bool readOnly;
        bool force;
        uint32_t result;
    };
    const double nan = std::nan("");
    // A read-only data set accepts the request when it is forced. An end before the start is
    // refused, but a shortfall of 5e-10 is tolerated. A NaN or an unset value is invalid at either
    // end.
    for (const Case& c : { Case { V(0), V(1), true, false, DataIsReadOnly },
             Case { V(0), V(1), true, true, NoError }, Case { V(1), V(0.5), false, false, InvalidOperation },
             Case { V(1), V(0.9999999995), false, false, NoError },
             Case { V(0), V(nan), false, false, InvalidValue },
             Case { ZDataValue(), V(1), false, false, InvalidValue } }) {
        Make(new ZIntervalCache(0.1), new ZIntervalCache(0.1), c.readOnly);
        EXPECT_EQ(mDataSet->StartClockData(c.start, c.end, false,
                      c.force ? ZDataSet::EditPolicy::Forced : ZDataSet::EditPolicy::Checked),
            c.result);
        // A refused request must leave the data set empty.
        EXPECT_EQ(mDataSet->HasData(), c.result == NoError);
    }
    Make(new ZIntervalCache(0.1), new ZIntervalCache(0.1), true);
    // The read-only check comes before the check for existing rows: the forced call passes the
    // first and then fails because there is nothing to extend.
    EXPECT_EQ(mDataSet->ExtendClockData(V(1), false, ZDataSet::EditPolicy::Checked), DataIsReadOnly);
    EXPECT_EQ(mDataSet->ExtendClockData(V(1), false, ZDataSet::EditPolicy::Forced), InvalidIndex)
        << "nothing to extend";
    // Refused requests go back to the caller through the result and are not reported to the
    // container. The container is shared by all the cases above, so this covers them too.
    EXPECT_TRUE(mContainer.mFailures.isEmpty());
}
