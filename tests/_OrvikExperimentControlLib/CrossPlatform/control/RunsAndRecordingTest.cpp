/*
 * Drives an experiment control through runs, recording, settings and sampling rates, and checks
 * its answers, its logged errors and the order of its events. RunLog turns run events into text
 * lines, so a test can compare a whole sequence at once. Run numbers come from the static number
 * book of ZNumberedObjectID, which RunsTest resets around each test so that numbering starts at 1
 * again. Tests that need an active settings entry create it first and then activate it by id. No
 * sensors are connected here, so recording either fails at the hardware start or runs without
 * sampling.
 */
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/ControlFixture.h"
#include "tests/support/LogCapture.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SamplingRateList.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/StandardSamplingRates.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/platform/ZKeepAwake.h"

#include <QDomDocument>

using namespace ExperimentControls;

namespace {
// Writes one line per run event.
class RunLog : public ZEventHandlerHost
{
public:
    // Attaches to the control from here on only, so a test that builds the log after its setup
    // sees nothing of that setup.
    explicit RunLog(IExperimentControl& control)
    {
        control.RunCreated.AddHandler(ZTwoArgDelegate(this, &RunLog::OnCreated));
        control.CurrentRunChanged.AddHandler(ZTwoArgDelegate(this, &RunLog::OnCurrent));
        control.RunDeleted.AddHandler(ZTwoArgDelegate(this, &RunLog::OnDeleted));
        control.RunRemoved.AddHandler(ZTwoArgDelegate(this, &RunLog::OnRemoved));
        control.RunRestored.AddHandler(ZTwoArgDelegate(this, &RunLog::OnRestored));
    }
    // Lines stand in the order the events arrived. Tests compare the list directly and may clear
    // it between two phases.
    QStringList mLines;

private:
    // The second number shows which run the control holds as current while the event is still
    // being handled. CreateEmptyRun gives "created 1 current 1", whereas RecordNewRun gives
    // "created 2 current 0", because there the change of current run follows the announcement.
    void OnCreated(IExperimentControl& control, ZRunEventArgs& args)
    {
        // The new run is current before it is announced.
        mLines << QStringLiteral("created %1 current %2")
                      .arg(args.RunNumber)
                      .arg(static_cast<ZExperimentControl&>(control).GetCurrentRun().GetNumber());
    }
    void OnCurrent(IExperimentControl&, ZRunEventArgs& args)
    {
        mLines << QStringLiteral("current %1").arg(args.RunNumber);
    }
    // Raised for a deletion that can be restored; a deletion called with false arrives at
    // OnRemoved instead.
    void OnDeleted(IExperimentControl&, ZRunEventArgs& args)
    {
        mLines << QStringLiteral("deleted %1").arg(args.RunNumber);
    }
    void OnRemoved(IExperimentControl&, ZRunEventArgs& args)
    {
        mLines << QStringLiteral("removed %1").arg(args.RunNumber);
    }
    void OnRestored(IExperimentControl&, ZRunEventArgs& args)
    {
        mLines << QStringLiteral("restored %1").arg(args.RunNumber);
    }
};

// Keeps the number book, which outlives a single fixture, from carrying numbers from one test into
// the next.
class RunsTest : public ControllerFixture
{
protected:
    // Without the reset, a number left behind earlier would shift the first run away from the 1
    // that the tests expect.
    void SetUp() override
    {
        ControllerFixture::SetUp();
        ZNumberedObjectID::ResetNumberBook();
    }
    // Clears the book again so that tests outside this fixture do not inherit these run numbers.
    void TearDown() override
    {
        ZNumberedObjectID::ResetNumberBook();
        ControllerFixture::TearDown();
    }
};

SamplingRate Hz(double value)
{
    return SamplingRate(value, int(SamplingRate::Hertz));
}
} // namespace

// Follows the numbering upwards through three runs and then back down to none, ending with a
// deletion when nothing is left.
TEST_F(RunsTest, EmptyRunsAreNumberedMadeCurrentAndDeletedLastFirst)
{
    RunLog log(*mControl);
    EXPECT_EQ(mControl->CreateEmptyRun(), 1);
    EXPECT_EQ(mControl->CreateEmptyRun(), 2);
    EXPECT_EQ(mControl->CreateEmptyRun(), 3);
    // Each creation yields two lines, and the change of current run comes before the announcement
    // of the new run.
    EXPECT_EQ(log.mLines,
        (QStringList { "current 1", "created 1 current 1", "current 2", "created 2 current 2", "current 3",
            "created 3 current 3" }));
    EXPECT_EQ(mControl->GetRunNumbers(), (QList<int> { 1, 2, 3 }));
    // An id without a number has no run name of its own, so the title of the run namespace is the
    // answer.
    EXPECT_EQ(mControl->GetRunName(ZNumberedObjectID()),
        Namespaces::ZNamespaceFactory::Instance().GetNamespaceTitle(RunNamespaceName));

    // Deleting the current run makes the last one left current without an event.
    log.mLines.clear();
    mControl->DeleteRun(ZNumberedObjectID(3, RunNamespaceName), true, 1, QUuid());
    EXPECT_EQ(mControl->GetCurrentRun().GetNumber(), 2);
    EXPECT_EQ(log.mLines, QStringList { "deleted 3" });
    // Runs go from the highest number down, 2 before 1. The false makes the deletion final, which
    // is why the lines say "removed" and not "deleted".
    mControl->DeleteAllRuns(false, 1);
    EXPECT_EQ(log.mLines, (QStringList { "deleted 3", "removed 2", "removed 1" }));
    // With no run left, the current run falls back to the empty id.
    EXPECT_EQ(mControl->GetCurrentRun(), ZNumberedObjectID());

    // Captures from here on, so the message found can only come from the deletion that follows.
    // Deleting the last of no runs is reported in the log.
    LogCapture errors;
    mControl->DeleteLastRun(false, 1);
    EXPECT_TRUE(errors.Contains("\"NoRunsExits\""));
}

TEST_F(RunsTest, ARestorableDeletionComesBackAndThePlaybackRunFollows)
{
    // The settings must exist and be active before the first run is created, since the playback
    // run is kept in the settings entry.
    IExperimentSettings* settings = mControl->CreateSettings(1, false);
    mControl->SetActiveSettings(1);
    mControl->CreateEmptyRun();
    mControl->CreateEmptyRun();
    // The first current run became the playback run and stays it.
    EXPECT_EQ(settings->GetPlaybackRun().GetNumber(), 1);
    // Read while the run still exists, because both the deletion and the restore find the run by
    // this uid.
    const QUuid uid = mControl->GetRunUid(ZNumberedObjectID(1, RunNamespaceName));
    RunLog log(*mControl);
    mControl->DeleteRunByUid(uid, true, 1, QUuid::createUuid());
    EXPECT_EQ(mControl->GetRunNumbers(), QList<int> { 2 });
    // The playback run may not point at a deleted run, so it moves to run 2, the one that is left.
    EXPECT_EQ(settings->GetPlaybackRun().GetNumber(), 2);
    mControl->RestoreRun(1, uid, QUuid());
    // The restored run takes its old number and its old place: the list reads 1, 2 and not 2, 1.
    EXPECT_EQ(mControl->GetRunNumbers(), (QList<int> { 1, 2 }));
    // The restore also hands the playback role back to run 1, although run 2 held it in the
    // meantime.
    EXPECT_EQ(settings->GetPlaybackRun().GetNumber(), 1);
    EXPECT_EQ(log.mLines, (QStringList { "deleted 1", "restored 1" }));
}

TEST_F(RunsTest, RunsWithoutDataSetsAreReconciledAwayAndBack)
{
    mControl->CreateEmptyRun();
    // Filled by the first call with number and uid of the runs it takes away, and handed to the
    // second call as the list of candidates to bring back.
    QMap<int, QUuid> uids;
    mControl->ReconcileEmptyRuns(false, &uids);
    EXPECT_TRUE(mControl->GetRunNumbers().isEmpty());
    EXPECT_EQ(uids.keys(), QList<int> { 1 });
    // Nothing holds a data set again: nothing comes back.
    mControl->ReconcileEmptyRuns(true, &uids);
    EXPECT_TRUE(mControl->GetRunNumbers().isEmpty());
}

// Walks through the clean-up after a failed start: state, collection, run list, keep-awake level
// and the caller's run id must all be back where they were.
TEST_F(RunsTest, AFailedHardwareStartEndsItsCollectionAndDeletesItsRun)
{
    // Given first because no sensor is connected; the failure wanted here is that of the hardware
    // start.
    mControl->SetAllowRecordingWithoutSensors(true);
    mControl->CreateEmptyRun();
    RunLog log(*mControl);
    LogCapture errors;
    ZNumberedObjectID run;
    // No hardware manager answers: the hardware start fails.
    EXPECT_FALSE(mControl->RecordNewRun(run));
    // The out parameter stays empty on failure, so the caller is not left with the id of a run
    // that has already been deleted.
    EXPECT_EQ(run, ZNumberedObjectID());
    EXPECT_TRUE(errors.Contains("\"HardwareError\"")) << errors.Lines().join('\n').toStdString();
    EXPECT_EQ(mControl->GetLastHardwareError(), int(FailedToStartSampling));
    EXPECT_TRUE(mControl->IsIdle());
    EXPECT_FALSE(mRepository->IsCollecting());
    // Only run 2, created for this recording, is gone. Run 1 existed before and is kept.
    EXPECT_EQ(mControl->GetRunNumbers(), QList<int> { 1 });
    // The run is announced while no run is current, becomes current, and is then deleted for good:
    // "removed" means it cannot be restored.
    EXPECT_EQ(log.mLines, (QStringList { "created 2 current 0", "current 2", "removed 2" }));
    // Level 0 shows that the failed start leaves no keep-awake request behind.
    EXPECT_EQ(ZKeepAwake::Instance().Level(), 0);

    // Monitoring keeps its run but ends the collection as well.
    EXPECT_FALSE(mControl->StartMonitoring());
    EXPECT_FALSE(mRepository->IsCollecting());
    EXPECT_TRUE(mControl->IsIdle());

    // Into an existing run: the change's own answer.
    EXPECT_FALSE(mControl->RecordIntoRun(ZNumberedObjectID(1, RunNamespaceName)));
    // No run was created for this attempt, so none is deleted, and the existing run 1 survives the
    // failure.
    EXPECT_EQ(mControl->GetRunNumbers(), QList<int> { 1 });
}

// Without sampling the hardware start is not needed, so recording succeeds here and lasts until
// Stop is called.
TEST_F(RunsTest, WithoutSamplingARunIsRecordedUntilStop)
{
    IExperimentSettings* settings = mControl->CreateSettings(1, false);
    mControl->SetActiveSettings(1);
    // Set on the active entry before recording begins.
    settings->SetRecordWithoutSampling(true);
    ZNumberedObjectID run;
    // An assertion, because the state checks and the Stop below mean nothing if recording never
    // began.
    ASSERT_TRUE(mControl->RecordNewRun(run));
    EXPECT_EQ(run.GetNumber(), 1);
    EXPECT_EQ(mControl->GetState(), int(Recording));
    // Recording holds one keep-awake level, and Stop has to give it back; an unbalanced level
    // would show as other than 0 further down.
    EXPECT_EQ(ZKeepAwake::Instance().Level(), 1);
    mControl->Stop();
    EXPECT_TRUE(mControl->IsIdle());
    EXPECT_EQ(ZKeepAwake::Instance().Level(), 0);
    // The run had no collection to fill it, and nothing holds data: it is discarded.
    EXPECT_TRUE(mControl->GetRunNumbers().isEmpty());
}

// Covers a null target token, a manual sample outside manual mode, and settings documents with
// missing or unreadable recording modes.
TEST_F(RunsTest, BadInputChangesNothing)
{
    LogCapture log;
    mControl->SetActiveManualTarget(ZDataToken());
    // Taken just before the call below, so the size comparison shows what KeepManualSample did to
    // the targets.
    const QVector<ZDataToken> before = mControl->GetActiveManualTargets();
    mControl->KeepManualSample();
    EXPECT_TRUE(log.Contains("\"ValidInManualRecordingModeOnly\""));
    EXPECT_EQ(mControl->GetActiveManualTargets().size(), before.size());

    struct Case
    {
        const char* mXml;
        int mMode;
    };
    // The mode may be a name or a number. A missing collection or missing RecordingMode element
    // gives 1, while a value that cannot be read, such as "fast" or a number too large for an int,
    // gives 0. In the second case ActiveSettingsId picks entry 2, so the answer is 5: neither the
    // Manual under the foreign element nor the None of entry 3 counts.
    const std::vector<Case> cases = {
        { "<ExperimentControl/>", 1 },
        { "<ExperimentControl><ExperimentSettingsCollection ActiveSettingsId='2'>"
          "<Odd><RecordingMode Value='Manual'/></Odd>"
          "<ExperimentSettings SettingsId='2'><RecordingMode Value='CreateEmptyRun'/></ExperimentSettings>"
          "<ExperimentSettings SettingsId='3'><RecordingMode Value='None'/></ExperimentSettings>"
          "</ExperimentSettingsCollection></ExperimentControl>",
            5 },
        { "<ExperimentControl><ExperimentSettingsCollection><ExperimentSettings SettingsId='1'>"
          "<RecordingMode "
          "Value='fast'/></ExperimentSettings></ExperimentSettingsCollection></ExperimentControl>",
            0 },
        { "<ExperimentControl><ExperimentSettingsCollection><ExperimentSettings>"
          "<RecordingMode Value='99999999999999999999'/></ExperimentSettings></ExperimentSettingsCollection>"
          "</ExperimentControl>",
            0 },
        { "<ExperimentControl><ExperimentSettingsCollection><ExperimentSettings><RecordingMode Value='3'/>"
          "</ExperimentSettings></ExperimentSettingsCollection></ExperimentControl>",
            3 },
        { "<ExperimentControl><ExperimentSettingsCollection><ExperimentSettings/>"
          "</ExperimentSettingsCollection></ExperimentControl>",
            1 },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.mXml);
        QDomDocument document;
        // Malformed XML stops the test here; otherwise an empty document would be read and would
        // answer with the default mode.
        ASSERT_TRUE(document.setContent(QString::fromUtf8(testCase.mXml)));
        EXPECT_EQ(mControl->GetRecordingModeFromDocument(document.documentElement()), testCase.mMode);
    }
}

// Stepping needs the rate list of the active entry, which runs from the slowest rate to the
// fastest.
TEST_F(RunsTest, RateStepsFollowTheActiveSettingsList)
{
    // No created entry is active yet, so there is no list to step along and both directions answer
    // ItemDoesNotExist.
    SamplingRate rate = Hz(20);
    EXPECT_EQ(mControl->NextFasterSamplingRate(rate), int(ItemDoesNotExist));
    EXPECT_EQ(mControl->NextSlowerSamplingRate(rate), int(ItemDoesNotExist));

    mControl->CreateSettings(1, false);
    mControl->SetActiveSettings(1);
    const QVector<SamplingRate>& list = mControl->GetActiveSettings()->GetCommonSamplingRateList();
    // Asserted because the steps below index into the list and take its ends.
    ASSERT_EQ(list, StandardSamplingRates::Get());
    SamplingRate slowest = list.first();
    // At the slow end the rate stays as it is, yet the answer is Ok. The fast end answers Ignored
    // instead, so a caller cannot detect both ends by the same code.
    EXPECT_EQ(mControl->NextSlowerSamplingRate(slowest), int(Ok));
    EXPECT_TRUE(SamplingRateList::AreEqual(slowest, list.first()));
    SamplingRate fastest = list.last();
    EXPECT_EQ(mControl->NextFasterSamplingRate(fastest), int(Ignored));
    EXPECT_TRUE(SamplingRateList::AreEqual(fastest, list.last()));
    // An inner entry moves by exactly one place, from index 1 to index 2.
    SamplingRate between = list[1];
    EXPECT_EQ(mControl->NextFasterSamplingRate(between), int(Ok));
    EXPECT_TRUE(SamplingRateList::AreEqual(between, list[2]));

    // Without sensors the fallbacks answer.
    EXPECT_TRUE(SamplingRateList::AreEqual(mControl->GetFastestSensorSamplingRate(),
        SamplingRate(std::numeric_limits<double>::max(), int(SamplingRate::Seconds))));
    // A random id matches no sensor, and the fallback rate is given in Hertz.
    EXPECT_EQ(mControl->GetSensorSamplingRate(QUuid::createUuid()).GetUnit(), int(SamplingRate::Hertz));
    EXPECT_FALSE(mControl->HasConnectedHardware());
    EXPECT_FALSE(mControl->HasActiveSensors(true, false, false));
    EXPECT_TRUE(mControl->GetAvailableSamplingRates(nullptr, true).isEmpty());
}

TEST_F(RunsTest, ActiveSettingsChangeWithEventsAndDeletedSettingsComeBack)
{
    QStringList events;
    struct Listener : ZEventHandlerHost
    {
        QStringList* mEvents;
        ZExperimentControl* mControl;
        // Reads the active entry during the event. Id 0 in the line proves that the old entry is
        // still active when the change is announced.
        void OnChanging(IExperimentControl&, ZExperimentControlEventArgs&)
        {
            *mEvents
                << QStringLiteral("changing, active %1").arg(mControl->GetActiveSettings()->GetSettingsId());
        }
        void OnChanged(IExperimentControl&, ZExperimentControlEventArgs&) { *mEvents << "changed"; }
    } listener;
    // Both pointers are set before the handlers are attached, because the handlers dereference
    // them without a check.
    listener.mEvents = &events;
    listener.mControl = mControl;
    mControl->ActiveSettingsChanging.AddHandler(ZTwoArgDelegate(&listener, &Listener::OnChanging));
    mControl->SettingsChanged.AddHandler(ZTwoArgDelegate(&listener, &Listener::OnChanged));

    mControl->CreateSettings(1, false);
    IExperimentSettings* two = mControl->CreateSettings(2, false);
    mControl->SetActiveSettings(2);
    // Activating the entry that is already active raises no events, so the list below holds one
    // pair and not two.
    mControl->SetActiveSettings(2);
    EXPECT_EQ(events, (QStringList { "changing, active 0", "changed" }));
    LogCapture log;
    // An unknown id is logged and leaves entry 2 active.
    mControl->SetActiveSettings(7);
    EXPECT_TRUE(log.Contains("\"SettingsIdDoenNotExist\""));
    EXPECT_EQ(mControl->GetActiveSettingsId(), 2);

    // Deleting the active entry makes id 0 active again. The entry can no longer be found, but it
    // can still be restored.
    mControl->DeleteSettings(2, true);
    EXPECT_EQ(mControl->GetActiveSettingsId(), 0);
    EXPECT_EQ(mControl->FindSettings(2), nullptr);
    mControl->RestoreSettings(2);
    // The very same object comes back, so a pointer taken before the deletion, like this one, is
    // valid again and is used below.
    EXPECT_EQ(mControl->FindSettings(2), two);

    // The tool mode is saved by name and an unknown one reads as Record.
    static_cast<ZExperimentSettings*>(two)->SetToolMode(DataLogging);
    QDomDocument document;
    QDomElement element = document.createElement("ExperimentSettings");
    two->Save(element);
    EXPECT_EQ(element.firstChildElement("ToolMode").attribute("Value"), "DataLogging");
    // Has another id than the saved entry, so the tool mode can only have come from the element.
    ZExperimentSettings loaded(5);
    loaded.Load(element);
    EXPECT_EQ(loaded.GetToolMode(), int(DataLogging));
    // QDom elements share their node, so changing the attribute on this temporary changes the tree
    // that is loaded next.
    element.firstChildElement("ToolMode").setAttribute("Value", "Sideways");
    loaded.Load(element);
    // The object still held DataLogging from the load before, so an unknown name resets the mode
    // and does not leave the old one.
    EXPECT_EQ(loaded.GetToolMode(), int(Record));
}

// The control must answer from the number book as it stands at the time of the call, including
// numbers it did not hand out itself.
TEST_F(RunsTest, TheRunNumbersFollowEveryChangeOfTheNumberBook)
{
    mControl->CreateEmptyRun();
    EXPECT_EQ(mControl->GetRunNumbers(), QList<int> { 1 });
    // A file being opened, a number given back and a new experiment change the book behind the control.
    ZNumberedObjectID::AddLoadedNumber(RunNamespaceName, 4);
    EXPECT_EQ(mControl->GetRunNumbers(), (QList<int> { 1, 4 }));
    // Removing 1 does not renumber the other run: 4 stays 4.
    ZNumberedObjectID::RemoveNumber(RunNamespaceName, 1);
    EXPECT_EQ(mControl->GetRunNumbers(), QList<int> { 4 });
    ZNumberedObjectID::ResetNumberBook();
    EXPECT_TRUE(mControl->GetRunNumbers().isEmpty());
}
