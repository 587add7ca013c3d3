/*
 * Checks where the data timer takes its time from: the fastest sensor's stream, its own clock, the
 * surrogate sync of a plain start, or the last sample of a finished run. A second group covers the
 * clock timer measurement, which produces its values from elapsed time and can be moved or given a
 * new period from outside. The tests move a test clock or poll simulated sensors and then compare
 * the resulting time with one worked out by hand. Several also send input that must be refused and
 * check that the time stays as it was.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordingFixture.h"
#include "tests/support/LogCapture.h"

#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZClockTimerMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SurrogateTimeSync.h"

#include <QDomDocument>

#include <algorithm>

#include <gtest/gtest.h>

namespace {
using ZDataTimerRecordingTest = RecordingTest;

double CurrentTime(ZDataTimer& timer)
{
    return timer.GetCurrentTime().GetValue();
}

// Sensor A samples every 0.02 s and B every 0.1 s. B is held back near the end, to show that the
// clock reaches the stop time only when both have.
TEST_F(ZDataTimerRecordingTest, TowardAStopTimeTheClockWaitsOnePeriodShortForEverySensor)
{
    SimulatedSensor& fast = AddSensor(QStringLiteral("A"), 0.02);
    SimulatedSensor& slow = AddSensor(QStringLiteral("B"), 0.1);
    StartSampling();
    mRepository->BeginTimedCollection(1, 1, QStringLiteral("Run 1"), 1, 0.0, false, 10.0);
    ZDataTimer* timer = mRepository->GetTimer();
    // Of the two sensors the faster one leads the timer, which makes its 0.02 s the period used
    // below.
    ASSERT_EQ(timer->GetHardwareTimeSource(), &fast.mMeasurement->mStream);
    const QUuid runId = mRepository->GetCollectionState().mCurrentRunId;

    // A second begin while collecting changes nothing.
    int events = 0;
    // A local struct cannot use the test's variables directly, so it gets the counter's address.
    struct Counter : ZEventHandlerHost
    {
        int* mEvents;
        void On(ZData::IRepository&, ZData::DataCollectionEventArgs&) { ++*mEvents; }
    } counter;
    counter.mEvents = &events;
    mRepository->DataCollectionStarted.AddHandler(ZTwoArgDelegate(&counter, &Counter::On));
    // Differs from the first begin in run number and stop time, so a begin that got through would
    // show in the event count, the run id or the stop time.
    mRepository->BeginTimedCollection(1, 2, QStringLiteral("Run 2"), 1, 0.0, false, 5.0);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(mRepository->GetCollectionState().mCurrentRunId, runId);
    EXPECT_EQ(mRepository->GetCollectionState().mStopTime, 10.0);

    PollFor(9000);
    // B has delivered about 9 s by now and then falls silent, while A goes on to about 11 s, past
    // the stop time.
    slow.mHeld = true;
    PollFor(2000);
    // A has reached the stop time, B has not: the clock stays one period short.
    EXPECT_TRUE(MirrorOf(fast)->GetSecondRunFlag());
    // 10.0 less A's period of 0.02 is 9.98.
    EXPECT_NEAR(CurrentTime(*timer), 10.0 - 0.02, 1e-9);
    slow.mHeld = false;
    // One poll after the release brings B's missing samples, and the clock takes its last period.
    Poll();
    EXPECT_NEAR(CurrentTime(*timer), 10.0, 1e-9);
    PollFor(500);
    // Samples past the stop time keep coming and must not push the clock beyond it.
    EXPECT_NEAR(CurrentTime(*timer), 10.0, 1e-9);
    mRepository->FinishTimedCollection();
}

TEST_F(ZDataTimerRecordingTest, BlocksWithoutUsableSamplesMoveNothing)
{
    SimulatedSensor& a = AddSensor(QStringLiteral("A"), 0.02);
    StartSampling();
    mRepository->BeginTimedCollection(1, 1, QStringLiteral("Run 1"), 1, 0.0, false, NoStop);
    PollFor(500);
    ZDataTimer* timer = mRepository->GetTimer();
    const double before = CurrentTime(*timer);
    // 500 ms hold 25 samples at 0.02 s. The first lies at 0, so the last lies at 24 * 0.02 = 0.48.
    ASSERT_NEAR(before, 0.48, 1e-9);

    Korvel::IDataStreamProvider& stream = a.mMeasurement->mStream;
    // Claims 7 samples but has no data, so the count alone must not lead to a read.
    Korvel::ZNewDataEventArgs none(nullptr, 7);
    stream.NewDataEvent.Raise(stream, none);
    const double empty[] = { 0.0 };
    // The opposite case: the pointer is good, but the count is zero.
    Korvel::ZNewDataEventArgs noSamples(empty, 0);
    stream.NewDataEvent.Raise(stream, noSamples);
    LogCapture log;
    for (double bad : { std::nan(""), std::numeric_limits<double>::infinity() }) {
        // Two pairs of time and value, so the count passed below is 2 and not 4. The first time,
        // 0.5, is usable and later than 0.48, yet the block must not move the clock because its
        // last time is not a finite number.
        const double pairs[] = { 0.5, 1.0, bad, 2.0 };
        Korvel::ZNewDataEventArgs args(pairs, 2);
        // Handed straight to the timer and not raised on the stream, so that the bad times reach
        // no other listener.
        timer->OnHardwareNewData(stream, args);
    }
    EXPECT_EQ(CurrentTime(*timer), before);
    mRepository->FinishTimedCollection();
}

TEST_F(ZDataTimerRecordingTest, WithoutASensorTheOwnClockRunsAtFiftyMilliseconds)
{
    mRepository->BeginTimedCollection(1, 1, QStringLiteral("Run 1"), 3, 0.0, false, NoStop);
    ZDataTimer* timer = mRepository->GetTimer();
    // With no sensor to follow, the timer falls back to a period of its own; 1000 ms then make 20
    // steps of 0.05 s, which is 1.0.
    EXPECT_EQ(timer->GetPeriod(), 0.05);
    EXPECT_TRUE(timer->UsesOwnClock());
    EXPECT_TRUE(timer->IsClockActive());
    ASSERT_TRUE(mClock->AdvanceMs(1000));
    EXPECT_NEAR(CurrentTime(*timer), 1.0, 1e-9);
    mRepository->FinishTimedCollection();
    EXPECT_FALSE(timer->IsClockActive());
}

TEST_F(ZDataTimerRecordingTest, APlainStartFollowsTheSurrogateAndMakesNoDataSetForAnUnboundMirror)
{
    SimulatedSensor& a = AddSensor(QStringLiteral("A"), 0.02);
    // Has a fresh id that belongs to no sensor, so there is no hardware behind it.
    auto* unbound = new ZSensorMeasurement(QUuid::createUuid());
    mRepository->AddDataSource(unbound);
    mRepository->BeginCollection(1, 1, QStringLiteral("Run 1"), 1);
    const QUuid runId = mRepository->GetCollectionState().mCurrentRunId;
    EXPECT_EQ(unbound->CountDataSets(13), 0);
    ZSensorMeasurement* mirror = MirrorOf(a);
    ASSERT_NE(mirror->LookupDataSet(runId), nullptr);

    ZDataTimer* timer = mRepository->GetTimer();
    ASSERT_NE(mRepository->GetSurrogateTimeSync(), nullptr);
    EXPECT_EQ(timer->GetMasterTimeSync(),
        static_cast<ZData::IDataTimeSyncAndControl*>(mRepository->GetSurrogateTimeSync()));
    // The surrogate is the master here, so the timer's own clock has to stay off; otherwise two
    // sources would move the time.
    EXPECT_FALSE(timer->IsClockActive());
    // No sensor is polled in this test. The time raised on the repository has to reach the timer
    // through the surrogate.
    mRepository->RaiseReplayTimeUpdated(ZDataValue::MakeSet(0.75));
    EXPECT_NEAR(CurrentTime(*timer), 0.75, 1e-9);
    mRepository->FinishCollection();
    // The finish removes the surrogate from the repository and from both places in the timer, its
    // master and its list.
    EXPECT_EQ(mRepository->GetSurrogateTimeSync(), nullptr);
    EXPECT_EQ(timer->GetMasterTimeSync(), nullptr);
    EXPECT_TRUE(timer->GetTimeSyncs().isEmpty());
}

TEST_F(ZDataTimerRecordingTest, ATimedStartLandsOnTheSamplingGrid)
{
    SimulatedSensor& a = AddSensor(QStringLiteral("A"), 0.5);
    ZSensorMeasurement* mirror = MirrorOf(a);
    // The grid is 0.5 s wide and the trigger goes to the nearest point: 1.26 / 0.5 = 2.52 gives 3
    // and so 1.5, while 1.24 / 0.5 = 2.48 gives 2 and so 1.0. Negative triggers mirror this.
    const struct
    {
        double mTrigger;
        double mOrigin;
    } cases[] = { { 1.26, 1.5 }, { 1.24, 1.0 }, { -1.26, -1.5 }, { 1e300, 1e300 } };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.mTrigger);
        const QUuid runId = QUuid::createUuid();
        // Starts ahead of the trigger, so the samples delivered below are there before the timed
        // start picks its origin. A new run id keeps the cases apart.
        mirror->StartCollection(runId, 1, 1, ZDataMeasurement::PreStartMode, 0.0, false, NoStop, false);
        ZDataSet* run = mirror->LookupDataSet(runId);
        ASSERT_NE(run, nullptr);
        FakeSensorHardware::Deliver(*a.mMeasurement, { 0.0, 1.0, 0.5, 1.0, 1.0, 1.0, 1.5, 1.0, 2.0, 1.0 });
        mirror->StartTimedCollection(each.mTrigger, 0.0, 1, NoStop);
        // The offset is the negated origin, -1.5 for a trigger of 1.26. The huge trigger, whose
        // step number fits no integer type, just has to come through; its offset is not compared.
        if (each.mTrigger < 1e300)
            EXPECT_DOUBLE_EQ(run->GetTimeOffset(), -each.mOrigin);
        mirror->StopCollection(NoStop);
    }
}

TEST_F(ZDataTimerRecordingTest, AClockTimerCatchesUpWholePeriodsAndCostsNoMemoryPerValue)
{
    const ZDataToken token = mRepository->CreateClockTimerMeasurement(true, false);
    auto* clock = dynamic_cast<ZClockTimerMeasurement*>(mRepository->GetDataSource(token.GetEUID()));
    ASSERT_NE(clock, nullptr);
    ASSERT_TRUE(clock->SetPeriod(0.02));
    mRepository->BeginTimedCollection(1, 1, QStringLiteral("Run 1"), 1, 0.0, false, NoStop);
    // The clock ticks every 50 ms although a period lasts 20 ms, so a tick has to write two or
    // three values to keep up.
    EXPECT_EQ(clock->GetTimerInterval(), 50);
    const QUuid runId = mRepository->GetCollectionState().mCurrentRunId;
    ZDataSet* run = clock->LookupDataSet(runId);
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(mClock->AdvanceMs(1000));
    // The clock started one interval back, so 1.05 s have passed: 52 whole periods, 0 .. 1.02.
    EXPECT_EQ(run->GetCount(), 52u);
    EXPECT_NEAR(clock->GetLastTime().GetValue(), 1.02, 1e-9);
    // Ten more minutes add 30000 values. The last time moves by exactly 600 s, so no part of a
    // period is lost between ticks.
    ASSERT_TRUE(mClock->AdvanceMs(600 * 1000));
    EXPECT_NEAR(clock->GetLastTime().GetValue(), 600 + 1.02, 1e-6);
    // Evenly spaced values can be described by a start and a step, which is why their number need
    // not cost memory.
    EXPECT_TRUE(run->IsDependentEvenlySpaced());
    mRepository->FinishTimedCollection();
    EXPECT_FALSE(clock->IsClockActive());
}

TEST_F(ZDataTimerRecordingTest, AClockMovedFromOutsideHoldsBackOrRewinds)
{
    const ZDataToken token = mRepository->CreateClockTimerMeasurement(true, false);
    auto* clock = dynamic_cast<ZClockTimerMeasurement*>(mRepository->GetDataSource(token.GetEUID()));
    ASSERT_NE(clock, nullptr);
    mRepository->BeginTimedCollection(1, 1, QStringLiteral("Run 1"), 1, 0.0, false, NoStop);
    ASSERT_TRUE(mClock->AdvanceMs(1000));
    ASSERT_NEAR(clock->GetLastTime().GetValue(), 1.0, 1e-9);
    // Behind the clock without rewind: the values stay and the clock waits half a second.
    clock->AdvanceTo(ZDataValue::MakeSet(0.5), false);
    EXPECT_NEAR(clock->GetLastTime().GetValue(), 1.0, 1e-9);
    // These 500 ms bring the clock from 0.5 back up to 1.0, where a value already stands, so
    // nothing is added.
    ASSERT_TRUE(mClock->AdvanceMs(500));
    EXPECT_NEAR(clock->GetLastTime().GetValue(), 1.0, 1e-9);
    ASSERT_TRUE(mClock->AdvanceMs(100));
    // The next period of 0.1 s is the first to go past the old end.
    EXPECT_NEAR(clock->GetLastTime().GetValue(), 1.1, 1e-9);
    // With rewind the later values go.
    clock->AdvanceTo(ZDataValue::MakeSet(0.3), true);
    EXPECT_NEAR(clock->GetLastTime().GetValue(), 0.3, 1e-9);
    mRepository->FinishTimedCollection();
}

// A recovered experiment's clock stands at the end of its newest run, taken from the measurement that
// sampled last; a run without rows or a recording clock leaves it as it was, and the next run starts
// at 0 again.
TEST_F(ZDataTimerRecordingTest, ShownAtARunsEndTheClockStandsAtItsLastSampleAndTheNextRunStartsAtZero)
{
    SimulatedSensor& fast = AddSensor(QStringLiteral("A"), 0.02);
    SimulatedSensor& slow = AddSensor(QStringLiteral("B"), 0.1);
    Record(1, 1000);
    // The expected time is read from the recorded data: the later of the two sensors' last
    // samples.
    double last = 0.0;
    for (const SimulatedSensor* sensor : { &fast, &slow }) {
        ZDataSet* run = MirrorOf(*sensor)->LookupDataSet(RunId(1));
        ASSERT_TRUE(run && run->GetCount() > 0);
        ZDataValue time;
        ASSERT_EQ(run->GetIndependentValue(run->GetCount() - 1, time), ZData::NoError);
        last = std::max(last, time.GetValue());
    }
    ZDataTimer* timer = mRepository->GetTimer();
    // Puts the clock back to 0, so that the time checked next cannot be left over from the
    // recording.
    timer->ResetTime();
    ASSERT_EQ(CurrentTime(*timer), 0.0);

    ASSERT_TRUE(timer->ShowEndOfRun(1));
    EXPECT_DOUBLE_EQ(CurrentTime(*timer), last);
    {
        LogCapture log;
        EXPECT_FALSE(timer->ShowEndOfRun(7)) << "a run that was never recorded";
        EXPECT_FALSE(timer->ShowEndOfRun(0));
    }
    EXPECT_DOUBLE_EQ(CurrentTime(*timer), last);

    mRepository->BeginTimedCollection(1, 2, QStringLiteral("Run 2"), 1, 0.0, false, NoStop);
    // Checked before the first poll, while no sample has moved the clock yet.
    EXPECT_EQ(CurrentTime(*timer), 0.0) << "the new run starts where the one before ended";
    PollFor(300);
    const double recording = CurrentTime(*timer);
    // Run 1 has rows and was shown before, so the recording in progress is the reason for the
    // refusal.
    EXPECT_FALSE(timer->ShowEndOfRun(1)) << "moved while it records";
    EXPECT_EQ(CurrentTime(*timer), recording);
    mRepository->FinishTimedCollection();
}

TEST(ZClockTimerPeriodTest, AnUnusablePeriodKeepsTheOneConstructed)
{
    // The empty text stands for a missing attribute; the others are zero, negative or not finite.
    for (const char* text : { "", "0", "-1", "nan", "inf" }) {
        SCOPED_TRACE(text);
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("Clock"));
        element.setAttribute(QStringLiteral("PeriodIsDouble"), QStringLiteral("TRUE"));
        if (*text)
            element.setAttribute(QStringLiteral("Period"), QString::fromLatin1(text));
        // A new clock for each text, so the 0.1 compared below comes from the constructor and not
        // from an earlier round.
        ZClockTimerMeasurement clock;
        LogCapture log;
        clock.LoadSourceSettings(element);
        EXPECT_EQ(clock.GetPeriod(), 0.1);
        // The refusal while loading has to leave a trace in the log, since the call's result is
        // not looked at.
        EXPECT_FALSE(log.Lines().isEmpty());
        // atof turns "nan" and "inf" into the special values themselves, so the setter is tested
        // with the same unusable periods as the loader.
        EXPECT_FALSE(clock.SetPeriod(*text ? std::atof(text) : 0.0));
        EXPECT_EQ(clock.GetPeriod(), 0.1);
    }
    // The older form in milliseconds and the double form read alike.
    for (const auto& attributes : { std::make_pair("FALSE", "250"), std::make_pair("TRUE", "0.25") }) {
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("Clock"));
        element.setAttribute(QStringLiteral("PeriodIsDouble"), QString::fromLatin1(attributes.first));
        element.setAttribute(QStringLiteral("Period"), QString::fromLatin1(attributes.second));
        ZClockTimerMeasurement clock;
        clock.LoadSourceSettings(element);
        // 250 marked FALSE is read as milliseconds and 0.25 marked TRUE as seconds; both give 0.25
        // s.
        EXPECT_EQ(clock.GetPeriod(), 0.25);
    }
}
} // namespace
