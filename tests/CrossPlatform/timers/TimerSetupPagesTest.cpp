// The timer set-up wizard's measurement, constant, design and name pages over the real hub and model,
// on the whole road from the first page to Finish, for new and existing timers of both kinds.
#include "tests/CrossPlatform/timers/TimerSetupFixture.h"

#include "CrossPlatform/timers/ChangeCustomTimerSequenceCommand.h"
#include "CrossPlatform/timers/ConfigureTimerConstantsPage.h"
#include "CrossPlatform/timers/ConfigureTimerMeasurementsPage.h"
#include "CrossPlatform/timers/CustomTimerWidget.h"
#include "CrossPlatform/timers/DesignTimerPage.h"
#include "CrossPlatform/timers/ImageTextWidgetAction.h"
#include "CrossPlatform/timers/SelectCreatedTimerTypePage.h"
#include "CrossPlatform/timers/SelectTimerDevicesPage.h"
#include "CrossPlatform/timers/SelectTimerPage.h"
#include "CrossPlatform/timers/SetTimerNamePage.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"
#include "CrossPlatform/timers/TimingSequenceItemWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/SensorNameRegistry.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSourceAwareCheckBox.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZLineEdit.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// Drives a real TimerSetupWizard, held in mFrame. Its model is reached through Helper(), whereas
// Model() from the base fixture belongs to the recording wizard; a choice made in one is not a
// choice in the other.
class TimerSetupPagesTest : public TimerSetupFixture
{
protected:
    void TearDown() override
    {
        // The wizard goes before the base class takes down the undo stack and the hub it works on.
        // The name registry is one instance for the whole program, so names left in it would
        // change the default names in later tests.
        mFrame.reset();
        SensorNameRegistry::Instance().Clear();
        TimerSetupFixture::TearDown();
    }
    TimerSetupWizard& MakeWizard()
    {
        // Place the timers to be edited before this call: the new wizard opens an existing timer
        // by itself and then stands on the name page. The connection is made afterwards, so pages
        // shown during construction are not in mVisited.
        mFrame = std::make_unique<TimerSetupWizard>(nullptr);
        QObject::connect(
            mFrame.get(), &ZNonModalWizard::currentIdChanged, [this](int id) { mVisited << id; });
        return *mFrame;
    }
    TimerSetupHelper& Helper() const { return *mFrame->GetSetupHelper(); }
    // Null when the page with this id is of another type.
    template <typename Page> Page* PageOf(int id) const { return dynamic_cast<Page*>(mFrame->Page(id)); }
    bool NextEnabled() const { return mFrame->Button(ZNonModalWizard::NextButton)->isEnabled(); }
    // On the devices page: checks the inputs on the ports and moves on.
    void CheckPortsAndGoOn(const QVector<int>& ports)
    {
        // An ASSERT in a helper ends just the helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        auto* devices = dynamic_cast<SelectTimerDevicesPage*>(mFrame->CurrentPage());
        ASSERT_NE(devices, nullptr);
        const QVector<Korvel::IInterfaceChannel*> inputs = DeviceChannels();
        // The check boxes are in the order of the model's inputs, so a port is turned into a
        // position first. Each port must hold a device: otherwise indexOf gives -1 and there is no
        // button to check.
        for (int port : ports)
            devices->GetCheckBoxes()->buttons().value(inputs.indexOf(Port(port)))->setChecked(true);
        mFrame->next();
    }
    // A new pre-configured timer of the catalog id on the ports, chosen on the catalog-timer page.
    void StartPreconfigured(const QVector<int>& ports, int timerId)
    {
        // Moving on from the type page without choosing anything there leads to a pre-configured
        // timer.
        mFrame->OnCreateNewTimer();
        mFrame->next();
        ASSERT_NO_FATAL_FAILURE(CheckPortsAndGoOn(ports));
        auto* page = dynamic_cast<SelectTimerPage*>(mFrame->CurrentPage());
        ASSERT_NE(page, nullptr);
        for (QAction* action : page->GetTimerMenu()->actions()) {
            auto* entry = qobject_cast<ImageTextWidgetAction*>(action);
            // A menu entry carries its position in the valid list, not the catalog id, so the id
            // is looked up through the model.
            if (entry && Helper().GetValidTimerId(entry->GetValue()) == timerId) {
                page->OnTimerSelected(entry);
                return;
            }
        }
        FAIL() << "timer " << timerId << " is not offered";
    }
    // Types into the editor as the user does, so that it reports the edit.
    static void Type(ZLineEdit* editor, const QString& text)
    {
        // Clearing from code does not emit textEdited, so an empty text has to announce the edit
        // itself; typed keys do it on their own.
        editor->clear();
        if (text.isEmpty())
            emit editor->textEdited(QString());
        else
            QTest::keyClicks(editor, text);
    }
    ZLineEdit* NameEdit() const
    {
        return PageOf<SetTimerNamePage>(TimerSetupWizard::NamePage)->GetNameEdit();
    }
    CustomTimerWidget* Editor() const
    {
        return PageOf<DesignTimerPage>(TimerSetupWizard::DesignPage)->GetEditor();
    }
    // The index counts the inputs chosen for the timer and is not a port. Triggering the action
    // adds a step at the end of the sequence: action 0 for blocked, 1 for unblocked.
    void Pick(int inputIndex, bool blocked) const
    {
        Editor()->GetInputItems().value(inputIndex)->GetStateActions().value(blocked ? 0 : 1)->trigger();
    }

    std::unique_ptr<TimerSetupWizard> mFrame;
    QList<int> mVisited;
};

// The constants page under the decimal separator of the parameter: the program's own, "." or ",".
class TimerConstantsPageTest : public TimerSetupPagesTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        TimerSetupPagesTest::SetUp();
        // Has to follow the base SetUp, which sets the decimal point to ".".
        ZLocaleSettings::SetDecimalPoint(QString::fromLatin1(GetParam()));
        ZNumberFormatter::RefreshLocaleTexts();
    }
    void TearDown() override
    {
        // The separator is a static setting and would otherwise carry over into tests that expect
        // a point.
        ZLocaleSettings::SetDecimalPoint(QStringLiteral("."));
        ZNumberFormatter::RefreshLocaleTexts();
        TimerSetupPagesTest::TearDown();
    }
    // The number as the page writes and reads it.
    static QString Decimal(const char* text)
    {
        // Replaces every point, so under "," the text "1.2.3" becomes "1,2,3" and is just as
        // unreadable as a number.
        return QString::fromLatin1(text).replace(QLatin1Char('.'), QString::fromLatin1(GetParam()));
    }
};

TEST_F(TimerSetupPagesTest, APreconfiguredTimerWithoutConstantsGoesFromItsMeasurementsToItsNumberedName)
{
    const QString catalogName = ZHWResourceInfo::Instance().GetSensorName(21006);
    ASSERT_NE(PlaceTimer(21006, { 0 }, catalogName), nullptr);
    // The program's list of the sensor names in use, which the hardware set-up keeps.
    SensorNameRegistry::Instance().Add(catalogName);
    MakeWizard();
    // The wizard has already opened the timer on port 0, so the pages it showed for that are
    // dropped before the new timer's road is recorded.
    mVisited.clear();
    ASSERT_NO_FATAL_FAILURE(StartPreconfigured({ 4 }, 21006));
    ASSERT_EQ(mFrame->GetCurrentId(), TimerSetupWizard::MeasurementsPage);
    auto* measurements = PageOf<ConfigureTimerMeasurementsPage>(TimerSetupWizard::MeasurementsPage);
    ASSERT_FALSE(measurements->GetMeasurementBoxes().isEmpty());
    for (ZDataSourceAwareCheckBox* box : measurements->GetMeasurementBoxes())
        box->setChecked(false);
    EXPECT_TRUE(measurements->IsComplete()) << "no measurement shown is still a timer";
    mFrame->next();
    // The road from the type page to the name page, 8, leaves out the constants page because timer
    // 21006 has no constants.
    EXPECT_EQ(mVisited, (QList<int> { 0, 1, 3, 5, 8 }));
    EXPECT_EQ(Helper().GetMeasurementVisibility(),
        QVector<bool>(measurements->GetMeasurementBoxes().size(), false));
    // The catalog name is already in the registry, so the proposal is the same name with the next
    // number.
    EXPECT_EQ(NameEdit()->text(), catalogName + QStringLiteral(" 2"));
    EXPECT_TRUE(NextEnabled());
    EXPECT_EQ(mFrame->Button(ZNonModalWizard::NextButton)->text(),
        ZNonModalWizard::DefaultButtonText(ZNonModalWizard::FinishText));

    // Back from the name page, the passed-over constants page shows itself.
    mFrame->back();
    // Only the way forward skips the page; going back stops on it, and it then shows a text in
    // place of editors.
    ASSERT_EQ(mFrame->GetCurrentId(), TimerSetupWizard::ConstantsPage);
    auto* constants = PageOf<ConfigureTimerConstantsPage>(TimerSetupWizard::ConstantsPage);
    auto* none = qobject_cast<QLabel*>(constants->GetFrame()->layout()->itemAt(0)->widget());
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->text(), ZResourceManager::GetString(17026));
    mFrame->next();

    const int before = Stack()->count();
    // On the name page this is Finish. It creates the timer as a single undo step, and the wizard
    // stays open on the new timer.
    mFrame->next();
    ASSERT_EQ(Stack()->count(), before + 1) << "one undo step";
    ASSERT_NE(Port(4)->GetOrvikSensor(), nullptr);
    EXPECT_EQ(Port(4)->GetOrvikSensor()->GetName(), catalogName + QStringLiteral(" 2"));
    EXPECT_EQ(Helper().GetState(), TimerSetupState::ExistingPreconfigured) << "the new timer is opened";
}

TEST_P(TimerConstantsPageTest, TypedConstantsIgnoreWhiteSpaceAndTextThatIsNoNumberHoldsThePage)
{
    MakeWizard();
    ASSERT_NO_FATAL_FAILURE(StartPreconfigured({ 4 }, TwoConstantTimer));
    mFrame->next();
    ASSERT_EQ(mFrame->GetCurrentId(), TimerSetupWizard::ConstantsPage);
    auto* page = PageOf<ConfigureTimerConstantsPage>(TimerSetupWizard::ConstantsPage);
    const QList<ZLineEdit*> editors = page->GetConstantEditors();
    ASSERT_EQ(editors.size(), 2);
    EXPECT_EQ(editors[0]->text(), Decimal("0.05"));
    EXPECT_EQ(editors[1]->text(), Decimal("0.1"));
    auto* grid = static_cast<QGridLayout*>(page->GetFrame()->layout());
    // The label is taken from the grid at each call, so that it is the current one after
    // InitializePage has run again.
    const auto firstName
        = [grid] { return qobject_cast<QLabel*>(grid->itemAtPosition(0, 0)->widget())->text(); };
    EXPECT_NE(firstName(), ZResourceManager::GetString(17066));
    // The kinds 3 are 1 + 2, so the speed is among them, and the first constant then gets its
    // special label. The setting is taken back below so that the rest of the test runs without a
    // gate order.
    Helper().SetUKGateOrder(10, 3);
    page->InitializePage();
    EXPECT_EQ(firstName(), ZResourceManager::GetString(17066)) << "speed wanted, gate order 2";
    Helper().SetUKGateOrder(TimerSetupHelper::NoGateOrder, 0);
    page->InitializePage();

    // A double ends at about 1.8e308, so 2e308 and 400 nines overflow and hold the page like text
    // that is no number. The readable row has to stay last, because its text is what the finished
    // timer is made with: " 12 .5" becomes 12.5.
    const struct
    {
        QString text;
        bool complete;
    } cases[] = {
        { Decimal("1.2.3"), false },
        { QString(), false },
        { QStringLiteral("abc"), false },
        // Past the double range.
        { QStringLiteral("2e308"), false },
        { QStringLiteral("-1e400"), false },
        { QString(400, QLatin1Char('9')), false },
        { Decimal(" 12 .5"), true },
    };
    for (const auto& entry : cases) {
        // The editors are fetched again for each row, since the page was initialised anew after
        // the first list was taken.
        Type(page->GetConstantEditors()[0], entry.text);
        EXPECT_EQ(page->IsComplete(), entry.complete) << qPrintable(entry.text);
        EXPECT_EQ(NextEnabled(), entry.complete) << qPrintable(entry.text);
    }
    mFrame->next();
    ASSERT_EQ(mFrame->GetCurrentId(), TimerSetupWizard::NamePage);
    mFrame->next();
    OrvikSensor* sensor = Port(4)->GetOrvikSensor();
    ASSERT_NE(sensor, nullptr);
    ASSERT_EQ(sensor->GetConstants().size(), 2);
    EXPECT_DOUBLE_EQ(sensor->GetConstants()[0]->GetConstantValue(), 12.5);
    EXPECT_DOUBLE_EQ(sensor->GetConstants()[1]->GetConstantValue(), 0.1);
}

TEST_P(TimerConstantsPageTest, AnOpenedSensorFinishesOnlyWithAChangeAndKeepsUntouchedConstantsExact)
{
    OrvikSensor* sensor = PlaceTimer(TwoConstantTimer, { 4 }, QStringLiteral("Gate"));
    ASSERT_NE(sensor, nullptr);
    sensor->GetConstants()[0]->SetConstantValue(0.0000004);
    MakeWizard();
    ASSERT_EQ(mFrame->GetCurrentId(), TimerSetupWizard::NamePage);
    EXPECT_FALSE(NextEnabled());
    auto* constants = PageOf<ConfigureTimerConstantsPage>(TimerSetupWizard::ConstantsPage);
    ASSERT_EQ(constants->GetConstantEditors().size(), 2);
    // The text shown is rounded while the sensor holds 0.0000004, so the page's text must not be
    // written back unless it was edited.
    EXPECT_EQ(constants->GetConstantEditors()[0]->text(), QStringLiteral("0")) << "six decimals shown";

    QTest::keyClicks(NameEdit(), QStringLiteral("x"));
    EXPECT_TRUE(NextEnabled());
    QTest::keyClick(NameEdit(), Qt::Key_Backspace);
    EXPECT_FALSE(NextEnabled()) << "the old name back";
    QTest::keyClicks(NameEdit(), QStringLiteral("x"));
    EXPECT_TRUE(NextEnabled());
    // A constant that is no number keeps an existing timer from finishing too.
    Type(constants->GetConstantEditors()[1], Decimal("1.2.3"));
    EXPECT_FALSE(NextEnabled());
    // The constant is back at its old value, so what still allows Finish is the "x" at the end of
    // the name.
    Type(constants->GetConstantEditors()[1], Decimal("0.1"));
    EXPECT_TRUE(NextEnabled());

    // Applies the new name. The first constant keeps its exact value although its editor reads
    // "0", and with nothing left to apply the button is disabled again.
    mFrame->next();
    EXPECT_EQ(sensor->GetName(), QStringLiteral("Gatex"));
    EXPECT_EQ(sensor->GetConstants()[0]->GetConstantValue(), 0.0000004);
    EXPECT_EQ(sensor->GetConstants()[1]->GetConstantValue(), 0.1);
    EXPECT_FALSE(NextEnabled());
}

TEST_F(TimerSetupPagesTest, ACustomTimerIsDesignedNamedAfterTheTakenDefaultAndAskedAboutATakenName)
{
    const QString base = ZResourceManager::GetString(17028);
    // Takes the default name in advance, so the wizard has to propose the next number for the new
    // timer.
    ASSERT_NE(MakeTimer(base, { Step(2, true) }), nullptr);
    Model().RefreshTimers(false);
    MakeWizard();
    const int timers = Digital()->GetCustomTimers().size();
    mFrame->OnCreateNewTimer();
    EXPECT_TRUE(Editor()->GetStepItems().isEmpty()) << "a new timer starts without steps";
    // Choosing a custom timer moves on to the devices page by itself, with no call of next().
    PageOf<SelectCreatedTimerTypePage>(TimerSetupWizard::TypePage)->OnCustomTimerSelected();
    ASSERT_NO_FATAL_FAILURE(CheckPortsAndGoOn({ 0, 1 }));
    ASSERT_EQ(mFrame->GetCurrentId(), TimerSetupWizard::DesignPage);
    ASSERT_EQ(Editor()->GetInputItems().size(), 2);
    EXPECT_FALSE(NextEnabled());
    // Input 1 is port 1, and the single step on it is enough to go on.
    Pick(1, true);
    EXPECT_TRUE(NextEnabled());
    Pick(1, false);
    mFrame->next();
    ASSERT_EQ(mFrame->GetCurrentId(), TimerSetupWizard::NamePage);
    EXPECT_EQ(NameEdit()->text(), base + QStringLiteral(" 2"));
    EXPECT_TRUE(NextEnabled());

    // Page 8 follows the devices the sequence needs.
    Port(1)->SetProbeType(0);
    // The sequence reads port 1 alone, so losing the device there blocks Finish until it is back;
    // unused port 0 plays no part.
    EXPECT_FALSE(NextEnabled());
    Port(1)->SetProbeType(Photogate);
    EXPECT_TRUE(NextEnabled());
    Type(NameEdit(), QStringLiteral("   "));
    EXPECT_FALSE(NextEnabled()) << "a name of spaces only";

    Type(NameEdit(), base);
    // With No the wizard stays on the name page and creates nothing, so the user can type another
    // name.
    mAsker.Answer(QStringLiteral("TimerNameInUse"), ZAskButton::No);
    mFrame->next();
    EXPECT_EQ(mFrame->GetCurrentId(), TimerSetupWizard::NamePage);
    EXPECT_EQ(Digital()->GetCustomTimers().size(), timers) << "nothing created";
    ASSERT_EQ(mAsker.Requests().size(), 1);
    const ZAskRequest& question = mAsker.Requests().first().mQuestion;
    EXPECT_EQ(question.mTitle, ZResourceManager::GetString(17031));
    EXPECT_EQ(question.mText, ZResourceManager::GetString(17033).arg(base));
    EXPECT_EQ(question.mButtons, ZAskButton::Yes | ZAskButton::No);

    // Yes does not make two timers of one name: the new one gets the next number, base + " 2".
    mAsker.Answer(QStringLiteral("TimerNameInUse"), ZAskButton::Yes);
    mFrame->next();
    ASSERT_EQ(Digital()->GetCustomTimers().size(), timers + 1);
    Korvel::ICustomTimer* made = Helper().GetCurrentTimer().customTimer;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetMeasurement()->GetName(), base + QStringLiteral(" 2"));
    EXPECT_EQ(StepsOf(made), QStringLiteral("1:B 1:U"));
}

TEST_F(TimerSetupPagesTest, AnOpenedCustomTimerWithAStepOffItsInputsCannotBeWrittenUntilTheStepGoes)
{
    Korvel::ICustomTimer* timer = MakeTimer(QStringLiteral("Lap"), { Step(0, true), Step(2, false) });
    // Without its device the channel is no input of the timer.
    Port(2)->SetProbeType(0);
    Model().RefreshTimers(false);
    MakeWizard();
    ASSERT_EQ(Helper().GetCurrentTimer().customTimer, timer);
    ASSERT_EQ(mFrame->GetCurrentId(), TimerSetupWizard::NamePage);
    const QList<TimingSequenceItemWidget*> steps = Editor()->GetStepItems();
    ASSERT_EQ(steps.size(), 2);
    EXPECT_TRUE(steps[1]->IsPlaceholder());
    EXPECT_EQ(steps[1]->GetInput().channel, Port(2));
    // The changed name gives something to apply, so the placeholder is the one thing holding
    // Finish back.
    QTest::keyClicks(NameEdit(), QStringLiteral("2"));
    EXPECT_FALSE(NextEnabled()) << "a placeholder blocks Finish";
    // Calling next() goes past the disabled button, so the page itself has to refuse as well.
    mFrame->next();
    EXPECT_EQ(StepsOf(timer), QStringLiteral("0:B 2:U")) << "nor does a finish asked for otherwise pass";

    // Pressing an item selects it, and OnRemoveItem then acts on the selection. With the
    // placeholder gone, one Finish writes both the shorter sequence and the new name.
    Editor()->OnSequenceItemPressed(steps[1]);
    Editor()->OnRemoveItem();
    EXPECT_TRUE(NextEnabled());
    mFrame->next();
    EXPECT_EQ(StepsOf(timer), QStringLiteral("0:B"));
    EXPECT_EQ(timer->GetMeasurement()->GetName(), QStringLiteral("Lap2"));
}

TEST_P(TimerConstantsPageTest, AnOpenedSensorFollowsChangesMadeElsewhereAndItsMeasurementBoxesApplyAtOnce)
{
    OrvikSensor* sensor = PlaceTimer(TwoConstantTimer, { 4 }, QStringLiteral("Gate"));
    ASSERT_NE(sensor, nullptr);
    MakeWizard();
    // Changed on the sensor directly, past the wizard, which has to take it over at once. The
    // "<b>" shows that the name stays plain text.
    sensor->SetName(QStringLiteral("Renamed <b>"));
    EXPECT_EQ(NameEdit()->text(), QStringLiteral("Renamed <b>"));
    sensor->GetConstants()[1]->SetConstantValue(0.25);
    auto* constants = PageOf<ConfigureTimerConstantsPage>(TimerSetupWizard::ConstantsPage);
    EXPECT_EQ(constants->GetConstantEditors()[1]->text(), Decimal("0.25"));
    ASSERT_EQ(Helper().GetConstants().size(), 2);
    EXPECT_EQ(Helper().GetConstants()[1].value, 0.25);
    EXPECT_TRUE(constants->IsComplete()) << "the value written is one the page reads";
    // In the page's own six decimals, as every constant it shows.
    sensor->GetConstants()[0]->SetConstantValue(0.0000004);
    EXPECT_EQ(constants->GetConstantEditors()[0]->text(), QStringLiteral("0"));
    // The page shows the rounded text, but the model holds the exact value, so nothing is lost if
    // the timer is applied later.
    EXPECT_EQ(Helper().GetConstants()[0].value, 0.0000004);
    EXPECT_TRUE(constants->IsComplete());
    sensor->GetConstants()[0]->SetConstantValue(0.05);

    auto* measurements = PageOf<ConfigureTimerMeasurementsPage>(TimerSetupWizard::MeasurementsPage);
    ASSERT_FALSE(measurements->GetMeasurementBoxes().isEmpty());
    ZDataSourceAwareCheckBox* box = measurements->GetMeasurementBoxes().first();
    ASSERT_TRUE(box->isChecked());
    // The box writes to the model as soon as it is toggled, without next(), so Finish follows at
    // once. The default of true in the check makes an empty visibility list fail too.
    box->setChecked(false);
    EXPECT_FALSE(Helper().GetMeasurementVisibility().value(0, true));
    EXPECT_TRUE(NextEnabled());
    box->setChecked(true);
    EXPECT_FALSE(NextEnabled()) << "nothing left to apply";
}

TEST_F(TimerSetupPagesTest, AnOpenedCustomTimerGivenNewStepsElsewhereIsReloadedWithNothingToApply)
{
    Korvel::ICustomTimer* timer = MakeTimer(QStringLiteral("Lap"), { Step(0, true) });
    Model().RefreshTimers(false);
    MakeWizard();
    ASSERT_EQ(Helper().GetCurrentTimer().customTimer, timer);
    // Leaves an unapplied step in the editor, which the change from elsewhere then has to throw
    // away.
    Pick(0, false);
    EXPECT_TRUE(NextEnabled()) << "the first change of the sequence";
    // Pushing runs the command at once. The editor then shows the three steps of the timer and not
    // the picked one as a fourth, and undoing returns it to the one original step.
    Push(new ChangeCustomTimerSequenceCommand(timer, { Step(0, true), Step(0, false), Step(0, true) }));
    EXPECT_EQ(Editor()->GetStepItems().size(), 3);
    EXPECT_FALSE(NextEnabled());
    Stack()->undo();
    EXPECT_EQ(Editor()->GetStepItems().size(), 1);
}

// Runs each TEST_P above once with a point and once with a comma as the decimal separator.
INSTANTIATE_TEST_SUITE_P(Separators, TimerConstantsPageTest, ::testing::Values(".", ","));

} // namespace
