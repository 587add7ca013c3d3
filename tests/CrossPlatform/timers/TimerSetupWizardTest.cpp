// The timer set-up wizard's frame over the real hub and model: its tool bar and timer menu, opening,
// starting, cancelling and deleting timers, added sensors and removed inputs, and help.
#include "tests/CrossPlatform/timers/TimerSetupFixture.h"

#include "CrossPlatform/timers/ImageTextWidgetAction.h"
#include "CrossPlatform/timers/SelectCreatedTimerTypePage.h"
#include "CrossPlatform/timers/SelectTimerDevicesPage.h"
#include "CrossPlatform/timers/SelectTimerPage.h"
#include "CrossPlatform/timers/SelectUKTimerGateOrderPage.h"
#include "CrossPlatform/timers/SwapTimerCommand.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"
#include "CrossPlatform/timers/VerifyTimerDevicesPage.h"
#include "framework/core/settings/ZSettings.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace {

// Each test places its timers first and builds the wizard afterwards in its own body, because the
// frame picks its first page from the timers it finds: none gives the type page, one or more the
// name page.
class TimerSetupWizardTest : public TimerSetupFixture
{
protected:
    void TearDown() override
    {
        // The frame listens to the fixture's hub and edits its model, so it is destroyed before
        // the base class takes those down.
        mFrame.reset();
        // The setting outlives the ZSettings object that wrote it, so a test that turned UK timing
        // on would change the menus of the next one. Removing the key brings back the default, and
        // does no harm in tests that never set it.
        ZSettings().remove(QStringLiteral("EnableUKTimingMode"));
        TimerSetupFixture::TearDown();
    }
    // Must run before Helper() or MenuTexts(), which both dereference mFrame without a check.
    TimerSetupWizard& MakeWizard()
    {
        mFrame = std::make_unique<TimerSetupWizard>(nullptr);
        return *mFrame;
    }
    TimerSetupHelper& Helper() const { return *mFrame->GetSetupHelper(); }
    // The names of the timers the menu's entries stand for.
    QStringList MenuTexts() const
    {
        QStringList texts;
        // An action's data is an index into the helper's full list of timers, not its position in
        // the menu; the two differ as soon as a timer is left out.
        for (QAction* action : mFrame->GetTimerMenu()->actions())
            texts << Helper().GetTimer(action->data().toInt()).GetName();
        return texts;
    }

    std::unique_ptr<TimerSetupWizard> mFrame;
};

TEST_F(TimerSetupWizardTest, WithoutTimersItStartsANewPreconfiguredTimerOnThePageOfItsKind)
{
    TimerSetupWizard& wizard = MakeWizard();
    EXPECT_EQ(wizard.GetCurrentId(), TimerSetupWizard::TypePage);
    EXPECT_EQ(Helper().GetState(), TimerSetupState::NewPreconfigured);
    auto* type = dynamic_cast<SelectCreatedTimerTypePage*>(wizard.CurrentPage());
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->GetChoiceButton()->text(), ZResourceManager::GetString(17021));
    // With no timer in the model there is nothing to cancel back to, pick or delete, and a new
    // timer is already being set up, so all four controls start out disabled.
    EXPECT_FALSE(wizard.Button(ZNonModalWizard::CancelButton)->isEnabled());
    EXPECT_FALSE(wizard.GetTimerPicker()->isEnabled());
    EXPECT_FALSE(wizard.GetNewAction()->isEnabled());
    EXPECT_FALSE(wizard.GetDeleteAction()->isEnabled());
    EXPECT_EQ(wizard.GetTaskDescription()->text(), ZResourceManager::GetString(17017));
    EXPECT_EQ(wizard.GetTimerPicker()->text(), ZResourceManager::GetString(17018));
    // The custom choice moves on to the devices.
    type->OnCustomTimerSelected();
    // Choosing the custom kind advances the wizard by itself: the page changes here without a call
    // to next().
    EXPECT_EQ(Helper().GetState(), TimerSetupState::NewCustom);
    EXPECT_EQ(wizard.GetCurrentId(), TimerSetupWizard::DevicesPage);
}

TEST_F(TimerSetupWizardTest, WithTimersItOpensTheLastOneOnTheNamePage)
{
    // Two timers are placed so that opening the last one can be told from opening the first: Pair
    // is index 0, Period index 1.
    ASSERT_NE(PlaceTimer(21034, { 0, 1 }, QStringLiteral("Pair")), nullptr);
    OrvikSensor* period = PlaceTimer(21006, { 4 }, QStringLiteral("Period"));
    ASSERT_NE(period, nullptr);
    TimerSetupWizard& wizard = MakeWizard();
    EXPECT_EQ(wizard.GetCurrentId(), TimerSetupWizard::NamePage);
    EXPECT_EQ(Helper().GetCurrentSensor(), period);
    EXPECT_FALSE(Helper().mLoadCurrentTimer);
    EXPECT_EQ(wizard.Button(ZNonModalWizard::NextButton)->text(), ZResourceManager::GetString(17012));
    // A timer that has just been opened and not edited offers neither Next nor Cancel, but it can
    // be deleted.
    EXPECT_FALSE(wizard.Button(ZNonModalWizard::NextButton)->isEnabled());
    EXPECT_FALSE(wizard.Button(ZNonModalWizard::CancelButton)->isEnabled());
    EXPECT_TRUE(wizard.GetDeleteAction()->isEnabled());
    EXPECT_EQ(wizard.GetTaskDescription()->text(), ZResourceManager::GetString(17016));
    EXPECT_TRUE(wizard.GetTimerPicker()->text().startsWith(QStringLiteral("Period")));
    // The pages passed over that cannot change an existing timer are disabled.
    EXPECT_FALSE(wizard.Page(TimerSetupWizard::DevicesPage)->isEnabled());
    EXPECT_TRUE(wizard.Page(TimerSetupWizard::NamePage)->isEnabled());

    // The menu's entries carry their index in the model's list.
    wizard.OnTimerSelected(wizard.GetTimerMenu()->actions().value(0));
    EXPECT_EQ(Helper().GetCurrentTimer().GetName(), QStringLiteral("Pair"));
    EXPECT_EQ(wizard.GetCurrentId(), TimerSetupWizard::NamePage);
}

TEST_F(TimerSetupWizardTest, TheMenuLeavesOutPlainTimingAndUKTimersUnlessUKTimingIsOn)
{
    ASSERT_NE(PlaceTimer(21034, { 0, 1 }, QStringLiteral("Pair")), nullptr);
    // Placed between the other two on purpose: the plain timer takes index 1 in the model but gets
    // no menu entry, so the positions behind it shift.
    ASSERT_NE(PlaceTimer(PlainTiming, { 2 }, QStringLiteral("Plain")), nullptr);
    ASSERT_NE(PlaceTimer(23052, { 4, 5 }, QStringLiteral("UK")), nullptr);
    TimerSetupWizard& wizard = MakeWizard();
    ASSERT_EQ(Helper().GetTimerCount(), 3);
    ASSERT_EQ(Helper().GetTimer(2).GetName(), QStringLiteral("UK"));
    EXPECT_EQ(MenuTexts(), QStringList { "Pair" });
    ZSettings().setValue(QStringLiteral("EnableUKTimingMode"), true);
    // The setting is written straight to the store, so the menu is refilled by hand to pick it up.
    wizard.FillTimerMenu(false);
    // The inner parentheses keep the comma between the braces from splitting the macro's
    // arguments; the list of one above needs none.
    EXPECT_EQ(MenuTexts(), (QStringList { "Pair", "UK" }));
    // The model holds Pair 0, Plain 1 and UK 2, while the menu holds Pair at 0 and UK at 1. An
    // entry that carried its menu position would open Plain instead of UK.
    EXPECT_EQ(wizard.GetTimerMenu()->actions().value(1)->data().toInt(), 2) << "the index in the full list";
}

TEST_F(TimerSetupWizardTest, AnAddedSensorRestartsOnlyANewPreconfiguredTimerOnTheStartPage)
{
    TimerSetupWizard& wizard = MakeWizard();
    ASSERT_EQ(Helper().GetState(), TimerSetupState::NewPreconfigured);
    // Leaves the start page while the state is still a new pre-configured timer, so the page is
    // the only condition that fails when the sensor is reported.
    wizard.next();
    ASSERT_EQ(wizard.GetCurrentId(), TimerSetupWizard::DevicesPage);
    OrvikSensor* period = PlaceTimer(21006, { 4 }, QStringLiteral("Period"));
    wizard.OnSensorAdded();
    EXPECT_EQ(wizard.GetCurrentId(), TimerSetupWizard::DevicesPage) << "a later page is left alone";
    // Back on the start page both conditions hold again, and the same call to OnSensorAdded now
    // opens the timer.
    wizard.restart();
    // The devices page re-reads the timers on the hub's events; here the test does.
    Helper().RefreshTimers(false);
    wizard.OnSensorAdded();
    EXPECT_EQ(Helper().GetCurrentSensor(), period) << "the newest timer is opened";
    EXPECT_EQ(wizard.GetCurrentId(), TimerSetupWizard::NamePage);
}

TEST_F(TimerSetupWizardTest, RemovedInputsSwapTheCurrentTimerOnlyWhenItRestsOnThem)
{
    OrvikSensor* pair = PlaceTimer(21034, { 0, 1 }, QStringLiteral("Pair"));
    OrvikSensor* period = PlaceTimer(21006, { 4 }, QStringLiteral("Period"));
    ASSERT_TRUE(pair && period);
    TimerSetupWizard& wizard = MakeWizard();
    ASSERT_EQ(Helper().GetCurrentSensor(), period);
    bool found = false;
    // Over these three calls the return value tells whether the current timer was among the
    // removed ones, and found whether a timer outside the list is left. Pair is not current here,
    // so nothing is swapped and the undo stack stays empty.
    EXPECT_FALSE(wizard.SwapTimerForRemovedInputs({ pair }, {}, true, found));
    EXPECT_TRUE(found);
    EXPECT_EQ(Stack()->count(), 0);
    // Period is the current timer, so the wizard moves to Pair, the one that remains, and the swap
    // goes onto the stack as a command.
    EXPECT_TRUE(wizard.SwapTimerForRemovedInputs({ period }, {}, true, found));
    EXPECT_TRUE(found);
    ASSERT_EQ(Stack()->count(), 1);
    EXPECT_NE(dynamic_cast<const SwapTimerCommand*>(Stack()->command(0)), nullptr);
    EXPECT_EQ(Helper().GetCurrentSensor(), pair);
    // Pair is current by now and both timers are listed, so none is left to swap to: the call
    // still returns true, but found turns false and the current timer becomes empty.
    EXPECT_TRUE(wizard.SwapTimerForRemovedInputs({ pair, period }, {}, false, found));
    EXPECT_FALSE(found);
    EXPECT_TRUE(Helper().GetCurrentTimer().IsEmpty());
}

TEST_F(TimerSetupWizardTest, DeletingTheOnlyTimerStartsANewOneAndCancelKeepsASetUp)
{
    OrvikSensor* period = PlaceTimer(21006, { 4 }, QStringLiteral("Period"));
    ASSERT_NE(period, nullptr);
    TimerSetupWizard& wizard = MakeWizard();
    wizard.OnDeleteSelectedTimer();
    // The deletion has finished by the time the call returns, so the timer no longer counts as
    // being deleted. The period pointer stays usable, since the undo below puts the same object
    // back on the port.
    EXPECT_FALSE(wizard.IsTimerBeingDeleted(period->GetEUID()));
    EXPECT_EQ(Port(4)->GetOrvikSensor(), nullptr);
    EXPECT_EQ(wizard.GetCurrentId(), TimerSetupWizard::TypePage);
    EXPECT_EQ(Helper().GetState(), TimerSetupState::NewPreconfigured);
    EXPECT_FALSE(wizard.Button(ZNonModalWizard::CancelButton)->isEnabled());
    wizard.OnWizardReset();
    EXPECT_EQ(wizard.GetCurrentId(), TimerSetupWizard::TypePage) << "no timer to go back to";
    // Undoing the deletion brings the sensor back while the wizard shows the start page with a new
    // pre-configured timer, which is the one situation where an added sensor is opened.
    Stack()->undo();
    EXPECT_EQ(Port(4)->GetOrvikSensor(), period);
    EXPECT_EQ(Helper().GetCurrentSensor(), period) << "restored on the start page, it is opened";
}

TEST_F(TimerSetupWizardTest, AnInputAnotherTimerReadsSaysSoAndLeadsToTheTimersItDisplaces)
{
    // The markup in the name is there to show, on the verify page, that a timer's name is
    // displayed literally.
    ASSERT_NE(PlaceTimer(21034, { 0, 1 }, QStringLiteral("T1 <b>bold</b>")), nullptr);
    TimerSetupWizard& wizard = MakeWizard();
    wizard.OnCreateNewTimer();
    wizard.next();
    ASSERT_EQ(wizard.GetCurrentId(), TimerSetupWizard::DevicesPage);
    auto* devices = dynamic_cast<SelectTimerDevicesPage*>(wizard.CurrentPage());
    ASSERT_NE(devices, nullptr);
    const QList<QAbstractButton*> boxes = devices->GetCheckBoxes()->buttons();
    // One box for each device the fixture plugs in. Box and device share an index, so boxes[1] is
    // the input Pair reads and boxes[2] a free one.
    ASSERT_EQ(boxes.size(), 6);
    QString input;
    ASSERT_TRUE(Helper().GetDeviceName(1, input));
    EXPECT_EQ(boxes[1]->text(), ZResourceManager::GetString(17023).arg(input));
    ASSERT_TRUE(Helper().GetDeviceName(2, input));
    EXPECT_EQ(boxes[2]->text(), input) << "a free input shows its name alone";
    EXPECT_FALSE(devices->IsComplete());
    // Qt holds back the resize event of a widget that is not visible, so the wizard has to be
    // shown before the resize below can reach the page.
    wizard.show();
    devices->GetPrompt()->resize(300, 40);
    // The list keeps room for a vertical scroll bar inside the prompt's width. The extent comes
    // from the style because it differs between platforms: with 16 pixels the limit would be 300 -
    // 16 = 284.
    EXPECT_EQ(devices->GetListFrame()->maximumWidth(),
        300 - devices->style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    // Input 1 belongs to the timer on inputs 0 and 1, input 2 to none. One conflict is enough to
    // send next() to the verify page instead of the timer page.
    boxes[1]->setChecked(true);
    boxes[2]->setChecked(true);
    EXPECT_TRUE(devices->IsComplete());
    EXPECT_TRUE(wizard.Button(ZNonModalWizard::NextButton)->isEnabled());
    wizard.next();
    ASSERT_EQ(wizard.GetCurrentId(), TimerSetupWizard::VerifyPage);
    auto* verify = dynamic_cast<VerifyTimerDevicesPage*>(wizard.CurrentPage());
    ASSERT_NE(verify, nullptr);
    auto* listed = qobject_cast<QLabel*>(verify->GetListFrame()->layout()->itemAt(0)->widget());
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->text(), QStringLiteral("T1 <b>bold</b>"));
    // text() returns the same string whether or not the label renders markup, so only the format
    // proves that the tags are shown; QLabel's default, AutoText, would print the word in bold.
    EXPECT_EQ(listed->textFormat(), Qt::PlainText);
    EXPECT_EQ(verify->GetPrompt()->textFormat(), Qt::PlainText);
    EXPECT_EQ(Helper().GetConflictingTimerCount(), 1);
    wizard.next();
    EXPECT_EQ(wizard.GetCurrentId(), TimerSetupWizard::TimerPage);
}

TEST_F(TimerSetupWizardTest, TheDevicesPageFollowsDevicesAndTimersComingAndGoing)
{
    TimerSetupWizard& wizard = MakeWizard();
    wizard.next();
    auto* devices = dynamic_cast<SelectTimerDevicesPage*>(wizard.CurrentPage());
    ASSERT_NE(devices, nullptr);
    // Counts the boxes through the mask the page fills, one entry per box. The vector is new on
    // each call, so no earlier size can linger.
    const auto shown = [devices] {
        QVector<bool> mask;
        devices->CollectCheckStates(mask);
        return mask.size();
    };
    ASSERT_EQ(shown(), 6);
    devices->GetCheckBoxes()->buttons()[0]->setChecked(true);
    devices->GetCheckBoxes()->buttons()[2]->setChecked(true);
    // Port 6 was empty, so a probe there makes a seventh device; the page adds the box on the
    // hub's event with no call from the test.
    Port(6)->SetProbeType(Photogate);
    EXPECT_EQ(shown(), 7) << "a device plugged in";
    // A device pulled out of a checked input: its box goes and the model no longer reads it.
    Port(2)->SetProbeType(0);
    EXPECT_EQ(shown(), 6);
    EXPECT_FALSE(Helper().IsChannelChosen(Port(2)));

    // The timer being edited goes: the wizard opens the one that stays.
    OrvikSensor* pair = PlaceTimer(21034, { 0, 1 }, QStringLiteral("Pair"));
    OrvikSensor* period = PlaceTimer(21006, { 4 }, QStringLiteral("Period"));
    ASSERT_TRUE(pair && period);
    EXPECT_EQ(Helper().GetTimerCount(), 2) << "the timer menu re-read the timers";
    // Makes Period the current timer explicitly, so that the removal below hits the one being
    // edited.
    wizard.EditTimer(TimerRef::Of(period), true);
    mHub->RemoveSensor(period, true, nullptr);
    EXPECT_EQ(Helper().GetCurrentSensor(), pair);
    // Pair was opened after the first removal and is the last timer, so the wizard falls back to
    // setting up a new one.
    mHub->RemoveSensor(pair, true, nullptr);
    EXPECT_EQ(Helper().GetState(), TimerSetupState::NewPreconfigured) << "none left: a new timer";
}

TEST_F(TimerSetupWizardTest, InputsOnTwoInterfacesAreRefusedAndTheWizardStays)
{
    auto* universal = new ScriptedInterface(13);
    mHub->AppendInterface(universal);
    OrvikInterfaceChannel* other = nullptr;
    // Takes the first digital input of the second interface; other stays null if there is none,
    // which the assertion below catches.
    for (OrvikInterfaceChannel* channel : universal->GetOrvikChannels()) {
        if (channel->GetKind() == OrvikInterfaceChannel::DigitalInput) {
            other = channel;
            break;
        }
    }
    ASSERT_NE(other, nullptr);
    // An input gets a box only once a device is on it, so the second interface needs a probe
    // before the wizard is built.
    other->SetProbeType(Photogate);
    TimerSetupWizard& wizard = MakeWizard();
    wizard.next();
    auto* devices = dynamic_cast<SelectTimerDevicesPage*>(wizard.CurrentPage());
    ASSERT_NE(devices, nullptr);
    // The boxes are in the order of the fixture's device list, so an input's index there is also
    // its box's index. indexOf gives -1 for an absent input, hence the check before either index
    // is used.
    const QVector<Korvel::IInterfaceChannel*> inputs = DeviceChannels();
    const int otherIndex = inputs.indexOf(other);
    const int gateIndex = inputs.indexOf(Port(0));
    ASSERT_TRUE(otherIndex >= 0 && gateIndex >= 0);
    devices->GetCheckBoxes()->buttons()[gateIndex]->setChecked(true);
    devices->GetCheckBoxes()->buttons()[otherIndex]->setChecked(true);
    // The answer is queued before next(), because the message is asked inside that call.
    mAsker.Answer(QStringLiteral("TimerInputsOnTwoInterfaces"), ZAskButton::Ok);
    wizard.next();
    EXPECT_EQ(wizard.GetCurrentId(), TimerSetupWizard::DevicesPage);
    ASSERT_EQ(mAsker.Requests().size(), 1);
    EXPECT_EQ(mAsker.Requests().first().mTitle, ZResourceManager::GetString(17034));
    EXPECT_EQ(mAsker.Requests().first().mText, ZResourceManager::GetString(17035));
}

// A new pre-configured timer on two photogates that are no pair, on the catalog-timer page.
class UKTimerPagesTest : public TimerSetupWizardTest
{
protected:
    // Returns null when a page is not the expected one and leaves the check to the caller, because
    // gtest's ASSERT macros work only in functions returning void.
    SelectTimerPage* GoToTimerPage()
    {
        TimerSetupWizard& wizard = MakeWizard();
        wizard.next();
        auto* devices = dynamic_cast<SelectTimerDevicesPage*>(wizard.CurrentPage());
        if (!devices)
            return nullptr;
        // No timer is placed in these tests, so inputs 0 and 2 conflict with nothing and next()
        // goes straight to the timer page, skipping verification.
        devices->GetCheckBoxes()->buttons()[0]->setChecked(true);
        devices->GetCheckBoxes()->buttons()[2]->setChecked(true);
        wizard.next();
        return dynamic_cast<SelectTimerPage*>(wizard.CurrentPage());
    }
    QList<int> OfferedIds(SelectTimerPage& page) const
    {
        QList<int> ids;
        for (QAction* action : page.GetTimerMenu()->actions()) {
            // Actions of another kind carry no timer and are passed over. An entry's value is not
            // an id itself; the helper translates it into one.
            if (auto* entry = qobject_cast<ImageTextWidgetAction*>(action))
                ids << Helper().GetValidTimerId(entry->GetValue());
        }
        return ids;
    }
    // Gives null when the timer is not offered, so callers assert on the result before selecting
    // it.
    QAction* EntryOf(SelectTimerPage& page, int timerId) const
    {
        for (QAction* action : page.GetTimerMenu()->actions()) {
            auto* entry = qobject_cast<ImageTextWidgetAction*>(action);
            if (entry && Helper().GetValidTimerId(entry->GetValue()) == timerId)
                return entry;
        }
        return nullptr;
    }
};

TEST_F(UKTimerPagesTest, UKTimersAreOfferedOnlyInUKTimingModeAndLeadToTheGateOrder)
{
    SelectTimerPage* page = GoToTimerPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetTimerButton()->text(), ZResourceManager::GetString(17025));
    EXPECT_FALSE(page->IsComplete());
    const QList<int> offered = OfferedIds(*page);
    // Without this check an empty menu would pass the loop below without testing anything.
    EXPECT_FALSE(offered.isEmpty());
    for (int id : { 23050, 23051, 23052 })
        EXPECT_FALSE(offered.contains(id)) << id;
    // A plain action chooses nothing and does not advance.
    QAction stray(QStringLiteral("stray"));
    page->OnTimerSelected(&stray);
    EXPECT_EQ(mFrame->GetCurrentId(), TimerSetupWizard::TimerPage);

    ZSettings().setValue(QStringLiteral("EnableUKTimingMode"), true);
    // Leaving the page and coming back makes it fill its menu again under the new setting. The
    // page object stays the same, but the entry is looked up only after the refill.
    mFrame->back();
    mFrame->next();
    ASSERT_EQ(mFrame->GetCurrentId(), TimerSetupWizard::TimerPage);
    QAction* uk = EntryOf(*page, 23052);
    ASSERT_NE(uk, nullptr);
    // Selecting an entry also advances the wizard, and a UK timer leads to the gate order page.
    page->OnTimerSelected(uk);
    ASSERT_EQ(mFrame->GetCurrentId(), TimerSetupWizard::GateOrderPage);
    auto* order = dynamic_cast<SelectUKTimerGateOrderPage*>(mFrame->CurrentPage());
    ASSERT_NE(order, nullptr);
    EXPECT_TRUE(order->GetAccelerationBox()->isChecked());
    ASSERT_EQ(order->GetGateOrderMenu()->actions().size(), 1) << "with acceleration only order 2";
    EXPECT_EQ(order->GetGateOrderMenu()->actions().first()->data().toInt(), 2);
    mFrame->next();
    EXPECT_EQ(Helper().GetGateOrder(), 18);
    EXPECT_EQ(Helper().GetMeasurementKinds(), 7);
}

TEST_F(UKTimerPagesTest, SpeedWithoutAccelerationGivesTheSpeedRow)
{
    // Set before the wizard exists, so the timer page offers the UK timers on its first visit and
    // no trip back is needed.
    ZSettings().setValue(QStringLiteral("EnableUKTimingMode"), true);
    SelectTimerPage* page = GoToTimerPage();
    ASSERT_NE(page, nullptr);
    QAction* uk = EntryOf(*page, 23051);
    ASSERT_NE(uk, nullptr);
    page->OnTimerSelected(uk);
    auto* order = dynamic_cast<SelectUKTimerGateOrderPage*>(mFrame->CurrentPage());
    ASSERT_NE(order, nullptr);
    order->GetAccelerationBox()->setChecked(false);
    EXPECT_TRUE(order->IsComplete());
    mFrame->next();
    EXPECT_EQ(Helper().GetGateOrder(), 8);
    // The test above, with the acceleration box checked, ends with 7; here, unchecked, the result
    // is 3, so the bit worth 4 is missing.
    EXPECT_EQ(Helper().GetMeasurementKinds(), 3);
    // GateCode is static and depends on its arguments alone, so it is checked apart from the
    // page's state.
    EXPECT_EQ(SelectUKTimerGateOrderPage::GateCode(2, 4), 20);
    EXPECT_EQ(SelectUKTimerGateOrderPage::GateCode(3, 0), 32);
}

TEST_F(TimerSetupWizardTest, HelpNamesThePageAndMostPagesHaveNone)
{
    // A placed timer makes the wizard open on the name page, which has no help text; without one
    // it would start on the type page, which has.
    ASSERT_NE(PlaceTimer(21006, { 4 }, QStringLiteral("Period")), nullptr);
    TimerSetupWizard& wizard = MakeWizard();
    // One answer is queued for each of the two times help is shown, both under the same key.
    mAsker.Answer(QStringLiteral("TimerSetupHelp"), ZAskButton::Ok);
    mAsker.Answer(QStringLiteral("TimerSetupHelp"), ZAskButton::Ok);
    wizard.OnShowHelp();
    wizard.OnCreateNewTimer();
    wizard.OnShowHelp();
    ASSERT_EQ(mAsker.Requests().size(), 2);
    EXPECT_EQ(mAsker.Requests()[0].mText, QStringLiteral("No help."));
    EXPECT_EQ(mAsker.Requests()[0].mTitle, QStringLiteral("Timer Setup"));
    EXPECT_EQ(mAsker.Requests()[1].mText, QStringLiteral("Create or Edit help."));
}

} // namespace
