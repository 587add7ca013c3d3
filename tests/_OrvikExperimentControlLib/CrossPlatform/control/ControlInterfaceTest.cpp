/*
 * Drives the experiment controller through its interface and checks answers, log entries and run
 * events. Two compile-time lists pin down the operations of the controller and settings
 * interfaces. The tests call operations through mFace and use mControl, the same object, for what
 * they ask of the concrete class. FaceRunLog turns run events into text lines, so a test can
 * compare what was announced, and in which order, with a list. Run numbers come from a shared
 * number book that the fixture resets, which is why the tests can count on runs 1 and 2.
 */
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/ControlFixture.h"
#include "tests/support/LogCapture.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartCondition.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZTriggerManager.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDomDocument>

#include <functional>
#include <tuple>

using namespace ExperimentControls;

namespace {

// Every operation of the controller's face in its order: the list compiles only while each one is
// declared on the interface with a signature the callers can use.
constexpr auto ControllerFaceOperations = std::make_tuple(&IExperimentControl::GetCurrentTime,
    &IExperimentControl::CreateSettings, &IExperimentControl::HasSettings,
    &IExperimentControl::DeleteSettings, &IExperimentControl::DeleteAllSettings,
    &IExperimentControl::RestoreSettings, &IExperimentControl::ReservedSettingsOperation,
    &IExperimentControl::GetSettings, &IExperimentControl::GetActiveSettings,
    &IExperimentControl::GetInUseSettings, &IExperimentControl::SetActiveSettings,
    &IExperimentControl::FindSettings, &IExperimentControl::GetSpareNumbers,
    &IExperimentControl::GetRunNumbers, &IExperimentControl::GetRuns, &IExperimentControl::GetCurrentRun,
    &IExperimentControl::SetCurrentRun, &IExperimentControl::CreateEmptyRun,
    &IExperimentControl::GetRunNameByNumber, &IExperimentControl::GetRunName, &IExperimentControl::GetRunUid,
    &IExperimentControl::DeleteRunByUid, &IExperimentControl::DeleteRun, &IExperimentControl::DeleteAllRuns,
    &IExperimentControl::DeleteLastRun, &IExperimentControl::RestoreRun,
    &IExperimentControl::BeginRunDeletion, &IExperimentControl::EndRunDeletion,
    &IExperimentControl::CreateTrigger, &IExperimentControl::RemoveTrigger,
    &IExperimentControl::RestoreTrigger, &IExperimentControl::IsIdle, &IExperimentControl::GetState,
    &IExperimentControl::IsAcquiring, &IExperimentControl::RecordNewRun, &IExperimentControl::RecordIntoRun,
    &IExperimentControl::StartHarvestingData, &IExperimentControl::GetStartCondition,
    &IExperimentControl::GetStopCondition, &IExperimentControl::StartPlayback,
    &IExperimentControl::StopPlayback, &IExperimentControl::PausePlayback,
    &IExperimentControl::ResumePlayback, &IExperimentControl::IsPlaybackAvailable,
    &IExperimentControl::IsPlaying, &IExperimentControl::SetPlaybackSpeed,
    &IExperimentControl::GetPlaybackSpeed, &IExperimentControl::GetPlaybackSpeedRange,
    &IExperimentControl::PlaybackFrameForward, &IExperimentControl::PlaybackFrameBackward,
    &IExperimentControl::CanIncreasePlaybackSpeed, &IExperimentControl::CanDecreasePlaybackSpeed,
    &IExperimentControl::SetPlaybackPosition, &IExperimentControl::GetPlaybackPosition,
    &IExperimentControl::GetPlaybackRange, &IExperimentControl::PlaybackSkip,
    &IExperimentControl::SetPlaybackVolume, &IExperimentControl::SetPlaybackMute,
    &IExperimentControl::IsPlaybackMuted, &IExperimentControl::IsAtPlaybackStart,
    &IExperimentControl::IsAtPlaybackEnd, &IExperimentControl::SetPlaybackRepeat,
    &IExperimentControl::StartMonitoring, &IExperimentControl::Stop, &IExperimentControl::SetGraphTimePicking,
    &IExperimentControl::IsGraphTimePicking, &IExperimentControl::SetAllowRecordingWithoutSensors,
    &IExperimentControl::GetAllowRecordingWithoutSensors, &IExperimentControl::HasConnectedHardware,
    &IExperimentControl::CanStartRecording, &IExperimentControl::CanStartPlayback,
    &IExperimentControl::CanStartMonitoring, &IExperimentControl::GetLastHardwareError,
    &IExperimentControl::KeepManualSample, &IExperimentControl::SetManualSampleTarget,
    &IExperimentControl::SetActiveManualTarget, &IExperimentControl::SetActiveManualTargets,
    &IExperimentControl::GetActiveManualTargets, &IExperimentControl::GetAvailableSamplingRates,
    &IExperimentControl::GetSensorSamplingRate, &IExperimentControl::GetFastestSensorSamplingRate,
    &IExperimentControl::SetAllSensorsSamplingRate, &IExperimentControl::SetSensorSamplingRate,
    &IExperimentControl::GetTargetSamplingRate, &IExperimentControl::SetSingleSensorMode,
    &IExperimentControl::IsSingleSensorMode, &IExperimentControl::SetKeepEmptyRuns,
    &IExperimentControl::GetKeepEmptyRuns, &IExperimentControl::HasSensors,
    &IExperimentControl::HasComputerSensors, &IExperimentControl::HasConnectedInterface,
    &IExperimentControl::HasUnconnectedSensors, &IExperimentControl::GetRecordingModeFromDocument);
// The compiler notices a listed operation that disappears, but not a new one that is missing here,
// so a new operation has to be added to the list and the count by hand. A listed name cannot be
// overloaded either: make_tuple would have no way to choose among the overloads.
static_assert(std::tuple_size<decltype(ControllerFaceOperations)>::value == 93);

// The same for the face of a settings entry, after the three of a saved object.
constexpr auto SettingsFaceOperations = std::make_tuple(&IExperimentSettings::GetSettingsId,
    &IExperimentSettings::GetTag, &IExperimentSettings::SetTag, &IExperimentSettings::GetAuxiliaryFlag,
    &IExperimentSettings::IsActiveSettings, &IExperimentSettings::GetToolMode,
    &IExperimentSettings::SetToolMode, &IExperimentSettings::getFastestCommonSamplingRate,
    &IExperimentSettings::getSlowestCommonSamplingRate, &IExperimentSettings::GetCommonSamplingRate,
    &IExperimentSettings::SetCommonSamplingRate, &IExperimentSettings::CanUseCommonSamplingRate,
    &IExperimentSettings::GetTargetSensor, &IExperimentSettings::SetTargetSensor,
    &IExperimentSettings::SetCommonRateSensors, &IExperimentSettings::CanStepCommonSensorsFaster,
    &IExperimentSettings::CanStepCommonSensorsSlower, &IExperimentSettings::GetCommonRateSensorSettings,
    &IExperimentSettings::GetCommonSamplingRateList, &IExperimentSettings::IsUsingCommonSamplingRate,
    &IExperimentSettings::SetUseCommonSamplingRate, &IExperimentSettings::StepCommonSamplingRateFaster,
    &IExperimentSettings::StepCommonSamplingRateSlower, &IExperimentSettings::GetStandardSamplingRateTable,
    &IExperimentSettings::CanEditSamplingRates, &IExperimentSettings::CanStepCommonSamplingRateFaster,
    &IExperimentSettings::CanStepCommonSamplingRateSlower, &IExperimentSettings::GetSensorSettingsCollection,
    &IExperimentSettings::GetActiveSensorSettings, &IExperimentSettings::SetActiveSensor,
    &IExperimentSettings::SetActiveSensorSettings, &IExperimentSettings::AddSensor,
    &IExperimentSettings::CanAddSensors, &IExperimentSettings::RemoveSensor,
    &IExperimentSettings::KeepOnlySensor, &IExperimentSettings::GetRecordingMode,
    &IExperimentSettings::SetRecordingMode, &IExperimentSettings::GetRecordWithoutSampling,
    &IExperimentSettings::SetRecordWithoutSampling, &IExperimentSettings::GetStartCondition,
    &IExperimentSettings::GetStopCondition, &IExperimentSettings::GetPlaybackRun,
    &IExperimentSettings::SetPlaybackRun, &IExperimentSettings::GetPlaybackPositions,
    &IExperimentSettings::SetPlaybackPosition, &IExperimentSettings::GetPlaybackPosition,
    &IExperimentSettings::RemovePlaybackPosition, &IExperimentSettings::SetPlaybackSpeed,
    &IExperimentSettings::GetPlaybackSpeed, &IExperimentSettings::ActivatePlaybackRun,
    &IExperimentSettings::GetPlaybackRepeat, &IExperimentSettings::SetPlaybackRepeat);
// The tuple holds member pointers and calls nothing. Their types are deduced, so a changed
// parameter or return type still compiles; a removed or renamed operation does not.
static_assert(std::tuple_size<decltype(SettingsFaceOperations)>::value == 52);

// One line per run event and run-parameter notice.
class FaceRunLog : public ZEventHandlerHost
{
public:
    // Lines are gathered from construction on. The tests make their runs first and the log
    // afterwards, which keeps the events of the preparation out of mLines.
    explicit FaceRunLog(IExperimentControl& control)
    {
        control.RunDeleted.AddHandler(ZTwoArgDelegate(this, &FaceRunLog::OnDeleted));
        control.RunRemoved.AddHandler(ZTwoArgDelegate(this, &FaceRunLog::OnRemoved));
        control.RunRestored.AddHandler(ZTwoArgDelegate(this, &FaceRunLog::OnRestored));
        control.CurrentRunChanged.AddHandler(ZTwoArgDelegate(this, &FaceRunLog::OnCurrent));
        control.RunParameterChanged.AddHandler(ZTwoArgDelegate(this, &FaceRunLog::OnParameter));
    }
    // Kept in the order in which the events arrive, so comparing the whole list checks order and
    // number as well as content.
    QStringList mLines;

private:
    void Add(const char* what, const ZRunEventArgs& args)
    {
        // The event word comes first, then the run number and the other run number: a parameter
        // notice for run 1 with no other run reads "parameter 1/0".
        mLines << QStringLiteral("%1 %2/%3").arg(what).arg(args.RunNumber).arg(args.OtherRunNumber);
    }
    void OnDeleted(IExperimentControl&, ZRunEventArgs& args) { Add("deleted", args); }
    void OnRemoved(IExperimentControl&, ZRunEventArgs& args) { Add("removed", args); }
    void OnRestored(IExperimentControl&, ZRunEventArgs& args) { Add("restored", args); }
    void OnCurrent(IExperimentControl&, ZRunEventArgs& args) { Add("current", args); }
    void OnParameter(IExperimentControl&, ZRunEventArgs& args) { Add("parameter", args); }
};

// Offers the controller in two ways: mControl from the base fixture as the concrete class, and
// mFace as the interface.
class ControlFaceTest : public ControllerFixture
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        // Without a fresh number book the first run of a test might not get number 1, and the
        // tests below name runs 1, 2 and 3 outright.
        ZNumberedObjectID::ResetNumberBook();
        // Possible only after the base SetUp, which fetches the controller; until then mControl is
        // null.
        mFace = mControl;
    }
    void TearDown() override
    {
        // Reset on the way out as well, so that numbers taken by the test body do not carry over
        // to tests of other fixtures.
        ZNumberedObjectID::ResetNumberBook();
        ControllerFixture::TearDown();
    }
    // An id is a number together with a namespace. This shorthand gives ordinary runs; the same
    // number in another namespace is a different id.
    static ZNumberedObjectID Run(int number) { return ZNumberedObjectID(number, RunNamespaceName); }

    // Another view of the object behind mControl, not owned. It is set once in SetUp and does not
    // follow a later assignment to mControl.
    IExperimentControl* mFace = nullptr;
};

} // namespace

TEST_F(ControlFaceTest, TheOperationsWithoutOwnersAnswerNotImplementedThroughTheFace)
{
    // Stands outside the table because no answer is checked; the call just has to return.
    mFace->ReservedSettingsOperation();
    struct Case
    {
        const char* mName;
        std::function<int()> mCall;
    };
    const std::vector<Case> cases = {
        { "PlaybackFrameForward", [&] { return mFace->PlaybackFrameForward(); } },
        { "PlaybackFrameBackward", [&] { return mFace->PlaybackFrameBackward(); } },
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        // A new capture for each case, so the count of 1 belongs to this one call: the operation
        // must log its refusal exactly once as well as return it.
        LogCapture log;
        EXPECT_EQ(testCase.mCall(), int(NotImplemented));
        EXPECT_EQ(log.Count("\"NotImplemented\""), 1);
    }
}

TEST_F(ControlFaceTest, TriggersAreMadeAndRemovedThroughTheFace)
{
    ZTriggerManager* trigger = nullptr;
    EXPECT_TRUE(mControl->GetTriggersOfSettings(0).isEmpty());
    // The first argument is an output that receives the new trigger, the second the kind that
    // GetKind gives back.
    EXPECT_EQ(mFace->CreateTrigger(trigger, 1), int(Ok));
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->GetKind(), 1);
    // No settings are created in this test, and the trigger is filed under id 0.
    EXPECT_EQ(mControl->GetTriggersOfSettings(0), QSet<ZTriggerManager*> { trigger });
    // A condition is accepted by the signatures but is not a trigger. The two operations refuse it
    // with different codes: removing says the parameter is invalid, restoring says there is no
    // such trigger.
    ZStartCondition condition;
    EXPECT_EQ(mFace->RemoveTrigger(&condition, true), int(InvalidParameterValue));
    EXPECT_EQ(mFace->RestoreTrigger(&condition), int(TriggerDoesNotExist));
    EXPECT_EQ(mFace->RemoveTrigger(trigger, false), int(Ok));
    // The set of settings 0 is empty again, as it was before the trigger was made. The trigger
    // pointer is not used after its removal.
    EXPECT_TRUE(mControl->GetTriggersOfSettings(0).isEmpty());
}

TEST_F(ControlFaceTest, TheEndOfARunDeletionAnnouncesNoParticularRun)
{
    // One run exists so that the last check can show that it survives.
    mFace->CreateEmptyRun();
    FaceRunLog log(*mFace);
    // The flag decides which event the end raises: true gives "deleted", false gives "removed".
    ZRunDeletionEventArgs restorable(true);
    mFace->BeginRunDeletion(nullptr, restorable);
    // The beginning is silent; the announcement comes with the end.
    EXPECT_TRUE(log.mLines.isEmpty());
    mFace->EndRunDeletion(nullptr, restorable);
    ZRunDeletionEventArgs forGood(false);
    // This end has no beginning of its own before it and is announced all the same.
    mFace->EndRunDeletion(nullptr, forGood);
    // Both lines carry 0/0 since the end speaks for the deletion as a whole. A listener cannot
    // learn from it which runs are gone and has to look at the run list.
    EXPECT_EQ(log.mLines, (QStringList { "deleted 0/0", "removed 0/0" }));
    // The two calls just bracket a deletion. They remove nothing themselves, so run 1 is still
    // there.
    EXPECT_EQ(mFace->GetRunNumbers(), QList<int> { 1 });
}

TEST_F(ControlFaceTest, UnknownRunsAreRefusedAndNoOtherRunIsTouched)
{
    mFace->CreateEmptyRun();
    mFace->CreateEmptyRun();
    // Makes run 1 current although run 2 is the newer one, so a case that moves the current run to
    // the latest would show.
    mFace->SetCurrentRun(Run(1));
    // The uids are noted because equal numbers alone would not reveal a run that was deleted and
    // made anew.
    const QUuid first = mFace->GetRunUid(Run(1));
    const QUuid second = mFace->GetRunUid(Run(2));
    ASSERT_FALSE(first.isNull());
    struct Case
    {
        const char* mName;
        std::function<void()> mCall;
        // Text the log must contain. Null means that the log is not checked, not that it has to be
        // empty.
        const char* mLogged;
    };
    // Some cases come close to a real run. Run 2 exists, but not in the calibration namespace, so
    // a match by number alone would delete the wrong one. Restoring 2 names a run that is present
    // with its true uid, but was not deleted before. The default-made id of the last case must be
    // refused like an unknown number.
    const std::vector<Case> cases = {
        { "delete an unknown number", [&] { mFace->DeleteRun(Run(7), true, 1, QUuid::createUuid()); },
            "\"NoRunsExits\"" },
        { "delete the monitor run",
            [&] { mFace->DeleteRun(Run(ZExperimentControl::MonitorRunNumber), false, 1, QUuid()); },
            "\"NoRunsExits\"" },
        { "delete a run of another namespace",
            [&] { mFace->DeleteRun(ZNumberedObjectID(2, CalibrationRunNamespaceName), false, 1, QUuid()); },
            "\"NoRunsExits\"" },
        { "delete by an unknown uid", [&] { mFace->DeleteRunByUid(QUuid::createUuid(), false, 1, QUuid()); },
            nullptr },
        { "restore a number never deleted", [&] { mFace->RestoreRun(2, second, QUuid::createUuid()); },
            nullptr },
        { "restore an unknown number", [&] { mFace->RestoreRun(9, QUuid::createUuid(), QUuid()); }, nullptr },
        { "make an unknown run current", [&] { mFace->SetCurrentRun(Run(5)); }, "\"NoRunsExits\"" },
        { "record into an unknown run", [&] { EXPECT_FALSE(mFace->RecordIntoRun(Run(5))); },
            "\"NoRunsExits\"" },
        { "record into no run", [&] { EXPECT_FALSE(mFace->RecordIntoRun(ZNumberedObjectID())); },
            "\"NoRunsExits\"" },
    };
    // The cases share the two runs and are not reset in between. If one of them does change
    // something, the cases after it can fail too, so look at the first failure.
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        // New for each round, so the events and log lines checked belong to this case.
        FaceRunLog events(*mFace);
        LogCapture log;
        testCase.mCall();
        // A refused operation must not announce anything, or listeners would react to a change
        // that did not happen.
        EXPECT_TRUE(events.mLines.isEmpty()) << events.mLines.join(", ").toStdString();
        if (testCase.mLogged)
            EXPECT_TRUE(log.Contains(testCase.mLogged)) << log.Lines().join('\n').toStdString();
        EXPECT_EQ(mFace->GetRunNumbers(), (QList<int> { 1, 2 }));
        EXPECT_EQ(mFace->GetCurrentRun(), Run(1));
        EXPECT_EQ(mFace->GetRunUid(Run(1)), first);
        EXPECT_EQ(mFace->GetRunUid(Run(2)), second);
        // A refused deletion must not hand its number back, for a released 2 could then be given
        // to a new run while run 2 still exists.
        EXPECT_TRUE(ZNumberedObjectID::ReleasedNumbers(RunNamespaceName).isEmpty());
        // Matters for the two recording cases: a refusal must not leave the controller in a
        // recording state.
        EXPECT_TRUE(mFace->IsIdle());
    }
    // Asking for the name or uid of an unknown run gives an empty value rather than that of some
    // other run.
    EXPECT_TRUE(mFace->GetRunName(Run(7)).isEmpty());
    EXPECT_TRUE(mFace->GetRunNameByNumber(7).isEmpty());
    EXPECT_TRUE(mFace->GetRunUid(Run(7)).isNull());
    // The next new run takes the next number: nothing was released.
    EXPECT_EQ(mFace->CreateEmptyRun(), 3);
}

TEST_F(ControlFaceTest, TheMonitorRunsNameFollowsItsNameParameterAndEveryChangeIsPassedOn)
{
    // Enters the monitor run in the run control under its present name, so that the parameter
    // calls below have a run with this number to write to.
    ZDataRepository::RunControl()->CreateParameterRun(
        0, ZExperimentControl::MonitorRunNumber, mControl->GetMonitorRunName());
    mFace->CreateEmptyRun();
    mFace->CreateEmptyRun();
    // The choice of run 1 shows in the expected notices, which name the current run and not the
    // one whose parameter changed.
    mFace->SetCurrentRun(ZNumberedObjectID(1, RunNamespaceName));
    ZDataParameterManager* parameters = ZDataParameterManager::Instance();
    const QUuid name = BuiltInParameterIds[RunNameParameter];
    // Made after the runs and the current run are set up, so the list starts empty before the
    // first parameter change.
    FaceRunLog log(*mFace);

    // An answer of 0 means that the value was taken. ASSERT stops the test here, since the name
    // checks that follow make no sense without the change.
    ASSERT_EQ(parameters->SetRunParameterValue(
                  uint32_t(ZExperimentControl::MonitorRunNumber), name, QStringLiteral("Live view")),
        0);
    EXPECT_EQ(mControl->GetMonitorRunName(), QStringLiteral("Live view"));
    // Another run's name is not the monitor run's, and the notice names the current run.
    ASSERT_EQ(parameters->SetRunParameterValue(2, name, QStringLiteral("Second")), 0);
    EXPECT_EQ(mControl->GetMonitorRunName(), QStringLiteral("Live view"));
    EXPECT_EQ(mFace->GetRunNameByNumber(2), QStringLiteral("Second"));
    // Two changes, one to the monitor run and one to run 2, give two equal lines: both are passed
    // on, and both name run 1.
    EXPECT_EQ(log.mLines, (QStringList { "parameter 1/0", "parameter 1/0" }));

    // A user parameter of the monitor run leaves its name as it is.
    const QUuid note = QUuid::createUuid();
    // The parameter is added first, so that the next call has a parameter under this id to set for
    // the monitor run.
    ASSERT_EQ(parameters->AddRunParameter(note, QStringLiteral("Note"), 0), 0);
    ASSERT_EQ(parameters->SetRunParameterValue(
                  uint32_t(ZExperimentControl::MonitorRunNumber), note, QStringLiteral("windy")),
        0);
    // The handler must look at which parameter changed, not just at the run: taking any value of
    // the monitor run would rename it to "windy".
    EXPECT_EQ(mControl->GetMonitorRunName(), QStringLiteral("Live view"));

    // One subscription however often the controller starts; none after it ended.
    const int listeners = parameters->RunParameterValueChanged.HandlerCount();
    // SetUp has already initialised the controller, so this is a second start. A subscription
    // added without a check would raise the count by one, and each parameter change would then be
    // handled twice.
    mControl->Initialize();
    EXPECT_EQ(parameters->RunParameterValueChanged.HandlerCount(), listeners);
    mControl->Cleanup();
    // Exactly one handler goes, the controller's own; others on the same event stay. FaceRunLog
    // does not enter this count, as it listens to the controller and not to the parameter manager.
    EXPECT_EQ(parameters->RunParameterValueChanged.HandlerCount(), listeners - 1);
    // TearDown will call Cleanup through mControl, so the controller is fetched and started again
    // for it. mFace still holds the earlier pointer and is not used past this point.
    mControl = ZExperimentControl::Instance();
    mControl->Initialize();
}

TEST_F(ControlFaceTest, DescribeSettingsListsEveryEntryByAscendingId)
{
    EXPECT_TRUE(mControl->DescribeSettings().isEmpty());
    // Created with 7 before 2, so that the ascending order of the text cannot come from the order
    // of creation. Setting one of them to Manual shows that each entry prints its own mode.
    mFace->CreateSettings(7, false)->SetRecordingMode(Manual);
    mFace->CreateSettings(2, false);
    // The rate text is produced by ToText instead of being written out, so this test does not
    // depend on how rates are worded. It does fix the initial common rate of new settings at 20
    // Hertz.
    const QString rate = SamplingRate(20.0, int(SamplingRate::Hertz)).ToText();
    // Both entries use the marker %1, and one arg call fills every occurrence of it. Each entry,
    // the last included, ends with an empty line.
    EXPECT_EQ(mControl->DescribeSettings(),
        QStringLiteral("EC::Settings ID = 2, Common SR = %1, UseCommon = 0, Recording mode = Continuous\n\n"
                       "EC::Settings ID = 7, Common SR = %1, UseCommon = 0, Recording mode = Manual\n\n")
            .arg(rate));
}
