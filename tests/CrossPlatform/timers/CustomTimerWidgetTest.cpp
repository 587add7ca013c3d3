// The custom timer's sequence editor over the real hub: picking gate states, selecting, moving and
// removing steps, the name-state text, loading a timer, devices that come and go, moved channels.
#include "tests/CrossPlatform/timers/TimerSetupFixture.h"

#include "CrossPlatform/timers/CustomTimerWidget.h"
#include "CrossPlatform/timers/TimingSequenceItemWidget.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

// Drives a sequence editor on top of a fixture that supplies ports, and records its two signals in
// one list. The tests pick gate states on input items to append steps, press steps to select them,
// call the editor's slots, then compare compact strings of steps, button flags and signals.
// Signals pile up in arrival order until they are taken, so a test that builds up steps discards
// theirs before the action it checks. The later tests change a port's probe type or move its
// channel and look at the warnings and validity that follow.
class CustomTimerWidgetTest : public TimerSetupFixture
{
protected:
    void SetUp() override
    {
        TimerSetupFixture::SetUp();
        // A fatal assertion in the base set-up only returns from that function, so without this
        // check the editor would be built on a half-made fixture.
        if (HasFatalFailure())
            return;
        mEditor = std::make_unique<CustomTimerWidget>(nullptr);
        // Both lambdas append to the same list, so a test can check the order of the two signals
        // as well as their number.
        QObject::connect(mEditor.get(), &CustomTimerWidget::timerValidityChanged,
            [this] { mSignals << QStringLiteral("validity"); });
        QObject::connect(mEditor.get(), &CustomTimerWidget::timerStateChanged,
            [this] { mSignals << QStringLiteral("state"); });
        mEditor->resize(600, 400);
        // Press sends mouse clicks to the step widgets, so the editor is shown at a real size
        // first.
        mEditor->show();
    }
    void TearDown() override
    {
        // The editor's items hold pointers to the fixture's ports, so it is destroyed before the
        // base tear-down.
        mEditor.reset();
        TimerSetupFixture::TearDown();
    }
    QStringList TakeSignals()
    {
        // Copying and then clearing means each call returns only what came since the call before.
        QStringList taken = mSignals;
        mSignals.clear();
        return taken;
    }
    TimerInput Input(int port) const
    {
        // The last argument is the blocked state. An input is just the source of both states, so
        // false here has no bearing on the steps picked from it.
        return TimerInput(Port(port)->GetProbeLabel(), Port(port), Port(port)->GetProbeType(), false);
    }
    // Picks the state on the input's menu, as the user does.
    void Pick(int inputIndex, bool blocked)
    {
        const QList<TimingSequenceItemWidget*> inputs = mEditor->GetInputItems();
        // A failed assertion leaves only Pick, not the calling test, but it does keep the index
        // within the list.
        ASSERT_LT(inputIndex, inputs.size());
        const QList<QAction*> actions = inputs[inputIndex]->GetStateActions();
        ASSERT_EQ(actions.size(), 2);
        // Action 0 is the blocked state and action 1 the unblocked one, so Pick(1, true) followed
        // by Pick(1, false) gives "1:B 1:U".
        actions[blocked ? 0 : 1]->trigger();
    }
    void Press(int stepIndex) { QTest::mouseClick(mEditor->GetStepItems().value(stepIndex), Qt::LeftButton); }
    // The steps as "port:B" or "port:U", with "?" for a channel that is no port.
    QString Steps() const
    {
        QStringList steps;
        for (TimingSequenceItemWidget* item : mEditor->GetStepItems()) {
            // The port number is the place of the channel pointer in the adapter's list. The cast
            // only gives the pointer the list's type.
            const int port = Adapters()->GetOrvikChannels().indexOf(
                static_cast<OrvikInterfaceChannel*>(item->GetInput().channel));
            steps << QStringLiteral("%1:%2").arg(port).arg(item->GetInput().blocked ? "B" : "U");
        }
        return steps.join(QLatin1Char(' '));
    }
    // Which of the four buttons are enabled: earlier, later, remove, remove all.
    QString Buttons() const
    {
        QString flags;
        // The order of this list fixes the meaning of the digits: "0111" is a first step that can
        // move later or be removed, but not move earlier.
        for (QToolButton* button : { mEditor->GetMoveEarlierButton(), mEditor->GetMoveLaterButton(),
                 mEditor->GetRemoveButton(), mEditor->GetRemoveAllButton() })
            flags += button->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return flags;
    }
    std::vector<bool> Warnings(const QList<TimingSequenceItemWidget*>& items) const
    {
        std::vector<bool> shown;
        for (TimingSequenceItemWidget* item : items)
            shown.push_back(item->IsWarningShown());
        return shown;
    }

    std::unique_ptr<CustomTimerWidget> mEditor;
    QStringList mSignals;
};

TEST_F(CustomTimerWidgetTest, PicksAppendStepsAndOnlyTheFirstChangesTheValidity)
{
    mEditor->SetInputs({ Input(0), Input(1) });
    EXPECT_EQ(Buttons(), QStringLiteral("0000"));
    EXPECT_FALSE(mEditor->IsValid());
    Pick(1, true);
    EXPECT_EQ(TakeSignals(), (QStringList { "validity", "state" }));
    // The picked step is not selected, so the two moves and the single removal stay disabled and
    // only remove all is on.
    EXPECT_EQ(Buttons(), QStringLiteral("0001"));
    EXPECT_TRUE(mEditor->IsValid());
    Pick(1, false);
    EXPECT_EQ(TakeSignals(), QStringList { "state" });
    EXPECT_EQ(Steps(), QStringLiteral("1:B 1:U"));
    EXPECT_EQ(mEditor->GetSelectedStep(), nullptr) << "a new step is never selected";
    QVector<TimerInput> sequence;
    ASSERT_TRUE(mEditor->GetSequence(sequence));
    ASSERT_EQ(sequence.size(), 2);
    EXPECT_EQ(sequence[0].channel, Port(1));
    // The device id was read from the port's probe type in Input() and has to survive the way
    // through the menu into the step.
    EXPECT_EQ(sequence[0].deviceId, Photogate);
}

TEST_F(CustomTimerWidgetTest, ASelectedStepMovesToTheEndStaysSelectedAndTheButtonsFollowItsPlace)
{
    mEditor->SetInputs({ Input(0), Input(1) });
    Pick(0, true);
    Pick(1, true);
    Pick(0, false);
    TakeSignals();
    Press(0);
    TimingSequenceItemWidget* first = mEditor->GetSelectedStep();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->frameShape(), QFrame::Box);
    EXPECT_EQ(Buttons(), QStringLiteral("0111"));
    // Two moves carry the first of three steps to the end: "0:B 1:B 0:U" becomes "1:B 0:B 0:U" and
    // then "1:B 0:U 0:B".
    mEditor->OnMoveItemLater();
    mEditor->OnMoveItemLater();
    EXPECT_EQ(Steps(), QStringLiteral("1:B 0:U 0:B"));
    // The move keeps the same widget instead of making a new one, which is why the pointer taken
    // before it can still be compared.
    EXPECT_EQ(mEditor->GetStepItems().last(), first);
    EXPECT_EQ(mEditor->GetSelectedStep(), first);
    EXPECT_EQ(first->frameShape(), QFrame::Box);
    EXPECT_EQ(Buttons(), QStringLiteral("1011"));
    EXPECT_EQ(TakeSignals(), (QStringList { "state", "state" }));
    mEditor->OnMoveItemLater();
    EXPECT_TRUE(TakeSignals().isEmpty()) << "the end of the sequence";

    // After the moves, place 1 holds "0:U". Selecting it takes the frame off the step selected
    // before, and with a neighbour on both sides every button is enabled.
    Press(1);
    EXPECT_EQ(first->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(Buttons(), QStringLiteral("1111"));
    mEditor->OnMoveItemEarlier();
    EXPECT_EQ(Steps(), QStringLiteral("0:U 1:B 0:B"));
    EXPECT_EQ(Buttons(), QStringLiteral("0111"));
}

TEST_F(CustomTimerWidgetTest, RemovingTheLastStepMakesItInvalidAndRemovingAllAlwaysSignals)
{
    mEditor->SetInputs({ Input(0) });
    // Called with no steps at all, this must do no harm. The signals are taken only after the pick
    // below, so none is checked here.
    mEditor->OnRemoveItem();
    Pick(0, true);
    TakeSignals();
    mEditor->OnRemoveItem();
    EXPECT_TRUE(TakeSignals().isEmpty()) << "nothing selected";
    Press(0);
    // A single step is both first and last, so neither move is possible.
    EXPECT_EQ(Buttons(), QStringLiteral("0011"));
    mEditor->OnRemoveItem();
    EXPECT_EQ(TakeSignals(), (QStringList { "validity", "state" }));
    EXPECT_EQ(Buttons(), QStringLiteral("0000"));
    EXPECT_FALSE(mEditor->IsValid());
    // The sequence is already empty here, yet both signals come again, unlike OnRemoveItem, which
    // stays silent when nothing is selected.
    mEditor->OnRemoveAllItems();
    EXPECT_EQ(TakeSignals(), (QStringList { "validity", "state" }));
    EXPECT_EQ(mEditor->GetInputItems().size(), 1) << "the inputs stay";
}

TEST_F(CustomTimerWidgetTest, ANameStateTextReadsBackAndMalformedOnesAddNoStep)
{
    const QVector<Korvel::IInterfaceChannel*> channels = DeviceChannels();
    for (bool blocked : { true, false }) {
        // The name holds the colon, semicolon and dollar that the text itself uses as separators,
        // and a "%1" that a later arg() call would replace. All must come back unchanged.
        const TimerInput written(QStringLiteral("Gate: A;1$%1"), Port(2), Pad, blocked);
        TimerInput read;
        ASSERT_TRUE(TimerInput::FromNameState(written.ToNameState(), channels, read)) << blocked;
        EXPECT_EQ(read.name, written.name);
        EXPECT_EQ(read.channel, Port(2));
        EXPECT_EQ(read.deviceId, Pad);
        EXPECT_EQ(read.blocked, blocked);
    }
    mEditor->SetInputs({ Input(0) });
    const QString port0 = QString::number(TimerInput::ChannelIdentity(Port(0)));
    // The malformed texts lack, in order, the state letter, the name, the separators, and the
    // dollar with the state.
    const struct
    {
        QString text;
        bool parses;
    } cases[] = {
        { QStringLiteral("Gate:%1;22128$").arg(port0), false },
        { QStringLiteral(":%1;22128$B").arg(port0), false },
        { QStringLiteral("Gate%1 22128$B").arg(port0), false },
        { QStringLiteral("Gate:%1;22128").arg(port0), false },
        // Well formed, but the number names no timing channel: never a pointer made of text.
        { QStringLiteral("Gate:12345;22128$B"), true },
        { QStringLiteral("Gate:0;22128$B"), true },
    };
    // Each text is tried on the parser and on the editor, because the two whose number matches no
    // channel do parse and still must add no step.
    for (const auto& entry : cases) {
        TimerInput read;
        EXPECT_EQ(TimerInput::FromNameState(entry.text, channels, read), entry.parses)
            << qPrintable(entry.text);
        EXPECT_EQ(read.channel, nullptr) << qPrintable(entry.text);
        mEditor->OnNewStateSelected(entry.text);
        EXPECT_TRUE(mEditor->GetStepItems().isEmpty()) << qPrintable(entry.text);
        EXPECT_TRUE(TakeSignals().isEmpty()) << qPrintable(entry.text);
    }
    // The same form with the number of a real channel does add a step, so the refusals above came
    // from the texts and not from the editor's condition.
    mEditor->OnNewStateSelected(QStringLiteral("Gate:%1;22128$U").arg(port0));
    EXPECT_EQ(Steps(), QStringLiteral("0:U"));
}

TEST_F(CustomTimerWidgetTest, AStepOnAChannelThatIsNoInputLoadsAsAPlaceholderThatKeepsItsChannel)
{
    Korvel::ICustomTimer* timer
        = MakeTimer(QStringLiteral("Lap <i>1</i>"), { Step(0, true), Step(2, false), Step(0, false) });
    // The timer uses ports 0, 2 and 0, but only port 0 is an input, so the middle step has no
    // input to belong to.
    mEditor->SetInputs({ Input(0) });
    ASSERT_TRUE(mEditor->LoadTimer(timer));
    // A null timer is refused and the steps already loaded stay, as the next check shows.
    EXPECT_FALSE(mEditor->LoadTimer(nullptr));
    EXPECT_EQ(Steps(), QStringLiteral("0:B 2:U 0:U"));
    const QList<TimingSequenceItemWidget*> steps = mEditor->GetStepItems();
    ASSERT_EQ(steps.size(), 3);
    EXPECT_TRUE(steps[1]->IsPlaceholder());
    EXPECT_EQ(steps[1]->GetNameLabel()->text(), ZResourceManager::GetString(17041));
    EXPECT_EQ(Warnings(steps), (std::vector<bool> { false, true, false }));
    // With plain text format a name that contains tags is shown as typed.
    EXPECT_EQ(steps[0]->GetNameLabel()->textFormat(), Qt::PlainText);
    EXPECT_FALSE(mEditor->IsValid()) << "a placeholder is never written";
    QVector<TimerInput> sequence;
    // The sequence is filled although the editor is not valid, and the placeholder is in it with
    // its channel; otherwise it would differ from the timer below.
    mEditor->GetSequence(sequence);
    EXPECT_FALSE(CustomTimerWidget::SequenceDiffers(timer, sequence));
    EXPECT_FALSE(CustomTimerWidget::SequenceDiffers(nullptr, sequence));
    // A shorter sequence counts as a difference, and so does one changed state in a sequence of
    // equal length.
    EXPECT_TRUE(CustomTimerWidget::SequenceDiffers(timer, sequence.mid(0, 2)));
    sequence[2].blocked = true;
    EXPECT_TRUE(CustomTimerWidget::SequenceDiffers(timer, sequence));

    // A device plugged into its channel does not make it an input.
    Port(2)->SetProbeType(0);
    // Type 0 stands for no device, so this is an unplug and a plug. The warning stays because port
    // 2 is still not among the inputs.
    Port(2)->SetProbeType(Photogate);
    EXPECT_TRUE(steps[1]->IsWarningShown());
    TakeSignals();
    // Step 1 is the placeholder. Without it "0:B 0:U" remains, both on an input, so the sequence
    // becomes valid again.
    Press(1);
    mEditor->OnRemoveItem();
    EXPECT_EQ(TakeSignals(), (QStringList { "validity", "state" }));
    EXPECT_TRUE(mEditor->IsValid());
}

TEST_F(CustomTimerWidgetTest, AnUnpluggedDeviceMarksItsInputAndStepsUntilItComesBack)
{
    mEditor->SetInputs({ Input(0), Input(1) });
    Pick(0, true);
    Pick(1, true);
    Pick(0, false);
    TakeSignals();
    // Port 0 serves input 0 and steps 0 and 2, so exactly these get the warning. The steps
    // themselves do not change, so only the validity is signalled.
    Port(0)->SetProbeType(0);
    EXPECT_EQ(Warnings(mEditor->GetInputItems()), (std::vector<bool> { true, false }));
    EXPECT_EQ(Warnings(mEditor->GetStepItems()), (std::vector<bool> { true, false, true }));
    EXPECT_FALSE(mEditor->IsValid());
    EXPECT_EQ(TakeSignals(), QStringList { "validity" });
    Port(4)->SetProbeType(0);
    EXPECT_TRUE(TakeSignals().isEmpty()) << "not an input";
    Port(0)->SetProbeType(Photogate);
    EXPECT_EQ(Warnings(mEditor->GetInputItems()), (std::vector<bool> { false, false }));
    EXPECT_EQ(Warnings(mEditor->GetStepItems()), (std::vector<bool> { false, false, false }));
    EXPECT_TRUE(mEditor->IsValid());
    EXPECT_EQ(TakeSignals(), QStringList { "validity" });
}

TEST_F(CustomTimerWidgetTest, AMovedChannelTakesOverTheItemsOnlyOfALoadedTimer)
{
    // The timer on the channel makes the hub tell of the move.
    Korvel::ICustomTimer* timer = MakeTimer(QStringLiteral("Lap"), { Step(4, true) });
    mEditor->SetInputs({ Input(4) });
    Pick(0, true);
    // With no timer loaded the items hold on to port 4, even though the hub reports the move.
    Port(6)->TakeOverFrom(Port(4));
    EXPECT_EQ(Steps(), QStringLiteral("4:B")) << "nothing loaded";
    EXPECT_EQ(mEditor->GetInputItems().first()->GetInput().channel, Port(4));

    // The channel is handed back first, so that the timer sits on port 4 again when it is loaded
    // and the same move can be repeated.
    Port(4)->TakeOverFrom(Port(6));
    ASSERT_TRUE(mEditor->LoadTimer(timer));
    Port(6)->TakeOverFrom(Port(4));
    EXPECT_EQ(Steps(), QStringLiteral("6:B"));
    TimingSequenceItemWidget* input = mEditor->GetInputItems().first();
    EXPECT_EQ(input->GetInput().channel, Port(6));
    EXPECT_EQ(input->GetNameLabel()->text(), Port(6)->GetProbeLabel());
    EXPECT_FALSE(input->IsWarningShown());
    EXPECT_TRUE(mEditor->IsValid());
    // The input's menu now adds steps on the new channel.
    Pick(0, false);
    EXPECT_EQ(Steps(), QStringLiteral("6:B 6:U"));
}

} // namespace
