// The commands that create, delete and swap timers, and the creation of a catalog timer on given
// channels for the hardware set-up views.
#include "tests/CrossPlatform/timers/TimerSetupFixture.h"

#include "CrossPlatform/timers/CreateTimerCommand.h"
#include "CrossPlatform/timers/DeleteTimerCommand.h"
#include "CrossPlatform/timers/SwapTimerCommand.h"
#include "CrossPlatform/timers/TimerCreationCommand.h"
#include "tests/support/LogCapture.h"

#include <QtTest/QTest>

namespace {

using TimerCommandsTest = TimerSetupFixture;

// Pushes commands that create, delete and swap timers onto an undo stack and checks the ports, the
// hub, the model and the wizard's recorded calls after push, undo and redo. Pushing runs a command
// at once; one that is refused does not stay on the stack. A timer taken away by a command is
// kept, so that undo or redo brings back the same object, and it is discarded when the command is
// destroyed while the timer is away. Tests therefore often clear the stack in a chosen state, and
// copy a sensor's id before the sensor goes.
TEST_F(TimerCommandsTest, APreconfiguredTimerWithChangedConstantsIsOneStepThatUndoesWhole)
{
    Model().SetState(TimerSetupState::NewPreconfigured);
    ASSERT_TRUE(ChoosePorts({ 4 }));
    ASSERT_TRUE(SelectValidTimer(TwoConstantTimer));
    // The constants and the visibility belong to the selected timer, so ports and timer have to be
    // chosen before either is changed.
    ASSERT_EQ(Model().GetConstants().size(), 2);
    // No sensor exists yet. The values wait in the model until the command writes them to the
    // sensor it creates.
    Model().SetConstantValue(0, { 0.02, QString() });
    Model().SetConstantValue(1, { 0.25, QString() });
    QVector<bool> visibility = Model().GetMeasurementVisibility();
    ASSERT_EQ(visibility, (QVector<bool> { true, true }));
    // Only the first of the two measurements is hidden, which is looked up below on the data
    // source of the created sensor.
    visibility[0] = false;
    Model().SetMeasurementVisibility(visibility);

    Push(new CreateTimerCommand(mWizard.get(), QStringLiteral("Flag")));
    ASSERT_EQ(Stack()->count(), 1);
    EXPECT_EQ(Stack()->command(0)->text(), ZResourceManager::GetString(17049));
    // Constants and visibility are applied within the one command, not as child commands, so a
    // single undo takes back the whole creation.
    EXPECT_EQ(Stack()->command(0)->childCount(), 0);
    OrvikSensor* timer = Port(4)->GetOrvikSensor();
    ASSERT_NE(timer, nullptr);
    // The id is copied because it is what the hub is asked for after the undo, when the port no
    // longer leads to the sensor.
    const QUuid euid = timer->GetEUID();
    EXPECT_EQ(timer->GetName(), QStringLiteral("Flag"));
    EXPECT_EQ(timer->GetConstants()[0]->GetConstantValue(), 0.02);
    EXPECT_EQ(timer->GetConstants()[1]->GetConstantValue(), 0.25);
    ZData::IDataSource* first = SourceOf(timer->GetDataMeasurements().value(0));
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsVisible());
    EXPECT_EQ(mWizard->TakeCalls(), QStringList { "Edit Flag" });
    EXPECT_EQ(Model().GetCurrentSensor(), timer);

    Stack()->undo();
    EXPECT_EQ(Stack()->index(), 0);
    // Index 0 with count 1 means that the command is undone but still there for redo.
    EXPECT_EQ(Stack()->count(), 1) << "nothing was pushed below the creation";
    EXPECT_EQ(mHub->FindSensorByEuid(euid), nullptr);
    EXPECT_EQ(Port(4)->GetOrvikSensor(), nullptr);
    // Undoing the creation sends the wizard back to a new timer and then updates its menu.
    EXPECT_EQ(mWizard->TakeCalls(), (QStringList { "New", "Menu" }));
    Stack()->redo();
    EXPECT_EQ(Port(4)->GetOrvikSensor(), timer) << "the same sensor comes back";
    // The changed constant lives on in the kept sensor, so the redo shows 0.25 again.
    EXPECT_EQ(timer->GetConstants()[1]->GetConstantValue(), 0.25);
}

// Three listed timers (a pair on ports 0 and 1, a period timer on port 4, a custom timer) and a plain
// timing sensor 21022 on port 5, which is not listed.
class DeleteTimerTest : public TimerSetupFixture
{
protected:
    void SetUp() override
    {
        TimerSetupFixture::SetUp();
        if (HasFatalFailure())
            return;
        mPair = PlaceTimer(21034, { 0, 1 }, QStringLiteral("Pair"));
        mPlain = PlaceTimer(PlainTiming, { 5 }, QStringLiteral("Plain"));
        mPeriod = PlaceTimer(21006, { 4 }, QStringLiteral("Period"));
        ASSERT_TRUE(mPair && mPlain && mPeriod);
        mCustom = Digital()->CreateCustomTimer(QStringLiteral("Lap"));
        // The custom timer is tied to port 2 from both sides: it gets a test on the channel, and
        // the port gets the timer.
        mCustom->AddChannelTest(Port(2), 1);
        Port(2)->AddCustomTimer(mCustom);
        // The timers were placed on the hardware directly, so the model has to read them again. Of
        // the four, the plain one is left out and three are listed.
        Model().RefreshTimers(false);
        ASSERT_EQ(Model().GetListedTimerCount(), 3);
    }
    QStringList Listed() const
    {
        QStringList names;
        for (int n = 0; n < Model().GetListedTimerCount(); ++n)
            names << Model().GetListedTimer(n).GetName();
        return names;
    }

    OrvikSensor* mPair = nullptr;
    OrvikSensor* mPlain = nullptr;
    OrvikSensor* mPeriod = nullptr;
    Korvel::ICustomTimer* mCustom = nullptr;
};

TEST_F(DeleteTimerTest, TheNeighbourIsTheNextListedTimerOrThePreviousOneForTheLast)
{
    ASSERT_EQ(Listed(), (QStringList { "Pair", "Period", "Lap" }));
    const struct
    {
        const char* mName;
        int mCurrent;
        QString mNeighbour;
    } cases[] = {
        { "the last", 2, "Period" },
        { "the first", 0, "Period" },
        { "the middle", 1, "Lap" },
    };
    // Places in the list are Pair 0, Period 1 and Lap 2. Deleting 2 opens 1, deleting 0 opens the
    // former 1, and deleting 1 opens the former 2. Each pass undoes its deletion, so the next one
    // starts from the same list.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        // The command is given no timer; it deletes the one that is current in the model, so that
        // one must be opened first.
        mWizard->EditTimer(Model().GetListedTimer(c.mCurrent), true);
        // The name is read before the push, because afterwards the neighbour is the current timer.
        const QString deleted = Model().GetCurrentTimer().GetName();
        mWizard->TakeCalls();
        Push(new DeleteTimerCommand(mWizard.get()));
        EXPECT_EQ(Model().GetCurrentTimer().GetName(), c.mNeighbour);
        EXPECT_EQ(mWizard->TakeCalls(), (QStringList { "Edit " + c.mNeighbour, "Menu" }));
        EXPECT_FALSE(Listed().contains(deleted));
        Stack()->undo();
        EXPECT_EQ(Listed(), (QStringList { "Pair", "Period", "Lap" }));
        // The neighbour is being edited and the wizard is not on its start page: it stays there.
        EXPECT_EQ(mWizard->TakeCalls(), QStringList { "Menu" });
        // The deletion is already undone, so destroying the command here leaves the timer in
        // place.
        Stack()->clear();
    }
}

TEST_F(DeleteTimerTest, DeletingTheOnlyTimerStartsANewOneAndUndoOpensItOnTheStartPage)
{
    // Period and Pair go first, so that Lap is the only listed timer left. The plain sensor on
    // port 5 is not listed and does not count as a neighbour.
    mWizard->EditTimer(TimerRef::Of(mPeriod), true);
    Push(new DeleteTimerCommand(mWizard.get()));
    mWizard->EditTimer(TimerRef::Of(mPair), true);
    Push(new DeleteTimerCommand(mWizard.get()));
    mWizard->EditTimer(TimerRef::Of(mCustom), true);
    mWizard->TakeCalls();
    // Both records are emptied, so that the checks below see only what the last deletion caused.
    mEvents->Take();
    Push(new DeleteTimerCommand(mWizard.get()));
    EXPECT_EQ(mWizard->TakeCalls(), (QStringList { "New", "Menu" }));
    EXPECT_EQ(Model().GetState(), TimerSetupState::None);
    EXPECT_EQ(Model().GetListedTimerCount(), 0);
    EXPECT_EQ(mEvents->Take(), QStringList { "Removed 1" });
    EXPECT_TRUE(Port(2)->GetCustomTimers().isEmpty());

    // On the start page the undo opens the restored timer. Away from it, as in the neighbour test,
    // the undo only updates the menu.
    mWizard->mOnStartPage = true;
    Stack()->undo();
    EXPECT_EQ(mWizard->TakeCalls(), (QStringList { "Edit Lap", "Menu" }));
    EXPECT_EQ(mEvents->Take(), QStringList { "Added 1" });
    // The same custom timer object returns to its port, not a copy of it.
    EXPECT_EQ(Port(2)->GetCustomTimers(), QVector<Korvel::ICustomTimer*> { mCustom });
    EXPECT_EQ(Model().GetCurrentTimer().customTimer, mCustom);
}

TEST_F(DeleteTimerTest, ACommandDestroyedWhileItsTimerIsDeletedDiscardsIt)
{
    mWizard->EditTimer(TimerRef::Of(mPeriod), true);
    const QUuid period = mPeriod->GetEUID();
    Push(new DeleteTimerCommand(mWizard.get()));
    mWizard->EditTimer(TimerRef::Of(mCustom), true);
    Push(new DeleteTimerCommand(mWizard.get()));
    // While deleted, the sensor is held by the hub among its removed ones, and the custom timer
    // stays in the adapter's own list.
    ASSERT_NE(mHub->FindRemovedSensor(period), nullptr);
    ASSERT_EQ(Digital()->GetCustomTimers().size(), 1) << "kept, hidden, for undo";
    // Neither deletion has been undone, so destroying the two commands gives up the last chance of
    // an undo, and both timers go for good.
    Stack()->clear();
    EXPECT_EQ(mHub->FindRemovedSensor(period), nullptr);
    EXPECT_TRUE(Digital()->GetCustomTimers().isEmpty());
}

TEST_F(DeleteTimerTest, AWizardThatIsGoneLeavesTheCommandToTheHardware)
{
    mWizard->EditTimer(TimerRef::Of(mPeriod), true);
    Push(new DeleteTimerCommand(mWizard.get()));
    // The command outlives the wizard it was made with. Undo and redo must then work on the port
    // alone and not reach for the wizard.
    mWizard.reset();
    Stack()->undo();
    EXPECT_EQ(Port(4)->GetOrvikSensor(), mPeriod);
    Stack()->redo();
    EXPECT_EQ(Port(4)->GetOrvikSensor(), nullptr);
}

// A two-gate timer to be created on ports 0 and 1, where a pair timer sits.
class DisplacingCreationTest : public TimerSetupFixture
{
protected:
    void SetUp() override
    {
        TimerSetupFixture::SetUp();
        if (HasFatalFailure())
            return;
        mOld = PlaceTimer(21034, { 0, 1 }, QStringLiteral("Old"));
        ASSERT_NE(mOld, nullptr);
        Model().RefreshTimers(false);
        Model().SetState(TimerSetupState::NewPreconfigured);
        ASSERT_TRUE(ChoosePorts({ 0, 1 }));
        QStringList names;
        // The search fills the model's list of conflicts, from which Creation takes entry 0. It
        // has to follow the choice of ports, since those are what Old is in the way of.
        ASSERT_TRUE(Model().FindConflictingTimers(names));
    }
    CreateTimerCommand* Creation(bool hide)
    {
        // The caller hands the new command to Push, and the undo stack then owns it.
        auto* command = new CreateTimerCommand(mWizard.get(), QStringLiteral("New"));
        command->AddDisplacedSensor(Model().GetConflictingTimer(0), hide);
        // An empty reference is added on purpose: it must be skipped without disturbing the
        // displacement of Old.
        command->AddDisplacedSensor(TimerRef(), true);
        return command;
    }

    OrvikSensor* mOld = nullptr;
};

TEST_F(DisplacingCreationTest, TheDisplacedSensorsLeaveAndComeBackToTheirChannels)
{
    // Both ways of displacing have to give the same result on the ports; only the flag passed to
    // the command differs.
    for (const bool hide : { false, true }) {
        SCOPED_TRACE(hide ? "hidden" : "removed");
        ASSERT_TRUE(SelectValidTimer(21035));
        Push(Creation(hide));
        OrvikSensor* created = Port(0)->GetOrvikSensor();
        ASSERT_NE(created, nullptr);
        EXPECT_NE(created, mOld);
        EXPECT_EQ(created->GetSensorID(), 21035);
        // A two-gate timer sits on both ports as one sensor, so each port must lead to the same
        // pointer.
        EXPECT_EQ(Port(1)->GetOrvikSensor(), created);
        Stack()->undo();
        EXPECT_EQ(Port(0)->GetOrvikSensor(), mOld);
        EXPECT_EQ(Port(1)->GetOrvikSensor(), mOld);
        EXPECT_FALSE(mOld->IsDetached());
        Stack()->redo();
        EXPECT_EQ(Port(0)->GetOrvikSensor(), created) << "the same timer comes back";
        // This undo puts Old back before the stack is cleared, so the next pass meets the same
        // conflict again.
        Stack()->undo();
        Stack()->clear();
        // The model is brought back to where SetUp left it, with timers and devices read again,
        // ports chosen and the conflict found, because the next Creation reads from it.
        Model().SetState(TimerSetupState::NewPreconfigured);
        Model().RefreshTimers(false);
        Model().RefreshDevices(false);
        ASSERT_TRUE(ChoosePorts({ 0, 1 }));
        QStringList names;
        ASSERT_TRUE(Model().FindConflictingTimers(names));
    }
}

TEST_F(DisplacingCreationTest, ACreationTheHardwareRefusesLeavesEverythingAndWarnsOnce)
{
    // 21008 is valid for a pair on the adapter, but the catalog has no datasheet for it.
    mAsker.Answer(QStringLiteral("TimerNotCreated"), ZAskButton::Ok);
    ASSERT_TRUE(SelectValidTimer(21008));
    // The capture begins after the preparations, so the count of 1 below covers the push alone.
    LogCapture log;
    Push(Creation(true));
    // The refused command is not kept, so the user finds no undo step that would do nothing.
    EXPECT_EQ(Stack()->count(), 0);
    EXPECT_EQ(Port(0)->GetOrvikSensor(), mOld);
    EXPECT_EQ(Port(1)->GetOrvikSensor(), mOld);
    // Being on the ports is not enough: Old must also still be among the hub's sensors, even
    // though the command was told to hide it.
    EXPECT_TRUE(mHub->GetSensors().contains(mOld));
    // The warning may come only after the push has returned, so the test runs the event loop for
    // up to 5 seconds until it is there.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return !mAsker.RequestsOf(QStringLiteral("TimerNotCreated")).isEmpty(); }, 5000));
    ASSERT_EQ(mAsker.Requests().size(), 1);
    EXPECT_EQ(mAsker.Requests().first().mQuestion.mKind, ZAskKind::Warning);
    EXPECT_EQ(mAsker.Requests().first().mText, ZResourceManager::GetString(17090));
    EXPECT_EQ(log.Count(QStringLiteral("made no timer")), 1)
        << log.Lines().join(QLatin1Char('\n')).toStdString();
}

TEST_F(DisplacingCreationTest, ACreationWithNothingToCreateOnDisplacesNothing)
{
    mAsker.Answer(QStringLiteral("TimerNotCreated"), ZAskButton::Ok);
    ASSERT_TRUE(SelectValidTimer(21035));
    bool same = false;
    // Choosing an empty list after the timer was selected leaves a command that knows its timer
    // but has no device to create it on.
    Model().ChooseDevices(false, 0, {}, same);
    ASSERT_TRUE(Model().GetChosenDevices().isEmpty());
    Push(Creation(false));
    EXPECT_EQ(Stack()->count(), 0);
    EXPECT_EQ(Port(0)->GetOrvikSensor(), mOld);
    // The displaced sensor must not have been taken away at all, so the hub may not hold it among
    // the removed ones.
    EXPECT_FALSE(mHub->IsRemovedSensor(mOld));
    EXPECT_TRUE(QTest::qWaitFor([this] { return mAsker.Requests().size() == 1; }, 5000));
}

TEST_F(TimerCommandsTest, ASwapOpensTheNextTimerAndUndoThePreviousOne)
{
    OrvikSensor* first = PlaceTimer(21034, { 0, 1 }, QStringLiteral("First"));
    OrvikSensor* second = PlaceTimer(21006, { 4 }, QStringLiteral("Second"));
    ASSERT_TRUE(first && second);
    Model().RefreshTimers(false);
    Push(new SwapTimerCommand(mWizard.get(), TimerRef::Of(first), TimerRef::Of(second)));
    EXPECT_EQ(Stack()->command(0)->text(), QStringLiteral("Swap timers"));
    // The push itself runs the swap, so Second is opened without a separate redo.
    EXPECT_EQ(mWizard->TakeCalls(), QStringList { "Edit Second" });
    Stack()->undo();
    EXPECT_EQ(mWizard->TakeCalls(), QStringList { "Edit First" });
    EXPECT_EQ(Model().GetCurrentSensor(), first);

    // No timer survives: the redo changes nothing; a timer that went for good is not opened.
    Push(new SwapTimerCommand(mWizard.get(), TimerRef::Of(second), TimerRef()));
    EXPECT_TRUE(mWizard->TakeCalls().isEmpty());
    // This command has nothing to go back to but does have a next timer. Its first run opens
    // Second, and those calls are thrown away.
    Push(new SwapTimerCommand(mWizard.get(), TimerRef(), TimerRef::Of(second)));
    mWizard->TakeCalls();
    Stack()->undo();
    // The id is copied before the removal, since the sensor must not be used through its pointer
    // afterwards.
    const QUuid gone = second->GetEUID();
    mHub->RemoveSensor(second, false, nullptr);
    ASSERT_EQ(mHub->FindSensorByEuid(gone), nullptr);
    // The command still refers to the removed sensor. The redo has to notice that it is gone and
    // make no call to the wizard.
    Stack()->redo();
    EXPECT_TRUE(mWizard->TakeCalls().isEmpty());
}

TEST_F(TimerCommandsTest, TheSetUpViewsCreateATimerOnChannelsInPlaceOfTheirSensors)
{
    OrvikSensor* old = PlaceTimer(21006, { 4 }, QStringLiteral("Old"));
    ASSERT_NE(old, nullptr);
    // This command takes its channels and timer id directly, without a wizard or a model
    // selection, and displaces whatever sits on the channels.
    Push(new TimerCreationCommand({ Port(4) }, 21005));
    ASSERT_EQ(Stack()->count(), 1);
    EXPECT_EQ(Stack()->command(0)->text(), ZResourceManager::GetString(17049));
    OrvikSensor* created = Port(4)->GetOrvikSensor();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetSensorID(), 21005);
    Stack()->undo();
    EXPECT_EQ(Port(4)->GetOrvikSensor(), old);
    Stack()->redo();
    EXPECT_EQ(Port(4)->GetOrvikSensor(), created);
    const QUuid euid = created->GetEUID();
    // After this undo the created timer is held only for a redo, so clearing the stack must
    // discard it while Old stays on the port.
    Stack()->undo();
    Stack()->clear();
    EXPECT_EQ(mHub->FindRemovedSensor(euid), nullptr) << "the kept timer is deleted with the command";
    EXPECT_EQ(Port(4)->GetOrvikSensor(), old);

    LogCapture log;
    Push(new TimerCreationCommand({}, 21005));
    EXPECT_EQ(Stack()->count(), 0) << "an empty channel list is refused";
    EXPECT_TRUE(log.Contains(QStringLiteral("without channels")));
    // A timer the catalog lacks: the sensors on the channels come back on undo.
    Push(new TimerCreationCommand({ Port(4) }, 21008));
    // Unlike the refused wizard creation, this command stays on the stack and its displacement
    // stands: port 4 is empty until the undo returns Old.
    EXPECT_EQ(Port(4)->GetOrvikSensor(), nullptr);
    Stack()->undo();
    EXPECT_EQ(Port(4)->GetOrvikSensor(), old);
}

} // namespace
