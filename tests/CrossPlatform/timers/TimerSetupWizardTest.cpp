// The timer set-up wizard's frame over the real hub and model: its tool bar and timer menu, opening,
// starting, cancelling and deleting timers, added sensors and removed inputs, and help.
#include "tests/CrossPlatform/timers/TimerSetupFixture.h"

#include "CrossPlatform/timers/SelectCreatedTimerTypePage.h"
#include "CrossPlatform/timers/SelectTimerDevicesPage.h"
#include "CrossPlatform/timers/SwapTimerCommand.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"
#include "CrossPlatform/timers/VerifyTimerDevicesPage.h"
#include "framework/core/settings/ZSettings.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

class TimerSetupWizardTest : public TimerSetupFixture
{
protected:
    void TearDown() override
    {
        mFrame.reset();
        ZSettings().remove(QStringLiteral("EnableUKTimingMode"));
        TimerSetupFixture::TearDown();
    }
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
    EXPECT_FALSE(wizard.Button(ZNonModalWizard::CancelButton)->isEnabled());
    EXPECT_FALSE(wizard.GetTimerPicker()->isEnabled());
    EXPECT_FALSE(wizard.GetNewAction()->isEnabled());
    EXPECT_FALSE(wizard.GetDeleteAction()->isEnabled());
    EXPECT_EQ(wizard.GetTaskDescription()->text(), ZResourceManager::GetString(17017));
    EXPECT_EQ(wizard.GetTimerPicker()->text(), ZResourceManager::GetString(17018));
    // The custom choice moves on to the devices.
    type->OnCustomTimerSelected();
    EXPECT_EQ(Helper().GetState(), TimerSetupState::NewCustom);
    EXPECT_EQ(wizard.GetCurrentId(), TimerSetupWizard::DevicesPage);
}

TEST_F(TimerSetupWizardTest, WithTimersItOpensTheLastOneOnTheNamePage)
{
    ASSERT_NE(PlaceTimer(21034, { 0, 1 }, QStringLiteral("Pair")), nullptr);
    OrvikSensor* period = PlaceTimer(21006, { 4 }, QStringLiteral("Period"));
    ASSERT_NE(period, nullptr);
    TimerSetupWizard& wizard = MakeWizard();
    EXPECT_EQ(wizard.GetCurrentId(), TimerSetupWizard::NamePage);
    EXPECT_EQ(Helper().GetCurrentSensor(), period);
    EXPECT_FALSE(Helper().mLoadCurrentTimer);
    EXPECT_EQ(wizard.Button(ZNonModalWizard::NextButton)->text(), ZResourceManager::GetString(17012));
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
    ASSERT_NE(PlaceTimer(PlainTiming, { 2 }, QStringLiteral("Plain")), nullptr);
    ASSERT_NE(PlaceTimer(23052, { 4, 5 }, QStringLiteral("UK")), nullptr);
    TimerSetupWizard& wizard = MakeWizard();
    ASSERT_EQ(Helper().GetTimerCount(), 3);
    ASSERT_EQ(Helper().GetTimer(2).GetName(), QStringLiteral("UK"));
    EXPECT_EQ(MenuTexts(), QStringList { "Pair" });
    ZSettings().setValue(QStringLiteral("EnableUKTimingMode"), true);
    wizard.FillTimerMenu(false);
    EXPECT_EQ(MenuTexts(), (QStringList { "Pair", "UK" }));
    EXPECT_EQ(wizard.GetTimerMenu()->actions().value(1)->data().toInt(), 2) << "the index in the full list";
}

TEST_F(TimerSetupWizardTest, AnAddedSensorRestartsOnlyANewPreconfiguredTimerOnTheStartPage)
{
    TimerSetupWizard& wizard = MakeWizard();
    ASSERT_EQ(Helper().GetState(), TimerSetupState::NewPreconfigured);
    wizard.next();
    ASSERT_EQ(wizard.GetCurrentId(), TimerSetupWizard::DevicesPage);
    OrvikSensor* period = PlaceTimer(21006, { 4 }, QStringLiteral("Period"));
    wizard.OnSensorAdded();
    EXPECT_EQ(wizard.GetCurrentId(), TimerSetupWizard::DevicesPage) << "a later page is left alone";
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
    EXPECT_FALSE(wizard.SwapTimerForRemovedInputs({ pair }, {}, true, found));
    EXPECT_TRUE(found);
    EXPECT_EQ(Stack()->count(), 0);
    EXPECT_TRUE(wizard.SwapTimerForRemovedInputs({ period }, {}, true, found));
    EXPECT_TRUE(found);
    ASSERT_EQ(Stack()->count(), 1);
    EXPECT_NE(dynamic_cast<const SwapTimerCommand*>(Stack()->command(0)), nullptr);
    EXPECT_EQ(Helper().GetCurrentSensor(), pair);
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
    EXPECT_FALSE(wizard.IsTimerBeingDeleted(period->GetEUID()));
    EXPECT_EQ(Port(4)->GetOrvikSensor(), nullptr);
    EXPECT_EQ(wizard.GetCurrentId(), TimerSetupWizard::TypePage);
    EXPECT_EQ(Helper().GetState(), TimerSetupState::NewPreconfigured);
    EXPECT_FALSE(wizard.Button(ZNonModalWizard::CancelButton)->isEnabled());
    wizard.OnWizardReset();
    EXPECT_EQ(wizard.GetCurrentId(), TimerSetupWizard::TypePage) << "no timer to go back to";
    Stack()->undo();
    EXPECT_EQ(Port(4)->GetOrvikSensor(), period);
    EXPECT_EQ(Helper().GetCurrentSensor(), period) << "restored on the start page, it is opened";
}

TEST_F(TimerSetupWizardTest, AnInputAnotherTimerReadsSaysSoAndLeadsToTheTimersItDisplaces)
{
    ASSERT_NE(PlaceTimer(21034, { 0, 1 }, QStringLiteral("T1 <b>bold</b>")), nullptr);
    TimerSetupWizard& wizard = MakeWizard();
    wizard.OnCreateNewTimer();
    wizard.next();
    ASSERT_EQ(wizard.GetCurrentId(), TimerSetupWizard::DevicesPage);
    auto* devices = dynamic_cast<SelectTimerDevicesPage*>(wizard.CurrentPage());
    ASSERT_NE(devices, nullptr);
    const QList<QAbstractButton*> boxes = devices->GetCheckBoxes()->buttons();
    ASSERT_EQ(boxes.size(), 6);
    QString input;
    ASSERT_TRUE(Helper().GetDeviceName(1, input));
    EXPECT_EQ(boxes[1]->text(), ZResourceManager::GetString(17023).arg(input));
    ASSERT_TRUE(Helper().GetDeviceName(2, input));
    EXPECT_EQ(boxes[2]->text(), input) << "a free input shows its name alone";
    EXPECT_FALSE(devices->IsComplete());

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
    EXPECT_EQ(listed->textFormat(), Qt::PlainText);
    EXPECT_EQ(verify->GetPrompt()->textFormat(), Qt::PlainText);
    EXPECT_EQ(Helper().GetConflictingTimerCount(), 1);
    wizard.next();
    EXPECT_EQ(wizard.GetCurrentId(), TimerSetupWizard::TimerPage);
}

TEST_F(TimerSetupWizardTest, HelpNamesThePageAndMostPagesHaveNone)
{
    ASSERT_NE(PlaceTimer(21006, { 4 }, QStringLiteral("Period")), nullptr);
    TimerSetupWizard& wizard = MakeWizard();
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
