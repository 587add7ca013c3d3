/*
 * Drives the undoable commands that add and delete trials, move a run to another trial and delete
 * a run, against a real controller, repository and undo stack. A test lays out trials and runs,
 * pushes a command, which carries it out at once, and then steps back and forth on the inner Qt
 * stack. After a step it compares trial numbers, the runs of a trial, the current trial and often
 * the trial's row id. Runs are numbered straight through all trials, so the expected run numbers
 * follow from the counts given to MakeTrials. The undo stack is a singleton that SetUp builds
 * afresh and TearDown removes before the data its commands work on.
 */
#include "tests/CrossPlatform/app/ProgramDocumentServices.h"

#include "CrossPlatform/controlbar/AddTrialCommand.h"
#include "CrossPlatform/controlbar/DeleteRunCommand.h"
#include "CrossPlatform/controlbar/DeleteTrialCommand.h"
#include "CrossPlatform/controlbar/ReassignTrialOfRunCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryTrialControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"

#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

using namespace ExperimentControls;

// Counts the RunMovedToTrial events, so that a test can tell a move that did nothing from one that
// put the run back where it was.
struct MoveCount : public ZEventHandlerHost
{
    void OnMoved(ZData::IRepositoryTrialControl&, ZData::ZRunMovedToTrialEventArgs&) { ++mCount; }
    int mCount = 0;
};

// The controller with one active page's settings and the application's undo stack recording.
class TrialCommandsTest : public ::testing::Test
{
protected:
    // The order matters: the strings come first because commands take their texts from them, and
    // the repository must exist before its trial control and parameter manager can be fetched.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
        // The stack is a singleton, so one left by an earlier test is dropped here along with its
        // commands before a new one is set up.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        // The tests expect runs counted from 1, so numbers handed out by an earlier test must not
        // carry over.
        ZNumberedObjectID::ResetNumberBook();
        ZDataRepository::CreateInstance();
        mControl = ZExperimentControl::Instance();
        mControl->Initialize();
        mSettings = mControl->CreateSettings(SettingsId, false);
        ASSERT_NE(mSettings, nullptr);
        mControl->SetActiveSettings(SettingsId);
        mTrials = ZDataRepository::TrialControl();
        mManager = ZDataRepository::GetDataParameterManager();
        ASSERT_NE(mTrials, nullptr);
        ASSERT_NE(mManager, nullptr);
    }
    void TearDown() override
    {
        // The stack goes first, so that its commands are destroyed while the controller, settings
        // and repository still exist.
        ZUndoStack::DestroyInstance();
        mSettings->SetToolMode(ToolMode::Record);
        mControl->DeleteAllRuns(false, 0);
        mControl->SetActiveSettings(0);
        mControl->DeleteSettings(SettingsId, false);
        mControl->Cleanup();
        ZDataRepository::DestroyInstance();
        ZNumberedObjectID::ResetNumberBook();
    }

    // Finds the Qt stack inside the singleton by its object name. The tests undo, redo and count
    // on it directly, while pushing goes through ZUndoStack.
    static QUndoStack* MainStack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    // Each entry is a trial (numbered from 1) with that many runs; the last trial stays current.
    void MakeTrials(const QList<int>& runCounts)
    {
        // With the counts 2, 0, 3 trial 1 gets runs 1 and 2, trial 2 stays empty and trial 3 gets
        // runs 3, 4 and 5. Each trial is made current before its runs are created, as
        // CreateEmptyRun takes no trial and the run lands in the current one.
        for (int i = 0; i < runCounts.size(); ++i) {
            const uint32_t number = uint32_t(i + 1);
            ASSERT_FALSE(mTrials->CreateTrial(number, QStringLiteral("Trial %1").arg(number)).isNull());
            mTrials->SetCurrentTrial(number);
            for (int run = 0; run < runCounts[i]; ++run)
                mControl->CreateEmptyRun();
        }
    }
    QVector<uint32_t> Runs(uint32_t trial) { return mManager->GetRunsOfTrial(trial); }
    QVector<uint32_t> Trials() { return mManager->GetTrialNumbers(); }
    uint32_t Current() { return mTrials->GetCurrentTrialNumber(); }

    // Must differ from 0, the number that stands for no active settings.
    static constexpr int SettingsId = 41;
    ZExperimentControl* mControl = nullptr;
    IExperimentSettings* mSettings = nullptr;
    ZData::IRepositoryTrialControl* mTrials = nullptr;
    ZDataParameterManager* mManager = nullptr;
};

// The command is given the next free number, 2 here, and names the trial after it. Undo has to
// bring back the former current trial as well as remove the new one.
TEST_F(TrialCommandsTest, AddingATrialMakesItCurrentAndRedoBringsBackTheSameTrial)
{
    MakeTrials({ 1 });
    auto* command = new AddTrialCommand(int(mManager->GetNextTrialNumber()), true);
    EXPECT_EQ(command->text(), ZResourceManager::GetString(13354));
    ZUndoStack::Instance()->Push(command);
    EXPECT_EQ(Trials(), (QVector<uint32_t> { 1, 2 }));
    EXPECT_EQ(Current(), 2u);
    // The row id tells the same trial brought back from a new one that merely has the same number.
    const QUuid id = mManager->GetTrialRowId(2);
    QVariant name;
    mManager->GetTrialParameterValue(name, 2, BuiltInParameterIds[TrialNameParameter]);
    EXPECT_EQ(name.toString(), ZResourceManager::GetString(10166).arg(2));

    MainStack()->undo();
    EXPECT_EQ(Trials(), (QVector<uint32_t> { 1 }));
    EXPECT_EQ(Current(), 1u);
    MainStack()->redo();
    EXPECT_EQ(mManager->GetTrialRowId(2), id);
    EXPECT_EQ(Current(), 2u);
}

// Number 2 already belongs to a trial with two runs. The command still makes that trial current,
// and its undo returns to trial 1 without deleting what it did not create.
TEST_F(TrialCommandsTest, AddingATakenNumberCreatesNothingAndItsUndoLeavesThatTrialAlone)
{
    MakeTrials({ 1, 2 });
    mTrials->SetCurrentTrial(1);
    const QUuid taken = mManager->GetTrialRowId(2);
    ZUndoStack::Instance()->Push(new AddTrialCommand(2, true));
    EXPECT_EQ(Trials(), (QVector<uint32_t> { 1, 2 }));
    EXPECT_EQ(mManager->GetTrialRowId(2), taken);
    EXPECT_EQ(Current(), 2u);

    MainStack()->undo();
    EXPECT_EQ(mManager->GetTrialRowId(2), taken);
    EXPECT_EQ(Runs(2).size(), 2);
    EXPECT_EQ(Current(), 1u);
}

// The command must know its trial by more than the number: deleting trial 2 by number on the last
// undo would take the other trial and its run with it.
TEST_F(TrialCommandsTest, UndoingAnAddAfterItsNumberWasTakenElsewhereDeletesNothing)
{
    MakeTrials({ 1 });
    ZUndoStack::Instance()->Push(new AddTrialCommand(2, true));
    MainStack()->undo();
    // Another trial takes the number while the command waits on the redo side; redo restores the
    // command's own trial only if that number is free again, and its undo must not touch the other.
    const QUuid other = mTrials->CreateTrial(2, QStringLiteral("Other"));
    mTrials->SetCurrentTrial(2);
    mControl->CreateEmptyRun();
    ASSERT_FALSE(other.isNull());
    MainStack()->redo();
    MainStack()->undo();
    EXPECT_EQ(mManager->GetTrialRowId(2), other);
    EXPECT_EQ(Runs(2).size(), 1);
}

// The trial that becomes current is the last one, 3, and not the neighbour 2. The remaining runs
// keep their numbers 3, 4 and 5, which leaves 1 and 2 free for undo to restore.
TEST_F(TrialCommandsTest, DeletingTheCurrentTrialMakesTheLastRemainingCurrentAndUndoRestoresAll)
{
    MakeTrials({ 2, 0, 3 });
    mTrials->SetCurrentTrial(1);
    const QUuid id = mManager->GetTrialRowId(1);
    auto* command = new DeleteTrialCommand(1);
    EXPECT_EQ(command->text(), ZResourceManager::GetString(13356).arg(QStringLiteral("Trial 1")));
    ZUndoStack::Instance()->Push(command);
    EXPECT_EQ(Trials(), (QVector<uint32_t> { 2, 3 }));
    EXPECT_EQ(mControl->GetRuns().keys(), (QList<int> { 3, 4, 5 }));
    EXPECT_EQ(Current(), 3u);

    MainStack()->undo();
    EXPECT_EQ(Trials(), (QVector<uint32_t> { 1, 2, 3 }));
    EXPECT_EQ(mManager->GetTrialRowId(1), id);
    EXPECT_EQ(Runs(1), (QVector<uint32_t> { 1, 2 }));
    EXPECT_EQ(mControl->GetRuns().keys(), (QList<int> { 1, 2, 3, 4, 5 }));
    EXPECT_EQ(Current(), 1u);
}

// The current trial has to stay 3 through both steps; only trial 2 and its run 2 go and come back.
TEST_F(TrialCommandsTest, DeletingATrialThatIsNotCurrentLeavesTheCurrentTrial)
{
    MakeTrials({ 1, 1, 1 });
    mTrials->SetCurrentTrial(3);
    ZUndoStack::Instance()->Push(new DeleteTrialCommand(2));
    EXPECT_EQ(Trials(), (QVector<uint32_t> { 1, 3 }));
    EXPECT_EQ(Current(), 3u);
    MainStack()->undo();
    EXPECT_EQ(Runs(2), (QVector<uint32_t> { 2 }));
    EXPECT_EQ(Current(), 3u);
}

// There is always a trial left: deleting the only one puts an empty trial with the same number in
// its place. The number alone cannot show this, so the row ids are compared. Undo has to remove
// the replacement to free number 1 for the original and its two runs.
TEST_F(TrialCommandsTest, DeletingTheOnlyTrialLeavesANewTrialOneThatUndoDiscards)
{
    MakeTrials({ 2 });
    const QUuid id = mManager->GetTrialRowId(1);
    ZUndoStack::Instance()->Push(new DeleteTrialCommand(1));
    EXPECT_EQ(Trials(), (QVector<uint32_t> { 1 }));
    const QUuid replacement = mManager->GetTrialRowId(1);
    EXPECT_NE(replacement, id);
    EXPECT_TRUE(Runs(1).isEmpty());
    EXPECT_EQ(Current(), 1u);

    MainStack()->undo();
    EXPECT_EQ(mManager->GetTrialRowId(1), id);
    EXPECT_EQ(Runs(1), (QVector<uint32_t> { 1, 2 }));
    // A second round makes a fresh replacement rather than finding the old one.
    MainStack()->redo();
    EXPECT_EQ(Trials(), (QVector<uint32_t> { 1 }));
    EXPECT_NE(mManager->GetTrialRowId(1), id);
    MainStack()->undo();
    EXPECT_EQ(mManager->GetTrialRowId(1), id);
}

// The command takes the run first and the target trial second. Run 2 appears ahead of 3, 4 and 5
// in its new trial, so a trial's runs are listed by number and not by the time they joined it.
TEST_F(TrialCommandsTest, MovingARunIsOneUndoStepAndAMoveIntoItsOwnTrialChangesNothing)
{
    MakeTrials({ 2, 0, 3 });
    auto* command = new ReassignTrialOfRunCommand(2, 3);
    EXPECT_EQ(command->text(), ZResourceManager::GetString(13377));
    ZUndoStack::Instance()->Push(command);
    EXPECT_EQ(Runs(1), (QVector<uint32_t> { 1 }));
    EXPECT_EQ(Runs(3), (QVector<uint32_t> { 2, 3, 4, 5 }));
    EXPECT_EQ(MainStack()->count(), 1);
    MainStack()->undo();
    EXPECT_EQ(Runs(1), (QVector<uint32_t> { 1, 2 }));
    EXPECT_EQ(Runs(3), (QVector<uint32_t> { 3, 4, 5 }));

    // The counter is attached after the real move and its undo, so it sees only the three pushes
    // below: a run into its own trial, a run 99 that does not exist, and a trial 7 that does not
    // exist.
    MoveCount moves;
    mTrials->RunMovedToTrial.AddHandler(ZTwoArgDelegate(&moves, &MoveCount::OnMoved));
    ZUndoStack::Instance()->Push(new ReassignTrialOfRunCommand(1, 1));
    ZUndoStack::Instance()->Push(new ReassignTrialOfRunCommand(99, 1));
    ZUndoStack::Instance()->Push(new ReassignTrialOfRunCommand(1, 7));
    EXPECT_EQ(moves.mCount, 0);
    EXPECT_EQ(Runs(1), (QVector<uint32_t> { 1, 2 }));
    // The counter is a local of this test while the trial control lives on until TearDown, so the
    // handler is taken off here.
    mTrials->RunMovedToTrial.RemoveHandler(ZTwoArgDelegate(&moves, &MoveCount::OnMoved));
}

} // namespace

// Between set-ups no page's settings are active; the controller then answers its default settings.
TEST_F(TrialCommandsTest, ARunIsDeletedAndRestoredWhileNoPageSettingsAreActive)
{
    MakeTrials({ 2 });
    const QList<int> before = mControl->GetRunNumbers();
    ASSERT_EQ(before.size(), 2);
    // From here to the end of the undo no page is active, so both deleting the run and restoring
    // it have to work without the page's settings.
    mControl->SetActiveSettings(0);
    ZUndoStack::Instance()->Push(new DeleteRunCommand(ZNumberedObjectID(before.last(), RunNamespaceName)));
    // Run 2, the last, is gone and the first remains.
    EXPECT_EQ(mControl->GetRunNumbers(), before.mid(0, 1));
    MainStack()->undo();
    EXPECT_EQ(mControl->GetRunNumbers(), before);
    mControl->SetActiveSettings(SettingsId);
}
