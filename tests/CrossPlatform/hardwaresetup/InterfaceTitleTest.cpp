/*
 * Exercises the title widget of a hardware block against simulated interfaces: its name and
 * identifier texts, cart menu, removal requests, highlight, warning icon, battery and
 * stress-strain badge. A test fills a record with an interface and flags, builds the title on it,
 * then calls slots directly, sends Qt events or raises hub and controller events, and reads the
 * labels, the undo stack or the scripted menu requests. The title keeps a pointer to the record
 * and does not copy its flags, so the record is declared first and destroyed last. Time moves only
 * where a test advances the simulated clock.
 */
#include "tests/CrossPlatform/hardwaresetup/HardwareRowsFixture.h"
#include "tests/support/hardware/ScriptedInterface.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include "CrossPlatform/hardwaresetup/InterfaceTitleWidget.h"
#include "CrossPlatform/sensorsetup/SetupInterfaceInfo.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZClockedPropertyAnimation.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/interfaces/onboard/OnBoardSensorInterface.h"
#include "hardware/manager/events/BatteryStatusChangedEventArgs.h"
#include "hardware/manager/events/StressStrainUsageChangedEventArgs.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include <memory>

namespace {

// A null interface is allowed and gives type 0. The record only points at the interface, so the
// interface must stay alive as long as the record is used.
std::unique_ptr<SetupInterfaceInfo> RecordOf(Korvel::IInterface* iface, quint32 flags)
{
    auto record = std::make_unique<SetupInterfaceInfo>();
    record->mInterface = iface;
    record->mInterfaceType = iface ? iface->GetType() : 0;
    record->mFlags = flags;
    return record;
}

// The button is passed twice, once as the cause of the event and once as the set of buttons held
// down. sendEvent delivers before it returns, so a test can check the effect on the next line. No
// release follows.
void Press(QWidget& widget, Qt::MouseButton button)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), widget.mapToGlobal(QPoint(5, 5)), button,
        button, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

// Sent straight to the widget, so the title needs neither a shown window nor the keyboard focus.
void PressDelete(QWidget& widget)
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(&widget, &key);
}

} // namespace

class InterfaceTitleTest : public HardwareRowsFixture
{
protected:
    void TearDown() override
    {
        // The flag is static and would carry over into the next test's titles.
        InterfaceTitleWidget::SetWiredNames(false);
        HardwareRowsFixture::TearDown();
    }
};

TEST_F(InterfaceTitleTest, WiredNamesCarryTheirIdentifiersOnlyWhenThePanelAsks)
{
    OrvikInterface* first = PlugRQ940({ 1 });
    ASSERT_NE(first, nullptr);
    // The hub is asked directly for a second interface of the same type, which gives two devices
    // that share one type name.
    auto* second = dynamic_cast<OrvikInterface*>(mHub->AddInterface(RQ940Type, 0));
    ASSERT_NE(second, nullptr);
    const QString typeName = ZHWResourceInfo::Instance().GetInterfaceName(RQ940Type);
    auto record = RecordOf(first, SetupInterfaceInfo::DeviceIdFlag);
    InterfaceTitleWidget title(record.get());
    EXPECT_EQ(title.objectName(), QStringLiteral("InterfaceNameWidget"));
    EXPECT_EQ(title.focusPolicy(), Qt::ClickFocus);
    ASSERT_FALSE(first->HasIdentifier()) << "a wired identifier is no device number";

    // One alone: the type name. Two of one type (the panel sets the flag): each with its identifier.
    EXPECT_EQ(title.GetNameLabel()->text(), typeName);
    InterfaceTitleWidget::SetWiredNames(true);
    const QString firstId = first->GetIdentifier();
    const QString secondId = second->GetIdentifier();
    ASSERT_FALSE(firstId.isEmpty());
    ASSERT_NE(firstId, secondId);
    // SetWiredNames takes no title, so this title is refreshed before its label is read again.
    title.RefreshName();
    EXPECT_EQ(title.GetNameLabel()->text(), ZResourceManager::GetString(10154).arg(typeName, firstId));
    auto secondRecord = RecordOf(second, 0);
    // The static builder takes the flag as an argument, so the second interface's text can be
    // checked without making a widget for it.
    EXPECT_EQ(InterfaceTitleWidget::BuildNameText(secondRecord.get(), true),
        ZResourceManager::GetString(10154).arg(typeName, secondId));
    // A wired interface's identifier line is its port text, and it keeps it while disconnected.
    EXPECT_EQ(title.GetDeviceIdLabel()->text(), first->GetName());
    // False stands for disconnected. The port text of a wired interface has to survive it, where a
    // wireless title falls back to a placeholder.
    title.UpdateDeviceIdLabel(false);
    EXPECT_EQ(title.GetDeviceIdLabel()->text(), first->GetName());
    // A missing record gives an empty text and must not be dereferenced.
    EXPECT_EQ(InterfaceTitleWidget::BuildNameText(nullptr, true), QString());
}

TEST_F(InterfaceTitleTest, ASingleSensorBlockNamesItsSensorAndMarkupStaysText)
{
    auto* voltage = new ScriptedInterface(1031);
    mHub->AppendInterface(voltage);
    // The report puts a sensor on channel 0, so it has to come before the channel is asked for
    // one.
    voltage->Report(0, 20031);
    Korvel::ISensor* sensor = voltage->GetChannels().first()->GetSensor();
    ASSERT_NE(sensor, nullptr);
    const QString name = QStringLiteral("<b>x</b>");
    sensor->SetName(name);
    auto record = RecordOf(voltage, SetupInterfaceInfo::SingleSensorFlag);
    InterfaceTitleWidget title(record.get());
    EXPECT_EQ(title.GetNameLabel()->text(), name);
    // A QLabel guesses the format by default and would take this name for rich text, so the plain
    // format has to be set explicitly.
    EXPECT_EQ(title.GetNameLabel()->textFormat(), Qt::PlainText);
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setText(name);
    // If the tags were interpreted, only a bold x would be measured and the hint would differ from
    // that of the plain label.
    EXPECT_EQ(title.GetNameLabel()->sizeHint(), plain.sizeHint()) << "the markup is drawn as text";

    // The hub's rename of the sensor reaches the title; another block's sensor does not.
    sensor->SetName(QStringLiteral("Cell 1"));
    EXPECT_EQ(title.GetNameLabel()->text(), QStringLiteral("Cell 1"));
    auto* other = new ScriptedInterface(1031);
    mHub->AppendInterface(other);
    other->Report(0, 20031);
    // The rename comes from a sensor the title does not show, so the title has to compare the
    // sensor before it takes a new name.
    other->GetChannels().first()->GetSensor()->SetName(QStringLiteral("Other"));
    EXPECT_EQ(title.GetNameLabel()->text(), QStringLiteral("Cell 1"));
    // An explicit update reads the name from the title's own sensor again and must arrive at the
    // same text.
    title.UpdateSingleSensorName();
    EXPECT_EQ(title.GetNameLabel()->text(), QStringLiteral("Cell 1"));
}

TEST_F(InterfaceTitleTest, TheCartMenuOffersFiveEntriesAndPushesOneUndoableStep)
{
    BLEInterface* cart = AddCart();
    ASSERT_NE(cart, nullptr);
    auto record = RecordOf(cart, 0);
    InterfaceTitleWidget title(record.get());
    EXPECT_TRUE(title.IsKobriCart());
    ASSERT_NE(title.GetCartMenu(), nullptr);
    EXPECT_EQ(title.GetCartMenuButton()->objectName(), QStringLiteral("InterfaceNameWidgetMenuButton"));

    // The slot is called by hand because no menu is opened here; the entries are read only after
    // it has run.
    title.SlotAboutToShowMenu();
    const QList<QAction*> entries = title.GetCartMenu()->actions();
    ASSERT_EQ(entries.size(), 5);
    const int texts[] = { 13118, 13560, 13507, 13526, 13625 };
    // The values do not follow the order of the entries. The third entry, at index 2, carries 3,
    // and choosing it below makes the accessory type 3.
    const int values[] = { 1, 4, 3, 2, 5 };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(entries[i]->text(), ZResourceManager::GetString(texts[i])) << i;
        EXPECT_EQ(entries[i]->data().toInt(), values[i]) << i;
        EXPECT_TRUE(entries[i]->isEnabled()) << i;
    }
    // The fan is an output of the cart: one step, which undo takes back.
    title.SlotMenuTriggered(entries[0]);
    EXPECT_EQ(Stack()->count(), 1);
    EXPECT_EQ(cart->GetOutputs().size(), 1);
    // Undo takes the output away but leaves the step on the stack for redo, which is why the next
    // choice replaces it and the count stays at 1.
    Stack()->undo();
    EXPECT_TRUE(cart->GetOutputs().isEmpty());
    // An accessory of kind 3: while it is attached the whole menu rests.
    title.SlotAboutToShowMenu();
    // The actions are fetched again after the menu was prepared again, so the test does not lean
    // on the pointers in the earlier list.
    title.SlotMenuTriggered(title.GetCartMenu()->actions().at(2));
    EXPECT_EQ(Stack()->count(), 1) << "the new step replaced the undone one";
    EXPECT_EQ(cart->GetAccessoryType(), 3);
    title.SlotAboutToShowMenu();
    for (QAction* entry : title.GetCartMenu()->actions())
        EXPECT_FALSE(entry->isEnabled()) << "an accessory is attached";
    // The value 9 belongs to none of the five entries, so the slot must push nothing.
    QAction unknown;
    unknown.setData(9);
    title.SlotMenuTriggered(&unknown);
    EXPECT_EQ(Stack()->count(), 1);
}

TEST_F(InterfaceTitleTest, AMenuEntryChosenAfterTheInterfaceLeftDoesNothing)
{
    BLEInterface* cart = AddCart();
    ASSERT_NE(cart, nullptr);
    auto record = RecordOf(cart, 0);
    InterfaceTitleWidget title(record.get());
    title.SlotAboutToShowMenu();
    // The entry is taken while the cart is still in the hub, as if the menu had been open when the
    // interface went away.
    QAction* entry = title.GetCartMenu()->actions().at(2);
    // The cart is still read below, so with these arguments it leaves the hub without being
    // deleted. The title's record goes on pointing at it, and the slot has to notice that the
    // interface is gone.
    mHub->RemoveInterface(cart, false, true);
    title.SlotMenuTriggered(entry);
    EXPECT_EQ(Stack()->count(), 0);
    EXPECT_EQ(cart->GetAccessoryType(), 0);
}

TEST_F(InterfaceTitleTest, RemovalRequestsReachTheOwnerOnceAndOnlyWhenAllowed)
{
    OrvikInterface* rq940 = PlugRQ940({ 1 });
    ASSERT_NE(rq940, nullptr);
    // The flag check below is about a connected interface, so the connection is a precondition of
    // the test.
    ASSERT_TRUE(rq940->IsConnected());
    auto record = RecordOf(rq940, SetupInterfaceInfo::DrawingFlag);
    InterfaceTitleWidget title(record.get());
    QList<SetupInterfaceInfo*> removals;
    QObject::connect(&title, &InterfaceTitleWidget::RemoveInterface,
        [&removals](SetupInterfaceInfo* info) { removals.append(info); });

    // Connected without the disconnect bit: neither the key nor the menu.
    PressDelete(title);
    Press(title, Qt::RightButton);
    EXPECT_EQ(removals.count(), 0);
    EXPECT_TRUE(mAsker->Requests().isEmpty());

    // The flag is added to the live record and nothing is refreshed: the title reads the flags
    // when the key or click arrives.
    record->mFlags |= SetupInterfaceInfo::DisconnectFlag;
    PressDelete(title);
    ASSERT_EQ(removals.count(), 1);
    EXPECT_EQ(removals.first(), record.get());
    // True chooses the entry and false dismisses the menu. Each press needs its own answer, set
    // before it.
    AnswerMenu(QStringLiteral("InterfaceRemoveMenu"), true);
    Press(title, Qt::RightButton);
    EXPECT_EQ(removals.count(), 2);
    // Comparing the whole list also shows that the menu has just this one entry.
    EXPECT_EQ(mMenuEntries, QStringList { ZResourceManager::GetString(10465) });
    AnswerMenu(QStringLiteral("InterfaceRemoveMenu"), false);
    Press(title, Qt::RightButton);
    EXPECT_EQ(removals.count(), 2) << "a dismissed menu asks nothing";
    // A block without a drawing offers the plain removal text.
    record->mFlags = SetupInterfaceInfo::DisconnectFlag;
    // The assignment above dropped DrawingFlag, so the same click now shows text 10467 where it
    // showed 10465. The entries are recorded even though the menu is dismissed.
    AnswerMenu(QStringLiteral("InterfaceRemoveMenu"), false);
    Press(title, Qt::RightButton);
    EXPECT_EQ(mMenuEntries, QStringList { ZResourceManager::GetString(10467) });
}

TEST_F(InterfaceTitleTest, TheHighlightRunsItsTimeOnTheClockAndLeavesNoAnimation)
{
    OrvikInterface* rq940 = PlugRQ940({ 1 });
    ASSERT_NE(rq940, nullptr);
    auto record = RecordOf(rq940, 0);
    InterfaceTitleWidget title(record.get());
    // Before the first highlight the colour is unset, so an invalid colour tells a title that was
    // never highlighted from one at the end of its run.
    EXPECT_FALSE(title.GetColor().isValid());

    Press(title, Qt::LeftButton);
    Press(title, Qt::LeftButton);
    EXPECT_EQ(title.findChildren<QPropertyAnimation*>().size(), 1) << "a second click starts no second one";
    // The two halves add up to the full time only while HighlightMs is even; with an odd value
    // integer division would leave the clock one millisecond short of the end.
    mClock->AdvanceMs(InterfaceTitleWidget::HighlightMs / 2);
    // Pending events are handled after each clock step, so the animation has caught up before the
    // colour is read.
    QCoreApplication::processEvents();
    // Halfway the colour must lie strictly between the two ends, which shows that it fades and
    // does not jump.
    EXPECT_NE(title.GetColor(), InterfaceTitleWidget::HighlightStart);
    EXPECT_NE(title.GetColor(), InterfaceTitleWidget::HighlightEnd);
    mClock->AdvanceMs(InterfaceTitleWidget::HighlightMs / 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(title.GetColor(), InterfaceTitleWidget::HighlightEnd);
    EXPECT_TRUE(title.styleSheet().contains(QStringLiteral("rgb(183, 183, 183)")));
    // An object released with deleteLater remains a child until deferred deletes run, so they are
    // run before the children are counted.
    RunDeferredDeletes();
    EXPECT_TRUE(title.findChildren<QPropertyAnimation*>().isEmpty());

    // Losing the focus restores the plain look and allows a new highlight.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&title, &out);
    EXPECT_TRUE(title.styleSheet().contains(QStringLiteral("#9A9A9A")));
    Press(title, Qt::LeftButton);
    EXPECT_EQ(title.findChildren<QPropertyAnimation*>().size(), 1);
}

TEST_F(InterfaceTitleTest, DisconnectedLookShowsTheWarningAndClosesTheRemoteLoggingDialog)
{
    OrvikInterface* rq940 = PlugRQ940({ 1 });
    ASSERT_NE(rq940, nullptr);
    auto record = RecordOf(rq940, 0);
    InterfaceTitleWidget title(record.get());
    EXPECT_TRUE(title.ShowsWarningIcon()) << "a title starts disconnected";
    title.UpdateInterfaceIcon(true);
    EXPECT_FALSE(title.ShowsWarningIcon());

    QDialog dialog;
    // open() shows the dialog and returns, where exec() would block the test here.
    dialog.open();
    title.SetRemoteLoggingDialog(&dialog);
    title.UpdateInterfaceIcon(false);
    EXPECT_TRUE(title.ShowsWarningIcon());
    EXPECT_FALSE(dialog.isVisible());
    // QDialog uses 0 for rejected and 1 for accepted, so 2 tells this forced closing apart from
    // either answer of the user.
    EXPECT_EQ(dialog.result(), 2);
    // Closing again when the dialog is already closed must simply return.
    title.CloseRemoteLoggingDialog();
}

// A computer without any built-in sensor: the triangle says that it has none, not that the computer's
// own sensors wait to be connected.
TEST_F(InterfaceTitleTest, TheBuiltInSensorsTriangleSaysTheComputerHasNone)
{
    constexpr int NoBuiltInSensorsTip = 16539;
    // With an empty driver set the poll can find no sensor. The object lives on the stack outside
    // the hub, declared before the record and the title that refer to it.
    OnBoardSensorInterface computer { OnBoardDriverSet {} };
    computer.PollForConnections();
    ASSERT_TRUE(computer.GetSensors().isEmpty());
    auto record = RecordOf(&computer, 0);
    InterfaceTitleWidget title(record.get());
    // The connected look is asked for, yet the warning must remain: having no sensors outweighs
    // being connected.
    title.UpdateInterfaceIcon(true);
    EXPECT_TRUE(title.ShowsWarningIcon());
    // Compared as std::string so that a mismatch is printed as readable text.
    EXPECT_EQ(title.GetIconLabel()->toolTip().toStdString(),
        ZResourceManager::GetString(NoBuiltInSensorsTip).toStdString());
}

TEST_F(InterfaceTitleTest, CollectingDisablesRemoteLoggingAndTheCartMenu)
{
    BLEInterface* cart = AddCart();
    ASSERT_NE(cart, nullptr);
    auto record = RecordOf(cart, 0);
    InterfaceTitleWidget title(record.get());
    const struct
    {
        int mState;
        bool mEnabled;
    } cases[] = { { ExperimentControls::WaitingForStart, false }, { ExperimentControls::Recording, false },
        { ExperimentControls::Monitoring, false }, { ExperimentControls::Idle, true },
        { ExperimentControls::Playback, true } };
    for (const auto& c : cases) {
        // Only the event carries the state; the controller itself is not started. The title has to
        // act on the event's arguments.
        ExperimentControls::ZExperimentControlEventArgs args(ZNumberedObjectID(), 0, c.mState, 0, 0, false);
        mControl->StateChanged.Raise(*mControl, args);
        EXPECT_EQ(title.GetRemoteLoggingButton()->isEnabled(), c.mEnabled) << c.mState;
        EXPECT_EQ(title.GetCartMenuButton()->isEnabled(), c.mEnabled) << c.mState;
    }
}

TEST_F(InterfaceTitleTest, TheBatteryFollowsItsOwnInterfacesReports)
{
    BLEInterface* cart = AddCart();
    BLEInterface* other = AddCart();
    ASSERT_TRUE(cart && other);
    auto record = RecordOf(cart, SetupInterfaceInfo::BatteryFlag);
    InterfaceTitleWidget title(record.get());
    // The picture before any report serves as the reference for a full battery.
    const QImage full = title.GetBatteryLabel()->pixmap(Qt::ReturnByValue).toImage();
    ASSERT_FALSE(full.isNull());
    const struct
    {
        Korvel::IInterface* mInterface;
        int mLevel;
        // Followed row by row: the other cart's 1 changes nothing, the cart's own 1 gives the low
        // picture, 0 brings the full one back, 255 and 101 give the low one again, and a report
        // without an interface leaves it low.
        bool mLow;
    } reports[] = { { other, 1, false }, { cart, 1, true }, { cart, 0, false }, { cart, 255, true },
        { cart, 101, true }, { nullptr, 1, false } };
    bool low = false;
    for (const auto& report : reports) {
        Korvel::BatteryStatusChangedEventArgs args(report.mInterface, quint8(report.mLevel));
        mHub->OnBatteryStatusChanged.Raise(*mHub, args);
        // The expectation moves only with the cart's own reports, so mLow in the other rows is
        // never read. After the last row low is still true from level 101.
        if (report.mInterface == cart)
            low = report.mLow;
        const QImage shown = title.GetBatteryLabel()->pixmap(Qt::ReturnByValue).toImage();
        EXPECT_EQ(shown == full, !low) << report.mLevel;
    }
}

TEST_F(InterfaceTitleTest, PropertiesOpenTheInterfacesAdapterAtTheTitle)
{
    OrvikInterface* rq940 = PlugRQ940({ 1 });
    ASSERT_NE(rq940, nullptr);
    // The workspace records the property dialogs asked for, so it has to exist before the slot is
    // called.
    TrackingWorkspace workspace;
    auto record = RecordOf(rq940, SetupInterfaceInfo::PropertiesFlag);
    InterfaceTitleWidget title(record.get());
    title.SlotInterfaceProperties();
    ASSERT_EQ(workspace.mPropertyDialogs.size(), 1);
    EXPECT_EQ(workspace.mPropertyDialogs[0].mWidget, &title);
    EXPECT_EQ(
        workspace.mPropertyDialogs[0].mClasses, QStringList { QStringLiteral("PropertyInterfaceAdapter") });
    EXPECT_EQ(workspace.mPropertyDialogs[0].mObjects[0], nullptr) << "the adapter lived for the call only";

    // A single-sensor block shows its sensor's cached adapter beside the interface's.
    auto* voltage = new ScriptedInterface(1031);
    mHub->AppendInterface(voltage);
    voltage->Report(0, 20031);
    auto single
        = RecordOf(voltage, SetupInterfaceInfo::PropertiesFlag | SetupInterfaceInfo::SingleSensorFlag);
    InterfaceTitleWidget singleTitle(single.get());
    singleTitle.SlotInterfaceProperties();
    ASSERT_EQ(workspace.mPropertyDialogs.size(), 2);
    EXPECT_EQ(workspace.mPropertyDialogs[1].mClasses.size(), 2);
    // The flags run parallel to the classes: position 0 is the interface's adapter and position 1
    // the sensor's.
    EXPECT_EQ(workspace.mPropertyDialogs[1].mFlags, (QList<int> { 0, 1 }));
    EXPECT_NE(workspace.mPropertyDialogs[1].mObjects.value(1), nullptr)
        << "the cache keeps the sensor's adapter";

    // A record without an interface: both slots must return early, and the count of dialogs stays
    // at 2.
    auto empty = RecordOf(nullptr, SetupInterfaceInfo::PropertiesFlag);
    InterfaceTitleWidget none(empty.get());
    none.SlotInterfaceProperties();
    none.SlotDisconnectSensor();
    EXPECT_EQ(workspace.mPropertyDialogs.size(), 2);
}

TEST_F(InterfaceTitleTest, DisconnectActsOnTheHardwareAtOnce)
{
    OrvikInterface* rq940 = PlugRQ940({ 1 });
    ASSERT_NE(rq940, nullptr);
    auto record = RecordOf(rq940, SetupInterfaceInfo::DisconnectFlag);
    InterfaceTitleWidget title(record.get());
    title.SlotDisconnectSensor();
    // Checked right after the slot with no event handling in between: the device is disconnected
    // when the call returns.
    EXPECT_FALSE(rq940->IsConnected());
    EXPECT_EQ(Stack()->count(), 0) << "no undo step";
}

TEST_F(InterfaceTitleTest, TheStressStrainBadgeFollowsWhetherTheSensorIsUsedByTheApparatus)
{
    auto* force = new ScriptedInterface(1031);
    mHub->AppendInterface(force);
    force->Report(0, 20031);
    Korvel::ISensor* sensor = force->GetChannels().first()->GetSensor();
    ASSERT_NE(sensor, nullptr);
    Korvel::IInterface* apparatus = mHub->AddInterface(30, 0);
    ASSERT_NE(apparatus, nullptr);
    ASSERT_NE(apparatus->AsStressStrainInterface(), nullptr);
    // The catalog has no model with the badge: the record names one for the device it holds.
    auto record = RecordOf(force, 0);
    // The type has to be set before the title is built. The plain record at the end keeps the
    // device's own type, and its title gets no badge.
    record->mInterfaceType = 1041;
    InterfaceTitleWidget title(record.get());
    QLabel* badge = title.GetStressStrainIcon();
    ASSERT_NE(badge, nullptr);
    // isVisible() is true only when the parents are shown too, so without this the badge could
    // never count as visible.
    title.show();
    EXPECT_FALSE(badge->isVisible());

    // The last two arguments are the sensor the apparatus uses now and the one it used before;
    // null means none.
    const auto raise = [this](Korvel::IInterface* iface, Korvel::ISensor* now, Korvel::ISensor* before) {
        Korvel::StressStrainUsageChangedEventArgs args(iface, true, now, before);
        mHub->OnStressStrainUsageChanged.Raise(*mHub, args);
    };
    raise(force, sensor, nullptr);
    EXPECT_FALSE(badge->isVisible()) << "only the apparatus's reports count";
    raise(apparatus, sensor, nullptr);
    EXPECT_TRUE(badge->isVisible());
    // Neither position names this title's sensor, so the badge stays as it was.
    raise(apparatus, nullptr, nullptr);
    EXPECT_TRUE(badge->isVisible()) << "another sensor's change leaves the badge";
    // The sensor now stands in the earlier position with nothing after it: the apparatus has let
    // it go, and the badge is hidden.
    raise(apparatus, nullptr, sensor);
    EXPECT_FALSE(badge->isVisible());

    // Without the badge no stress-strain report is followed.
    auto plain = RecordOf(force, 0);
    InterfaceTitleWidget other(plain.get());
    EXPECT_EQ(other.GetStressStrainIcon(), nullptr);
    // Nothing is checked afterwards; the report only has to pass a title whose badge pointer is
    // null.
    raise(apparatus, sensor, nullptr);
}
