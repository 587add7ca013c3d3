/*
 * Sends mouse presses and keys to an interface drawing and checks what they lead to: popups,
 * menus, dialogs and steps on the undo stack. Each test connects scripted or simulated hardware,
 * draws it, and takes the points to press from the laid-out record. Menus and dialogs are answered
 * by a scripted asker, so an answer must be queued before the press that opens them. Relayout
 * refreshes the rectangles after the hardware has changed. Several tests change the hardware while
 * a menu or popup is open.
 */
#include "tests/CrossPlatform/hardwaresetup/InterfaceDrawingFixture.h"

#include "CrossPlatform/hardwaresetup/FadingLabel.h"
#include "CrossPlatform/hardwaresetup/HVXFileManagerDialog.h"
#include "CrossPlatform/sensorsetup/AddSensorPopup.h"
#include "CrossPlatform/sensorsetup/SensorTreeWidget.h"
#include "CrossPlatform/sensortools/SensorIconLabel.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/LabelTemplates.h"
#include "hardware/interfaces/sensorbus/TolvaneInterface.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/measurements/ICustomTimer.h"
#include "hardware/measurements/IMeasurement.h"
#include "tests/support/HeldModifiers.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/usb/SimulatedSensorBusInterface.h"

#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {

// A two-port hub whose ports offer the sensors the test lists.
class OfferingInterface : public ScriptedInterface
{
public:
    explicit OfferingInterface(int type)
        : ScriptedInterface(type)
    {
    }
    // A channel with no offers gets an empty list from QMap::value, so the result is false and the
    // drawing sees a port without candidates.
    bool GetProbeChoices(int channel, QVector<QPair<QString, int>>& choices) override
    {
        choices = mOffers.value(channel);
        return !choices.isEmpty();
    }
    // A second call for the same channel replaces its earlier list. The order of the ids is kept,
    // which lets a test offer them in a different order from the one it expects to be shown.
    void Offer(int channel, const QVector<int>& ids)
    {
        QVector<QPair<QString, int>> choices;
        for (int id : ids)
            choices.append({ QStringLiteral("Sensor %1").arg(id), id });
        mOffers.insert(channel, choices);
    }

private:
    QMap<int, QVector<QPair<QString, int>>> mOffers;
};

// Adds an undo stack, scripted answers and, for tests that ask for it, a simulated sensor bus to
// the drawing fixture.
class InterfaceDrawingInteractionTest : public InterfaceDrawingFixture
{
protected:
    void SetUp() override
    {
        InterfaceDrawingFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Must follow the base set-up, which loads the string table this text comes from. The
        // variable outlives the test, so the tear-down clears it.
        ValueUnitTemplate = ZResourceManager::GetString(10155);
        // The undo stack is one shared instance; making it anew gives each test an empty history.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mAsker = std::make_unique<ScriptedAsker>();
    }
    void TearDown() override
    {
        // The order matters. The drawings go first, then the bus lets go of its driver, then
        // objects waiting for deletion are deleted while the undo stack still exists. The base
        // class takes down the hardware last; it resets the drawings again, which does nothing on
        // empty pointers.
        mAsker.reset();
        for (Block& block : mBlocks)
            block.mDrawing.reset();
        // Only tests that called ConnectBus have a bus. The driver belongs to this fixture, and
        // the bus holds just a raw pointer to it.
        if (mBus)
            mBus->SetUsbDriver(nullptr);
        RunDeferredDeletes();
        ZUndoStack::DestroyInstance();
        ValueUnitTemplate.clear();
        InterfaceDrawingFixture::TearDown();
    }

    OfferingInterface* AddOffering(int type = 3)
    {
        auto* iface = new OfferingInterface(type);
        mHub->AppendInterface(iface);
        return iface;
    }
    // Relayout computes the port and icon rectangles that the tests press on, and the resize makes
    // the widget large enough to contain them. Type 3 is also what AddOffering uses by default.
    InterfaceDrawingWidget& DrawHub(Korvel::IInterface* iface)
    {
        InterfaceDrawingWidget& drawing = Draw(iface, 3, QSize(80, 68));
        drawing.Relayout();
        drawing.resize(drawing.sizeHint());
        return drawing;
    }
    static void Press(
        InterfaceDrawingWidget& drawing, const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(&drawing, button, Qt::NoModifier, at);
    }
    // Finds the QUndoStack by its object name, so the result is null if that name changes or the
    // instance has been destroyed.
    static QUndoStack* Stack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }
    static QList<AddSensorPopup*> Popups(InterfaceDrawingWidget& drawing)
    {
        return drawing.findChildren<AddSensorPopup*>();
    }
    // Gives the ids in the order the popup shows them, so that comparing the vectors checks the
    // order too.
    static std::vector<int> Offered(const AddSensorPopup& popup)
    {
        std::vector<int> ids;
        for (const SensorChoice& choice : popup.GetShownChoices())
            ids.push_back(choice.mSensorId);
        return ids;
    }
    // Objects released with deleteLater stay alive until their delete event is delivered. This
    // delivers those events at once, so a test can check that a widget is really gone.
    static void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Chooses the menu's only action.
    void ChooseOnly(const QString& menu)
    {
        // An empty menu gives a null action here, which stands for closing the menu without a
        // choice.
        mAsker->AnswerMenu(menu, [](QMenu& m) { return m.actions().value(0); });
    }
    // Only queues the answer; the dialog appears later, during the key or mouse event that asks
    // for confirmation.
    void Confirm(int result)
    {
        mAsker->AnswerDialog(
            QStringLiteral("ExperimentSetupConfirmDialog"), [result](QDialog&) { return result; });
    }
    Korvel::ICustomTimer* AddTimer(const QString& name, Korvel::IInterfaceChannel* channel)
    {
        // The timer is created without a channel and then attached to the single one given. EXPECT
        // is used because the function returns a value, and ASSERT works only in functions
        // returning void.
        Korvel::ICustomTimer* timer = mHub->GetDigitalInterface()->CreateCustomTimer(name);
        EXPECT_NE(timer, nullptr);
        if (timer)
            EXPECT_TRUE(mHub->ReattachCustomTimer(timer, { channel }));
        return timer;
    }

    // A two-port sensor-bus interface on the simulated bus, with a force sensor placed on port 2.
    TolvaneInterface* ConnectBus()
    {
        // The simulated device must have its sensor before the first poll. The port index counts
        // from 0, so index 1 is the second port and matches entry 1 of the channel list.
        mSimulated = std::make_shared<SimulatedSensorBusInterface>(Maker(), 2, 2);
        mSimulated->SetSensor(1, SimulatedSensor { 130, QByteArray(), QByteArray() });
        mDriver = Attach(mSimulated);
        mBus = new TolvaneInterface(3);
        mHub->AppendInterface(mBus);
        EXPECT_TRUE(mBus->SetUsbDriver(mDriver.get()));
        // The sensor appears on its channel only through polling, so one poll is made here and its
        // result checked before any test uses the bus.
        mBus->PollForConnections();
        EXPECT_NE(mBus->GetOrvikChannels()[1]->GetOrvikSensor(), nullptr);
        return mBus;
    }

    std::unique_ptr<ScriptedAsker> mAsker;
    std::shared_ptr<SimulatedSensorBusInterface> mSimulated;
    std::unique_ptr<SimulatedUsbDriver> mDriver;
    TolvaneInterface* mBus = nullptr;
};

TEST_F(InterfaceDrawingInteractionTest, APortOfTypeOneOffersItsSensorsInThePortOrderAndOneIsAddedAtOnce)
{
    OfferingInterface* hub = AddOffering();
    ChannelOf(hub, 0)->SetKind(OrvikInterfaceChannel::DigitalInput);
    // Offered as 21001, 21006, 99 but shown as 21006, 21001: the list is put into the port's own
    // order, and 99, which that order does not contain, is dropped.
    hub->Offer(0, { 21001, 21006, 99 });
    hub->Offer(1, { 21001 });
    InterfaceDrawingWidget& drawing = DrawHub(hub);
    const SetupChannelVector& entries = RecordOf(drawing).mChannels;

    Press(drawing, entries[0]->mPortRect.center());
    QList<AddSensorPopup*> popups = Popups(drawing);
    ASSERT_EQ(popups.size(), 1);
    EXPECT_EQ(Offered(*popups[0]), std::vector<int>({ 21006, 21001 }));
    EXPECT_EQ(Stack()->count(), 0);
    // Choosing reports through the drawing: one step on the stack.
    emit popups[0]->GetTree()->itemClicked(popups[0]->GetTree()->topLevelItem(0), 0);
    // The first row of the tree was clicked, so the sensor on the channel must be 21006, not the
    // 21001 that was offered first.
    ASSERT_EQ(Stack()->count(), 1);
    ASSERT_NE(ChannelOf(hub, 0)->GetOrvikSensor(), nullptr);
    EXPECT_EQ(ChannelOf(hub, 0)->GetOrvikSensor()->GetSensorID(), 21006);
    // The popup is still a child of the drawing until its deferred delete runs, so it is flushed
    // before the check.
    RunDeferredDeletes();
    EXPECT_TRUE(Popups(drawing).isEmpty()) << "the popup is deleted once hidden";

    // One candidate: added at once, without popup; undo takes it off.
    drawing.Relayout();
    // The entry is read from the record again after the layout instead of using one kept from
    // before.
    Press(drawing, RecordOf(drawing).mChannels[1]->mPortRect.center());
    EXPECT_TRUE(Popups(drawing).isEmpty());
    ASSERT_EQ(Stack()->count(), 2);
    ASSERT_NE(ChannelOf(hub, 1)->GetOrvikSensor(), nullptr);
    EXPECT_EQ(ChannelOf(hub, 1)->GetOrvikSensor()->GetSensorID(), 21001);
    Stack()->undo();
    EXPECT_EQ(ChannelOf(hub, 1)->GetOrvikSensor(), nullptr);
}

TEST_F(InterfaceDrawingInteractionTest, PortsWithNothingToOfferOrThatCannotChangeOpenNoPopup)
{
    OfferingInterface* hub = AddOffering();
    InterfaceDrawingWidget& drawing = DrawHub(hub);
    // No candidates: nothing happens.
    Press(drawing, RecordOf(drawing).mChannels[0]->mPortRect.center());
    EXPECT_TRUE(Popups(drawing).isEmpty());
    EXPECT_EQ(Stack()->count(), 0);

    // A port whose channel has custom timers explains itself with the note.
    hub->Offer(1, { 21001, 21006 });
    // Two candidates would normally open a popup, as in the test above. The timer added next is
    // what stops it.
    ChannelOf(hub, 1)->SetKind(OrvikInterfaceChannel::DigitalInput);
    AddTimer(QStringLiteral("Lap"), ChannelOf(hub, 1));
    drawing.Relayout();
    const QPoint at = RecordOf(drawing).mChannels[1]->mPortRect.center();
    Press(drawing, at);
    EXPECT_TRUE(Popups(drawing).isEmpty());
    FadingLabel* note = drawing.GetFadingLabel();
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isHidden());
    EXPECT_EQ(note->text(), ZResourceManager::GetString(11732));
    // The note stands 5 pixels to the right of the pressed point, at the same height.
    EXPECT_EQ(note->pos(), at + QPoint(5, 0));
    // The next press puts it away.
    Press(drawing, QPoint(1, 1));
    // The corner pressed is neither a port nor an icon; any press is enough to hide the note.
    EXPECT_TRUE(note->isHidden());
}

TEST_F(InterfaceDrawingInteractionTest, SocketThreeOfAGateAdapterAddsTheLightGateAndAClickAgainRemovesIt)
{
    ScriptedInterface* hub = AddScripted(3);
    // Placing sensor 266 makes the hub provide the adapter interface, and the drawing then shows
    // four sub-ports, numbered from 0.
    Put(hub, 0, 266);
    ASSERT_NE(Adapters(), nullptr);
    InterfaceDrawingWidget& drawing = DrawHub(hub);
    ASSERT_EQ(drawing.GetSubPorts().size(), 4u);
    Korvel::IInterfaceChannel* socket = drawing.GetSubPorts()[3]->mChannel;
    ASSERT_NE(socket, nullptr);

    // There is no list to choose from: the press puts sensor 22016 on the socket at once, as one
    // undo step.
    Press(drawing, drawing.GetSubPorts()[3]->mPortRect.center());
    ASSERT_EQ(Stack()->count(), 1);
    ASSERT_NE(socket->GetSensor(), nullptr);
    EXPECT_EQ(socket->GetSensor()->GetSensorID(), 22016);

    drawing.Relayout();
    Press(drawing, drawing.GetSubPorts()[3]->mPortRect.center());
    ASSERT_EQ(Stack()->count(), 2);
    // Both the sensor and the stored probe type must be cleared; a probe type left behind would
    // still mark the socket as occupied.
    EXPECT_EQ(socket->GetSensor(), nullptr);
    EXPECT_EQ(socket->GetProbeType(), 0);

    // Socket 1 does nothing.
    drawing.Relayout();
    Press(drawing, drawing.GetSubPorts()[1]->mPortRect.center());
    EXPECT_EQ(Stack()->count(), 2);
    EXPECT_TRUE(Popups(drawing).isEmpty());
}

TEST_F(InterfaceDrawingInteractionTest, DeleteOnAnAbsentTimingSensorWithTimersAsksOnceAndRemovesAllInOneMacro)
{
    ScriptedInterface* hub = AddScripted(3);
    // The interface counts as disconnected, which is what lets Delete remove its sensor. On a
    // connected bus the same key leaves the sensor in place, as a later test shows.
    hub->SetConnected(false);
    ChannelOf(hub, 0)->SetKind(OrvikInterfaceChannel::DigitalInput);
    OrvikSensor* timer = Put(hub, 0, 21001);
    ASSERT_NE(timer, nullptr);
    timer->SetName(QStringLiteral("Gate <b>1</b>"));
    AddTimer(QStringLiteral("Lap"), ChannelOf(hub, 0));
    AddTimer(QStringLiteral("Split"), ChannelOf(hub, 0));
    ASSERT_EQ(ChannelOf(hub, 0)->GetCustomTimers().size(), 2);
    InterfaceDrawingWidget& drawing = DrawHub(hub);

    // Delete without a selection does nothing.
    QTest::keyClick(&drawing, Qt::Key_Delete);
    EXPECT_EQ(Stack()->count(), 0);

    // Pressing the icon selects the sensor, and the selection shows as one SensorIconLabel child
    // of the drawing.
    Press(drawing, RecordOf(drawing).mChannels[0]->mIconRect.center());
    ASSERT_EQ(drawing.findChildren<SensorIconLabel*>().size(), 1);
    Confirm(QDialog::Rejected);
    QTest::keyClick(&drawing, Qt::Key_Delete);
    EXPECT_EQ(Stack()->count(), 0) << "declined: nothing pushed";

    // The layout is refreshed and the icon pressed again, so that the second Delete starts with a
    // selection whatever the declined one left.
    drawing.Relayout();
    Press(drawing, RecordOf(drawing).mChannels[0]->mIconRect.center());
    Confirm(QDialog::Accepted);
    QTest::keyClick(&drawing, Qt::Key_Delete);
    const QList<ScriptedAsker::Request> asked
        = mAsker->RequestsOf(QStringLiteral("ExperimentSetupConfirmDialog"));
    // Two questions for two presses of Delete: each press asks once for the sensor and its timers
    // together.
    ASSERT_EQ(asked.size(), 2);
    ASSERT_EQ(Stack()->count(), 1);
    // The macro has three children: one for the sensor and one for each of the two timers.
    EXPECT_EQ(Stack()->command(0)->childCount(), 3);
    EXPECT_EQ(ChannelOf(hub, 0)->GetOrvikSensor(), nullptr);
    EXPECT_TRUE(ChannelOf(hub, 0)->GetCustomTimers().isEmpty());
    RunDeferredDeletes();
    EXPECT_TRUE(drawing.findChildren<SensorIconLabel*>().isEmpty()) << "the selection is cleared";

    // A single undo brings back the sensor and both timers, because they were removed in one
    // macro.
    Stack()->undo();
    ASSERT_NE(ChannelOf(hub, 0)->GetOrvikSensor(), nullptr);
    EXPECT_EQ(ChannelOf(hub, 0)->GetOrvikSensor()->GetSensorID(), 21001);
    EXPECT_EQ(ChannelOf(hub, 0)->GetCustomTimers().size(), 2);
}

TEST_F(InterfaceDrawingInteractionTest, TheConfirmationNamesTheSensorAndEachTimerAsPlainText)
{
    ScriptedInterface* hub = AddScripted(3);
    hub->SetConnected(false);
    ChannelOf(hub, 0)->SetKind(OrvikInterfaceChannel::DigitalInput);
    OrvikSensor* timer = Put(hub, 0, 21001);
    ASSERT_NE(timer, nullptr);
    timer->SetName(QStringLiteral("Gate <b>1</b>"));
    AddTimer(QStringLiteral("Lap"), ChannelOf(hub, 0));
    AddTimer(QStringLiteral("Split"), ChannelOf(hub, 0));
    InterfaceDrawingWidget& drawing = DrawHub(hub);
    QString shown;
    // The callback runs inside the press below, while the dialog is open. It joins the text of all
    // labels in the order they are found, so one comparison covers the whole message.
    mAsker->AnswerDialog(QStringLiteral("ExperimentSetupConfirmDialog"), [&shown](QDialog& dialog) {
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            // The sensor's name contains markup. Only plain text shows "<b>1</b>" as typed instead
            // of making it bold.
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            shown += label->text();
        }
        return QDialog::Rejected;
    });
    ChooseOnly(QStringLiteral("SensorMenu"));
    Press(drawing, RecordOf(drawing).mChannels[0]->mIconRect.center(), Qt::RightButton);
    EXPECT_EQ(shown,
        ZResourceManager::GetString(11910) + "\n\n-Gate <b>1</b>\n-Lap\n-Split\n\n"
            + ZResourceManager::GetString(11911));
}

TEST_F(InterfaceDrawingInteractionTest, RemovingAnInterfaceThatTimersUseWarnsAndCancelPushesNothing)
{
    ScriptedInterface* hub = AddScripted(3);
    ChannelOf(hub, 1)->SetKind(OrvikInterfaceChannel::DigitalInput);
    Put(hub, 0, 1001);
    AddTimer(QStringLiteral("Lap"), ChannelOf(hub, 1));
    InterfaceDrawingWidget& drawing = DrawHub(hub);
    // A point just inside the corner of the picture, where the press is meant for the interface
    // and not for one of its ports.
    const QPoint picture = RecordOf(drawing).mImageOffset + QPoint(2, 2);

    mAsker->AnswerMenu(QStringLiteral("InterfaceMenu"), [](QMenu& menu) {
        EXPECT_EQ(menu.actions().size(), 1);
        menu.adjustSize();
        Save(menu.grab().toImage(), QStringLiteral("interface_menu.png"));
        return menu.actions().value(0);
    });
    // The menu action is chosen, but the warning that follows is cancelled, so the stack must stay
    // empty.
    mAsker->Answer(QStringLiteral("RemoveInterfaceTimers"), ZAskButton::Cancel);
    Press(drawing, picture, Qt::RightButton);
    const QList<ScriptedAsker::Request> warned = mAsker->RequestsOf(QStringLiteral("RemoveInterfaceTimers"));
    ASSERT_EQ(warned.size(), 1);
    EXPECT_TRUE(warned[0].mText.contains(QStringLiteral("\n- Lap"))) << warned[0].mText.toStdString();
    EXPECT_EQ(warned[0].mTitle, ZResourceManager::GetString(11740));
    EXPECT_EQ(Stack()->count(), 0);

    // Ok: one macro named after the interface, the sensor, the timer and the interface removed.
    mAsker->AnswerMenu(QStringLiteral("InterfaceMenu"), [](QMenu& menu) { return menu.actions().value(0); });
    mAsker->Answer(QStringLiteral("RemoveInterfaceTimers"), ZAskButton::Ok);
    // The name is copied before the press, since that press removes the interface from the hub.
    const QString name = hub->GetName();
    Press(drawing, picture, Qt::RightButton);
    ASSERT_EQ(Stack()->count(), 1);
    EXPECT_EQ(Stack()->command(0)->text(), ZResourceManager::GetString(10465) + name);
    EXPECT_EQ(Stack()->command(0)->childCount(), 3);
}

TEST_F(InterfaceDrawingInteractionTest,
    AnAdapterInUseKeepsItsOtherOccupantsAndLosesTheTimedSensorWithItsInterface)
{
    ScriptedInterface* hub = AddScripted(3);
    OrvikSensor* adapter = Put(hub, 0, 266);
    ASSERT_NE(adapter, nullptr);
    // A use on the adapter makes CanRemove false, so the removal cannot simply take it off with
    // the other sensors.
    adapter->AddUse();
    ASSERT_FALSE(adapter->CanRemove());
    ASSERT_NE(Adapters(), nullptr);
    OrvikSensor* timed = Put(Adapters(), 0, 21001);
    ASSERT_NE(timed, nullptr);
    timed->SetName(QStringLiteral("Gate Timer"));
    // This second occupant has no timer. The warning is checked for the timed sensor and its timer
    // only.
    Put(Adapters(), 3, 22016);
    AddTimer(QStringLiteral("Lap"), ChannelOf(Adapters(), 0));
    ASSERT_FALSE(ChannelOf(Adapters(), 0)->GetCustomTimers().isEmpty());
    InterfaceDrawingWidget& drawing = DrawHub(hub);

    ChooseOnly(QStringLiteral("InterfaceMenu"));
    mAsker->Answer(QStringLiteral("RemoveInterfaceTimers"), ZAskButton::Ok);
    Press(drawing, RecordOf(drawing).mImageOffset + QPoint(2, 2), Qt::RightButton);
    const QList<ScriptedAsker::Request> warned = mAsker->RequestsOf(QStringLiteral("RemoveInterfaceTimers"));
    ASSERT_EQ(warned.size(), 1);
    EXPECT_TRUE(warned[0].mText.contains(QStringLiteral("\n- Lap"))) << warned[0].mText.toStdString();
    EXPECT_TRUE(warned[0].mText.contains(QStringLiteral("\n- Gate Timer"))) << warned[0].mText.toStdString();
    // The timed sensor, its timer and the interface with the adapter kept for the undo.
    ASSERT_EQ(Stack()->count(), 1);
    EXPECT_EQ(Stack()->command(0)->childCount(), 3);
    // Balances the AddUse above before the fixture takes the hardware down.
    adapter->ReleaseUse();
}

TEST_F(InterfaceDrawingInteractionTest, ChannelValuesAreAListedNameOrAWholeNumberInRange)
{
    // The two lists run in parallel: "Probe" is at index 1 of the names and gives 3006, the id at
    // index 1. A text that is no listed name has to be a whole number; 65535 is still accepted,
    // while 70000 and -1 are not.
    const QVector<int> ids { 20304, 3006 };
    const QStringList names { "Meter", "Probe" };
    const struct
    {
        const char* mText;
        bool mAccepted;
        int mValue;
    } cases[] = {
        { "7", true, 7 },
        { "Probe", true, 3006 },
        { "65535", true, 65535 },
        { "abc", false, 0 },
        { "-1", false, 0 },
        { "70000", false, 0 },
        { "12abc", false, 0 },
        { "", false, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mText);
        int value = 0;
        EXPECT_EQ(InterfaceDrawingWidget::ParseChannelValue(QString::fromLatin1(c.mText), ids, names, value),
            c.mAccepted);
        // The output value is checked only for accepted texts, so the test makes no demand on it
        // after a refusal.
        if (c.mAccepted)
            EXPECT_EQ(value, c.mValue);
    }
}

TEST_F(InterfaceDrawingInteractionTest, AShiftClickOnAnAnalogInputOfAnRQ940RefusesATextThatIsNoValue)
{
    RQ940Interface* rq940 = AddRQ940();
    InterfaceDrawingWidget& drawing = Draw(rq940, 13, QSize(190, 104));
    drawing.Relayout();
    drawing.resize(drawing.sizeHint());
    SetupChannelInfo* analog = nullptr;
    // There is no break, so the last suitable entry is taken. The width test leaves out entries
    // whose port has no real area to press.
    for (SetupChannelInfo* entry : RecordOf(drawing).mChannels) {
        if (entry->mChannel && InterfaceDrawingWidget::CanSetChannelValue(entry->mChannel)
            && entry->mPortRect.width() > 1)
            analog = entry;
    }
    ASSERT_NE(analog, nullptr);
    // Press sends Qt::NoModifier, so Shift comes from this object, which has to live until after
    // the press.
    const HeldModifiers shift(true);
    mAsker->AnswerDialog(QStringLiteral("ChannelValueDialog"), [](QDialog& dialog) {
        // The text is typed into the dialog and accepted; "abc" is neither a listed name nor a
        // number, so the refusal message has to follow.
        static_cast<QInputDialog&>(dialog).setTextValue(QStringLiteral("abc"));
        return QDialog::Accepted;
    });
    mAsker->Answer(QStringLiteral("ChannelValueRefused"), ZAskButton::Ok);
    Press(drawing, analog->mPortRect.center());
    EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("ChannelValueRefused")).size(), 1);
    EXPECT_TRUE(Popups(drawing).isEmpty());
}

TEST_F(InterfaceDrawingInteractionTest, ASensorThatLeavesWhileItsMenuIsOpenIsNotRemovedTwice)
{
    ScriptedInterface* hub = AddScripted(3);
    hub->SetConnected(false);
    Put(hub, 0, 1001);
    InterfaceDrawingWidget& drawing = DrawHub(hub);
    const QPoint icon = RecordOf(drawing).mChannels[0]->mIconRect.center();
    // This callback runs inside the press, between the opening of the menu and the handling of the
    // chosen action. It captures by reference, which is fine because the press returns before the
    // locals go.
    mAsker->AnswerMenu(QStringLiteral("SensorMenu"), [&](QMenu& menu) {
        // The hub takes the sensor away and the drawing lays out again while the menu is open.
        hub->RemoveSensor(ChannelOf(hub, 0), false, false, nullptr);
        drawing.ScheduleRelayout();
        QCoreApplication::processEvents();
        return menu.actions().value(0);
    });
    Press(drawing, icon, Qt::RightButton);
    // The chosen action refers to a sensor that has already left, so no removal step may be pushed
    // for it.
    EXPECT_EQ(Stack()->count(), 0);
    QCoreApplication::processEvents();
}

TEST_F(InterfaceDrawingInteractionTest, ASocketSensorRemovedByTheHubWhileItsMenuIsOpenIsLeftAlone)
{
    ScriptedInterface* hub = AddScripted(3);
    Put(hub, 0, 266);
    ASSERT_NE(Adapters(), nullptr);
    Put(Adapters(), 3, 22133);
    InterfaceDrawingWidget& drawing = DrawHub(hub);
    ASSERT_EQ(drawing.GetSubPorts().size(), 4u);
    const SetupChannelInfo& socket = *drawing.GetSubPorts()[3];
    // A top of 0 would mean that no icon was laid out for the socket, and the press below would
    // miss it.
    ASSERT_NE(socket.mIconRect.top(), 0);
    mAsker->AnswerMenu(QStringLiteral("SensorMenu"), [&](QMenu& menu) {
        // The hub removes the socket's sensor itself, without an undo step, so an empty stack
        // afterwards shows that the menu action added none.
        Adapters()->RemoveSensor(ChannelOf(Adapters(), 3), false, false, nullptr);
        drawing.ScheduleRelayout();
        QCoreApplication::processEvents();
        return menu.actions().value(0);
    });
    Press(drawing, socket.mIconRect.center(), Qt::RightButton);
    EXPECT_EQ(Stack()->count(), 0);
    // The layout held back during the menu runs now, over the entries as they are.
    QCoreApplication::processEvents();
    EXPECT_EQ(drawing.GetSubPorts().size(), 4u);
}

TEST_F(InterfaceDrawingInteractionTest, ASensorPluggedInWhileATimerPopupIsOpenEndsThePopupSafely)
{
    ScriptedInterface* hub = AddScripted(3);
    Put(hub, 0, 266);
    InterfaceDrawingWidget& drawing = DrawHub(hub);
    ASSERT_EQ(drawing.GetSubPorts().size(), 4u);
    Korvel::IInterfaceChannel* socket = drawing.GetSubPorts()[0]->mChannel;
    ASSERT_NE(socket, nullptr);
    Press(drawing, drawing.GetSubPorts()[0]->mPortRect.center());
    QList<AddSensorPopup*> popups = Popups(drawing);
    // Whether socket 0 offers timers depends on the catalog; without a popup there is nothing to
    // test, so the test is skipped instead of failed.
    if (popups.isEmpty())
        GTEST_SKIP() << "the gate's socket offers no timers on this catalog";
    // QPointer turns null when the popup is deleted, so the check below never touches a deleted
    // object.
    QPointer<AddSensorPopup> popup(popups[0]);
    // A sensor arrives: the layout that follows closes the popup and drops its entries.
    Put(Adapters(), 2, 22128);
    drawing.ScheduleRelayout();
    QCoreApplication::processEvents();
    // The layout closes the popup, but the object goes only when its deferred delete is delivered.
    RunDeferredDeletes();
    EXPECT_TRUE(popup.isNull());
    EXPECT_EQ(Stack()->count(), 0);
}

TEST_F(InterfaceDrawingInteractionTest, TheGateSocketsOfferTheirListsInOrderAndAnUnchangedTimerPushesNothing)
{
    ScriptedInterface* hub = AddScripted(3);
    Put(hub, 0, 266);
    ASSERT_NE(Adapters(), nullptr);
    OrvikSensor* held = Put(Adapters(), 0, 21001);
    ASSERT_NE(held, nullptr);
    held->SetName(QStringLiteral("Gate Timer"));
    InterfaceDrawingWidget& drawing = DrawHub(hub);
    ASSERT_EQ(drawing.GetSubPorts().size(), 4u);

    // Socket 2 offers sensors, in the socket order, and adds the one chosen.
    Press(drawing, drawing.GetSubPorts()[2]->mPortRect.center());
    QList<AddSensorPopup*> popups = Popups(drawing);
    ASSERT_EQ(popups.size(), 1);
    const std::vector<int> offered = Offered(*popups[0]);
    ASSERT_FALSE(offered.empty());
    // Putting a list that is already in socket order through KeepInOrder must return it unchanged,
    // so equality proves the order without writing the ids down here.
    EXPECT_EQ(offered, InterfaceDrawingWidget::KeepInOrder(offered, InterfaceDrawingWidget::SocketOrder()));
    EXPECT_EQ(popups[0]->findChild<QLabel*>(QStringLiteral("TimerWarningText")), nullptr);
    // Closes the first popup, and the flush after it deletes it, so the next search finds only the
    // timer popup.
    QTest::keyClick(popups[0]->GetLineEdit(), Qt::Key_Escape);
    RunDeferredDeletes();

    // Socket 0 offers timers under a warning that names what it replaces.
    drawing.Relayout();
    Press(drawing, drawing.GetSubPorts()[0]->mPortRect.center());
    popups = Popups(drawing);
    ASSERT_EQ(popups.size(), 1);
    AddSensorPopup& timers = *popups[0];
    // Checks membership only: each id offered must be in the timer order. The sequence is not
    // compared here.
    for (int id : Offered(timers))
        EXPECT_NE(std::find(InterfaceDrawingWidget::TimerOrder().begin(),
                      InterfaceDrawingWidget::TimerOrder().end(), id),
            InterfaceDrawingWidget::TimerOrder().end())
            << id;
    auto* warning = timers.findChild<QLabel*>(QStringLiteral("TimerWarningText"));
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->text(), ZResourceManager::GetString(12979) + QStringLiteral("\nGate Timer"));
    // The timer the socket already is: nothing to do; another one: one step.
    Korvel::IInterfaceChannel* channel = drawing.GetSubPorts()[0]->mChannel;
    // The signal is sent directly instead of through a click, so the test can pick an id whether
    // or not it is in the list. 21001 is what the socket already holds; 21006 is a real change.
    emit timers.sensorSelected(21001, channel);
    EXPECT_EQ(Stack()->count(), 0);
    emit timers.sensorSelected(21006, channel);
    EXPECT_EQ(Stack()->count(), 1);
}

TEST_F(InterfaceDrawingInteractionTest, DeleteLeavesAConnectedDigitalSensorAndOnlyClearsTheSelection)
{
    TolvaneInterface* bus = ConnectBus();
    ASSERT_NE(bus, nullptr);
    InterfaceDrawingWidget& drawing = DrawHub(bus);
    Press(drawing, RecordOf(drawing).mChannels[1]->mIconRect.center());
    ASSERT_EQ(drawing.findChildren<SensorIconLabel*>().size(), 1);
    // The sensor is on a connected bus, so the key pushes nothing and the sensor stays on its
    // channel; only the selection goes away.
    QTest::keyClick(&drawing, Qt::Key_Delete);
    EXPECT_EQ(Stack()->count(), 0);
    EXPECT_NE(bus->GetOrvikChannels()[1]->GetOrvikSensor(), nullptr);
    RunDeferredDeletes();
    EXPECT_TRUE(drawing.findChildren<SensorIconLabel*>().isEmpty());
}

TEST_F(InterfaceDrawingInteractionTest, APortRestartSwitchesThePortOffAndBackOnAfterHalfASecondOfTheClock)
{
    TolvaneInterface* bus = ConnectBus();
    ASSERT_NE(bus, nullptr);
    SimulatedSensorBusInterface* simulated = mSimulated.get();
    InterfaceDrawingWidget& drawing = DrawHub(bus);
    const SetupChannelInfo& entry = *RecordOf(drawing).mChannels[1];
    ASSERT_NE(entry.mIconRect.top(), 0);

    mAsker->AnswerMenu(QStringLiteral("PortPowerMenu"), [](QMenu& menu) {
        EXPECT_EQ(menu.actions().value(0)->text(), ZResourceManager::GetString(10470));
        return menu.actions().value(0);
    });
    // Drops the requests made while connecting, so the list compared below holds just those of the
    // restart.
    simulated->ClearRequests();
    // The test clock moves only when told to, so an equal time after the press shows that the
    // handler did not wait out the half second itself.
    const qint64 pressedAt = mClock->NowMs();
    Press(drawing, entry.mIconRect.center(), Qt::RightButton);
    // The press comes back at once: the polls go on while the port is off.
    EXPECT_EQ(mClock->NowMs(), pressedAt);
    EXPECT_EQ(simulated->RequestTexts(), QStringList({ "OUT 249 v=0x0000 i=0x0001 wrapped" }));
    // Nine steps of 50 ms make 450 ms, with a poll in each. The port must still be off then; the
    // tenth step reaches 500 ms and sends the second request, with value 1 instead of 0.
    for (int step = 0; step < 9; ++step) {
        mClock->AdvanceMs(50);
        bus->PollForData();
    }
    EXPECT_EQ(simulated->RequestTexts().size(), 1) << "still off after 450 ms";
    mClock->AdvanceMs(50);
    EXPECT_EQ(simulated->RequestTexts(),
        QStringList({ "OUT 249 v=0x0000 i=0x0001 wrapped", "OUT 249 v=0x0001 i=0x0001 wrapped" }));
}

TEST_F(InterfaceDrawingInteractionTest, TheTurnIconTogglesTheExpansionPanelAndItsMenusRemoveItOrAddAnOutput)
{
    RQ940Interface* rq940 = AddRQ940();
    InterfaceDrawingWidget& drawing = Draw(rq940, 13, QSize(190, 104));
    drawing.Relayout();
    drawing.resize(drawing.sizeHint());
    const QPoint offset = RecordOf(drawing).mImageOffset;
    ASSERT_FALSE(rq940->IsExpansionPortActive());
    // The picture is 190 wide, so x = 195 from its left edge lies just to the right of it, 5
    // pixels below its top, where the turn icon is.
    Press(drawing, offset + QPoint(190 + 5, 5));
    ASSERT_EQ(Stack()->count(), 1);
    EXPECT_TRUE(rq940->IsExpansionPortActive());
    ASSERT_TRUE(ExpansionPortManager::Instance().HasPanel(rq940));
    // Lets the events of opening the panel run, then lays out again before the expansion ports are
    // looked up in the record.
    QCoreApplication::processEvents();
    drawing.Relayout();

    // A lower expansion port asks: sensor or output; the output is added.
    SetupChannelInfo* lower = nullptr;
    // Takes the first entry that is of kind 1, numbered 27 to 34 and has an output; only such a
    // port can offer the choice between sensor and output.
    for (SetupChannelInfo* entry : RecordOf(drawing).mChannels) {
        Korvel::IInterfaceChannel* channel = entry->mChannel;
        if (!lower && channel && channel->GetKind() == 1 && channel->GetChannelNumber() >= 27
            && channel->GetChannelNumber() <= 34 && channel->GetOutput())
            lower = entry;
    }
    ASSERT_NE(lower, nullptr);
    mAsker->AnswerMenu(QStringLiteral("ExpansionOutputMenu"), [](QMenu& menu) {
        EXPECT_EQ(menu.actions().size(), 2);
        return menu.actions().value(1);
    });
    Press(drawing, lower->mPortRect.center());
    EXPECT_EQ(Stack()->count(), 2);
    EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("ExpansionOutputMenu")).size(), 1);

    // Undo hides the panel again.
    Stack()->undo();
    Stack()->undo();
    EXPECT_FALSE(rq940->IsExpansionPortActive());
}

TEST_F(InterfaceDrawingInteractionTest, AWiredInterfaceOffersNoRemovalInItsMenu)
{
    TolvaneInterface* bus = ConnectBus();
    ASSERT_NE(bus, nullptr);
    InterfaceDrawingWidget& drawing = DrawHub(bus);
    // Starts at -1 so that a menu that never opened is told apart from one that opened without
    // actions.
    int actions = -1;
    mAsker->AnswerMenu(QStringLiteral("InterfaceMenu"), [&actions](QMenu& menu) {
        actions = menu.actions().size();
        return nullptr;
    });
    Press(drawing, RecordOf(drawing).mImageOffset + QPoint(2, 2), Qt::RightButton);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(Stack()->count(), 0);
}

TEST_F(InterfaceDrawingInteractionTest, DeleteRemovesTheSensorOfTheSelectedIconWhenTwoIconsLookAlike)
{
    ScriptedInterface* hub = AddScripted(3);
    hub->SetConnected(false);
    // Both ports hold the same sensor type and so the same icon. The removal has to go by the
    // selected port and cannot search by appearance, which would find port 0 first.
    Put(hub, 0, 1001);
    Put(hub, 1, 1001);
    InterfaceDrawingWidget& drawing = DrawHub(hub);
    Press(drawing, RecordOf(drawing).mChannels[1]->mIconRect.center());
    QTest::keyClick(&drawing, Qt::Key_Delete);
    ASSERT_EQ(Stack()->count(), 1);
    EXPECT_NE(ChannelOf(hub, 0)->GetOrvikSensor(), nullptr);
    EXPECT_EQ(ChannelOf(hub, 1)->GetOrvikSensor(), nullptr);
}

TEST_F(InterfaceDrawingInteractionTest, TheGatePairsSocketZeroWithTheNextChannelAndSocketOneWithThePrevious)
{
    ScriptedInterface* hub = AddScripted(3);
    Put(hub, 0, 266);
    ASSERT_NE(Adapters(), nullptr);
    Korvel::IInterfaceChannel* first = ChannelOf(Adapters(), 0);
    Korvel::IInterfaceChannel* second = ChannelOf(Adapters(), 1);
    ASSERT_TRUE(first && second);
    // The pairing rests on neighbouring channel numbers, so this is checked before the
    // expectations that depend on it.
    ASSERT_EQ(second->GetChannelNumber(), first->GetChannelNumber() + 1);
    EXPECT_EQ(InterfaceDrawingWidget::FindPairedChannel(0, first), second);
    EXPECT_EQ(InterfaceDrawingWidget::FindPairedChannel(1, second), first);
    // Socket 1 looks for the channel before its own, and the first channel has none. Socket 2 has
    // no partner at all.
    EXPECT_EQ(InterfaceDrawingWidget::FindPairedChannel(1, first), nullptr);
    EXPECT_EQ(InterfaceDrawingWidget::FindPairedChannel(2, first), nullptr);
    EXPECT_EQ(InterfaceDrawingWidget::FindPairedChannel(0, nullptr), nullptr);
    // A channel that belongs to no interface has no neighbours to search, and the answer must be
    // null, as it is for a null channel.
    OrvikInterfaceChannel loose;
    EXPECT_EQ(InterfaceDrawingWidget::FindPairedChannel(0, &loose), nullptr);
}

TEST_F(InterfaceDrawingInteractionTest, TheHandheldsFileIconOpensItsFileManagerForIt)
{
    ScriptedInterface* handheld = AddScripted(6);
    handheld->SetFactoryFlag(OrvikInterface::FactoryFlag::FileStorage);
    InterfaceDrawingWidget& drawing = Draw(handheld, 6, QSize(100, 120));
    drawing.Relayout();
    drawing.resize(drawing.sizeHint());
    const QPoint offset = RecordOf(drawing).mImageOffset;
    Korvel::IInterface* shown = nullptr;
    bool closes = false;
    mAsker->AnswerDialog(QStringLiteral("HVXFileManagerDialog"), [&](QDialog& dialog) {
        auto& files = static_cast<HVXFileManagerDialog&>(dialog);
        shown = files.GetInterface();
        closes = files.findChild<QPushButton*>(QStringLiteral("mDoneButton")) != nullptr;
        // The dialog must have no parent, which makes it a window of its own.
        EXPECT_EQ(files.parent(), nullptr);
        return QDialog::Rejected;
    });
    // The file icon lies to the right of the 100-wide picture: past the left offset, the picture
    // and a gap as wide as that offset, then 10 pixels into the icon.
    Press(drawing, QPoint(100 + 2 * offset.x() + 10, offset.y() + 10));
    EXPECT_EQ(shown, handheld);
    EXPECT_TRUE(closes);
    EXPECT_EQ(Stack()->count(), 0);
}

TEST_F(InterfaceDrawingInteractionTest, TheSensorMenuOfAMotorPortNamesItsSensorAsWritten)
{
    ScriptedInterface* board = AddScripted(1057);
    board->SetConnected(false);
    OrvikSensor* sensor = Put(board, 0, 1001);
    ASSERT_NE(sensor, nullptr);
    // Qt menus read a single & as a shortcut mark, so the name has to appear as "Heat && Light" in
    // the action's text to be shown with one &.
    sensor->SetName(QStringLiteral("Heat & Light"));
    Put(board, 2, 1001);
    InterfaceDrawingWidget& drawing = Draw(board, 1057, QSize(100, 60));
    drawing.Relayout();
    drawing.resize(drawing.sizeHint());
    QStringList texts;
    const auto record = [&texts](QMenu& menu) {
        texts.append(menu.actions().value(0)->text());
        return nullptr;
    };
    // Two answers are queued because each of the two presses opens a menu of its own. Returning
    // null closes the menu without a choice, so the stack stays empty.
    mAsker->AnswerMenu(QStringLiteral("SensorMenu"), record);
    mAsker->AnswerMenu(QStringLiteral("SensorMenu"), record);
    Press(drawing, RecordOf(drawing).mChannels[0]->mIconRect.center(), Qt::RightButton);
    Press(drawing, RecordOf(drawing).mChannels[2]->mIconRect.center(), Qt::RightButton);
    // The first port's menu names the sensor, while the third port's menu uses a fixed text
    // without a name, although both hold the same sensor type.
    EXPECT_EQ(texts,
        QStringList({ ZResourceManager::GetString(12731).arg(QStringLiteral("Heat && Light")),
            ZResourceManager::GetString(10467) }));
    EXPECT_EQ(Stack()->count(), 0);
}

TEST_F(InterfaceDrawingInteractionTest, ThePopupOverTheDrawingIsSavedForPeopleToLookAt)
{
    OfferingInterface* hub = AddOffering();
    hub->Offer(0, { 21001, 21006, 21034, 22016 });
    InterfaceDrawingWidget& drawing = DrawHub(hub);
    Press(drawing, RecordOf(drawing).mChannels[0]->mPortRect.center());
    QList<AddSensorPopup*> popups = Popups(drawing);
    ASSERT_EQ(popups.size(), 1);
    AddSensorPopup& popup = *popups[0];
    QImage image = Paint(drawing);
    const QImage list = popup.grab().toImage();
    ASSERT_FALSE(list.isNull());
    // The popup is drawn at (40, 40), so the canvas must reach 40 pixels beyond its size, or be as
    // large as the drawing if that is larger. With a list 200 wide it is at least 240 wide.
    QImage both(qMax(image.width(), 40 + list.width()), qMax(image.height(), 40 + list.height()),
        QImage::Format_ARGB32);
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawImage(0, 0, image);
    painter.drawImage(40, 40, list);
    // Ends painting before the image is saved, since the painter should not be active on an image
    // that is being read.
    painter.end();
    Save(both, QStringLiteral("add_sensor_popup.png"));
}

} // namespace
