/*
 * Records, replays, resets and destroys a repository on a test clock and checks what its listeners
 * and data sets show afterwards. Small handler classes turn events into text lines or counts, and
 * two measurement subclasses report what a replay does to them. The stop tests share one pattern:
 * start a recording or replay, let some time pass, then take the repository away and look for the
 * same traces an ordinary stop leaves. The longest test collects its events and its own findings
 * in one list and compares that text with a golden file, so the order of its steps is part of the
 * expected result.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordingFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/repository/ScriptedTimeSync.h"

#include "framework/core/events/ZOneArgDelegate.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataParameterValueChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SurrogateTimeSync.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/DataCollectionEventArgs.h"
#include "framework/constants/DataModelIdentifiers.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {
// Writes the repository's collection events and the removals of data sets it hears.
class CollectionLog : public ZEventHandlerHost
{
public:
    void Listen(ZDataRepository& repository)
    {
        repository.DataCollectionStarted.AddHandler(ZTwoArgDelegate(this, &CollectionLog::OnStarted));
        repository.DataCollectionStopped.AddHandler(ZTwoArgDelegate(this, &CollectionLog::OnStopped));
    }
    // Removals are raised by the measurement and not by the repository, so a measurement has to be
    // watched separately from Listen.
    void Watch(ZData::IDataMeasurement& measurement)
    {
        measurement.DataSetDeleted.AddHandler(ZTwoArgDelegate(this, &CollectionLog::OnDataSetDeleted));
    }

    // Lines stand in the order of arrival. The golden-file test also appends its own lines here,
    // which places its findings between the events.
    QStringList mLines;
    // Kept apart from mLines, so that a removal changes no text that is compared.
    int mRemovals = 0;

private:
    // Puts the run number in place of the id, so that the line can be compared with a fixed
    // string.
    static QString RunOf(const QUuid& runId)
    {
        return QString::number(ZDataRepository::GetDataParameterManager()->GetRunNumber(runId));
    }
    void OnStarted(ZData::IRepository&, ZData::DataCollectionEventArgs& args)
    {
        mLines << QStringLiteral("event4 new=%1 old=%2 run=%3")
                      .arg(args.mNewMode)
                      .arg(args.mOldMode)
                      .arg(RunOf(args.mRunId));
    }
    void OnStopped(ZData::IRepository&, ZData::DataCollectionEventArgs& args)
    {
        mLines << QStringLiteral("event5 old=%1").arg(args.mOldMode);
    }
    void OnDataSetDeleted(ZData::IDataMeasurement&, ZData::ZDataSetDeletedEventArgs&) { ++mRemovals; }
};

// Writes a line for every stop time a run is given.
class StopTimeLog : public ZEventHandlerHost
{
public:
    // Subscribes to the parameter manager through the static accessor without a null check, so the
    // repository has to exist before this log is made.
    StopTimeLog()
    {
        ZDataRepository::GetDataParameterManager()->RunParameterValueChanged.AddHandler(
            ZTwoArgDelegate(this, &StopTimeLog::OnChanged));
    }
    ~StopTimeLog() override
    {
        // The manager can be gone by now if the repository was destroyed first; then there is no
        // subscription left to take back.
        if (ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager())
            manager->RunParameterValueChanged.RemoveHandler(ZTwoArgDelegate(this, &StopTimeLog::OnChanged));
    }
    QStringList mLines;

private:
    void OnChanged(ZData::IDataParameterControl&, ZData::ZDataParameterValueChangedEventArgs& args)
    {
        // The event covers run parameters in general, so the id is compared first and changes of
        // other parameters write no line.
        if (args.ParameterId == BuiltInParameterIds[RunStopTimeParameter])
            mLines << QStringLiteral("stop time of run %1").arg(args.Number);
    }
};

// A measurement that notes, beyond its own life, that the replay let it go.
class ReplayDetachWatcher : public TestDataMeasurement
{
public:
    explicit ReplayDetachWatcher(bool& detached)
        : mDetached(detached)
    {
    }
    void DetachReplay() override
    {
        // Has to come before the base call, which may end the attached state. A detach of a
        // measurement that was not attached leaves the flag alone.
        if (IsReplayAttached())
            mDetached = true;
        TestDataMeasurement::DetachReplay();
    }

private:
    // Refers to a variable of the test, because the repository owns this object and the test reads
    // the flag after the repository is gone.
    bool& mDetached;
};

// A measurement that counts the replay steps the repository hands it.
class ReplayStepCounter : public TestDataMeasurement
{
public:
    void OnReplayTimeUpdated(const ZDataValue&) override { ++mSteps; }
    int mSteps = 0;
};

// Adds two replay helpers to the recording fixture: one checks a single moment of a replay, the
// other runs a whole replay and calls the first after each poll.
class ZDataRepositoryRecordingTest : public RecordingTest
{
protected:
    // Every data set bound to the replay shows exactly its values up to the replay time.
    void ExpectBoundDataSetsShowUpTo(const QUuid& runId, double time, int& bound)
    {
        // Starts again at zero on each call, so after the polling loop the caller holds the count
        // of the last poll and not a sum.
        bound = 0;
        for (ZDataSource* source : mRepository->GetSources()) {
            auto* measurement = ZDataRepository::ToDataMeasurement(source->GetDataSourceInterface());
            ZDataSet* dataSet = measurement ? measurement->LookupDataSet(runId) : nullptr;
            // Sources that are no measurement, have no data set for this run or are not bound to
            // the replay do not count.
            if (!dataSet || !dataSet->IsReplayActive())
                continue;
            ++bound;
            // GetCount gives the part the replay shows, while the Full calls reach the whole data
            // set. With times 0, 0.02 and 0.04 and a replay time of 0.03 the loop counts two rows,
            // and GetCount has to say two as well. The loop ends at the first later time, so it
            // relies on ascending times. The 1e-9 keeps a sample that lies exactly on the replay
            // time from being lost to rounding.
            const uint32_t shown = dataSet->GetCount();
            uint32_t expected = 0;
            ZDataValue t;
            while (expected < dataSet->GetFullCount()
                && dataSet->GetIndependentValueFull(expected, t) == ZData::NoError
                && t.GetValue() <= time + 1e-9)
                ++expected;
            // A failed ASSERT leaves this helper alone; the polling loop that called it goes on.
            ASSERT_EQ(shown, expected) << "replay time " << time;
        }
    }

    // Plays run 1 at speed 1 to its end on the test clock, then stops the replay.
    void ReplayToEnd(const QUuid& runId, QStringList& lines)
    {
        // The repository owns it.
        auto& counter = *new ReplayStepCounter;
        // The counter needs a data set of this run before the replay starts, as that is what makes
        // it one of the bound sets counted below.
        counter.Add(1, 1, runId);
        mRepository->AddDataSource(&counter);
        struct Pauses : ZEventHandlerHost
        {
            int mCount = 0;
            void On(ZData::IDataReplayControl&) { ++mCount; }
        } pauses;
        mRepository->StartReplay(1);
        // When StartReplay returns, the setup has to be complete: the state says replay and no
        // setup is still in progress.
        EXPECT_EQ(mRepository->GetCollectionState().mCollectionKind, ZData::CollectionState::Replay);
        EXPECT_FALSE(mRepository->IsReplaySetupInProgress());
        ZData::IDataReplayControl* control = mRepository->GetDataReplayControl();
        ASSERT_NE(control, nullptr);
        control->PlaybackPaused.AddHandler(ZOneArgDelegate(&pauses, &Pauses::On));
        ZDataValue start;
        ZDataValue end;
        control->GetReplayRange(start, end);
        lines << QStringLiteral("replay range: %1 .. %2 step %3")
                     .arg(start.GetValue())
                     .arg(end.GetValue())
                     .arg(mRepository->GetTimer()->GetReplayStep());
        control->Play();
        int bound = 0;
        int polls = 0;
        // The replay ends by itself, which clears IsPlaying. The cap of 100 polls turns a replay
        // that never ends into a failed check instead of an endless loop.
        for (; control->IsPlaying() && polls < 100; ++polls) {
            ASSERT_TRUE(mClock->AdvanceMs(PollMs));
            ExpectBoundDataSetsShowUpTo(runId, control->GetReplayTime(), bound);
        }
        // The master time and date-time, sensor A and the counter.
        EXPECT_EQ(bound, 4);
        EXPECT_LT(polls, 100);
        lines << QStringLiteral("played to end: PlaybackPaused %1, replay time %2")
                     .arg(pauses.mCount)
                     .arg(control->GetReplayTime());
        // Every poll has to bring the counter at least one step on average; more are allowed.
        EXPECT_GE(counter.mSteps, polls);

        // Stopping has to undo the binding on both sides: no measurement stays attached, and no
        // handler stays on the control's time event.
        mRepository->StopReplay();
        for (ZDataSource* source : mRepository->GetSources()) {
            if (ZDataMeasurement* measurement
                = ZDataRepository::ToDataMeasurement(source->GetDataSourceInterface()))
                EXPECT_FALSE(measurement->IsReplayAttached()) << source->GetLongName().toStdString();
        }
        EXPECT_EQ(control->ReplayTimeUpdated.HandlerCount(), 0);
        EXPECT_TRUE(mRepository->GetCollectionState().mCurrentRunId.isNull());
        EXPECT_EQ(mRepository->GetCollectionState().mCollectionKind, ZData::CollectionState::NoCollection);
        const int steps = counter.mSteps;
        // The control is still used after the stop. Play must have no effect then: half a second
        // passes without a step reaching the counter.
        control->Play();
        ASSERT_TRUE(mClock->AdvanceMs(500));
        EXPECT_FALSE(control->IsPlaying());
        EXPECT_EQ(counter.mSteps, steps);
        // Takes the counter out again, so that the recording the caller makes next runs without
        // it.
        EXPECT_TRUE(mRepository->DeleteDataSource(counter.GetEUID(), false));
    }
};

// A new experiment while a plain start records ends that recording first, as a stop would: its
// listeners hear the stop, the run gets its stop time and the surrogate sync goes with it.
TEST_F(ZDataRepositoryRecordingTest, ANewExperimentDuringARecordingStopsItFirst)
{
    AddSensor(QStringLiteral("A"), 0.02);
    CollectionLog log;
    log.Listen(*mRepository);
    StopTimeLog stopTimes;
    StartSampling();
    mRepository->BeginCollection(1, 1, QStringLiteral("Run 1"), 1);
    PollFor(500);
    // Checked before the reset, because the null check further down proves something only if a
    // surrogate was there.
    ASSERT_NE(mRepository->GetSurrogateTimeSync(), nullptr);

    mRepository->Reset();
    // The whole list is compared, so a second stop event or a swapped order fails too.
    EXPECT_EQ(log.mLines, (QStringList { "event4 new=1 old=0 run=1", "event5 old=1" }));
    EXPECT_EQ(stopTimes.mLines, QStringList { "stop time of run 1" });
    EXPECT_FALSE(mRepository->IsCollecting());
    EXPECT_EQ(mRepository->GetSurrogateTimeSync(), nullptr);
    // The timer itself survives the reset; what has to go is its list of time syncs.
    ASSERT_NE(mRepository->GetTimer(), nullptr);
    EXPECT_TRUE(mRepository->GetTimer()->GetTimeSyncs().isEmpty());
}

// The repository that goes during a plain start ends it first: its listeners hear the stop, and the
// surrogate sync leaves the data timer before either goes.
TEST_F(ZDataRepositoryRecordingTest, DestroyingTheRepositoryDuringARecordingStopsItFirst)
{
    AddSensor(QStringLiteral("A"), 0.02);
    CollectionLog log;
    log.Listen(*mRepository);
    StartSampling();
    mRepository->BeginCollection(1, 1, QStringLiteral("Run 1"), 1);
    PollFor(200);
    ASSERT_NE(mRepository->GetSurrogateTimeSync(), nullptr);

    ZDataRepository::DestroyInstance();
    // The object behind the pointer no longer exists.
    mRepository = nullptr;
    // value(1) gives an empty string when the list is too short, so a missing stop line shows as a
    // plain mismatch and not as an access past the end.
    EXPECT_EQ(log.mLines.value(1), "event5 old=1");
}

// The repository that goes during a replay ends it first: every measurement and time sync is let go.
TEST_F(ZDataRepositoryRecordingTest, DestroyingTheRepositoryDuringAReplayStopsItFirst)
{
    AddSensor(QStringLiteral("A"), 0.02);
    Record(1, 1000);
    bool detached = false;
    // The repository owns it.
    auto* watcher = new ReplayDetachWatcher(detached);
    watcher->Add(1, 1, RunId(1));
    mRepository->AddDataSource(watcher);
    // Belongs to the test and outlives the repository, so its list of calls can still be read
    // after the destruction.
    ScriptedTimeSync sync;
    mRepository->AddTimeSync(&sync);
    mRepository->StartReplay(1);
    ZData::IDataReplayControl* control = mRepository->GetDataReplayControl();
    ASSERT_NE(control, nullptr);
    control->Play();
    // 200 ms into a run of about 1000 ms leaves the replay in the middle, so its end cannot come
    // from having played through.
    ASSERT_TRUE(mClock->AdvanceMs(200));
    ASSERT_TRUE(watcher->IsReplayAttached());
    // Drops the calls made by starting and playing, so that Pause and SeekToEnd below can only
    // come from the destruction.
    sync.mCalls.clear();

    ZDataRepository::DestroyInstance();
    mRepository = nullptr;
    // Read through the test's own flag, since the watcher belonged to the repository and must not
    // be touched any more.
    EXPECT_TRUE(detached);
    EXPECT_TRUE(sync.mCalls.contains(QStringLiteral("Pause"))) << sync.mCalls.join(", ").toStdString();
    EXPECT_TRUE(sync.mCalls.contains(QStringLiteral("SeekToEnd"))) << sync.mCalls.join(", ").toStdString();
}

// The data sets a calibration run records carry the repository's calibration-run name, numbered.
TEST_F(ZDataRepositoryRecordingTest, ACalibrationRunsDataSetsAreNamedAfterIt)
{
    SimulatedSensor& a = AddSensor(QStringLiteral("A"), 0.02);
    StartSampling();
    mRepository->BeginTimedCollection(
        ZDataSet::DataGroupCalibrationRun, 3, QStringLiteral("Calibration"), 1, 0.0, false, NoStop);
    // Taken while the recording runs, because the lookups after the finish still need the id.
    const QUuid runId = mRepository->GetCollectionState().mCurrentRunId;
    PollFor(200);
    mRepository->FinishTimedCollection();
    ZDataSet* sensor = MirrorOf(a)->LookupDataSet(runId);
    ZDataSet* time = mRepository->GetMasterTime()->LookupDataSet(runId);
    ASSERT_NE(sensor, nullptr);
    ASSERT_NE(time, nullptr);
    for (ZDataSet* dataSet : { sensor, time }) {
        EXPECT_EQ(dataSet->GetDataGroup(), ZDataSet::DataGroupCalibrationRun);
        EXPECT_GT(dataSet->GetCount(), 0u);
        // Both data sets answer with this text until the repository is given a calibration-run
        // name.
        EXPECT_EQ(dataSet->GetName(), "!CalibrationRun!");
    }
    // The data sets were recorded before this call and still change their names, so the name is
    // worked out when it is read. %1 takes the run number, here 3.
    mRepository->SetCalibrationRunName(QStringLiteral("Calibration run %1"));
    EXPECT_EQ(sensor->GetName(), "Calibration run 3");
    EXPECT_EQ(time->GetName(), "Calibration run 3");
}

// Takes one sensor through recording, replay, recording again, unplugging and replugging. The
// stages build on each other: the replay needs run 1, and the second recording needs a data set it
// can replace.
TEST_F(ZDataRepositoryRecordingTest, TwoSecondsFromOneSensorUnpluggedAndReplugged)
{
    SimulatedSensor& a = AddSensor(QStringLiteral("A"), 0.02);
    ZSensorMeasurement* mirror = MirrorOf(a);
    ASSERT_NE(mirror, nullptr);
    CollectionLog log;
    log.Listen(*mRepository);
    log.Watch(*mirror);

    StartSampling();
    mRepository->BeginTimedCollection(1, 1, QStringLiteral("Run 1"), 1, 0.0, false, NoStop);
    const QUuid runId = RunId(1);
    ASSERT_FALSE(runId.isNull());
    ZDataTimer* timer = mRepository->GetTimer();
    log.mLines << QStringLiteral("data timer: period %1 own clock %2, source %3")
                      .arg(timer->GetPeriod())
                      .arg(timer->UsesOwnClock() ? QStringLiteral("on") : QStringLiteral("off"))
                      .arg(timer->GetHardwareTimeSource() == &a.mMeasurement->mStream
                              ? QStringLiteral("A")
                              : QStringLiteral("none"));
    ZDataSet* run = mirror->LookupDataSet(runId);
    ASSERT_NE(run, nullptr);
    // Attached after the start and before the first poll, so that it hears the notices of the
    // whole recording.
    NoticeCounter notices(*run);
    PollFor(2000);
    // A poll may deliver several samples in one block, yet listeners get a single notice for the
    // block.
    EXPECT_EQ(notices.mCount, 2000 / PollMs) << "one notice per poll";
    mRepository->FinishTimedCollection();

    ZDataValue first;
    ZDataValue last;
    ASSERT_EQ(run->GetIndependentValue(0, first), ZData::NoError);
    ASSERT_EQ(run->GetIndependentValue(run->GetCount() - 1, last), ZData::NoError);
    // The finish has just written the stop line, so this summary is joined to that line and does
    // not form one of its own.
    log.mLines.last() += QStringLiteral("; run 1: A %1 samples, time %2 .. %3")
                             .arg(run->GetCount())
                             .arg(first.GetValue())
                             .arg(last.GetValue());
    // Row i was sampled at i * 0.02 s, so row 50 has to hold Signal(1.0). A lost or doubled sample
    // would shift the rows after it and show up here.
    for (uint32_t i = 0; i < run->GetCount(); ++i) {
        ZDataValue value;
        ASSERT_EQ(run->GetValue(i, value), ZData::NoError);
        EXPECT_NEAR(value.GetValue(), Signal(i * 0.02), 1e-12) << "sample " << i;
    }
    // The master time's run column holds the same times.
    ZData::IDataRead* times = mRepository->GetMasterTime()->GetDataRead(runId);
    ASSERT_NE(times, nullptr);
    // Has to hold before the loop: the master time gets one row for each sample of the sensor.
    ASSERT_EQ(times->GetCount(), run->GetCount());
    for (uint32_t i = 0; i < times->GetCount(); ++i) {
        ZDataValue time;
        ASSERT_EQ(times->GetValue(i, time), ZData::NoError);
        EXPECT_NEAR(time.GetValue(), i * 0.02, 1e-9) << "row " << i;
    }

    ReplayToEnd(runId, log.mLines);

    // Recording into run 1 again replaces its data set, announced once.
    const int removalsBefore = log.mRemovals;
    StartSampling();
    mRepository->BeginTimedCollection(1, 1, QStringLiteral("Run 1"), 1, 0.0, false, NoStop);
    EXPECT_EQ(log.mRemovals, removalsBefore + 1);
    // Looked up by id again, because the data set that the variable run points at has just been
    // replaced.
    EXPECT_NE(mirror->LookupDataSet(runId), nullptr);
    PollFor(200);
    mRepository->FinishTimedCollection();
    // Takes out the start and stop lines of the second recording, which the golden text does not
    // contain.
    log.mLines.removeLast();
    log.mLines.removeLast();

    // Read before the unplugging, since both lookups below go by this id.
    const QUuid euid = mirror->GetEUID();
    mRepository->OnMeasurementRemoved(a.mMeasurement->Handle(), true);
    // Kept means three things together: the source is gone from the active list, the very same
    // object is found among the deleted ones, and it has let go of its hardware.
    const bool kept = mRepository->GetDataSource(euid) == nullptr
        && mRepository->GetDeletedDataSource(euid) == mirror && mirror->GetHardwareMeasurement() == nullptr;
    mRepository->OnMeasurementAdded(a.mMeasurement->Handle(), true);
    // Compares pointers, so a new mirror with the same id would not pass as restored.
    const bool restored = mRepository->GetDataSource(euid) == mirror
        && mirror->GetHardwareMeasurement() == a.mMeasurement->Handle();
    log.mLines << QStringLiteral("unplug A: source deleted (%1); replug A: %2")
                      .arg(kept ? QStringLiteral("kept for undo") : QStringLiteral("not kept"),
                          restored ? QStringLiteral("restored, same EUID") : QStringLiteral("not restored"));

    QFile golden(qEnvironmentVariable("VELMARIN_TEST_FIXTURES") + QStringLiteral("/Recording.golden"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly | QIODevice::Text));
    // The last newline is added by hand because join puts none after the final line. Text mode
    // reads the golden file with plain newlines on every platform.
    EXPECT_EQ(log.mLines.join('\n') + '\n', QString::fromUtf8(golden.readAll()));
}
} // namespace

// A run whose Stop waited for its last data keeps the moment of the Stop as its Stop Time, not the
// moment the data came; a run stopped at once keeps its finish's moment.
TEST_F(ZDataRepositoryRecordingTest, ARunsStopTimeIsWhenItsStopWasAskedNotWhenItsLastDataCame)
{
    AddSensor(QStringLiteral("A"), 0.02);
    StartSampling();
    ZDataParameterManager* manager = ZDataRepository::GetDataParameterManager();
    // Goes from the run number to the row id, then reads the stop time from that row.
    const auto stopTimeOf = [manager](uint32_t run) {
        QVariant value;
        manager->GetParameterValue(
            value, manager->GetRunRowId(run), BuiltInParameterIds[RunStopTimeParameter]);
        return value.toDateTime();
    };
    mRepository->BeginCollection(1, 1, QStringLiteral("Run 1"), 1);
    PollFor(200);
    // The Stop was clicked 4 s before the sound up to it came.
    const QDateTime clicked = QDateTime::currentDateTime().addSecs(-4);
    // Has to be set before the finish, which writes the stop time.
    mRepository->SetStopMoment(clicked);
    mRepository->FinishCollection();
    // Compared exactly: the moment is stored as it was given, not taken from the clock again.
    EXPECT_EQ(stopTimeOf(1), clicked);

    mRepository->BeginCollection(1, 2, QStringLiteral("Run 2"), 1);
    PollFor(200);
    // No stop moment is set for run 2. One left over from run 1 would lie about 4 s before this
    // time and fail the check.
    const QDateTime before = QDateTime::currentDateTime();
    mRepository->FinishCollection();
    EXPECT_GE(stopTimeOf(2), before) << "the first run's Stop moment stayed for the next one";
}
