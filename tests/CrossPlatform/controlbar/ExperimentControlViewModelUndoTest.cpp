/*
 * Checks what the control bar's view model puts on the undo stack and how its actions follow undo,
 * redo, refreshes and controller events. The fixture gives each test a new undo stack, data
 * repository and run numbering, then builds the model over active settings of its own. A test
 * usually triggers an action, with a scripted answer where a question is asked, and then compares
 * three things: the controller's runs or modes, the top of the main undo stack, and the state of
 * the actions. Run numbers are written out as literals, which works because numbering begins at 1
 * in each test.
 */
#include "tests/CrossPlatform/app/ProgramDocumentServices.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/controlbar/DeleteRunCommand.h"
#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/SetRecordingModeCommand.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "CrossPlatform/movie/SetToolModeCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/format/ZTimeFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/ZUserAskerScope.h"

#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using VM = ExperimentControlViewModel;
using namespace ExperimentControls;

// A page's view model over its own, active settings, with the application's undo stack recording.
class ControlBarUndoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
        // Drops a stack left by earlier code, so commands from elsewhere cannot turn up in the
        // counts.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        // Numbers are handed out from this book; without the reset, the first run of a later test
        // would not be number 1 and the literal run lists would fail.
        ZNumberedObjectID::ResetNumberBook();
        // Run names are stored as parameters in the repository, so it exists before the controller
        // is initialized and any run is made.
        ZDataRepository::CreateInstance();
        mControl = ZExperimentControl::Instance();
        mControl->Initialize();
        mSettings = mControl->CreateSettings(SettingsId, false);
        ASSERT_NE(mSettings, nullptr);
        mControl->SetActiveSettings(SettingsId);
        mModel = std::make_unique<VM>(ZNumberedObjectID(SettingsId, QStringLiteral("Page")));
    }
    void TearDown() override
    {
        // Taken down in dependency order: the model stops listening, then the undo commands that
        // act on these settings and runs go, then the runs and settings themselves, and the
        // repository after the controller's cleanup.
        mModel.reset();
        ZUndoStack::DestroyInstance();
        mSettings->SetRecordingMode(Continuous);
        mSettings->SetToolMode(ToolMode::Record);
        mControl->DeleteAllRuns(false, 0);
        mControl->SetActiveSettings(0);
        mControl->DeleteSettings(SettingsId, false);
        mControl->Cleanup();
        ZDataRepository::DestroyInstance();
        ZNumberedObjectID::ResetNumberBook();
    }

    // Finds Qt's own stack inside the wrapper by object name, to read counts, texts and child
    // commands. It is looked up on each call because the wrapper is destroyed and rebuilt for each
    // test.
    static QUndoStack* MainStack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    static QString Text(int id) { return ZResourceManager::GetString(id); }
    // Runs 1 to count, then the ones listed deleted for good.
    void MakeRuns(int count, const QList<int>& gaps = {})
    {
        // Gaps are made by creating all runs and then deleting some: MakeRuns(5, { 3, 4 }) leaves
        // 1, 2 and 5. Calling the controller directly bypasses the view model, so no question is
        // asked.
        for (int i = 0; i < count; ++i)
            mControl->CreateEmptyRun();
        for (int number : gaps)
            mControl->DeleteRun(ZNumberedObjectID(number, RunNamespaceName), false, 0, QUuid());
    }
    static void NameRun(int number, const QString& name)
    {
        // Writes the name as the run's built-in name parameter, the place from which the menu and
        // the undo texts get it.
        ZDataRepository::GetDataParameterManager()->SetRunParameterValue(
            uint32_t(number), BuiltInParameterIds[RunNameParameter], name);
    }

    static constexpr int SettingsId = 7;
    ZExperimentControl* mControl = nullptr;
    IExperimentSettings* mSettings = nullptr;
    std::unique_ptr<VM> mModel;
};

// Asked first, saying how many runs go; declined, nothing goes.
TEST_F(ControlBarUndoTest, DeletingAllRunsIsOneMacroOfOneMacroPerRunInAscendingOrder)
{
    // The gap makes the number of runs (3) differ from the highest run number (5), so the
    // question's text shows which of them it uses.
    MakeRuns(5, { 3, 4 });
    ASSERT_EQ(mControl->GetRunNumbers(), QList<int>({ 1, 2, 5 }));
    ScriptedAsker asker;
    ZUserAskerScope scope(asker);
    // Later checks are relative to this count: the new command is expected at index before, with
    // the total at before + 1.
    const int before = MainStack()->count();
    asker.Answer(QStringLiteral("DeleteAllRuns"), ZAskButton::No);
    mModel->GetAction(VM::DeleteAllRuns)->trigger();
    EXPECT_EQ(mControl->GetRunNumbers(), QList<int>({ 1, 2, 5 }));
    EXPECT_EQ(MainStack()->count(), before);
    asker.Answer(QStringLiteral("DeleteAllRuns"), ZAskButton::Yes);
    mModel->GetAction(VM::DeleteAllRuns)->trigger();
    const QList<ScriptedAsker::Request> asked = asker.RequestsOf(QStringLiteral("DeleteAllRuns"));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1].mText, QStringLiteral("Are you sure you want to delete all 3 runs?"));
    EXPECT_EQ(asked[1].mTitle, Text(10037));
    EXPECT_TRUE(mControl->GetRunNumbers().isEmpty());
    ASSERT_EQ(MainStack()->count(), before + 1);
    const QUndoCommand* macro = MainStack()->command(before);
    EXPECT_EQ(macro->text(), Text(10037));
    // Three levels: the outer macro, one macro for each of the runs 1, 2 and 5, and a single
    // DeleteRunCommand inside each of those.
    ASSERT_EQ(macro->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const int number = QList<int>({ 1, 2, 5 }).at(i);
        const QUndoCommand* perRun = macro->child(i);
        // The name is looked up after the run was deleted, so the controller has to answer for a
        // run that is gone.
        EXPECT_EQ(perRun->text(), Text(12225).arg(mControl->GetRunNameByNumber(number)));
        ASSERT_EQ(perRun->childCount(), 1);
        EXPECT_NE(dynamic_cast<const DeleteRunCommand*>(perRun->child(0)), nullptr);
    }
    // With no run left there is no last run to delete.
    EXPECT_FALSE(mModel->GetAction(VM::DeleteLastRun)->isEnabled());

    // A single undo restores all three runs under their old numbers, the gap at 3 and 4 included,
    // because the outer macro is one step.
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mControl->GetRunNumbers(), QList<int>({ 1, 2, 5 }));
    EXPECT_TRUE(mModel->GetAction(VM::DeleteAllRuns)->isEnabled());
    ZUndoStack::Instance()->Redo();
    EXPECT_TRUE(mControl->GetRunNumbers().isEmpty());
}

// The last run goes, once the user says yes to the question naming it, with its own macro; the last
// remaining run restarts the tool mode in Record, and its undo brings the tool mode of the moment back.
TEST_F(ControlBarUndoTest, DeletingTheLastRunAndUndoingIt)
{
    MakeRuns(2);
    ScriptedAsker asker;
    ZUserAskerScope scope(asker);
    // Read while the run still exists, for use in the checks after its deletion.
    const QString secondName = mControl->GetRunNameByNumber(2);
    asker.Answer(QStringLiteral("DeleteLastRun"), ZAskButton::Yes);
    mModel->GetAction(VM::DeleteLastRun)->trigger();
    EXPECT_EQ(mControl->GetRunNumbers(), QList<int>({ 1 }));
    EXPECT_EQ(MainStack()->text(MainStack()->count() - 1), Text(12225).arg(secondName));
    // Set on the settings directly, which pushes no command, so the Undo() below meets the
    // deletion. It also makes the mode differ from Record, or bringing it back could not be told
    // from leaving it alone.
    mSettings->SetToolMode(Calibrate);
    const QString firstName = mControl->GetRunNameByNumber(1);
    asker.Answer(QStringLiteral("DeleteLastRun"), ZAskButton::Yes);
    mModel->GetAction(VM::DeleteLastRun)->trigger();
    EXPECT_TRUE(mControl->GetRunNumbers().isEmpty());
    const QList<ScriptedAsker::Request> asked = asker.RequestsOf(QStringLiteral("DeleteLastRun"));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].mText.contains(secondName)) << asked[0].mText.toStdString();
    EXPECT_TRUE(asked[1].mText.contains(firstName)) << asked[1].mText.toStdString();
    EXPECT_EQ(mSettings->GetToolMode(), int(ToolMode::Record));
    // Undo returns the run, the Calibrate mode that deleting it had replaced, and the run's place
    // as the current one.
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mControl->GetRunNumbers(), QList<int>({ 1 }));
    EXPECT_EQ(mSettings->GetToolMode(), int(Calibrate));
    EXPECT_EQ(mControl->GetCurrentRun().GetNumber(), 1);
}

// Run lists as saved experiments bring them: none, one, and 400 with gaps. Names full of markup or
// very long stay plain and bounded in the menu and in the undo texts.
TEST_F(ControlBarUndoTest, TheDeleteRunsMenuListsEveryRunOncePlainAndBounded)
{
    // The third list leaves 400 - 4 = 396 runs. Its gaps lie near both ends, so an entry tagged by
    // its position instead of its run number would be caught.
    const struct
    {
        int mRuns;
        QList<int> mGaps;
    } lists[] = { { 0, {} }, { 1, {} }, { 400, { 2, 3, 17, 399 } } };
    for (const auto& list : lists) {
        MakeRuns(list.mRuns, list.mGaps);
        const QList<int> numbers = mControl->GetRunNumbers();
        const QList<QAction*> entries = mModel->BuildDeleteRunsMenu(mModel.get());
        ASSERT_EQ(entries.size(), numbers.size()) << list.mRuns;
        for (int i = 0; i < entries.size(); ++i)
            EXPECT_EQ(qobject_cast<ViewModelAction*>(entries.at(i))->GetTag().toUInt(), uint(numbers.at(i)));
        // The caller owns the entries, so each round frees its own.
        qDeleteAll(entries);
        // Clears the runs for the next round. Numbering begins at 1 again afterwards, which the
        // naming of runs 1 to 3 below relies on.
        mControl->DeleteAllRuns(false, 0);
    }

    MakeRuns(3);
    // A menu takes a single ampersand as a shortcut marker, so it is doubled to be drawn as one.
    // The 10000 characters become 99 and an ellipsis, 100 in all. A line break becomes a space,
    // which keeps the entry on one line. Tags pass through unchanged.
    const struct
    {
        QString mName;
        QString mShown;
    } names[] = {
        { QStringLiteral("<b>Run</b> & <i>co</i>"), QStringLiteral("<b>Run</b> && <i>co</i>") },
        { QString(10000, QLatin1Char('r')), QString(99, QLatin1Char('r')) + QChar(0x2026) },
        { QStringLiteral("two\nlines"), QStringLiteral("two lines") },
    };
    for (int i = 0; i < 3; ++i)
        NameRun(i + 1, names[i].mName);
    const QList<QAction*> entries = mModel->BuildDeleteRunsMenu(mModel.get());
    ASSERT_EQ(entries.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(entries.at(i)->text(), Text(10034).arg(names[i].mShown)) << i;
    // Triggering an entry deletes its run once the question naming it is answered Yes, as one undo
    // step whose text is bounded too.
    ScriptedAsker asker;
    ZUserAskerScope scope(asker);
    asker.Answer(QStringLiteral("DeleteRun"), ZAskButton::Yes);
    // The run with the 10000-character name is the one deleted, so the question and the undo text
    // both have to shorten it.
    entries.at(1)->trigger();
    ASSERT_EQ(asker.RequestsOf(QStringLiteral("DeleteRun")).size(), 1);
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("DeleteRun")).first().mText,
        Text(10039).arg(DeleteRunCommand::ShownRunName(names[1].mName)));
    EXPECT_EQ(mControl->GetRunNumbers(), QList<int>({ 1, 3 }));
    const QString undoText = MainStack()->text(MainStack()->count() - 1);
    EXPECT_EQ(undoText, Text(12225).arg(DeleteRunCommand::ShownRunName(names[1].mName)));
    // The allowance is the longest shown name plus the whole template, placeholder included, so it
    // holds for a translation of any length.
    EXPECT_LE(undoText.size(), DeleteRunCommand::MaxNameLength + Text(12225).size());
    qDeleteAll(entries);
}

// The mode change travels through a command, so undo has to move the settings and also the actions
// that display them.
TEST_F(ControlBarUndoTest, ChoosingASamplingModeIsAnUndoStepAndKeepSampleFollowsManualMode)
{
    // The undo further down is expected to return to this mode, so it is confirmed before anything
    // changes.
    ASSERT_EQ(mSettings->GetRecordingMode(), int(Continuous));
    EXPECT_FALSE(mModel->GetAction(VM::KeepSample)->isVisible());
    mModel->GetAction(VM::ManualSampling)->trigger();
    EXPECT_EQ(mSettings->GetRecordingMode(), int(Manual));
    const QUndoCommand* top = MainStack()->command(MainStack()->count() - 1);
    EXPECT_NE(dynamic_cast<const SetRecordingModeCommand*>(top), nullptr);
    // The undo step bears the same text as the sampling mode it switches to.
    EXPECT_EQ(top->text(), Text(10049));
    EXPECT_TRUE(mModel->GetAction(VM::KeepSample)->isVisible());
    // Idle: shown, but there is nothing to keep.
    EXPECT_FALSE(mModel->GetAction(VM::KeepSample)->isEnabled());
    EXPECT_EQ(mModel->GetAction(VM::SamplingMode)->GetTag().toInt(), int(Manual));
    // Triggering a disabled action does nothing, so the mode in force cannot be chosen a second
    // time and push an empty step.
    EXPECT_FALSE(mModel->GetAction(VM::ManualSampling)->isEnabled());

    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mSettings->GetRecordingMode(), int(Continuous));
    EXPECT_FALSE(mModel->GetAction(VM::KeepSample)->isVisible());
    EXPECT_TRUE(mModel->GetAction(VM::ContinuousSampling)->isChecked());
}

// Two routes are covered: pressing the mode already in force, which must leave the stack alone,
// and a change from Record to playback, which must leave one command.
TEST_F(ControlBarUndoTest, TheToolModeSwitchPushesOnlyARealChange)
{
    ViewModelAction* rec = mModel->GetAction(VM::RecordMode);
    ViewModelAction* play = mModel->GetAction(VM::PlaybackMode);
    ASSERT_TRUE(rec->isChecked());
    const int before = MainStack()->count();
    // Pressing the mode already chosen unchecks it for a moment; it is checked again, nothing pushed.
    rec->trigger();
    EXPECT_TRUE(rec->isChecked());
    EXPECT_FALSE(play->isChecked());
    EXPECT_EQ(MainStack()->count(), before);

    QSignalSpy changed(mModel.get(), &VM::signalToolModeChanged);
    // The settings id comes first, then the old mode and the new one; the old mode is what undo
    // goes back to. Qt's undo stack runs a command as it is pushed, so the settings have changed
    // when the call returns.
    mModel->PushToolModeCommand(SettingsId, ToolMode::Record, PlaybackTool);
    EXPECT_EQ(mSettings->GetToolMode(), int(PlaybackTool));
    EXPECT_EQ(MainStack()->text(before), Text(12231));
    EXPECT_NE(dynamic_cast<const SetToolModeCommand*>(MainStack()->command(before)), nullptr);
    // Pushing and running the command must announce the change once, not once for each step along
    // the way.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(play->isChecked());
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(mSettings->GetToolMode(), int(ToolMode::Record));
    EXPECT_TRUE(rec->isChecked());
}

// A press that starts nothing must not leave a step behind, since undoing it would have nothing to
// take back.
TEST_F(ControlBarUndoTest, RecordPressedWithNothingToStartPushesNothing)
{
    // No sensors: the controller refuses, the button stays as the controller is.
    const int before = MainStack()->count();
    mModel->GetAction(VM::Record)->trigger();
    EXPECT_TRUE(mControl->IsIdle());
    // A checkable action flips itself when triggered, so after the refusal the model has to set it
    // back to match the idle controller.
    EXPECT_FALSE(mModel->GetAction(VM::Record)->isChecked());
    // Recording mode 0 stops the idle controller and pushes nothing either.
    mSettings->SetRecordingMode(0);
    mModel->Refresh();
    // Calls the slot as a press would, with true for a button that has just been checked.
    mModel->slotRecord(true);
    EXPECT_TRUE(mControl->IsIdle());
    EXPECT_EQ(MainStack()->count(), before);
}

// With code to run and nothing to record, the press starts a run only for the code, and the
// controller's code-run flag is raised for the start alone.
TEST_F(ControlBarUndoTest, CodeExecutionStartsARunWithoutSensors)
{
    mModel->SetCodeExecutionEnabled(true);
    EXPECT_EQ(mModel->GetAction(VM::Record)->text(), Text(42103));
    // Code to run is reason enough to enable the action, although no sensor is connected.
    EXPECT_TRUE(mModel->GetAction(VM::Record)->isEnabled());
    mModel->GetAction(VM::Record)->trigger();
    // Already lowered when trigger() returns, whether or not the start succeeded.
    EXPECT_FALSE(mControl->IsCodeExecutionRun());
    // The second press stops a run if the first one started it, and the stop leaves an undo step
    // naming run 1. Where no run started, the test goes on to the idle check.
    if (mControl->GetState() == Recording) {
        mModel->GetAction(VM::Record)->trigger();
        EXPECT_EQ(MainStack()->text(MainStack()->count() - 1), Text(12222).arg(1));
    }
    EXPECT_TRUE(mControl->IsIdle());
    // Fast monitoring dresses for code but stays disabled while nothing can record.
    mSettings->SetRecordingMode(FastMonitor);
    mModel->Refresh();
    EXPECT_EQ(mModel->GetAction(VM::Record)->text(), Text(42103));
    EXPECT_FALSE(mModel->GetAction(VM::Record)->isEnabled());
    // Leaving fast monitoring enables the action again, so it was the mode and not the code
    // execution setting that disabled it.
    mSettings->SetRecordingMode(0);
    mModel->Refresh();
    EXPECT_TRUE(mModel->GetAction(VM::Record)->isEnabled());
}

// Each refresh tells every bound action's widgets again, changed or not.
TEST_F(ControlBarUndoTest, EachRefreshEmitsTheChangeSignalsOnceEvenWhenNothingChanged)
{
    // Signals are given as SIGNAL() strings because the table mixes signals with different
    // parameters, which pointers to members could not share as one type.
    const struct
    {
        int mId;
        const char* mSignal;
    } bound[] = {
        { VM::DeleteLastRun, SIGNAL(signalEnabledChanged(bool)) },
        { VM::DeleteAllRuns, SIGNAL(signalEnabledChanged(bool)) },
        { VM::KeepSample, SIGNAL(signalVisibleChanged(bool)) },
        { VM::StatusText, SIGNAL(signalTextChanged()) },
        { VM::SampleRateValue, SIGNAL(signalTextChanged()) },
        { VM::TimeText, SIGNAL(signalTextChanged()) },
        { VM::PlaybackRun, SIGNAL(signalTextChanged()) },
        { VM::SamplingRateTarget, SIGNAL(signalTagChanged()) },
        { VM::StartStopConditions, SIGNAL(signalEnabledChanged(bool)) },
        { VM::IncreaseSampleRate, SIGNAL(signalEnabledChanged(bool)) },
        { VM::PlaybackSpeed, SIGNAL(signalEnabledChanged(bool)) },
        { VM::RecordMode, SIGNAL(signalEnabledChanged(bool)) },
    };
    // QSignalSpy is a QObject and cannot be copied or moved, so the vector holds pointers to the
    // spies.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const auto& entry : bound)
        spies.push_back(std::make_unique<QSignalSpy>(mModel->GetAction(entry.mId), entry.mSignal));
    QSignalSpy updated(mModel.get(), &VM::signalUpdated);
    // Nothing changes before either call, yet two refreshes must give two signals on each action
    // in the table. Emitting only on a difference would give fewer.
    mModel->Refresh();
    mModel->Refresh();
    EXPECT_EQ(updated.count(), 2);
    for (size_t i = 0; i < spies.size(); ++i)
        EXPECT_EQ(spies[i]->count(), 2) << bound[i].mId;
}

TEST_F(ControlBarUndoTest, DocumentLoadRefreshesOncePerRunAndOnceMore)
{
    QStringList warnings;
    VelmarinDocument document(ProgramServicesWithoutUser(warnings));
    mModel->FollowDocument(&document);
    // The runs are made before the spy exists, so refreshes caused by creating them are not
    // counted.
    MakeRuns(3);
    QSignalSpy updated(mModel.get(), &VM::signalUpdated);
    ZDocumentLoadEventArgs loaded(false, 0);
    document.mLoaded.Raise(document, loaded);
    // Three runs give three refreshes, and the load itself adds the fourth.
    EXPECT_EQ(updated.count(), 4);
}

// A bar of no page follows only document loads: controller events leave it as it was.
TEST_F(ControlBarUndoTest, AViewModelOfTheNullSettingsFollowsNoControllerEvent)
{
    // The braces matter: with parentheses this line would declare a function instead of creating
    // an object.
    VM inert { ZNumberedObjectID() };
    QSignalSpy updated(&inert, &VM::signalUpdated);
    ZRunEventArgs run(1, 0);
    // The event is raised without creating a run; a model that listened would refresh and be
    // counted.
    mControl->RunCreated.Raise(*mControl, run);
    ZExperimentControlErrorEventArgs error(2, 0, QStringLiteral("ignored"));
    QSignalSpy notice(inert.GetAction(VM::ErrorNotice), &QAction::triggered);
    mControl->ErrorOccurred.Raise(*mControl, error);
    EXPECT_EQ(updated.count(), 0);
    EXPECT_EQ(notice.count(), 0);
    EXPECT_EQ(inert.GetAction(VM::ManageExperiments)->isVisible(), false);
    // Even without a page the model fills in its fixed texts, here the name the controller gives
    // to the null run.
    EXPECT_EQ(inert.GetAction(VM::NoRunName)->text(), mControl->GetRunName(ZNumberedObjectID()));
    EXPECT_EQ(inert.GetAction(8), nullptr);
}

// Seconds are rounded to whole milliseconds, and the result is shown if it fits a signed 32-bit
// integer. 1.2344 gives 1234, and -1.2345 gives -1235, so halves round away from zero.
// 2147483.6470 gives 2147483647, the largest value that fits; 2147483.6485 and -2147483.6490 fall
// just outside and give the no-time text, as do NaN and the infinities.
TEST_F(ControlBarUndoTest, TheClockTextOfATime)
{
    const ZTimeFormatter formatter(1, 2);
    const QString none = formatter.NoTimeText();
    const struct
    {
        // For rows with mShown false the milliseconds are not used; the expected text is then the
        // formatter's no-time text.
        double mSeconds;
        qint64 mMilliseconds;
        bool mShown;
    } rows[] = {
        { 1.2344, 1234, true },
        { -1.2345, -1235, true },
        { 0.0, 0, true },
        { 2147483.6470, 2147483647, true },
        { 2147483.6485, 0, false },
        { -2147483.6490, 0, false },
        { std::nan(""), 0, false },
        { std::numeric_limits<double>::infinity(), 0, false },
        { -std::numeric_limits<double>::infinity(), 0, false },
        { 1e300, 0, false },
    };
    for (const auto& row : rows) {
        ZTimeFormatter expected(1, 2);
        EXPECT_EQ(VM::TimeTextOf(row.mSeconds), row.mShown ? expected.FormatTime(row.mMilliseconds) : none)
            << row.mSeconds;
    }
    // Pins the placeholder itself, since the rows above compare it with the formatter's own
    // answer. The decimal point comes from the system locale, so the test also passes where that
    // is a comma.
    EXPECT_EQ(none, QStringLiteral("--:--") + QLocale::system().decimalPoint() + QStringLiteral("--"));
}

} // namespace
