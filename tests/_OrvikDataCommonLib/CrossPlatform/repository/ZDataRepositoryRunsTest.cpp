/*
 * Follows runs, trials and snapshots through the repository singleton and its parameter manager,
 * comparing stored values, return codes and the exact order of events. The manager holds the rows
 * of runs and trials, while the measurements hold the data sets, which are tied to a run by
 * carrying its id. Tests act mostly through the repository and then read the manager or the data
 * sets to see that both sides agree. Event logs are emptied between steps, so each expected list
 * covers just the calls since the last emptying. The fixture makes a new repository for each test
 * and destroys it afterwards, because the instance is shared by the whole process.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetFixtures.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/storage/StagingFolderTest.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/parameters/ParameterManagerTest.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/repository/FakeConnectedSensors.h"
#include "tests/support/xml/DomComparison.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetNameChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/DataParameterCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DataModelIdentifiers.h"

#include <QDateTime>
#include <QDomDocument>
#include <QFile>

namespace {
namespace Codes = DataParameterCodes;

// Writes one line per trial event of the repository.
class TrialEventLog : public ZEventHandlerHost
{
public:
    // All six events write into one list, so the order across different events can be checked, for
    // example that "deleting" comes before "deleted".
    void Listen(ZData::IRepositoryTrialControl& trials)
    {
        using Log = TrialEventLog;
        trials.TrialAdded.AddHandler(ZTwoArgDelegate(this, &Log::OnAdded));
        trials.TrialDeleting.AddHandler(ZTwoArgDelegate(this, &Log::OnDeleting));
        trials.TrialDeleted.AddHandler(ZTwoArgDelegate(this, &Log::OnDeleted));
        trials.TrialUndeleted.AddHandler(ZTwoArgDelegate(this, &Log::OnUndeleted));
        trials.CurrentTrialChanged.AddHandler(ZTwoArgDelegate(this, &Log::OnCurrent));
        trials.RunMovedToTrial.AddHandler(ZTwoArgDelegate(this, &Log::OnMoved));
    }
    // Returns the lines and empties the list, so the next check starts from nothing; calling it
    // without using the result discards the events of the preparation.
    QStringList Take()
    {
        QStringList lines = mLines;
        mLines.clear();
        return lines;
    }
    QStringList mLines;

private:
    using Trials = ZData::IRepositoryTrialControl;
    // Optional parts are written only when set, so a plain "added 1" also states that the event
    // carried no trial info and no flag. A deletion of trial 3 with the flag set reads "deleting 3
    // kept".
    void Log(const char* event, const ZData::TrialEventArgs& args)
    {
        mLines << QStringLiteral("%1 %2%3%4")
                      .arg(QLatin1String(event))
                      .arg(args.mTrialNumber)
                      .arg(args.mTrialInfo ? QStringLiteral(" with info") : QString(),
                          args.mFlag ? QStringLiteral(" kept") : QString());
    }
    void OnAdded(Trials&, ZData::TrialEventArgs& args) { Log("added", args); }
    void OnDeleting(Trials&, ZData::TrialEventArgs& args) { Log("deleting", args); }
    void OnDeleted(Trials&, ZData::TrialEventArgs& args) { Log("deleted", args); }
    void OnUndeleted(Trials&, ZData::TrialEventArgs& args) { Log("undeleted", args); }
    void OnCurrent(Trials&, ZData::TrialEventArgs& args) { Log("current", args); }
    // A move has its own argument type with both trial numbers, so it cannot share the common
    // writer; run 1 going from trial 3 to trial 1 reads "run 1 moved 3 -> 1".
    void OnMoved(Trials&, ZData::ZRunMovedToTrialEventArgs& args)
    {
        mLines << QStringLiteral("run %1 moved %2 -> %3")
                      .arg(args.mRunNumber)
                      .arg(args.mPreviousTrialNumber)
                      .arg(args.mNewTrialNumber);
    }
};

// Writes the run rows the manager removes and restores, as the golden text has them.
class RunRowLog : public ZEventHandlerHost
{
public:
    // The suffix comes from the test and not from the event, so the note must be set before the
    // deletion that it describes.
    void OnRunDeleted(ZData::IDataParameterControl&, ZData::ZDataParameterRowChangedEventArgs& args)
    {
        mLines << QStringLiteral("RunDeleted %1%2").arg(args.Number).arg(mDeletionNote);
    }
    void OnRunUndeleted(ZData::IDataParameterControl&, ZData::ZDataParameterRowChangedEventArgs& args)
    {
        mLines << QStringLiteral("RunUndeleted %1").arg(args.Number);
    }
    QString mDeletionNote;
    QStringList mLines;
};

// Gives each test a fresh repository and the manager that belongs to it. Both pointers are
// borrowed from the singleton and are dead once the instance is destroyed.
class ZDataRepositoryRunsTest : public StagingFolderTest
{
protected:
    // The enumerator is used directly as an index into the id table, so the order of the two must
    // agree.
    static const QUuid& Id(BuiltInParameter parameter) { return BuiltInParameterIds[parameter]; }

    void SetUp() override
    {
        StagingFolderTest::SetUp();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        mManager = ZDataRepository::GetDataParameterManager();
        // A fatal failure during set-up makes the test framework skip the test body, so the tests
        // use both pointers without checking them.
        ASSERT_NE(mRepository, nullptr);
        ASSERT_NE(mManager, nullptr);
    }
    // One test destroys the instance itself, so this call can also come when there is no instance
    // left.
    void TearDown() override { ZDataRepository::DestroyInstance(); }

    TestDataMeasurement* Register(int32_t type)
    {
        auto* measurement = new TestDataMeasurement(type);
        // The measurement is handed to the repository and is not deleted by the tests; the
        // returned pointer is for use while the repository still holds it.
        mRepository->AddDataSource(measurement);
        return measurement;
    }

    // Keeps the manager's order of runs, so the golden text fixes that order too. Runs 1 and 2 in
    // trial 1 give "runs of trial 1: 1 2".
    QString RunsOfTrial(uint32_t trial)
    {
        QStringList runs;
        for (uint32_t run : mManager->GetRunsOfTrial(trial))
            runs << QString::number(run);
        return QStringLiteral("runs of trial %1: %2").arg(trial).arg(runs.join(' '));
    }

    // Any code but Done becomes an invalid variant, so a missing row, a missing parameter and an
    // empty value look alike to the caller. Tests that need to tell them apart compare the code
    // itself.
    QVariant RunValue(uint32_t run, const QUuid& id)
    {
        // The variant carries this text into the call; if a call answered Done without writing a
        // value, the text would come back and fail the comparison.
        QVariant value(QStringLiteral("NoFormat"));
        return mManager->GetRunParameterValue(value, run, id) == Codes::Done ? value : QVariant();
    }

    ZDataRepository* mRepository = nullptr;
    ZDataParameterManager* mManager = nullptr;
};

TEST_F(ZDataRepositoryRunsTest, TrialsAndRunsFollowTheGoldenStory)
{
    QStringList log;
    RunRowLog rows;
    mManager->RunDeleted.AddHandler(ZTwoArgDelegate(&rows, &RunRowLog::OnRunDeleted));
    mManager->RunUndeleted.AddHandler(ZTwoArgDelegate(&rows, &RunRowLog::OnRunUndeleted));

    mRepository->CreateTrial(1, QStringLiteral("Trial 1"));
    mRepository->CreateTrial(2, QStringLiteral("Trial 2"));
    // A new run joins the trial that is current when it is created, so the switches between the
    // calls put runs 1 and 2 into trial 1 and run 3 into trial 2.
    mRepository->SetCurrentTrial(1);
    mRepository->CreateParameterRun(0, 1, QStringLiteral("Run 1"));
    mRepository->CreateParameterRun(0, 2, QStringLiteral("Run 2"));
    mRepository->SetCurrentTrial(2);
    mRepository->CreateParameterRun(0, 3, QStringLiteral("Run 3"));
    log << RunsOfTrial(1) << RunsOfTrial(2);

    uint32_t previousTrial = 0;
    // The returned code goes into the log as well, so the golden text covers the answer and, in
    // the next lines, the effect: run 2 leaves trial 1 and appears in trial 2.
    log << QStringLiteral("move run 2 -> trial 2: %1").arg(mManager->MoveRunToTrial(2, 2, previousTrial));
    log << RunsOfTrial(1) << RunsOfTrial(2);

    // The row id is fetched while the run exists, because both the deletion and the restoring name
    // the run by this id.
    const QUuid run3 = mManager->GetRunRowId(3);
    rows.mDeletionNote = QStringLiteral(" (kept for undo)");
    mRepository->DeleteRun(run3, true, 0);
    mRepository->UndeleteRun(run3);
    // The row events are copied here, before the reset, so whatever the reset and the loading
    // raise does not get into the compared text.
    log << rows.mLines;

    // The snapshot must be taken before the reset, which clears the manager. Saving again after
    // loading and comparing the two documents shows whether anything was lost on the way.
    const QDomDocument saved = SavedRunParameters(*mManager);
    mRepository->Reset();
    mManager->LoadRunParameters(saved.toByteArray());
    const bool equal = SameElement(saved.documentElement(), SavedRunParameters(*mManager).documentElement());
    log << QStringLiteral("RunParameters round trip: %1").arg(equal ? "equal" : "different");

    // If the environment variable is not set, the path is just the file name below the root, and
    // the check on the next line ends the test there.
    QFile golden(qEnvironmentVariable("VELMARIN_TEST_FIXTURES") + QStringLiteral("/TrialsAndRuns.golden"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly | QIODevice::Text));
    // Joining puts line breaks between the lines only, so one is added for the end of the file.
    // Text mode turns Windows line ends into plain ones, which lets the same comparison work on
    // each platform.
    EXPECT_EQ(log.join('\n') + '\n', QString::fromUtf8(golden.readAll()));
}

TEST_F(ZDataRepositoryRunsTest, ARunsRowIsWrittenOnceAndItsRatesAndModeEveryTime)
{
    FakeConnectedSensors sensors;
    const ZData::IConnectedSensors::Sensor force = sensors.Add("Force", 0.1);
    // The third argument marks the camera as excluded, so its rate of 0.02 must be missing from
    // the recorded map while 0.1 of the force sensor is there.
    sensors.Add("Camera", 0.02, true);
    const QUuid trial = mRepository->CreateTrial(1, "T");
    mRepository->SetCurrentTrial(1);
    const QUuid mass = QUuid::createUuid();
    mManager->AddRunParameter(mass, "Mass", Codes::UserDefined);
    // The preset has to be in place before the trial gets its first run, because that run is the
    // one that takes it.
    mManager->SetParameterPreset(mass, trial, 2.0);
    ParameterEventLog events;
    events.mNames = { { Id(RunNumberParameter), "Number" }, { Id(RunNameParameter), "Name" } };
    events.mRowValueId = Id(RunNameParameter);
    events.Listen(*mManager);

    const QUuid run = QUuid::createUuid();
    mRepository->WriteRunParameters(run, sensors.GetSensors(), 5, "Five", 1);
    EXPECT_EQ(RunValue(5, Id(RunTrialParameter)), trial);
    EXPECT_EQ(RunValue(5, Id(RunNameParameter)), "Five");
    EXPECT_EQ(RunValue(5, Id(RecordingModeParameter)), 1);
    EXPECT_EQ(
        RunValue(5, Id(SamplingRatesParameter)).toMap(), (QVariantMap { { force.mId.toString(), 0.1 } }))
        << "excluded sensors record no rate";
    EXPECT_EQ(RunValue(5, mass), 2.0) << "the trial's first run takes its presets";
    EXPECT_EQ(mManager->GetRunsOfTrial(1), QVector<uint32_t> { 5 });
    // Drops the events of the first writing, so that the later look for the deletion line sees
    // newer events only.
    events.Take();

    // The row exists: only mode and rates are written.
    mRepository->WriteRunParameters(run, {}, 5, "Ignored", 2);
    EXPECT_EQ(RunValue(5, Id(RunNameParameter)), "Five");
    EXPECT_EQ(RunValue(5, Id(RecordingModeParameter)), 2);
    EXPECT_TRUE(RunValue(5, Id(SamplingRatesParameter)).toMap().isEmpty());

    // Another run of the number removes the first for good.
    const QUuid other = QUuid::createUuid();
    // A different id with the same number 5 takes the number over. The old row is not kept for
    // undo, so restoring it afterwards must have no effect.
    mRepository->WriteRunParameters(other, {}, 5, "Again", 1);
    EXPECT_EQ(mManager->GetRunRowId(5), other);
    EXPECT_FALSE(mManager->HasRunRow(run));
    EXPECT_TRUE(events.Take().contains("RunDeleted 1 #5 Five"));
    mManager->UndeleteRunRow(run);
    EXPECT_FALSE(mManager->HasRunRow(run)) << "nothing kept to restore";

    // The preview run joins no trial.
    mRepository->WriteRunParameters(AutoRunDataSetId, {}, ZDataMeasurement::PreviewRunNumber, "Preview", 1);
    EXPECT_EQ(mRepository->GetPreviewRunId(), AutoRunDataSetId);
    // Run numbers are unsigned in the manager, so -4 is looked up as 4294967292.
    EXPECT_TRUE(QUuid(RunValue(uint32_t(-4), Id(RunTrialParameter)).toString()).isNull());
    // Trial 0 stands for no trial, although trial 1 is current while the preview run is written.
    EXPECT_EQ(mManager->GetTrialOfRun(uint32_t(-4)), 0u);
}

TEST_F(ZDataRepositoryRunsTest, RunsTakeTheirDataSetsAlongAndTimeMeasurementsHearFirst)
{
    TestDataMeasurement* sensor = Register(1000);
    TestDataMeasurement* untouched = Register(1007);
    ZTimeMeasurement* master = mRepository->GetMasterTime();
    ZTimeMeasurement* dateTime = mRepository->GetMasterDateTime();
    mRepository->CreateTrial(1, "T");
    mRepository->SetCurrentTrial(1);
    mRepository->CreateParameterRun(0, 1, "Run 1");
    const QUuid run = mManager->GetRunRowId(1);
    // The log listens to the measurements before any data set exists, so the additions are seen. A
    // set can be given its label only once it exists, which is why each addition is logged with a
    // question mark.
    DataSetNoticeLog notices;
    notices.Listen(*sensor);
    notices.Listen(*master);
    notices.Listen(*dateTime);
    // This measurement never gets a data set; it is listened to so that any stray notice from it
    // would break the exact lists below.
    notices.Listen(*untouched);
    ZDataSet* sensorRun = sensor->Add(1, 1, run);
    notices.Watch(*sensorRun, "sensor");
    for (double t : { 0.0, 0.5, 1.0 })
        ASSERT_EQ(sensorRun->AppendValue(ZDataValue::MakeSet(t), ZDataValue::MakeSet(t * 2)), ZData::NoError);
    // The masters make the run's data set at their next synchronisation.
    for (ZTimeMeasurement* time : { master, dateTime }) {
        // Suspending and resuming brings about the synchronisation at once, so the masters have
        // the run's data set before it is looked up.
        time->SuspendUpdates();
        time->ResumeUpdates();
    }
    ASSERT_NE(master->GetDataSet(run), nullptr);
    notices.Watch(*master->GetDataSet(run), "time");
    notices.Watch(*dateTime->GetDataSet(run), "date-time");
    EXPECT_EQ(notices.Take(), (QStringList { "added ?", "added ?", "added ?" }));

    // There is no run 7, so this call must leave no line in the list that follows.
    mRepository->DeleteRunByNumber(7, true, 0);
    mRepository->DeleteRunByNumber(1, true, 0);
    // The sensor was registered by the test and the masters came with the repository, yet both
    // masters must report first, in the order time and then date-time.
    EXPECT_EQ(notices.Take(),
        (QStringList { "deleted time kept", "deleted date-time kept", "deleted sensor kept" }));
    EXPECT_FALSE(mManager->HasRun(1));
    // The deleted run no longer counts in its trial, but the trial number is remembered: after the
    // undelete, run 1 is in trial 1 again.
    EXPECT_EQ(mManager->GetRunCountOfTrial(1), 0u);

    // The masters held their undelete back and carry it out at the flush, with the same values.
    mRepository->UndeleteRunById(run);
    EXPECT_EQ(notices.Take(), (QStringList { "undeleted time", "undeleted date-time", "undeleted sensor" }));
    EXPECT_EQ(mManager->GetRunsOfTrial(1), QVector<uint32_t> { 1 });
    EXPECT_EQ(ReadTimes(*master->GetDataSet(run)), (QVector<double> { 0.0, 0.5, 1.0 }));

    // The run is live again at this point, so discarding has to delete and destroy in one go. Each
    // measurement finishes both steps before the next one starts.
    mRepository->DiscardRun(run, 0);
    EXPECT_EQ(notices.Take(),
        (QStringList { "deleted time gone", "destroyed time", "deleted date-time gone", "destroyed date-time",
            "deleted sensor gone", "destroyed sensor" }));
    EXPECT_EQ(sensor->CountDataSets(13), 0);

    // A run without a row still loses its data sets.
    const QUuid rowless = QUuid::createUuid();
    // The id belongs to no row in the manager, so the deletion has to find the data set through
    // the measurements alone. With the flag false, nothing is kept and the set is destroyed at
    // once.
    notices.Watch(*sensor->Add(2, 1, rowless), "rowless");
    notices.Take();
    mRepository->DeleteRun(rowless, false, 0);
    EXPECT_EQ(notices.Take(), (QStringList { "deleted rowless gone", "destroyed rowless" }));
}

TEST_F(ZDataRepositoryRunsTest, SnapshotDataSetsAreDeletedOnlyInTheirOwnGroups)
{
    TestDataMeasurement* scope = Register(1000);
    DataSetNoticeLog notices;
    notices.Listen(*scope);
    const QUuid snapshot = QUuid::createUuid();
    // The set is run 1 of group 9, and the snapshot id is the id of the set itself.
    notices.Watch(*scope->Add(1, 9, snapshot), "snapshot");
    notices.Take();

    // Groups 1 and 10 are refused with false. Group 8 is accepted and answers true although the
    // set is not in it, so true means that the group is valid and not that something was deleted.
    EXPECT_FALSE(mRepository->DeleteSnapshotDataSet(1, snapshot, true));
    EXPECT_FALSE(mRepository->UndeleteSnapshotDataSet(10, snapshot));
    EXPECT_TRUE(mRepository->DeleteSnapshotDataSet(8, snapshot, true)) << "a group it is not in";
    EXPECT_TRUE(notices.Take().isEmpty());

    // Four steps on the right group: delete with keeping, restore, delete again, and discard the
    // kept set. The discard still reports a deletion, now marked as gone, before the set is
    // destroyed.
    EXPECT_TRUE(mRepository->DeleteSnapshotDataSet(9, snapshot, true));
    EXPECT_TRUE(mRepository->UndeleteSnapshotDataSet(9, snapshot));
    EXPECT_TRUE(mRepository->DeleteSnapshotDataSet(9, snapshot, true));
    EXPECT_TRUE(mRepository->DiscardSnapshotDataSet(9, snapshot));
    EXPECT_EQ(notices.Take(),
        (QStringList { "deleted snapshot kept", "undeleted snapshot", "deleted snapshot kept",
            "deleted snapshot gone", "destroyed snapshot" }));
    // The kept copy must have left the measurement's list of deleted sets too.
    EXPECT_EQ(scope->CountDeletedDataSets(), 0);
}

TEST_F(ZDataRepositoryRunsTest, OnlySensorAndVideoAnalysisDataCountsAsDataOfAGroup)
{
    struct Case
    {
        int32_t type;
        bool withValue;
        bool hasData;
        bool hasRecordedData;
    };
    // The two questions are independent. An empty data set of type 1000 counts as data but not as
    // recorded data, a filled one of type 1013 counts the other way round, and type 1007 counts as
    // neither even with a value.
    const QVector<Case> cases {
        { 1000, false, true, false },
        { 1000, true, true, true },
        { 1009, true, true, true },
        { 1013, true, false, true },
        { 1007, true, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Clears the measurement of the previous row, which would otherwise answer for group 1 and
        // run 4 in this one.
        mRepository->Reset();
        TestDataMeasurement* measurement = Register(c.type);
        ZDataSet* dataSet = measurement->Add(4, 1);
        if (c.withValue)
            dataSet->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(1.0));
        // The arguments are group and then run, the reverse of the order used when the data set
        // was added: run 4 of group 1.
        EXPECT_EQ(mRepository->HasDataInGroup(1, 4), c.hasData);
        EXPECT_EQ(mRepository->HasRecordedDataInGroup(1, 4), c.hasRecordedData);
        EXPECT_FALSE(mRepository->HasDataInGroup(1, 5));
        // The data set stays where it is; marking its measurement as deleted is enough to hide it.
        measurement->SetDeleted(true);
        EXPECT_FALSE(mRepository->HasRecordedDataInGroup(1, 4)) << "deleted sources hold nothing";
    }
}

TEST_F(ZDataRepositoryRunsTest, TrialEventsAreRaisedForWhatHappenedOnly)
{
    TrialEventLog log;
    log.Listen(*mRepository);
    const QUuid colour = QUuid::createUuid();
    mManager->AddTrialParameter(colour, "Colour", Codes::UserDefined);

    const QUuid trial1 = mRepository->CreateTrial(1, "One");
    ASSERT_FALSE(trial1.isNull());
    // The value is given to trial 1 before trial 3 is made, because a new trial copies the values
    // at its creation.
    mManager->SetTrialParameterValue(1, colour, "red");
    // Number 1 is taken, so the result is a null id and no second "added 1" may appear in the log.
    EXPECT_TRUE(mRepository->CreateTrial(1, "Again").isNull());
    const QUuid trial3 = mRepository->CreateTrial(3, "Three");
    QVariant value;
    mManager->GetTrialParameterValue(value, 3, colour);
    EXPECT_EQ(value, "red") << "a new trial starts with the values of the trial made last";
    EXPECT_TRUE(mRepository->TrialExists(3));
    EXPECT_FALSE(mRepository->TrialExists(2));

    // Trial 2 does not exist, so the current trial is not changed and no event is raised; only the
    // switch to 3 is logged.
    mRepository->SetCurrentTrial(2);
    mRepository->SetCurrentTrial(3);
    EXPECT_EQ(mRepository->GetCurrentTrialNumber(), 3u);
    mRepository->CreateParameterRun(0, 1, "Run 1");
    // Of the three moves, one is logged: run 1 is already in trial 3, then really goes to trial 1,
    // and run 9 does not exist.
    mRepository->MoveRunToTrial(1, 3);
    mRepository->MoveRunToTrial(1, 1);
    mRepository->MoveRunToTrial(9, 1);
    mRepository->DeleteTrial(3, true);
    mRepository->DeleteTrial(5, true);
    // Deleting the current trial leaves none current, shown as 0. The expected list has no
    // "current" line for this.
    EXPECT_EQ(mRepository->GetCurrentTrialNumber(), 0u);
    mRepository->UndeleteTrial(trial3);
    mRepository->UndeleteTrial(QUuid());
    // Discarding removes the restored trial for good but adds no line to the log; null ids are
    // passed over silently in both calls.
    mRepository->DiscardTrial(trial3);
    mRepository->DiscardTrial(QUuid());
    EXPECT_FALSE(mRepository->TrialExists(3));
    EXPECT_EQ(log.Take(),
        (QStringList { "added 1", "added 3", "current 3", "run 1 moved 3 -> 1", "deleting 3 kept",
            "deleted 3 kept", "undeleted 3" }));
}

TEST_F(ZDataRepositoryRunsTest, ReferenceColumnsReadAndWriteParametersThroughTheRepository)
{
    const QUuid trial = mRepository->CreateTrial(2, "Two");
    mRepository->SetCurrentTrial(2);
    mRepository->CreateParameterRun(0, 4, "Four");
    const QUuid run = mManager->GetRunRowId(4);
    const QUuid mass = QUuid::createUuid();
    const QUuid colour = QUuid::createUuid();
    mManager->AddRunParameter(mass, "Mass", Codes::UserDefined);
    mManager->AddTrialParameter(colour, "Colour", Codes::UserDefined);
    // The calls go through the interface that reference columns use, so the test covers this view
    // of the repository and not its own methods.
    IReferenceCacheServices& services = *mRepository;

    EXPECT_EQ(services.GetRunID(4), run);
    EXPECT_EQ(services.GetTrialID(2), trial);
    EXPECT_TRUE(services.GetRunID(9).isNull());
    // The number alone is ambiguous, so the parameter decides what it means: with a run parameter
    // 4 is run 4, and with a trial parameter 2 is trial 2.
    EXPECT_EQ(services.SetValueByNumber(4, mass, 1.5), Codes::Done);
    EXPECT_EQ(services.SetValueByNumber(2, colour, "red"), Codes::Done);
    EXPECT_EQ(services.SetValueByNumber(4, QUuid::createUuid(), 1), Codes::NoSuchParameter);
    // Writes to the same trial by its row id and replaces "red", so the read by number below must
    // find "blue".
    EXPECT_EQ(services.SetValueForRecord(colour, trial, "blue"), Codes::Done);

    QVariant value;
    EXPECT_EQ(services.GetValueByNumber(mass, 4, value), Codes::Done);
    EXPECT_EQ(value, 1.5);
    EXPECT_EQ(services.GetValueByNumber(colour, 2, value), Codes::Done);
    EXPECT_EQ(value, "blue");
    EXPECT_EQ(services.GetValueByNumber(mass, 9, value), Codes::NoSuchRow);
    // The variant still held "blue" from the read before; a failed read has to clear it instead of
    // leaving the old value.
    EXPECT_FALSE(value.isValid());
    EXPECT_EQ(services.GetValueForRecord(mass, run, value), Codes::Done);
    EXPECT_EQ(value, 1.5);
    EXPECT_EQ(services.GetValueForRecord(colour, trial, value), Codes::Done);
    EXPECT_EQ(value, "blue");
    EXPECT_EQ(services.GetValueForRecord(Id(RunCommentParameter), run, value), 10) << "no value entered";
    // By record id, an unknown row gives the same code 10 as a known row with no value, while an
    // unknown parameter keeps its own code.
    EXPECT_EQ(services.GetValueForRecord(mass, QUuid::createUuid(), value), 10);
    EXPECT_EQ(services.GetValueForRecord(QUuid::createUuid(), run, value), Codes::NoSuchParameter);
}

TEST_F(ZDataRepositoryRunsTest, ARunsDataSetFollowsItsRunsParameters)
{
    // The start time below is built as local time, so the time zone is held fixed for the whole
    // test.
    ScopedTimeZone zone;
    TestDataMeasurement* sensor = Register(1000);
    mRepository->CreateParameterRun(0, 1, "Run 1");
    const QUuid run = mManager->GetRunRowId(1);
    // This set carries the run's id and therefore follows the run's parameters. The other one, in
    // group 12 of the same measurement, has an id of its own and serves as the contrast.
    ZDataSet* dataSet = sensor->Add(1, 1, run);
    ZDataSet* other = sensor->Add(1, 12);
    struct NameLog : ZEventHandlerHost
    {
        void OnNameChanged(ZData::IDataInfo&, ZData::ZDataSetNameChangedEventArgs& args)
        {
            mNames << args.mName;
        }
        QStringList mNames;
    } nameLog;
    // Connected after the set was made, so the list holds the later rename and nothing from the
    // creation.
    dataSet->NameChanged.AddHandler(ZTwoArgDelegate(&nameLog, &NameLog::OnNameChanged));

    EXPECT_EQ(dataSet->GetName(), "Run 1");
    EXPECT_EQ(dataSet->GetRecordingMode(), 0);
    EXPECT_FALSE(dataSet->GetStartTime().isValid());
    const QDateTime start(QDate(2024, 3, 5), QTime(10, 0));
    mManager->ForceRowValue(run, Id(RunStartTimeParameter), start);
    mManager->ForceRowValue(run, Id(RunStopTimeParameter), start.addSecs(30));
    mManager->ForceRowValue(run, Id(RecordingModeParameter), 2);
    // Setting the name on the data set writes the run's name parameter. The change comes back to
    // the set as one event, not two.
    dataSet->SetName("Renamed");
    EXPECT_EQ(RunValue(1, Id(RunNameParameter)), "Renamed") << "a run is renamed through its parameter";
    EXPECT_EQ(dataSet->GetName(), "Renamed");
    EXPECT_EQ(nameLog.mNames, QStringList { "Renamed" });
    EXPECT_EQ(dataSet->GetStartTime(), start);
    EXPECT_EQ(dataSet->GetStopTime(), start.addSecs(30));
    EXPECT_EQ(dataSet->GetRecordingMode(), 2);
    EXPECT_EQ(other->GetRecordingMode(), 0);

    // After saving and loading, the same.
    const QDomDocument saved = SavedRunParameters(*mManager);
    // Only the manager is reset, so the data sets live on without their run's row. The name falls
    // back to group and run number, "1/1", until the rows are loaded again.
    mManager->Reset();
    EXPECT_EQ(dataSet->GetName(), "1/1") << "its own name while its run is unknown";
    mManager->LoadRunParameters(saved.toByteArray());
    EXPECT_EQ(dataSet->GetName(), "Renamed");
    EXPECT_EQ(dataSet->GetStartTime(), start);
    EXPECT_EQ(dataSet->GetRecordingMode(), 2);

    QString text;
    ZDataToken token;
    token.SetEUID(sensor->GetEUID());
    // A token that names just the measurement has no run to look up, so the answer is false.
    EXPECT_FALSE(mRepository->GetRunName(text, token));
    token.SetDataSetID(run);
    EXPECT_TRUE(mRepository->GetRunName(text, token));
    EXPECT_EQ(text, "Renamed");
    token.SetDataSetID(other->GetID());
    EXPECT_TRUE(mRepository->GetRunName(text, token));
    // A set without a run row still has a name to give, made of group 12 and run 1.
    EXPECT_EQ(text, "12/1");
    token.SetDataSetID(QUuid::createUuid());
    EXPECT_FALSE(mRepository->GetRunName(text, token));
    // The text held "12/1" before this call, so a failed lookup must empty it.
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(ZDataRepositoryRunsTest, TheManagerLivesAndIsClearedWithTheRepository)
{
    EXPECT_EQ(ZData::IDataParameterControl::Current(), mManager);
    mRepository->CreateTrial(1, "T");
    mRepository->SetCurrentTrial(1);
    mRepository->CreateParameterRun(0, 1, "R");
    mRepository->Reset();
    // The time masters made again give the preview row back; nothing else stays.
    EXPECT_EQ(mManager->GetRunCount(), 1u);
    EXPECT_TRUE(mManager->HasRun(ZTimeMeasurement::PreviewRunNumber));
    EXPECT_TRUE(mManager->GetTrialNumbers().isEmpty());
    EXPECT_TRUE(mRepository->GetCurrentTrialId().isNull());
    // From here on the fixture's two pointers must not be used, so the remaining checks go through
    // static accessors. The manager has no life of its own: both ways to reach it answer null once
    // the repository is destroyed.
    ZDataRepository::DestroyInstance();
    EXPECT_EQ(ZDataParameterManager::Instance(), nullptr);
    EXPECT_EQ(ZData::IDataParameterControl::Current(), nullptr);
}
} // namespace
