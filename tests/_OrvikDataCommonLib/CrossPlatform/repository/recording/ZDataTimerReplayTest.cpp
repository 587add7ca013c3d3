/*
 * Exercises the replay side of the data timer against a recorded run, with a clock that the tests
 * advance by hand. The fixture records run 1 and keeps the timer and the replay control, which are
 * one object; a test starts the replay, acts through the control and reads time, range, speed and
 * notices back. A scripted time sync plays the part of a movie that can lead the replay by its
 * reports. Syncs live on the stack of a test, so each is removed from the repository after the
 * replay has stopped. Table tests share one repository across their cases and put back what a case
 * changed.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordingFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/repository/ScriptedTimeSync.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZOneArgDelegate.h"

#include <QVariantMap>

#include <functional>

#include <gtest/gtest.h>

namespace {
// Counts the replay control's notices.
class ReplayNotices : public ZEventHandlerHost
{
public:
    // Called after the replay has started, so the counts cover what the test does and not the
    // start itself.
    void Listen(ZData::IDataReplayControl& control)
    {
        control.PlaybackStarted.AddHandler(ZOneArgDelegate(this, &ReplayNotices::OnStarted));
        control.PlaybackPaused.AddHandler(ZOneArgDelegate(this, &ReplayNotices::OnPaused));
        control.SpeedChanged.AddHandler(ZOneArgDelegate(this, &ReplayNotices::OnSpeed));
        control.VolumeChanged.AddHandler(ZTwoArgDelegate(this, &ReplayNotices::OnVolume));
    }
    int mStarted = 0;
    int mPaused = 0;
    int mSpeed = 0;
    int mVolume = 0;

private:
    void OnStarted(ZData::IDataReplayControl&) { ++mStarted; }
    void OnPaused(ZData::IDataReplayControl&) { ++mPaused; }
    void OnSpeed(ZData::IDataReplayControl&) { ++mSpeed; }
    void OnVolume(ZData::IDataReplayControl&, ZData::ZDataReplayVolumeChangedEventArgs&) { ++mVolume; }
};

// Run 1 recorded from sensor A at 0.02 s for two seconds (times 0 .. 1.98), then replayed.
class ZDataTimerReplayTest : public RecordingTest
{
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        // The sensor has to exist before Record runs, as the run holds what the sensors deliver
        // during it.
        mSensorA = &AddSensor(QStringLiteral("A"), 0.02);
        // 2000 ms at one sample per 20 ms give 100 samples, the last at 99 * 0.02 = 1.98 s.
        Record(1, 2000);
        mTimer = mRepository->GetTimer();
        mControl = mRepository->GetDataReplayControl();
        // Tests act through mControl and check clock, step and readiness through mTimer, which
        // only makes sense when both are the same object.
        ASSERT_EQ(mControl, static_cast<ZData::IDataReplayControl*>(mTimer));
    }
    void TearDown() override
    {
        // Runs also after a test that left early on a failed assertion, so the base teardown does
        // not meet a replay still attached.
        mRepository->StopReplay();
        RecordingTest::TearDown();
    }
    double Time() const { return mControl->GetReplayTime(); }
    void Range(double& start, double& end) const
    {
        ZDataValue first;
        ZDataValue last;
        mControl->GetReplayRange(first, last);
        start = first.GetValue();
        end = last.GetValue();
    }
    // A tick is 0.05 s of replay at normal speed, so Tick(4) covers 0.2 s. A failed assertion
    // leaves only this method; the calling test goes on.
    void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(mClock->AdvanceMs(ZDataTimer::ReplayTickMs));
    }
    // Replaces the sampling rates stored with run 1, a map from a name such as A to a step in
    // seconds. The replay step follows them at the next StartReplay, so the tests call this while
    // no replay is attached.
    void SetRates(const QVariantMap& rates)
    {
        ZDataRepository::GetDataParameterManager()->SetRunRowValue(
            RunId(1), BuiltInParameterIds[SamplingRatesParameter], rates, true, false);
    }

    SimulatedSensor* mSensorA = nullptr;
    ZDataTimer* mTimer = nullptr;
    ZData::IDataReplayControl* mControl = nullptr;
};

// Each case gets a newly started replay of run 1 with its own sync and counters. The sync is
// handed in unattached, and a case that needs it adds it to the running replay.
TEST_F(ZDataTimerReplayTest, TheReplayRulesThatMatter)
{
    struct Case
    {
        const char* mName;
        std::function<void(ScriptedTimeSync&, ReplayNotices&)> mRun;
    };
    const Case cases[] = {
        { "Play at the end starts again from the start",
            [this](ScriptedTimeSync&, ReplayNotices& notices) {
                // Play at the end first goes back to the start of the range, one step of 0.02 s
                // before the first sample. Four ticks then lead from -0.02 to about 0.18, inside
                // the bounds below.
                mControl->GoToEnd();
                EXPECT_NEAR(Time(), 1.98, 1e-9);
                mControl->Play();
                EXPECT_NEAR(Time(), -0.02, 1e-9);
                EXPECT_TRUE(mControl->IsPlaying());
                EXPECT_EQ(notices.mStarted, 1);
                Tick(4);
                EXPECT_GT(Time(), 0.1);
                EXPECT_LT(Time(), 0.3);
            } },
        { "loop keeps playing",
            [this](ScriptedTimeSync&, ReplayNotices& notices) {
                // From 1.9 four ticks cover 0.2 s and pass the end at 1.98, so a time below 1.0
                // shows the wrap. With the loop off, 50 ticks are 2.5 s, longer than the whole
                // range, so the end is met and pauses the replay once.
                mControl->SetLoop(true);
                mControl->SetReplayTime(1.9);
                mControl->Play();
                Tick(4);
                EXPECT_TRUE(mControl->IsPlaying());
                EXPECT_LT(Time(), 1.0);
                EXPECT_EQ(notices.mPaused, 0);
                mControl->SetLoop(false);
                Tick(50);
                EXPECT_FALSE(mControl->IsPlaying());
                EXPECT_EQ(notices.mPaused, 1);
            } },
        { "SetSpeed (2) advances about 0.2 s per tick",
            [this](ScriptedTimeSync&, ReplayNotices& notices) {
                // The speed is an exponent of two: 2 stands for four times, and 4 * 0.05 s gives
                // 0.2 s per tick.
                mControl->SetSpeed(2);
                EXPECT_EQ(mControl->GetSpeed(), 2);
                EXPECT_EQ(notices.mSpeed, 1);
                mControl->GoToStart();
                mControl->Play();
                Tick(2);
                const double before = Time();
                Tick();
                EXPECT_NEAR(Time() - before, 0.2, 0.02);
            } },
        { "a seek beyond the end is done once the range reaches it",
            [this](ScriptedTimeSync& sync, ReplayNotices&) {
                mControl->SetReplayTime(1.0);
                // The target lies past the end at 1.98, so the time stays at 1.0, but the request
                // is kept for later.
                mControl->SetReplayTime(2.5);
                EXPECT_NEAR(Time(), 1.0, 1e-9);
                // A movie that starts 0.55 s after the data widens the range to 2.5 s.
                sync.mStep = 0.05;
                sync.mOffset = 0.55;
                mRepository->AddTimeSync(&sync);
                double start = 0.0;
                double end = 0.0;
                Range(start, end);
                // The start lies the offset and one step of the sync before zero: 0.55 + 0.05 =
                // 0.6. The time then reads 2.5 without another seek, because the wider range let
                // the kept request go through.
                EXPECT_NEAR(start, -0.6, 1e-9);
                EXPECT_NEAR(end, 2.5, 1e-9);
                EXPECT_NEAR(Time(), 2.5, 1e-9);
            } },
        { "a seek before the start is ignored",
            [this](ScriptedTimeSync&, ReplayNotices&) {
                mControl->SetReplayTime(1.0);
                mControl->SetReplayTime(-0.5);
                EXPECT_NEAR(Time(), 1.0, 1e-9);
            } },
        { "a sync report 30 ms ahead is ignored, one 60 ms ahead moves the time",
            [this](ScriptedTimeSync& sync, ReplayNotices&) {
                sync.mStep = 0.02;
                mRepository->AddTimeSync(&sync);
                ASSERT_EQ(mControl->GetMasterTimeSync(), &sync);
                mControl->SetReplayTime(1.0);
                // A lead of 0.03 s is tolerated without moving the time, while 0.06 s is taken
                // over. The last report, 0.5 against 1.06, lies behind and does not pull the time
                // back.
                sync.ReportTime(1.03);
                EXPECT_NEAR(Time(), 1.0, 1e-9);
                sync.ReportTime(1.06);
                EXPECT_NEAR(Time(), 1.06, 1e-9);
                sync.ReportTime(0.5);
                EXPECT_NEAR(Time(), 1.06, 1e-9);
            } },
        { "SetVolume with the current volume raises nothing",
            [this](ScriptedTimeSync& sync, ReplayNotices& notices) {
                mRepository->AddTimeSync(&sync);
                // Drops whatever adding the sync has already called, so the list holds only the
                // effects of the volume calls.
                sync.mCalls.clear();
                mControl->SetVolume(mControl->GetVolume());
                EXPECT_EQ(notices.mVolume, 0);
                mControl->SetVolume(30.0);
                // The repeated mute changes nothing: the two notices are one for the volume and
                // one for the first mute, and the sync hears of the same two changes.
                mControl->SetMute(true);
                mControl->SetMute(true);
                EXPECT_EQ(notices.mVolume, 2);
                EXPECT_EQ(sync.mCalls, QStringList({ "SetVolume 30", "SetMuting 1" }));
            } },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.mName);
        ScriptedTimeSync sync;
        ReplayNotices notices;
        mRepository->StartReplay(1);
        ASSERT_TRUE(mTimer->IsReplayReady());
        notices.Listen(*mControl);
        each.mRun(sync, notices);
        // The replay ends before its sync is taken away, and the sync is taken away before it goes
        // out of scope at the end of the round.
        mRepository->StopReplay();
        mRepository->RemoveTimeSync(&sync);
        // The control is shared by the cases, so volume and mute go back to the values the next
        // case expects.
        mControl->SetVolume(50.0);
        mControl->SetMute(false);
    }
}

TEST_F(ZDataTimerReplayTest, TheRangeOpensOneStepEarlyAndStepsMoveByTheRunsRate)
{
    // Preset to a value other than 0, so the zeros checked below must come from the call.
    double start = 1.0;
    double end = 1.0;
    Range(start, end);
    EXPECT_EQ(start, 0.0);
    EXPECT_EQ(end, 0.0);
    // Nothing moves before a run is attached.
    mControl->Play();
    // Without a run both calls are ignored, and the speed stays at 0, which is normal speed.
    mControl->SetSpeed(2);
    EXPECT_FALSE(mControl->IsPlaying());
    EXPECT_EQ(mControl->GetSpeed(), 0);

    mRepository->StartReplay(1);
    Range(start, end);
    // The range opens one step before the first sample, at 0 - 0.02, so that the first StepForward
    // lands on the sample at 0. GetReplayStartTime does not include this extra step.
    EXPECT_NEAR(start, -0.02, 1e-9);
    EXPECT_NEAR(end, 1.98, 1e-9);
    EXPECT_EQ(mControl->GetReplayStartTime(), 0.0);
    mControl->GoToStart();
    mControl->StepForward();
    EXPECT_NEAR(Time(), 0.0, 1e-9);
    mControl->StepForward();
    EXPECT_NEAR(Time(), 0.02, 1e-9);
    mControl->StepBackward();
    EXPECT_NEAR(Time(), 0.0, 1e-9);
    mControl->StepBackward();
    EXPECT_NEAR(Time(), -0.02, 1e-9);
    // Without a step of the run the grid is 0.1 s.
    mRepository->StopReplay();
    SetRates(QVariantMap());
    mRepository->StartReplay(1);
    Range(start, end);
    // Both ends lie on the grid: 19 whole steps of 0.1 fit into 1.98, which gives 1.9, and the
    // start is again one step before 0.
    EXPECT_NEAR(start, -0.1, 1e-9);
    EXPECT_NEAR(end, 1.9, 1e-9);
    EXPECT_EQ(mTimer->GetReplayStep(), 0.1);
}

// A step of 0 could not move the time, so a run or sync that offers no usable step gets 0.1 s
// instead.
TEST_F(ZDataTimerReplayTest, AStepOfZeroLeavesTheGridAtATenthOfASecond)
{
    ScriptedTimeSync sync;
    sync.mStep = 0.0;
    sync.mOffset = 0.5;
    const struct
    {
        const char* mName;
        QVariantMap mRates;
        ScriptedTimeSync* mSync;
        double mStep;
    } cases[] = {
        { "rates hold 0", { { "A", 0.0 } }, nullptr, 0.1 },
        { "rates hold entries that are no positive numbers",
            { { "A", 0.0 }, { "B", -1.0 }, { "C", std::nan("") }, { "D", qInf() }, { "E", "text" },
                { "F", 0.05 } },
            nullptr, 0.05 },
        { "a preferred sync has step 0", { { "A", 0.02 } }, &sync, 0.1 },
    };
    // In the mixed list only F is a positive finite number, so its 0.05 decides. In the last case
    // the sync goes before the run's rates: its 0 leads to 0.1 and not to the 0.02 of A.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.mName);
        SetRates(each.mRates);
        if (each.mSync)
            mRepository->AddTimeSync(each.mSync);
        LogCapture log;
        mRepository->StartReplay(1);
        ASSERT_EQ(mControl->GetMasterTimeSync(), each.mSync);
        EXPECT_EQ(mTimer->GetReplayStep(), each.mStep);
        EXPECT_EQ(mTimer->GetPeriod(), each.mStep);
        mControl->GoToStart();
        const double before = Time();
        mControl->Play();
        Tick(4);
        // The step is proven by playing as well as by its value: the time has to leave the start
        // of the range.
        EXPECT_GT(Time(), before);
        mRepository->StopReplay();
        if (each.mSync)
            mRepository->RemoveTimeSync(each.mSync);
    }
}

TEST_F(ZDataTimerReplayTest, TheSpeedStaysWithinTheRangeOffered)
{
    mRepository->StartReplay(1);
    int lowest = 0;
    int highest = 0;
    mControl->GetSpeedRange(lowest, highest);
    // A run of two seconds offers up to 16 times.
    EXPECT_EQ(lowest, -4);
    EXPECT_EQ(highest, 4);
    // Values outside the range are clamped to its nearer end and not refused, so -100 gives -4 and
    // 100 gives 4.
    mControl->SetSpeed(-100);
    EXPECT_EQ(mControl->GetSpeed(), -4);
    mControl->SetSpeed(100);
    EXPECT_EQ(mControl->GetSpeed(), 4);
    mControl->GoToStart();
    mControl->Play();
    // At 16 times a tick covers 16 * 0.05 = 0.8 s. From -0.02 two ticks reach about 1.58, still
    // short of the end at 1.98; a third would meet the end and spoil the difference.
    Tick();
    const double before = Time();
    Tick();
    EXPECT_NEAR(Time() - before, 0.8, 0.04);
    // Detaching puts the speed back to 1.
    mRepository->StopReplay();
    EXPECT_EQ(mControl->GetSpeed(), 0);
}

TEST_F(ZDataTimerReplayTest, ReportsAndSeeksThatAreNoNumbersMoveNothing)
{
    ScriptedTimeSync sync;
    sync.mStep = 0.02;
    mRepository->AddTimeSync(&sync);
    mRepository->StartReplay(1);
    mControl->SetReplayTime(1.0);
    LogCapture log;
    // NaN compares false with every bound, so range limits alone do not catch it. The time of 1.0
    // and the volume of 50 must survive each of the three values.
    for (double bad : { std::nan(""), qInf(), -qInf() }) {
        SCOPED_TRACE(bad);
        mControl->SetReplayTime(bad);
        sync.ReportTime(bad);
        sync.ReportOffset(bad);
        mControl->SetVolume(bad);
        EXPECT_NEAR(Time(), 1.0, 1e-9);
        EXPECT_EQ(mControl->GetVolume(), 50.0);
    }
    double start = 0.0;
    double end = 0.0;
    // An accepted bad offset would show in the range and not necessarily in the time, so both ends
    // are checked after the loop.
    Range(start, end);
    EXPECT_NEAR(start, -0.02, 1e-9);
    EXPECT_NEAR(end, 1.98, 1e-9);
    mRepository->StopReplay();
    mRepository->RemoveTimeSync(&sync);
}

// Follows one sync through the changes between the timer's own clock and the master's reports. The
// steps build on each other, and the call list is cleared before each one whose calls are
// compared.
TEST_F(ZDataTimerReplayTest, APlayingSyncDrivesTheTimeAndIsToldOfEveryMove)
{
    ScriptedTimeSync sync;
    sync.mStep = 0.02;
    mRepository->AddTimeSync(&sync);
    mRepository->StartReplay(1);
    sync.mCalls.clear();
    mControl->GoToStart();
    mControl->Play();
    // The movie starts at 0: before it the own clock plays.
    EXPECT_EQ(sync.mCalls, QStringList({ "SeekToStart" }));
    EXPECT_TRUE(mTimer->IsClockActive());
    // One tick leads from -0.02 to about 0.03 and so across the movie's start at 0, where the sync
    // is told to play and the own clock stops.
    Tick();
    // From there the master's reports take the clock's place.
    EXPECT_EQ(sync.mCalls.mid(1, 1), QStringList({ "Play" }));
    EXPECT_FALSE(mTimer->IsClockActive());
    sync.mCalls.clear();
    sync.ReportTime(0.5);
    EXPECT_NEAR(Time(), 0.5, 1e-9);
    // The sync is told the new position as a seek even though the report came from itself.
    EXPECT_EQ(sync.mCalls, QStringList({ "Seek 0.5" }));
    // The movie ended before the data: the own clock carries on.
    sync.ReportPlaybackTime(0.5);
    EXPECT_TRUE(mTimer->IsClockActive());
    Tick(2);
    EXPECT_GT(Time(), 0.5);
    sync.mCalls.clear();
    mControl->Pause();
    EXPECT_EQ(sync.mCalls, QStringList({ "Pause" }));
    // A paused replay's clock does not start on a late report.
    sync.ReportPlaybackTime(0.6);
    EXPECT_FALSE(mTimer->IsClockActive());
    sync.mCalls.clear();
    mRepository->StopReplay();
    // The stop pauses the sync again although it was paused before, and then leaves it at its end.
    EXPECT_EQ(sync.mCalls, QStringList({ "Pause", "SeekToEnd" }));
    mRepository->RemoveTimeSync(&sync);
}

TEST_F(ZDataTimerReplayTest, AReplayStartsOnceAndNeverInsideACollection)
{
    using State = ZData::CollectionState;
    ZSensorMeasurement* mirror = MirrorOf(*mSensorA);
    mRepository->StartReplay(1);
    EXPECT_TRUE(mirror->IsReplayAttached());
    // A second start changes nothing; the finish of any collection ends the replay.
    mRepository->StartReplay(2);
    EXPECT_EQ(mRepository->GetCollectionState().mCurrentRunId, RunId(1));
    mRepository->FinishAnyCollection();
    EXPECT_FALSE(mirror->IsReplayAttached());
    EXPECT_EQ(mRepository->GetCollectionState().mCollectionKind, State::NoCollection);

    // A missing run: the replay kind stays without a run or a bound source, until the stop.
    mRepository->StartReplay(7);
    EXPECT_FALSE(mRepository->IsReplaySetupInProgress());
    EXPECT_EQ(mRepository->GetCollectionState().mCollectionKind, State::Replay);
    EXPECT_TRUE(mRepository->GetCollectionState().mCurrentRunId.isNull());
    EXPECT_FALSE(mirror->IsReplayAttached());
    EXPECT_FALSE(mTimer->IsReplayAttached());
    mRepository->StopReplay();
    EXPECT_EQ(mRepository->GetCollectionState().mCollectionKind, State::NoCollection);

    // A collection keeps its run: neither start nor stop of a replay touches it.
    StartSampling();
    mRepository->BeginTimedCollection(1, 2, QStringLiteral("Run 2"), 1, 0.0, false, NoStop);
    // Kept to show that the refused replay calls leave the collection on its own run.
    const QUuid recording = mRepository->GetCollectionState().mCurrentRunId;
    LogCapture log;
    mRepository->StartReplay(1);
    mRepository->StopReplay();
    // The refused start and the refused stop leave two log lines between them.
    EXPECT_EQ(log.Lines().size(), 2);
    EXPECT_EQ(mRepository->GetCollectionState().mCollectionKind, State::TimedStart);
    EXPECT_EQ(mRepository->GetCollectionState().mCurrentRunId, recording);
    EXPECT_FALSE(mirror->IsReplayAttached());
    // 200 ms at one sample per 20 ms give the 10 values expected below, so sampling went on
    // through the refused calls.
    PollFor(200);
    mRepository->FinishAnyCollection();
    EXPECT_EQ(mirror->LookupDataSet(recording)->GetCount(), 10u);
}

TEST_F(ZDataTimerReplayTest, AFollowerMadeDuringAReplayShowsTheRunUpToTheReplayTime)
{
    // The replay is already running and placed at 1.0 before the follower exists, so its data set
    // has to take over the replay state when it is made.
    mRepository->StartReplay(1);
    mControl->SetReplayTime(1.0);
    ZData::IIndependentMeasurement* follower
        = mRepository->CreateBundleIndependentSource(ZData::IIndependentMeasurement::TimeKind, nullptr);
    ASSERT_NE(follower, nullptr);
    const QUuid runId = RunId(1);
    follower->AddAssociation(mRepository->GetDataSetToken(MirrorOf(*mSensorA)->GetEUID(), runId));
    auto* measurement = ZDataRepository::ToDataMeasurement(follower);
    ASSERT_NE(measurement, nullptr);
    ZDataSet* run = measurement->LookupDataSet(runId);
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->IsReplayActive());
    // The samples from 0 to 1.0 are 50 steps of 0.02 and the first one, 51 in all; up to 0.5 they
    // are 25 + 1 = 26. The count shrinks on a seek back, and the stop shows all 100 values again.
    EXPECT_EQ(run->GetCount(), 51u);
    mControl->SetReplayTime(0.5);
    EXPECT_EQ(run->GetCount(), 26u);
    mRepository->StopReplay();
    EXPECT_EQ(run->GetCount(), 100u);
}

TEST_F(ZDataTimerReplayTest, AReplayAfterAShorterRunPlaysOnFromWhereTheClockStood)
{
    // 500 ms give 25 samples, the last at 24 * 0.02 = 0.48 s, which lies well inside run 1.
    Record(2, 500);
    mRepository->StartReplay(1);
    // The clock stood at the end of run 2.
    EXPECT_NEAR(Time(), 0.48, 1e-9);
    mControl->Play();
    // Play does not go back to the start here, as 0.48 is not the end of run 1; ten ticks add 0.5
    // s.
    Tick(10);
    EXPECT_NEAR(Time(), 0.98, 0.04);
}

// A movie whose end lies past the run's end in data time, its reports reaching the replay in the
// orders seen on a busy machine: whatever the order, the replay ends, paused at its end.
TEST_F(ZDataTimerReplayTest, AReplayFollowingAMovieEndsWhateverOrderTheMoviesEndReportsCome)
{
    // Frames every 1/30 s, the movie starts 0.078 s before the data and ends at 2.018 in data time;
    // the range ends at 2.0.
    constexpr double MovieEnd = 2.018;
    struct Case
    {
        const char* mName;
        std::function<void(ScriptedTimeSync&)> mRun;
    };
    // Reports a time every 0.1 s up to the given one. The margin of 1e-9 keeps the last report,
    // since repeated adding of 0.1 does not hit the limit exactly. Each call begins at 0.1 again,
    // so a second call first sends times behind the replay.
    const auto follow = [](ScriptedTimeSync& sync, double upTo) {
        for (double t = 0.1; t < upTo + 1e-9; t += 0.1)
            sync.ReportTime(t);
    };
    // ReportTime leads the replay while the movie plays; ReportPlaybackTime hands it back to the
    // timer's own clock. The cases vary which of them comes first and which side reaches the end
    // at 2.0.
    const Case cases[] = {
        { "the end report past the end arrives while the clock stands",
            [&](ScriptedTimeSync& sync) {
                follow(sync, 1.9);
                sync.ReportTime(MovieEnd);
                sync.ReportPlaybackTime(MovieEnd);
            } },
        { "the end report comes a little ahead of the time",
            [&](ScriptedTimeSync& sync) {
                follow(sync, 1.9);
                sync.ReportTime(1.98);
                sync.ReportTime(MovieEnd);
                sync.ReportPlaybackTime(MovieEnd);
            } },
        { "the near end report, then the clock reaches the end, then the movie's end",
            [&](ScriptedTimeSync& sync) {
                follow(sync, 1.9);
                sync.ReportTime(1.98);
                sync.ReportPlaybackTime(1.98);
                Tick(10);
                sync.ReportTime(MovieEnd);
                sync.ReportPlaybackTime(MovieEnd);
            } },
        { "the clock's tick reaches the end while the movie still plays",
            [&](ScriptedTimeSync& sync) {
                follow(sync, 1.5);
                sync.ReportPlaybackTime(1.5);
                follow(sync, 1.9);
                Tick(10);
                sync.ReportTime(MovieEnd);
                sync.ReportPlaybackTime(MovieEnd);
            } },
        { "the end reports come after the time was taken to the end",
            [&](ScriptedTimeSync& sync) {
                follow(sync, 1.9);
                sync.ReportTime(2.0);
                sync.ReportPlaybackTime(1.98);
                sync.ReportTime(MovieEnd);
            } },
        { "the movie tells its offset again once it has ended",
            [&](ScriptedTimeSync& sync) {
                follow(sync, 1.5);
                sync.ReportPlaybackTime(1.5);
                // One tick leads to about 1.55, and no time report follows, so the own clock alone
                // has to cover the remaining 0.45 s.
                Tick();
                sync.ReportOffset(-0.078);
            } },
        { "the movie tells its offset again near its end",
            [&](ScriptedTimeSync& sync) {
                follow(sync, 1.9);
                sync.ReportOffset(-0.078);
                sync.ReportTime(MovieEnd);
                sync.ReportPlaybackTime(MovieEnd);
            } },
        { "the movie turns out shorter once the time stands at the run's end",
            [&](ScriptedTimeSync& sync) {
                follow(sync, 1.9);
                sync.ReportTime(1.98);
                // With 1.8 s the movie ends at 1.8 + 0.078 = 1.878, before the run's last sample
                // at 1.98, while the replay already stands at 1.98.
                sync.mDuration = 1.8;
                sync.ReportOffset(-0.078);
                sync.ReportPlaybackTime(1.878);
            } },
        { "the playback report at the end comes before the time report",
            [&](ScriptedTimeSync& sync) {
                follow(sync, 1.9);
                sync.ReportPlaybackTime(MovieEnd);
                sync.ReportTime(MovieEnd);
            } },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.mName);
        ScriptedTimeSync sync;
        // The movie ends at 1.94 + 0.078 = 2.018. On a grid of 1/30 s the last point not past it
        // is 60/30 = 2.0, the end asserted below.
        sync.mStep = 1.0 / 30.0;
        sync.mOffset = -0.078;
        sync.mDuration = 1.94;
        mRepository->AddTimeSync(&sync);
        ReplayNotices notices;
        // A failed assertion leaves the lambda; the sync still leaves the replay below.
        [&] {
            mRepository->StartReplay(1);
            ASSERT_TRUE(mTimer->IsReplayReady());
            double start = 0.0;
            double end = 0.0;
            Range(start, end);
            ASSERT_NEAR(end, 2.0, 1e-9);
            notices.Listen(*mControl);
            mControl->GoToStart();
            mControl->Play();
            // The movie covers the time from 0.078 on; from there its reports drive the time.
            Tick(4);
            ASSERT_FALSE(mTimer->IsClockActive());
            each.mRun(sync);
            // Twenty ticks are 1 s, more than any case leaves to play, so a replay still running
            // after them would not end by itself.
            Tick(20);
            EXPECT_FALSE(mControl->IsPlaying());
            // However many end reports arrive, the pause is announced once.
            EXPECT_EQ(notices.mPaused, 1);
            // Read again, because a movie that turned out shorter can pull the end in.
            Range(start, end);
            EXPECT_NEAR(Time(), end, 1e-9);
            EXPECT_FALSE(mTimer->IsClockActive());
        }();
        mRepository->StopReplay();
        mRepository->RemoveTimeSync(&sync);
    }
}
} // namespace
