/*
 * Drives a HardwareSetupMainWidget with hub events and checks that its interface blocks, the rows
 * of absent sensors below them and the instruction text it signals stay in step. Tests change the
 * world through the fixture's bus and hub, or raise hub events by hand, and then read the widget
 * back through its getters. Where something is removed, the deferred deletes run before the result
 * is read, so that no dropped widget is counted. Removal and toggling also pass through the undo
 * stack, whose count shows how many steps an action made. The last test puts the fixture's widget
 * aside and uses the one inside an ExperimentSetupView.
 */
#include "tests/CrossPlatform/hardwaresetup/HardwareRowsFixture.h"

#include "CrossPlatform/hardwaresetup/ExperimentSetupView.h"
#include "CrossPlatform/hardwaresetup/HardwareSetupMainWidget.h"
#include "CrossPlatform/hardwaresetup/InstructionTextLabel.h"
#include "CrossPlatform/hardwaresetup/InterfaceTitleWidget.h"
#include "CrossPlatform/hardwaresetup/InterfaceWidgetContainer.h"
#include "CrossPlatform/hardwaresetup/SensorWidget.h"
#include "CrossPlatform/hardwaresetup/SensorWidgetContainer.h"
#include "CrossPlatform/propertyadapters/commands/AddSensorUndoCommand.h"
#include "CrossPlatform/sensorsetup/DisplacementSensorWidget.h"
#include "CrossPlatform/sensorsetup/SetupInterfaceInfo.h"
#include "hardware/interfaces/computer/ComputerInterface.h"
#include "hardware/manager/IHardwareAsset.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/manager/events/ChannelEventArgs.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/InterfaceRemovedEventArgs.h"
#include "hardware/manager/events/OutputChangedEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/IOutput.h"

#include "tests/support/hardware/ScriptedInterface.h"
#include "tests/support/video/ScriptedVideoServices.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The panel's main widget over the rows' world, with the last instruction text it chose.
class HardwareSetupMainWidgetTest : public HardwareRowsFixture
{
protected:
    void SetUp() override
    {
        HardwareRowsFixture::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // widget would be built over a half-made world.
        if (HasFatalFailure())
            return;
        MakeWidget();
    }
    void TearDown() override
    {
        // The widget goes first, and its deferred deletes run, while the hub and the undo stack of
        // the base fixture still stand.
        mWidget.reset();
        RunDeferredDeletes();
        // The switch is static and would carry over into the next test of the process, so it is
        // put back here.
        InterfaceTitleWidget::SetWiredNames(false);
        HardwareRowsFixture::TearDown();
        // The services outlive the hub.
        mVideo.reset();
    }
    // The old widget goes and the texts are cleared before the new one is built, so mTexts holds
    // only what the new widget signals. The connection can be made only after construction, so a
    // text signalled by the constructor is missed; the explicit update at the end supplies the
    // first entry.
    void MakeWidget()
    {
        mWidget.reset();
        mTexts.clear();
        mWidget = std::make_unique<HardwareSetupMainWidget>(nullptr);
        QObject::connect(mWidget.get(), &HardwareSetupMainWidget::SignalUpdateInstructionalText,
            [this](const QString& text) { mTexts << text; });
        mWidget->UpdateInstructionalText();
    }
    QString LastText() const { return mTexts.isEmpty() ? QStringLiteral("<none>") : mTexts.last(); }
    static QString Text(int id) { return ZResourceManager::GetString(id); }
    // The sensor names of a container's rows, top first.
    static QStringList Rows(SensorWidgetContainer* container)
    {
        QStringList names;
        auto* layout = qobject_cast<QVBoxLayout*>(container->layout());
        // The condition tests the layout as well, so a container without a QVBoxLayout gives an
        // empty list. Spacers, other widgets and rows without a sensor are passed over.
        for (int i = 0; layout && i < layout->count(); ++i) {
            auto* row = qobject_cast<SensorWidget*>(layout->itemAt(i)->widget());
            if (row && row->GetSensor())
                names << row->GetSensor()->GetName();
        }
        return names;
    }
    // Works on a copy, for checks where the order of the rows is not part of what is expected.
    static QStringList Sorted(QStringList names)
    {
        names.sort();
        return names;
    }
    // The poll lets the hub notice that the device is gone, and the deferred deletes clear away
    // the widgets dropped because of it, so callers can read the rows at once.
    void Unplug()
    {
        mBus.Unplug(mSimulated);
        mHub->PollForConnections();
        RunDeferredDeletes();
    }

    std::unique_ptr<HardwareSetupMainWidget> mWidget;
    // The texts signalled since MakeWidget, oldest first.
    QStringList mTexts;
    // Null except in the test that gives the hub the address of its services; resetting it while
    // null does nothing.
    std::unique_ptr<ScriptedVideoServices> mVideo;
};

// The block and sensor pointers taken before the unplug are compared after the second plug, so the
// test demands the same objects back, not new ones with equal names.
TEST_F(HardwareSetupMainWidgetTest, AnRQ940BlockFollowsItsPlugAndItsSensorsMoveToTheAbsentListAndBack)
{
    EXPECT_EQ(LastText(), Text(13029));

    // The ports are listed as 3, 1 while the rows are expected as P1, P3, so the order of this
    // list does not decide the order of the rows.
    OrvikInterface* iface = PlugRQ940({ 3, 1 });
    ASSERT_NE(iface, nullptr);
    ASSERT_EQ(mWidget->GetBlocks().size(), 1);
    InterfaceWidgetContainer* block = mWidget->FindBlock(iface);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Rows(block->GetSensorContainer()), QStringList({ "P1", "P3" }));
    // One interface record: no text, so the label hides.
    EXPECT_EQ(LastText(), QString());
    EXPECT_TRUE(block->GetInfo()->mFlags & SetupInterfaceInfo::DrawingFlag);
    EXPECT_FALSE(block->GetInfo()->mImage.isNull()) << "the catalog's picture of the RQ940";
    EXPECT_TRUE(mWidget->GetDisplacedLabel()->isHidden());

    // Unplugged, the interface stays listed and its sensors wait as absent ones under their text.
    OrvikSensor* first = SensorOn(iface, 1);
    // Both pointers are taken while the sensors still sit on their ports, since the unplug parts
    // them from the interface.
    OrvikSensor* third = SensorOn(iface, 3);
    Unplug();
    ASSERT_EQ(mWidget->FindBlock(iface), block) << "the block stays, disconnected";
    EXPECT_TRUE(block->GetTitle()->ShowsWarningIcon());
    EXPECT_EQ(Rows(block->GetSensorContainer()), QStringList());
    EXPECT_EQ(Sorted(Rows(mWidget->GetDisconnectedSensors())), QStringList({ "P1", "P3" }));
    EXPECT_FALSE(mWidget->GetDisplacedLabel()->isHidden());
    EXPECT_EQ(mWidget->GetDisplacedLabel()->text(), Text(10469));
    EXPECT_EQ(first->GetInterface(), nullptr);

    // Plugged again, the device reports the same sensors, which go back to their ports and rows.
    mBus.Plug(mSimulated);
    mHub->PollForConnections();
    mHub->PollForConnections();
    RunDeferredDeletes();
    // The count shows that coming back reuses the waiting block; a second block for the same
    // interface would make it 2.
    EXPECT_EQ(mWidget->GetBlocks().size(), 1);
    EXPECT_FALSE(block->GetTitle()->ShowsWarningIcon());
    EXPECT_EQ(SensorOn(iface, 1), first);
    EXPECT_EQ(SensorOn(iface, 3), third);
    EXPECT_EQ(Rows(block->GetSensorContainer()), QStringList({ "P1", "P3" }));
    EXPECT_EQ(Rows(mWidget->GetDisconnectedSensors()), QStringList());
    EXPECT_TRUE(mWidget->GetDisplacedLabel()->isHidden());
}

// The experiment's sensors without a device stand below the blocks under their text; the adapters
// (1129, 221) show neither a row nor the text.
TEST_F(HardwareSetupMainWidgetTest, AbsentSensorsStandUnderTheDisplacedTextExceptTheAdapters)
{
    ASSERT_NE(mHub->AddUnconnectedSensor(1129), nullptr);
    ASSERT_NE(mHub->AddUnconnectedSensor(221), nullptr);
    // The sensors were added straight to the hub, so the rows are rebuilt by hand before each look
    // instead of relying on an event.
    mWidget->RebuildDisconnectedSensors();
    EXPECT_TRUE(mWidget->GetDisplacedLabel()->isHidden());
    EXPECT_EQ(Rows(mWidget->GetDisconnectedSensors()), QStringList());

    OrvikSensor* absent = mHub->AddUnconnectedSensor(Probe);
    ASSERT_NE(absent, nullptr);
    // The name holds markup on purpose. A QLabel left at Qt's automatic text format would take it
    // for rich text and show "bold" without its tags, so the label must be set to plain text.
    absent->SetName(QStringLiteral("Away <b>bold</b>"));
    mWidget->RebuildDisconnectedSensors();
    EXPECT_FALSE(mWidget->GetDisplacedLabel()->isHidden());
    EXPECT_EQ(mWidget->GetDisplacedLabel()->text(), Text(10469));
    EXPECT_EQ(Rows(mWidget->GetDisconnectedSensors()), QStringList({ "Away <b>bold</b>" }));
    for (QLabel* label : mWidget->GetDisconnectedSensors()->findChildren<QLabel*>()) {
        if (label->text().contains(QLatin1String("<b>")))
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
}

TEST_F(HardwareSetupMainWidgetTest, WithoutInterfacesTheTextFollowsTheCurrentInterfaceType)
{
    // A text number of 0 stands for an empty text. So types 0 and 13 share text 13029, types 9 and
    // 10 have their own, and type 20 must signal an empty string.
    const struct
    {
        int mType;
        int mText;
    } cases[] = { { 0, 13029 }, { 13, 13029 }, { 9, 11734 }, { 10, 11735 }, { 20, 0 } };
    for (const auto& entry : cases) {
        mHub->SetCurrentInterfaceType(entry.mType);
        // Called in each round so that LastText() belongs to the type just set and not to the
        // round before.
        mWidget->UpdateInstructionalText();
        EXPECT_EQ(LastText(), entry.mText ? Text(entry.mText) : QString()) << "current type " << entry.mType;
    }
}

// The digital adapters' interface gets no block and counts as no interface.
TEST_F(HardwareSetupMainWidgetTest, ALoneDigitalAdapterInterfaceIsNoInterface)
{
    mHub->SetCurrentInterfaceType(13);
    TolvaneDigitalInterface* adapters = mHub->GetTolvaneDigitalInterface(true);
    ASSERT_NE(adapters, nullptr);
    Korvel::InterfaceEventArgs args(adapters);
    mHub->OnInterfaceAdded.Raise(*mHub, args);
    EXPECT_TRUE(mWidget->GetBlocks().isEmpty());
    // An info is kept although no block is made. A plugged RQ940 also gives one record but an
    // empty text, so the number of infos alone cannot choose the text.
    EXPECT_EQ(mWidget->GetInterfaceInfos().size(), 1u);
    EXPECT_EQ(LastText(), Text(13029));
}

// Events about hardware the widget never saw change nothing, and a second announcement of a shown
// interface makes no second block.
TEST_F(HardwareSetupMainWidgetTest, EventsOfUnknownInterfacesAndRepeatsAreIgnored)
{
    OrvikInterface* iface = PlugRQ940({ 1 });
    ASSERT_NE(iface, nullptr);
    Korvel::InterfaceEventArgs again(iface);
    mHub->OnInterfaceAdded.Raise(*mHub, again);
    EXPECT_EQ(mWidget->GetBlocks().size(), 1);
    EXPECT_EQ(mWidget->GetInterfaceInfos().size(), 1u);

    // This interface is never given to the hub or the widget, so a lookup for it finds neither a
    // block nor an info, and the three events below must end there.
    OrvikInterface stranger;
    Korvel::InterfaceEventArgs unknown(&stranger);
    mHub->OnInterfaceConnected.Raise(*mHub, unknown);
    mHub->OnInterfaceDisconnected.Raise(*mHub, unknown);
    Korvel::InterfaceRemovedEventArgs removed(&stranger, true);
    mHub->OnInterfaceRemoved.Raise(*mHub, removed);
    // These events carry a null sensor, so the handlers must get through without looking into it.
    Korvel::SensorEventArgs none(nullptr);
    mHub->OnSensorAdded.Raise(*mHub, none);
    mHub->OnSensorDisconnected.Raise(*mHub, none);
    EXPECT_EQ(mWidget->GetBlocks().size(), 1);
    EXPECT_EQ(Rows(mWidget->FindBlock(iface)->GetSensorContainer()), QStringList({ "P1" }));
}

// An interface and two sensors go, yet the stack grows by one, so a single undo has to bring back
// all three. The sensors are looked up again by port and checked by name, while the interface must
// be the same object.
TEST_F(HardwareSetupMainWidgetTest, RemovingAnInterfaceWithFreeSensorsIsOneStepThatUndoBringsBack)
{
    OrvikInterface* iface = PlugRQ940({ 1, 2 });
    ASSERT_NE(iface, nullptr);
    // No answer is scripted: a question would fail the test.
    mWidget->SlotRemoveInterface(mWidget->FindBlock(iface)->GetInfo());
    RunDeferredDeletes();
    EXPECT_EQ(Stack()->count(), 1);
    EXPECT_FALSE(mHub->GetInterfaces().contains(iface));
    EXPECT_TRUE(mWidget->GetBlocks().isEmpty());
    EXPECT_TRUE(mWidget->GetInterfaceInfos().empty());
    EXPECT_EQ(Rows(mWidget->GetDisconnectedSensors()), QStringList()) << "removed, not displaced";

    Stack()->undo();
    RunDeferredDeletes();
    // After the removal the pointer is only compared. This assertion must pass before SensorOn
    // reads through it again.
    ASSERT_TRUE(mHub->GetInterfaces().contains(iface));
    ASSERT_NE(SensorOn(iface, 1), nullptr);
    ASSERT_NE(SensorOn(iface, 2), nullptr);
    EXPECT_EQ(SensorOn(iface, 1)->GetName(), QStringLiteral("P1"));
    ASSERT_NE(mWidget->FindBlock(iface), nullptr);
    EXPECT_EQ(Sorted(Rows(mWidget->FindBlock(iface)->GetSensorContainer())), QStringList({ "P1", "P2" }));
}

// Two passes over the same interface: answer 0 refuses and must leave the stack, the hub and both
// rows as they were; answer 1 removes everything in one step that can be undone.
TEST_F(HardwareSetupMainWidgetTest, ASensorInUseAsksFirstAndARefusalChangesNothing)
{
    OrvikInterface* iface = PlugRQ940({ 1, 2 });
    ASSERT_NE(iface, nullptr);
    OrvikSensor* used = SensorOn(iface, 2);
    ASSERT_NE(used, nullptr);
    // This use is what makes the removal ask; in the test above no sensor is in use and no
    // question comes. It is released again at the end of the test.
    used->AsHardwareAsset()->AddUse();

    AnswerConfirmation(0);
    mWidget->SlotRemoveInterface(mWidget->FindBlock(iface)->GetInfo());
    RunDeferredDeletes();
    EXPECT_EQ(Stack()->count(), 0);
    EXPECT_TRUE(mHub->GetInterfaces().contains(iface));
    EXPECT_NE(SensorOn(iface, 1), nullptr) << "nothing goes before the answer";
    EXPECT_EQ(SensorOn(iface, 2), used);
    EXPECT_EQ(Rows(mWidget->FindBlock(iface)->GetSensorContainer()), QStringList({ "P1", "P2" }));

    AnswerConfirmation(1);
    mWidget->SlotRemoveInterface(mWidget->FindBlock(iface)->GetInfo());
    RunDeferredDeletes();
    EXPECT_EQ(Stack()->count(), 1);
    EXPECT_FALSE(mHub->GetInterfaces().contains(iface));

    Stack()->undo();
    RunDeferredDeletes();
    ASSERT_TRUE(mHub->GetInterfaces().contains(iface));
    EXPECT_NE(SensorOn(iface, 1), nullptr);
    // Undo must restore the very sensor whose use was counted, because the release below goes
    // through the same pointer.
    EXPECT_EQ(SensorOn(iface, 2), used);
    ASSERT_NE(mWidget->FindBlock(iface), nullptr);
    EXPECT_EQ(Sorted(Rows(mWidget->FindBlock(iface)->GetSensorContainer())), QStringList({ "P1", "P2" }));
    used->AsHardwareAsset()->ReleaseUse();
}

// The output-changed handler may be reached again from inside its own refresh.
TEST_F(HardwareSetupMainWidgetTest, AnOutputChangeRaisedInsideItsOwnRefreshDoesNotHang)
{
    OrvikInterface* iface = PlugRQ940({ 1 });
    ASSERT_NE(iface, nullptr);
    QVector<Korvel::IOutput*> outputs = iface->GetOutputs();
    ASSERT_FALSE(outputs.isEmpty());
    Korvel::IOutput* output = outputs.first();
    int nested = 0;
    QObject::connect(mWidget.get(), &HardwareSetupMainWidget::SignalUpdateInstructionalText, [&] {
        // Counts each signalled text, and the first three raise the event again from inside the
        // refresh. The cap lets the test end even if each inner raise signals once more: calls 0,
        // 1 and 2 raise, call 3 does not.
        if (nested++ < 3) {
            Korvel::OutputChangedEventArgs inner(iface, true);
            mHub->OnOutputActivated.Raise(*output, inner);
        }
    });
    Korvel::OutputChangedEventArgs args(iface, true);
    mHub->OnOutputActivated.Raise(*output, args);
    // Getting here at all is the main check. How many texts arrive depends on whether nested
    // raises are handled or dropped, which the test leaves open, so one is enough.
    EXPECT_GE(nested, 1);
}

// Every handler refreshes, but the absent-sensor rows are built again only when their list changed.
TEST_F(HardwareSetupMainWidgetTest, TheAbsentSensorListIsRebuiltOncePerChangeOfTheList)
{
    // Brings the rows up to date first, so that a rebuild still due from the set-up is not counted
    // against the steps below.
    mWidget->RebuildDisconnectedSensors();
    const int before = mWidget->GetDisconnectedRebuildCount();
    OrvikInterface* iface = PlugRQ940({ 1, 2, 3, 4 });
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(mWidget->GetDisconnectedRebuildCount(), before) << "the list stayed empty";
    // A burst of channel events after one change of the list: one rebuild.
    ASSERT_NE(mHub->AddUnconnectedSensor(Probe), nullptr);
    // Whichever refresh first sees the new sensor rebuilds the rows, and those after it find the
    // list unchanged. The count therefore ends at before + 1, however many channels the interface
    // has.
    for (Korvel::IInterfaceChannel* channel : iface->GetChannels()) {
        Korvel::ChannelEventArgs args(channel);
        mHub->OnChannelConnected.Raise(*mHub, args);
    }
    EXPECT_EQ(mWidget->GetDisconnectedRebuildCount(), before + 1);
    EXPECT_EQ(Rows(mWidget->GetDisconnectedSensors()).size(), 1);
}

// The program hands the video services to the hub; the computer's interface then holds the
// microphone's sound sensor, which brings the computer's block.
TEST_F(HardwareSetupMainWidgetTest, TheComputersSoundSensorStandsInItsBlockAndItsToggleIsOneStep)
{
    mVideo = std::make_unique<ScriptedVideoServices>(
        QStringList(), QStringList { QStringLiteral("Microphone") });
    mHub->SetVideoServices(&mVideo->Services());
    ComputerInterface* computer = mHub->GetComputerInterface();
    ASSERT_NE(computer, nullptr);
    // The index passes over the first ChannelsPerKind channels, 0 to ChannelsPerKind - 1, and
    // takes the one right after them.
    OrvikSensor* sound
        = computer->AddSensorToChannel(computer->GetOrvikChannels().at(ComputerInterface::ChannelsPerKind),
            ComputerInterface::SoundSensorId, false);
    ASSERT_NE(sound, nullptr);
    InterfaceWidgetContainer* block = mWidget->FindBlock(computer);
    ASSERT_NE(block, nullptr);
    // The flags must equal PropertiesFlag, not merely contain it. That rules out DrawingFlag, in
    // keeping with the null drawing checked next.
    EXPECT_EQ(block->GetInfo()->mFlags, quint32(SetupInterfaceInfo::PropertiesFlag));
    EXPECT_EQ(block->GetDrawing(), nullptr);
    SensorWidget* row = block->GetSensorContainer()->FindSensorWidget(sound);
    ASSERT_NE(row, nullptr);
    QToolButton* toggle = row->GetToggleButton();
    ASSERT_NE(toggle, nullptr);
    // The sensor may come switched on or off, so it is first brought to off. The stack count is
    // taken only afterwards, which keeps this click out of the "one step" check.
    if (sound->IsOn()) {
        toggle->click();
        ASSERT_FALSE(sound->IsOn());
    }
    const int before = Stack()->count();
    toggle->click();
    EXPECT_TRUE(sound->IsOn());
    EXPECT_EQ(Stack()->count(), before + 1);
    EXPECT_EQ(TopText(), Text(13100));
    // The one step must work in both directions without another click: undo switches the sensor
    // off, redo switches it on.
    ZUndoStack::Instance()->Undo();
    EXPECT_FALSE(sound->IsOn());
    ZUndoStack::Instance()->Redo();
    EXPECT_TRUE(sound->IsOn());

    // Switched on, it records with the run.
    mControl->GetActiveSettings()->SetCommonSamplingRate(SamplingRate(100.0, int32_t(SamplingRate::Hertz)));
    ZNumberedObjectID run;
    ASSERT_TRUE(mControl->RecordNewRun(run));
    // This rests on the redo above, which left the sensor switched on before the run began.
    EXPECT_TRUE(mHub->GetSampledSensors().contains(sound));
}

// A gate adapter pairs its two ports into one timing sensor; neither the adapter nor a second timing
// sensor gets a row, whoever made the pair first.
TEST_F(HardwareSetupMainWidgetTest, AGateAdapterShowsOneTimingSensorRow)
{
    auto* bus = new ScriptedInterface(3);
    mHub->AppendInterface(bus);
    // The interface is announced by hand, and only after the hub has it, so that a handler that
    // looks it up in the hub finds it.
    Korvel::InterfaceEventArgs added(bus);
    mHub->OnInterfaceAdded.Raise(*mHub, added);
    InterfaceWidgetContainer* block = mWidget->FindBlock(bus);
    ASSERT_NE(block, nullptr);
    // Both adapters use the same interface and block in turn. The undo that closes each round must
    // leave nothing behind, or the second round would count a leftover timer or row.
    for (int gate : { 266, 2055 }) {
        SCOPED_TRACE(gate);
        ZUndoStack::Instance()->Push(new AddSensorUndoCommand(bus->GetOrvikChannels().value(0), gate, true));
        int timers = 0;
        // Counts over the whole hub and not just the block, so a second timing sensor is caught
        // even if it has no row.
        for (Korvel::ISensor* sensor : mHub->GetSensors())
            timers += sensor->GetSensorID() == 21034 ? 1 : 0;
        EXPECT_EQ(timers, 1);
        QStringList ids;
        auto* layout = block->GetSensorContainer()->layout();
        for (int i = 0; i < layout->count(); ++i) {
            if (auto* row = qobject_cast<SensorWidget*>(layout->itemAt(i)->widget()))
                ids << QString::number(row->GetSensor()->GetSensorID());
        }
        // A row for the adapter would add 266 or 2055 to this list, and a second timer another
        // 21034; either makes the comparison fail.
        EXPECT_EQ(ids, QStringList({ "21034" }));
        ZUndoStack::Instance()->Undo();
        // Must run before the next round reads the layout, so that rows dropped by the undo no
        // longer stand in it.
        RunDeferredDeletes();
    }
}

TEST_F(HardwareSetupMainWidgetTest, TheViewShowsTheMainWidgetsTextAndClearsItsBlocksOnReset)
{
    // The view brings a main widget of its own, so the fixture's goes first and only one of them
    // follows the hub.
    mWidget.reset();
    ExperimentSetupView view(nullptr);
    ASSERT_NE(view.GetInstructionLabel(), nullptr);
    EXPECT_FALSE(view.GetInstructionLabel()->isHidden());
    EXPECT_EQ(view.GetInstructionLabel()->text(), Text(13029));
    EXPECT_TRUE(view.GetDisplacementWidget()->isHidden());
    EXPECT_TRUE(view.GetDisplacedInstructionLabel()->isHidden());
    view.SlotShowText(true);
    EXPECT_FALSE(view.GetDisplacedInstructionLabel()->isHidden());

    OrvikInterface* iface = PlugRQ940({ 1 });
    ASSERT_NE(iface, nullptr);
    // With an interface shown the main widget's text is empty, and the view hides the label
    // instead of leaving an empty line.
    EXPECT_TRUE(view.GetInstructionLabel()->isHidden());
    EXPECT_EQ(view.GetMainWidget()->GetBlocks().size(), 1);
    // The device is still plugged in here, so the blocks and infos must go because of the reset
    // itself, not because an interface was removed.
    view.Reset();
    RunDeferredDeletes();
    EXPECT_TRUE(view.GetMainWidget()->GetBlocks().isEmpty());
    EXPECT_TRUE(view.GetMainWidget()->GetInterfaceInfos().empty());
}

} // namespace
