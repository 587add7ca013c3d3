/*
 * Raises hardware events on the real hub and checks how the tool palettes of the workbook's pages
 * answer them. Buttons slide in and out with their devices, the signal generator tool is saved
 * inside its palette, and a newly connected wireless device is offered calibration through a
 * replaceable asker. Slides take time, so the tests wait until none is running before they judge
 * that a button has gone. Questions are asked while an event is being raised, so the answer has to
 * be set up beforehand.
 */
#include "framework/core/ui/ZAskAnswer.h"
#include "tests/CrossPlatform/workbook/WorkbookFixture.h"
#include "tests/hardware/manager/HubRepositoryFixture.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/hardware/RecordingInterface.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/outputs/SignalGeneratorTool.h"
#include "CrossPlatform/outputs/SignalGeneratorWidget.h"
#include "CrossPlatform/pages/PageToolPalette.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/AccessoryChangedEventArgs.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDomDocument>
#include <QDomElement>
#include <QStateMachine>
#include <QTest>
#include <functional>

namespace {

// Numbers by which a palette finds a button, and also the tool widget that belongs to it. The
// calibration tool's position, 2, is written out in the tests.
constexpr int SignalGeneratorPosition = 4;
constexpr int VectorDisplayPosition = 10;
constexpr int GeigerCounterPosition = 14;
// An upper limit in milliseconds: qWaitFor returns as soon as its condition holds.
constexpr int SlideWait = 4000;

// An interface whose output channels, built from the catalog, are its outputs.
class OutputInterface : public RecordingInterface
{
public:
    using RecordingInterface::RecordingInterface;
    // Collects the outputs anew on each call, leaving out null channels and channels without an
    // output. The pointers still belong to the channels.
    QVector<Korvel::IOutput*> GetOutputs() override
    {
        QVector<Korvel::IOutput*> outputs;
        for (OrvikInterfaceChannel* channel : GetOrvikChannels()) {
            if (channel && channel->GetOutput())
                outputs.append(channel->GetOutput());
        }
        return outputs;
    }
};

// The ids are the ones the tests pass to BuildChannels and PlaceSensor, so both have to change
// together. Interface 9 has an output channel of output type 9, which the Outputs section
// describes and the WaveformOutputs group lists; interface and output merely share the number.
// Sensors 2079 and 2042 are placed on channel 0 of interfaces 9 and 1038.
const char* const Catalog = R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <OutputGroups>
    <Group ID="1" NameTag="WaveformOutputs" OutputIDs="1,2,9"/>
  </OutputGroups>
  <Interfaces>
    <Interface ID="9" NameTag="Generator">
      <Channel ID="0" Type="CIAnalog" NameTag="A"/>
      <Channel ID="1" Type="Output" NameTag="Out" OutputType="9"/>
    </Interface>
    <Interface ID="1038" NameTag="Wireless">
      <Channel ID="0" Type="CIAnalog" NameTag="A"/>
      <Channel ID="1" Type="CIAnalog" NameTag="B"/>
    </Interface>
  </Interfaces>
  <Outputs>
    <Output ID="9" NameTag="Generator" MaxFrequency="1000000"/>
  </Outputs>
  <Sensors>
    <Sensor ID="2079" NameTag="GeigerCounter" Class="1" DefaultRate="1Hz" MaxRate="100Hz" MinRate="3600s">
      <Measurement ID="0" NameTag="Counts" Type="RawDigital" DataSize="8" Visible="1"/>
    </Sensor>
    <Sensor ID="2042" NameTag="WirelessLink" Class="1" DefaultRate="1Hz" MaxRate="100Hz" MinRate="3600s">
      <Measurement ID="0" NameTag="Link" Type="RawDigital" DataSize="8" Visible="1"/>
    </Sensor>
  </Sensors>
</Datasheets>
)";

// A shown workbook over the real hub with a small catalog; the test adds the hardware.
class PageToolPaletteHubTest : public HubRepositoryFixture, protected WorkbookHarness
{
protected:
    void SetUp() override
    {
        HubRepositoryFixture::SetUp();
        if (HasFatalFailure())
            return;
        QBuffer buffer;
        buffer.setData(Catalog);
        // Loaded before any hardware is made, as channels and sensors are later built from their
        // ids in this catalog.
        ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(buffer));
        ZNumberedObjectID::ResetNumberBook();
        mHub = &CreateHardware();
        ZDataRepository::CreateInstance();
        ZExperimentControl::Instance()->Initialize();
        ASSERT_NO_FATAL_FAILURE(Start());
        // QStateMachine::start() only queues the start, and the machine runs once the event loop
        // has turned. Waiting here keeps a test from raising hardware events before the palette
        // has entered a state.
        ASSERT_TRUE(QTest::qWaitFor([this] { return Palette().GetStateMachine()->isRunning(); }, 2000));
    }
    void TearDown() override
    {
        Stop();
        ZExperimentControl::Instance()->Cleanup();
        ZNumberedObjectID::ResetNumberBook();
        HubRepositoryFixture::TearDown();
    }
    // Looked up on the active page at each call, so it gives another palette after a page change.
    // A test that follows one palette across a change has to keep its own pointer.
    PageToolPalette& Palette() { return *Book().GetActivePage()->GetToolPalette(); }
    QAbstractButton* Button(int position) { return Palette().GetButton(position); }
    bool SlidesEnd()
    {
        // Watches the active page's palette only; false means that slides were still running when
        // the time was up.
        return QTest::qWaitFor([this] { return Palette().CountRunningSlides() == 0; }, SlideWait);
    }
    OutputInterface* AddGenerator()
    {
        // Made by hand, because this test needs the subclass that reports outputs. It is
        // connected, has its channels and is in the hub before the event is raised, so whoever
        // hears of it can already find its outputs.
        auto* iface = new OutputInterface(mJournal, QStringLiteral("Gen"), 9);
        iface->SetConnected(true);
        EXPECT_TRUE(iface->BuildChannels(9));
        mHub->AppendInterface(iface);
        Korvel::InterfaceEventArgs args(iface);
        mHub->OnInterfaceAdded.Raise(*mHub, args);
        return iface;
    }
    // Raises the given event with the hub as sender and does nothing else. The sensor stays on its
    // channel whichever event is raised, which lets a test play connects and disconnects of one
    // device as often as it likes.
    void RaiseSensor(Korvel::IKorvel::HubEvent<Korvel::SensorEventArgs>& event, Korvel::ISensor* sensor)
    {
        Korvel::SensorEventArgs args(sensor);
        event.Raise(*mHub, args);
    }

    OrvikHardware* mHub = nullptr;
};

TEST_F(PageToolPaletteHubTest, ButtonsSlideInAndOutWithTheirHardwareUnlessTheUserHidThem)
{
    ASSERT_TRUE(Button(SignalGeneratorPosition)->isHidden());
    OutputInterface* generator = AddGenerator();
    // A button is shown as soon as its slide in begins, so this holds before the slide has ended.
    // On the way out it is hidden only at the end.
    EXPECT_FALSE(Button(SignalGeneratorPosition)->isHidden());
    ASSERT_TRUE(SlidesEnd());
    Button(SignalGeneratorPosition)->click();
    ASSERT_TRUE(Palette().IsOpen());

    // Gone: its button slides out and closes the open tool first.
    mHub->RemoveInterface(generator, true, false);
    // The tool is closed at once, before the wait for the slide.
    EXPECT_FALSE(Button(SignalGeneratorPosition)->isChecked());
    ASSERT_TRUE(SlidesEnd());
    EXPECT_TRUE(Button(SignalGeneratorPosition)->isHidden());

    // For each button, one step that brings its hardware and one that takes it away again.
    const struct
    {
        const char* mName;
        int mPosition;
        std::function<void()> mIn;
        std::function<void()> mOut;
    } cases[] = {
        { "vector display", VectorDisplayPosition,
            [this] {
                Korvel::AccessoryChangedEventArgs args(nullptr, 3);
                mHub->OnAccessoryAdded.Raise(*mHub, args);
            },
            [this] {
                Korvel::AccessoryChangedEventArgs args(nullptr, 3);
                mHub->OnAccessoryRemoved.Raise(*mHub, args);
            } },
        { "Geiger counter", GeigerCounterPosition,
            [this] {
                // The plain recording interface will do here, since only the sensor matters for
                // this button.
                RecordingInterface* iface = AddInterface(QStringLiteral("Counter"), 9);
                // A failed ASSERT leaves just this lambda; the loop then goes on and finds the
                // button still hidden.
                ASSERT_TRUE(iface->BuildChannels(9));
                OrvikSensor* counter = iface->PlaceSensor(2079, 0);
                ASSERT_NE(counter, nullptr);
                RaiseSensor(mHub->OnSensorAdded, counter);
            },
            [] {} },
    };
    for (const auto& test : cases) {
        test.mIn();
        EXPECT_FALSE(Button(test.mPosition)->isHidden()) << test.mName;
        ASSERT_TRUE(SlidesEnd()) << test.mName;
        test.mOut();
        ASSERT_TRUE(SlidesEnd()) << test.mName;
    }
    // Checked for the vector display alone, as the Geiger counter's second step is empty and its
    // hardware stays.
    EXPECT_TRUE(Button(VectorDisplayPosition)->isHidden());

    // Hidden by the user: no hardware brings it back.
    Palette().SetVisibilityChangedByUser(VectorDisplayPosition, true);
    // The same event that brought the button in above, so the user's choice is the only
    // difference.
    Korvel::AccessoryChangedEventArgs again(nullptr, 3);
    mHub->OnAccessoryAdded.Raise(*mHub, again);
    EXPECT_TRUE(Button(VectorDisplayPosition)->isHidden());
    // A button on its way in would show up here as a running slide.
    EXPECT_EQ(Palette().CountRunningSlides(), 0);
}

// The page's signal generator tool is the palette's own: saved inside the palette's element for it and
// told of the page's stops.
TEST_F(PageToolPaletteHubTest, TheSignalGeneratorToolIsSavedWithThePalette)
{
    OutputInterface* generator = AddGenerator();
    auto* tool = qobject_cast<SignalGeneratorTool*>(Palette().GetToolWidget(4));
    ASSERT_NE(tool, nullptr);
    ASSERT_FALSE(generator->GetOutputs().isEmpty());
    Korvel::IOutput* output = generator->GetOutputs().first();
    // The palette's tool has already made a panel for the new output, found by the output's id.
    SignalGeneratorWidget* panel = tool->FindGeneratorPanel(output->GetEUID());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Palette().IsPaletteTool(tool));
    panel->AddUserChange();
    // Nothing is checked after this call: it only has to get through with a null argument while a
    // panel exists.
    Palette().StopOutputs(nullptr);

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("ToolPalette"));
    document.appendChild(element);
    Palette().Save(element);
    // The saved path is ToolPalette, then the button's object name, then SGInstance with the
    // output's EUID, then Main. firstChildElement gives a null element when there is no match, so
    // each level is asserted before the next is read.
    const QDomElement own = element.firstChildElement(Button(SignalGeneratorPosition)->objectName());
    ASSERT_FALSE(own.isNull());
    const QDomElement instance = own.firstChildElement(QStringLiteral("SGInstance"));
    ASSERT_FALSE(instance.isNull());
    EXPECT_EQ(instance.attribute(QStringLiteral("EUID")), output->GetEUID().toString());
    EXPECT_FALSE(instance.firstChildElement(QStringLiteral("Main")).isNull());
}

TEST_F(PageToolPaletteHubTest, AWirelessDeviceIsOfferedItsCalibrationOnceOnTheActivePageOnly)
{
    RecordingInterface* wireless = AddInterface(QStringLiteral("Link 7"), 1038);
    wireless->SetConnected(true);
    ASSERT_TRUE(wireless->BuildChannels(1038));
    OrvikSensor* link = wireless->PlaceSensor(2042, 0);
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(link->IsConnected());
    // A device already offered isn't offered again until it is detached, and that memory outlasts
    // a single test. The disconnect clears it before the first connect.
    RaiseSensor(mHub->OnSensorDisconnected, link);

    UseEnglishNumberTexts();
    ScriptedAsker asker;
    asker.Answer(QStringLiteral("OfferWirelessCalibration"), ZAskButton::No);
    // Every page's palette hears it; only the shown one asks, and only the first time. The added page
    // came in current: the first page is shown again.
    Invoke("SlotAddNewPage");
    Book().setCurrentIndex(0);
    // The second connect comes without a disconnect in between, so it must not ask again: two
    // events and two pages, but one request.
    RaiseSensor(mHub->OnSensorConnected, link);
    RaiseSensor(mHub->OnSensorConnected, link);
    // An assertion, because at(0) below needs an entry. The asker's count runs through the whole
    // test, so it is expected to go from 1 to 2 and then to 3.
    ASSERT_EQ(asker.RequestsOf(QStringLiteral("OfferWirelessCalibration")).size(), 1);
    // Its buttons say what they do.
    const ZAskRequest offer = asker.RequestsOf(QStringLiteral("OfferWirelessCalibration")).at(0).mQuestion;
    EXPECT_EQ(offer.mButtons, ZAskButton::Yes | ZAskButton::No);
    EXPECT_EQ(offer.mButtonTexts.value(ZAskButton::Yes), QStringLiteral("Calibrate"));
    EXPECT_EQ(offer.mButtonTexts.value(ZAskButton::No), QStringLiteral("Close"));

    // Detached in between: asked again, and a yes opens the calibration tool for the device.
    RaiseSensor(mHub->OnSensorDisconnected, link);
    asker.Answer(QStringLiteral("OfferWirelessCalibration"), ZAskButton::Yes);
    RaiseSensor(mHub->OnSensorConnected, link);
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("OfferWirelessCalibration")).size(), 2);
    // The checked button shows that the calibration tool is open.
    EXPECT_TRUE(Palette().GetButton(2)->isChecked());

    // With the later page shown, the palettes of the pages behind it hear the device first: they
    // must not use up its one offer.
    RaiseSensor(mHub->OnSensorDisconnected, link);
    asker.Answer(QStringLiteral("OfferWirelessCalibration"), ZAskButton::No);
    Book().setCurrentIndex(1);
    RaiseSensor(mHub->OnSensorConnected, link);
    // If the first page's palette had used up the offer while it was out of sight, the count would
    // have stayed at 2.
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("OfferWirelessCalibration")).size(), 3);
}

// Answers yes to every question, after running what the test lets happen while it is open.
class WhileAskedAsker final : public IUserAsker
{
public:
    explicit WhileAskedAsker(std::function<void()> meanwhile)
        : mMeanwhile(std::move(meanwhile))
    {
    }
    // Runs the callback before it returns, so the world changes between question and answer, as it
    // can while a real dialog is open. The caller therefore gets its yes only after the device or
    // the page has changed.
    ZAskAnswer Ask(const ZAskRequest&) override
    {
        ++mQuestions;
        mMeanwhile();
        ZAskAnswer answer;
        answer.mButton = ZAskButton::Yes;
        return answer;
    }
    // These return an empty result at once and show no dialog, menu or drag; only Ask counts.
    QString ChooseOpenFile(const ZFileRequest&) override { return {}; }
    QString ChooseSaveFile(const ZFileRequest&) override { return {}; }
    QString ChooseFolder(const ZFileRequest&) override { return {}; }
    int RunDialog(QDialog*) override { return 0; }
    QAction* ExecMenu(QMenu*, const QPoint&, QAction*) override { return nullptr; }
    Qt::DropAction ExecDrag(QDrag*, Qt::DropActions, Qt::DropAction) override { return Qt::IgnoreAction; }

    int mQuestions = 0;

private:
    std::function<void()> mMeanwhile;
};

TEST_F(PageToolPaletteHubTest, AYesAfterTheDeviceWentOrThePageChangedOpensNothing)
{
    // Two devices of one kind: the hub still knows a sensor of the id when the first one goes.
    OrvikSensor* links[2] = {};
    RecordingInterface* devices[2] = {};
    for (int i = 0; i < 2; ++i) {
        devices[i] = AddInterface(QStringLiteral("Link %1").arg(i), 1038);
        devices[i]->SetConnected(true);
        ASSERT_TRUE(devices[i]->BuildChannels(1038));
        links[i] = devices[i]->PlaceSensor(2042, 0);
        ASSERT_NE(links[i], nullptr);
        // Other tests of the process may have announced the device's name already.
        RaiseSensor(mHub->OnSensorDisconnected, links[i]);
    }

    // Kept because Palette() gives the new page's palette once the second asker has changed the
    // page.
    PageToolPalette* asking = &Palette();
    // Takes the first device away while its own question is open. The second one stays in the hub,
    // so looking for just any sensor with id 2042 would still succeed and wrongly open the tool.
    WhileAskedAsker gone([this, &devices] { mHub->RemoveInterface(devices[0], true, false); });
    {
        // The asker is in place only inside this block, so the second part can bring its own.
        ZUserAskerScope scope(gone);
        RaiseSensor(mHub->OnSensorConnected, links[0]);
    }
    // Shows that the question really was asked; without it, a closed tool would prove nothing.
    EXPECT_EQ(gone.mQuestions, 1);
    EXPECT_FALSE(asking->GetButton(2)->isChecked());

    // The devices may share their name; forget it, as a detach does.
    RaiseSensor(mHub->OnSensorDisconnected, links[1]);
    WhileAskedAsker moved([this] {
        Invoke("SlotAddNewPage");
        // Shows the added page while the question from the first one is open. The device is still
        // there this time, so the page change alone has to stop the yes.
        Book().setCurrentIndex(Book().count() - 1);
    });
    {
        ZUserAskerScope scope(moved);
        RaiseSensor(mHub->OnSensorConnected, links[1]);
    }
    EXPECT_EQ(moved.mQuestions, 1);
    ASSERT_NE(&Palette(), asking);
    EXPECT_FALSE(asking->GetButton(2)->isChecked());
    // The yes must not open the tool on the page that asked, nor on the one now shown.
    EXPECT_FALSE(Palette().GetButton(2)->isChecked());
}

} // namespace
