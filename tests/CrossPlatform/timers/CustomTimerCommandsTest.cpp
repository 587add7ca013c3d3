// Custom timers through the set-up model and the timer commands: creation, deletion, new steps and a
// new name, and what a saved experiment gives back.
#include "tests/CrossPlatform/timers/TimerSetupFixture.h"

#include "CrossPlatform/timers/ChangeCustomTimerNameCommand.h"
#include "CrossPlatform/timers/ChangeCustomTimerSequenceCommand.h"
#include "CrossPlatform/timers/CreateTimerCommand.h"
#include "tests/support/LogCapture.h"

#include <QDomDocument>

namespace {

// Checks custom timers from the set-up model down to the undo stack and the hub. A test gives the
// model steps, lets a pushed command or ApplyToCurrentTimer change the timer, then compares the
// timer's steps, the timer lists of the ports and the recorded events. Steps are compared as text,
// so Step(0, true) reads "0:B" and Step(0, false) reads "0:U". Event and wizard records are taken
// as they are checked, so each check covers what happened since the last one, and moving a Take
// call changes what later ones see.
class CustomTimerCommandsTest : public TimerSetupFixture
{
protected:
    // Pushes the creation of a custom timer of the steps.
    Korvel::ICustomTimer* CreateThroughCommand(const QString& name, const QVector<TimerInput>& steps)
    {
        Model().ResetSetup(true);
        Model().SetState(TimerSetupState::NewCustom);
        Model().RefreshDevices(false);
        Model().SetSequence(steps);
        QVector<int> ports;
        for (const TimerInput& step : steps) {
            // A port is the channel's index in the adapter list, added once in order of first use:
            // steps on channels 0, 0, 0 give one port, and steps on 0 and 1 give two. The cast
            // relies on the steps holding Orvik channels, and a channel outside the list would
            // give -1.
            const int port
                = Adapters()->GetOrvikChannels().indexOf(static_cast<OrvikInterfaceChannel*>(step.channel));
            if (!ports.contains(port))
                ports.append(port);
        }
        EXPECT_TRUE(ChoosePorts(ports));
        // Pushing runs the command's redo at once, so the model's current timer can be read
        // straight afterwards.
        Push(new CreateTimerCommand(mWizard.get(), name));
        return Model().GetCurrentTimer().customTimer;
    }
    // Saves the custom timers as an experiment does and reads them back into a new digital interface.
    void SaveAndReload()
    {
        // The commands go first, since they were made for timers of the interface deleted below.
        // Timer pointers taken before this call belong to that old interface, so callers look
        // their timers up again.
        Stack()->clear();
        QDomDocument document;
        QDomElement hardware = document.createElement(QStringLiteral("Hardware"));
        document.appendChild(hardware);
        mHub->SaveDigitalInterface(hardware);
        const QString saved = document.toString();
        mHub->DeleteDigitalInterface();
        QDomDocument reread;
        // A failed assertion leaves only this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(reread.setContent(saved));
        mHub->GetDigitalInterface()->Load(
            reread.documentElement().firstChildElement(QStringLiteral("Interface")));
        Model().RefreshTimers(false);
    }
    static QString NameOf(Korvel::ICustomTimer* timer)
    {
        // A missing timer or measurement gives an empty name, so a comparison fails instead of
        // crashing the run.
        return timer && timer->GetMeasurement() ? timer->GetMeasurement()->GetName() : QString();
    }
};

TEST_F(CustomTimerCommandsTest, ACreatedTimerReadsItsChannelOnceAndUndoAndRedoKeepTheSameObject)
{
    Korvel::ICustomTimer* timer
        = CreateThroughCommand(QStringLiteral("Swing"), { Step(0, true), Step(0, false), Step(0, true) });
    ASSERT_NE(timer, nullptr);
    ASSERT_EQ(Stack()->count(), 1);
    EXPECT_EQ(StepsOf(timer), QStringLiteral("0:B 0:U 0:B"));
    EXPECT_EQ(Port(0)->GetCustomTimers(), QVector<Korvel::ICustomTimer*> { timer });
    // Three steps on one channel must still list that channel a single time.
    EXPECT_EQ(mHub->GetChannelsOfCustomTimer(timer), QVector<Korvel::IInterfaceChannel*> { Port(0) });
    EXPECT_EQ(mEvents->Take(), QStringList { "Added 1" });
    ASSERT_NE(SourceOf(timer->GetMeasurement()), nullptr);
    EXPECT_EQ(SourceOf(timer->GetMeasurement())->GetLongName(), QStringLiteral("Swing"));
    EXPECT_EQ(mWizard->TakeCalls(), QStringList { "Edit Swing" });
    EXPECT_EQ(Model().GetState(), TimerSetupState::ExistingCustom);

    Stack()->undo();
    EXPECT_EQ(mEvents->Take(), QStringList { "Removed 1" });
    EXPECT_TRUE(Port(0)->GetCustomTimers().isEmpty());
    EXPECT_EQ(Model().GetTimerCount(), 0);
    // The wizard was editing the timer that undo has just removed, so it has to move away from it.
    EXPECT_EQ(mWizard->TakeCalls(), (QStringList { "New", "Menu" }));
    Stack()->redo();
    EXPECT_EQ(mEvents->Take(), QStringList { "Added 1" });
    // The comparison is by pointer, so a new timer with equal steps would fail here.
    EXPECT_EQ(Digital()->GetCustomTimers(), QVector<Korvel::ICustomTimer*> { timer });
    EXPECT_EQ(Port(0)->GetCustomTimers(), QVector<Korvel::ICustomTimer*> { timer });
    EXPECT_EQ(StepsOf(timer), QStringLiteral("0:B 0:U 0:B"));
    EXPECT_EQ(Model().GetTimerCount(), 1);
}

TEST_F(CustomTimerCommandsTest, ASavedTimerComesBackWithItsNameStepsAndChannel)
{
    ASSERT_NE(CreateThroughCommand(QStringLiteral("Swing"), { Step(0, true), Step(0, false), Step(0, true) }),
        nullptr);
    ASSERT_NO_FATAL_FAILURE(SaveAndReload());
    // Stops the test on an empty list, where first() must not be called.
    ASSERT_EQ(Digital()->GetCustomTimers().size(), 1);
    Korvel::ICustomTimer* loaded = Digital()->GetCustomTimers().first();
    EXPECT_EQ(NameOf(loaded), QStringLiteral("Swing"));
    EXPECT_EQ(StepsOf(loaded), QStringLiteral("0:B 0:U 0:B"));
    EXPECT_EQ(mHub->GetChannelsOfCustomTimer(loaded), QVector<Korvel::IInterfaceChannel*> { Port(0) });
}

TEST_F(CustomTimerCommandsTest, UndoingNewStepsGivesATimerItsOwnStepsBackAfterAnotherTimerWasEdited)
{
    MakeTimer(QStringLiteral("Lap"), { Step(0, true), Step(1, true), Step(0, false) });
    MakeTimer(QStringLiteral("Other"), { Step(2, true), Step(2, false) });
    ASSERT_NO_FATAL_FAILURE(SaveAndReload());
    Korvel::ICustomTimer* lap = Model().FindTimerByName(QStringLiteral("Lap")).customTimer;
    Korvel::ICustomTimer* other = Model().FindTimerByName(QStringLiteral("Other")).customTimer;
    ASSERT_TRUE(lap && other);
    ASSERT_EQ(StepsOf(lap), QStringLiteral("0:B 1:B 0:U"));

    mWizard->EditTimer(TimerRef::Of(other), true);
    Model().SetSequence({ Step(4, true) });
    Model().ApplyToCurrentTimer(QStringLiteral("Other"), true);
    // The model's sequence is still the other timer's when the lap timer is opened and changed.
    mWizard->EditTimer(TimerRef::Of(lap), true);
    Model().SetSequence({ Step(2, true), Step(2, false) });
    // Drops the events of the edit to the other timer, leaving only the lap timer's change to be
    // checked.
    mEvents->Take();
    Model().ApplyToCurrentTimer(QStringLiteral("Lap"), true);
    ASSERT_EQ(Stack()->count(), 2);
    EXPECT_EQ(Stack()->command(1)->text(), ZResourceManager::GetString(17054));
    EXPECT_EQ(StepsOf(lap), QStringLiteral("2:B 2:U"));
    // The count matches the channels of the old and new steps together: 0 and 1 before, 2 after,
    // which makes three. Undo covers the same three.
    EXPECT_EQ(mEvents->Take(), QStringList { "Changed 3" });
    EXPECT_EQ(Port(2)->GetCustomTimers(), QVector<Korvel::ICustomTimer*> { lap });
    EXPECT_TRUE(Port(1)->GetCustomTimers().isEmpty()) << "the channels follow the steps";

    Stack()->undo();
    EXPECT_EQ(StepsOf(lap), QStringLiteral("0:B 1:B 0:U"));
    EXPECT_EQ(mEvents->Take(), QStringList { "Changed 3" });
    EXPECT_EQ(Port(1)->GetCustomTimers(), QVector<Korvel::ICustomTimer*> { lap });
    // The second undo reaches the other timer's edit, and the two redos then replay both in their
    // first order.
    Stack()->undo();
    EXPECT_EQ(StepsOf(other), QStringLiteral("2:B 2:U"));
    Stack()->redo();
    Stack()->redo();
    EXPECT_EQ(StepsOf(other), QStringLiteral("4:B"));
    EXPECT_EQ(StepsOf(lap), QStringLiteral("2:B 2:U"));
}

TEST_F(CustomTimerCommandsTest, StepsOverTheSameTwoChannelsKeepATableOfTwo)
{
    Korvel::ICustomTimer* timer = MakeTimer(QStringLiteral("Gates"), { Step(0, true), Step(1, true) });
    // The command stays off the stack, so the test itself decides when redo and undo run. Old and
    // new steps name a channel five times, but only 0 and 1 differ, and the count of two is there
    // before the first redo.
    ChangeCustomTimerSequenceCommand command(timer, { Step(1, true), Step(0, false), Step(1, false) });
    EXPECT_EQ(command.GetChannelCount(), 2);
    command.redo();
    EXPECT_EQ(StepsOf(timer), QStringLiteral("1:B 0:U 1:U"));
    command.undo();
    EXPECT_EQ(StepsOf(timer), QStringLiteral("0:B 1:B"));
    EXPECT_EQ(mEvents->Take(), (QStringList { "Changed 2", "Changed 2" }));
}

TEST_F(CustomTimerCommandsTest, ANewNameAloneIsOneCommandAndWithNewStepsAMacro)
{
    Korvel::ICustomTimer* timer = MakeTimer(QStringLiteral("Lap"), { Step(0, true) });
    Model().RefreshTimers(false);
    mWizard->EditTimer(TimerRef::Of(timer), true);
    // The second argument is false while the steps stay as they are, so with an equal name there
    // is nothing to push.
    Model().ApplyToCurrentTimer(QStringLiteral("Lap"), false);
    EXPECT_EQ(Stack()->count(), 0) << "nothing changed";
    Model().ApplyToCurrentTimer(QStringLiteral("Swing"), false);
    ASSERT_EQ(Stack()->count(), 1);
    EXPECT_EQ(Stack()->command(0)->childCount(), 0);
    EXPECT_EQ(Stack()->command(0)->text(), ZResourceManager::GetString(17053));
    EXPECT_EQ(NameOf(timer), QStringLiteral("Swing"));
    EXPECT_EQ(SourceOf(timer->GetMeasurement())->GetLongName(), QStringLiteral("Swing"));
    Stack()->undo();
    EXPECT_EQ(NameOf(timer), QStringLiteral("Lap"));
    EXPECT_EQ(SourceOf(timer->GetMeasurement())->GetLongName(), QStringLiteral("Lap"));

    Model().SetSequence({ Step(1, true), Step(1, false) });
    Model().ApplyToCurrentTimer(QStringLiteral("Gate <b>2</b>"), true);
    // QUndoStack discards undone commands on a push, so the earlier rename is gone and the count
    // is still one.
    ASSERT_EQ(Stack()->count(), 1);
    const QUndoCommand* macro = Stack()->command(0);
    EXPECT_EQ(macro->text(), ZResourceManager::GetString(17052));
    ASSERT_EQ(macro->childCount(), 2);
    EXPECT_EQ(macro->child(0)->text(), ZResourceManager::GetString(17053));
    EXPECT_EQ(NameOf(timer), QStringLiteral("Gate <b>2</b>")) << "a name is kept as it was typed";
    EXPECT_EQ(StepsOf(timer), QStringLiteral("1:B 1:U"));
    // One undo takes back both children, the name as well as the steps.
    Stack()->undo();
    EXPECT_EQ(NameOf(timer), QStringLiteral("Lap"));
    EXPECT_EQ(StepsOf(timer), QStringLiteral("0:B"));
}

TEST_F(CustomTimerCommandsTest, ADigitalInterfaceThatVanishesLeavesTheStepsNothingToDo)
{
    Korvel::ICustomTimer* timer
        = CreateThroughCommand(QStringLiteral("Swing"), { Step(0, true), Step(1, true) });
    ASSERT_NE(timer, nullptr);
    mWizard->EditTimer(TimerRef::Of(timer), true);
    Model().SetSequence({ Step(2, true) });
    Model().ApplyToCurrentTimer(QStringLiteral("Renamed"), true);
    ASSERT_EQ(Stack()->count(), 2);
    // Unlike SaveAndReload, this keeps the stack, so both commands outlive the interface they
    // worked on. The timer pointer is not used from here on.
    mHub->DeleteDigitalInterface();
    // Capturing starts after the deletion, so the message looked for comes from the undo calls.
    LogCapture log;
    Stack()->undo();
    Stack()->undo();
    EXPECT_TRUE(log.Contains(QStringLiteral("gone"))) << log.Lines().join(QLatin1Char('\n')).toStdString();
    // After two undos this redoes the creation, which must not bring a timer into the interface.
    Stack()->redo();
    EXPECT_TRUE(Digital()->GetCustomTimers().isEmpty());
}

} // namespace
