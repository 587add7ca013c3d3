/*
 * Drives the add-sensor dialog without a user and checks what accepting it leaves in the hub, on
 * the undo stack and in the hardware panel. The fixture puts a scripted bus interface in the hub;
 * the tests build a dialog in a given mode, pick a category and a sensor through the static
 * helpers and call SlotAccept directly. The free ports decide the outcome: the sensor goes on a
 * port, brings an adapter with it, or is added disconnected. Notices go to the scripted asker,
 * which is given its answer before SlotAccept runs.
 */
#include "tests/CrossPlatform/hardwaresetup/HardwareRowsFixture.h"

#include "CrossPlatform/hardwaresetup/HardwareSetupMainWidget.h"
#include "CrossPlatform/hardwaresetup/InterfaceWidgetContainer.h"
#include "CrossPlatform/hardwaresetup/SensorWidgetContainer.h"
#include "CrossPlatform/sensorsetup/AddSensorDialog.h"
#include "framework/core/ui/ZAskButton.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "tests/support/hardware/ScriptedInterface.h"
#include "tests/support/video/ScriptedDeviceEnumerator.h"
#include "tests/support/video/ScriptedVideoServices.h"
#include "video/services/ZAVDeviceEnumerator.h"

#include <QBuffer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

#include <memory>

namespace {

constexpr int TemperatureId = 1001;
constexpr int TimingProbe = 7001;

// The dialog over the rows' world with a sensor-bus interface (a Fennet) in the hub's list.
class AddSensorDialogTest : public HardwareRowsFixture
{
protected:
    void SetUp() override
    {
        HardwareRowsFixture::SetUp();
        if (HasFatalFailure())
            return;
        mBus = new ScriptedInterface(3);
        mHub->AppendInterface(mBus);
        mHub->SetCurrentInterfaceType(3);
    }
    void TearDown() override
    {
        ZUndoStack::DestroyInstance();
        HardwareRowsFixture::TearDown();
        // The camera test hands the hub a pointer to the services inside mVideo, so they are freed
        // only after the base TearDown has run.
        mVideo.reset();
    }
    static QStringList Categories(AddSensorDialog& dialog)
    {
        QStringList texts;
        for (int i = 0; i < dialog.GetSensorTypeCombo()->count(); ++i)
            texts << dialog.GetSensorTypeCombo()->itemText(i);
        return texts;
    }
    // Finds the category by the text behind a string id. FillSensorsCombo is called outright so
    // that the list is refilled even when the index stays the same and Qt sends no change signal.
    // A text that isn't in the combo gives index -1, which clears its choice.
    static void Choose(AddSensorDialog& dialog, int categoryText)
    {
        QComboBox* combo = dialog.GetSensorTypeCombo();
        combo->setCurrentIndex(combo->findText(ZResourceManager::GetString(categoryText)));
        dialog.FillSensorsCombo();
    }
    // Null tells that no row has exactly this text. Callers assert on it before accepting, because
    // SlotAccept with nothing selected also ends as Accepted and would hide the mistake.
    static QListWidgetItem* Select(AddSensorDialog& dialog, const QString& text)
    {
        const QList<QListWidgetItem*> found = dialog.GetSensorList()->findItems(text, Qt::MatchExactly);
        if (found.isEmpty())
            return nullptr;
        found.first()->setSelected(true);
        return found.first();
    }
    static QString SensorName(int id) { return ZHWResourceInfo::Instance().GetSensorListName(id); }
    // Every port of the bus interface taken by a probe: no channel of any kind is free.
    void TakeEveryPort()
    {
        // Only the scripted interface's ports are filled, but the check below asks the whole hub,
        // so a free port on another interface would fail it too. A failed assertion returns from
        // this helper alone, which is why callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        for (OrvikInterfaceChannel* channel : mBus->GetOrvikChannels())
            channel->StoreProbe(TimingProbe, QString());
        for (int kind :
            { AddSensorDialog::DigitalMode, AddSensorDialog::AnalogMode, AddSensorDialog::SensorBusMode })
            ASSERT_EQ(mHub->FindFreeChannel(kind), nullptr) << kind;
    }
    // The starter catalog with the analog adapter among the analog category's sensors, which it is
    // not in the shipped one, so that the dialog can be asked for it.
    static void ListAnalogAdapterAsAnalog()
    {
        QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/datasheets.xml"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray text = file.readAll();
        const QByteArray group = R"(<Group ID="6" NameTag="AnalogAdapterSensors" SensorIDs=")";
        // QByteArray::replace does nothing when the pattern is absent, so a changed catalog has to
        // fail here. A list that begins 12,13 then begins 221,12,13. Only the copy in memory
        // changes; the file is opened read-only.
        ASSERT_TRUE(text.contains(group));
        text.replace(group, group + "221,");
        QBuffer catalog(&text);
        ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(catalog));
    }
    int CountOf(int id) const
    {
        int count = 0;
        for (Korvel::ISensor* sensor : mHub->GetSensors())
            count += sensor->GetSensorID() == id ? 1 : 0;
        return count;
    }

    ScriptedInterface* mBus = nullptr;
    std::unique_ptr<ScriptedVideoServices> mVideo;
};

} // namespace

TEST_F(AddSensorDialogTest, TheModeSetsTheCategoriesAndTheFirstList)
{
    AddSensorDialog busDialog(AddSensorDialog::SensorBusMode, nullptr);
    EXPECT_EQ(Categories(busDialog).size(), 6);
    EXPECT_EQ(busDialog.GetSensorTypeCombo()->currentText(), ZResourceManager::GetString(10723));
    EXPECT_FALSE(busDialog.GetSensorList()->findItems(SensorName(TemperatureId), Qt::MatchExactly).isEmpty());
    EXPECT_EQ(busDialog.objectName(), QStringLiteral("addSensorDialog"));
    EXPECT_NE(busDialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")), nullptr);
    EXPECT_FALSE(busDialog.windowFlags() & Qt::WindowContextHelpButtonHint);

    AddSensorDialog analogDialog(AddSensorDialog::AnalogMode, nullptr);
    EXPECT_EQ(Categories(analogDialog).size(), 4);
    EXPECT_EQ(analogDialog.GetMode(), AddSensorDialog::AnalogMode);
    EXPECT_FALSE(analogDialog.GetSensorList()->findItems(SensorName(3006), Qt::MatchExactly).isEmpty());
    // Saved for people to look at; never compared.
    busDialog.show();
    SaveShot(busDialog, QStringLiteral("add-sensor.png"));
}

TEST_F(AddSensorDialogTest, ASensorGoesOnAFreePortOfItsKindAndShowsInTheBlock)
{
    HardwareSetupMainWidget panel(nullptr);
    // The interface joined the hub in SetUp, before this panel existed, so the event is raised by
    // hand to tell the panel of it.
    Korvel::InterfaceEventArgs added(mBus);
    mHub->OnInterfaceAdded.Raise(*mHub, added);
    ASSERT_NE(panel.FindBlock(mBus), nullptr);

    AddSensorDialog dialog(AddSensorDialog::SensorBusMode, nullptr);
    ASSERT_NE(Select(dialog, SensorName(TemperatureId)), nullptr);
    dialog.SlotAccept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(Stack()->count(), 1);
    OrvikSensor* sensor = mBus->GetOrvikChannels().value(0)->GetOrvikSensor();
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(sensor->GetSensorID(), TemperatureId);
    EXPECT_TRUE(panel.FindBlock(mBus)->HasSensorWidget(sensor));
    Stack()->undo();
    EXPECT_EQ(mBus->GetOrvikChannels().value(0)->GetOrvikSensor(), nullptr);
    // Widgets given up through a deferred delete stay until it runs, so the container is asked
    // only afterwards whether it is empty.
    RunDeferredDeletes();
    EXPECT_TRUE(panel.FindBlock(mBus)->GetSensorContainer()->IsEmpty());
}

TEST_F(AddSensorDialogTest, WithoutAFreeDigitalInputADigitalAdapterComesWithTheSensor)
{
    AddSensorDialog dialog(AddSensorDialog::SensorBusMode, nullptr);
    // Choosing a category switches the mode the dialog was opened in, so the same temperature
    // sensor is now added as a digital one. The bus interface's ports are untouched, yet none of
    // them serves as a digital input, and so an adapter is needed.
    Choose(dialog, 10725);
    EXPECT_EQ(dialog.GetMode(), AddSensorDialog::DigitalMode);
    ASSERT_NE(Select(dialog, SensorName(TemperatureId)), nullptr);
    mAsker->Answer(QStringLiteral("AddSensorNotice"), ZAskButton::Ok);
    dialog.SlotAccept();
    ASSERT_EQ(mAsker->RequestsOf(QStringLiteral("AddSensorNotice")).size(), 1);
    EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("AddSensorNotice")).first().mTitle,
        ZResourceManager::GetString(10729));
    EXPECT_EQ(CountOf(1129), 1);
    EXPECT_EQ(Stack()->count(), 1) << "one macro";
    // The adapter is also an interface with ports of its own. The sensor has to sit on one of
    // these, whichever it is; the null test skips the empty ones.
    TolvaneDigitalInterface* adapters = mHub->FindTolvaneDigitalInterface();
    ASSERT_NE(adapters, nullptr);
    bool onPort = false;
    for (OrvikInterfaceChannel* port : adapters->GetOrvikChannels())
        onPort = onPort || (port->GetOrvikSensor() && port->GetOrvikSensor()->GetSensorID() == TemperatureId);
    EXPECT_TRUE(onPort);
}

TEST_F(AddSensorDialogTest, WithoutAnyFreePortADigitalSensorIsOneDisconnectedStepThatOneUndoTakesBack)
{
    ASSERT_NO_FATAL_FAILURE(TakeEveryPort());
    AddSensorDialog dialog(AddSensorDialog::SensorBusMode, nullptr);
    Choose(dialog, 10725);
    ASSERT_NE(Select(dialog, SensorName(TemperatureId)), nullptr);
    dialog.SlotAccept();
    EXPECT_TRUE(mAsker->Requests().isEmpty()) << "no adapter, so no notice of one";
    EXPECT_EQ(CountOf(1129), 0);
    EXPECT_EQ(CountOf(TemperatureId), 1);
    ASSERT_EQ(Stack()->count(), 1) << "no empty adapter step before the sensor's";
    // Neither the step's text nor its structure may be that of the adapter's step: a macro would
    // have children, so a child count of 0 shows a plain command.
    EXPECT_NE(TopText(), ZResourceManager::GetString(10728));
    EXPECT_EQ(Stack()->command(0)->childCount(), 0);
    Stack()->undo();
    EXPECT_EQ(CountOf(TemperatureId), 0) << "the first undo takes the sensor back";
}

TEST_F(AddSensorDialogTest, WithoutAnyFreePortTheAnalogAdapterIsRefusedAndOtherAnalogSensorsAddedDisconnected)
{
    ASSERT_NO_FATAL_FAILURE(ListAnalogAdapterAsAnalog());
    ASSERT_NO_FATAL_FAILURE(TakeEveryPort());
    // mSteps stands for both the undo steps and the sensors gained. The refused 221 leaves stack
    // and count as they were; 3006 adds one to each, so a count of n becomes n + 1.
    const struct
    {
        int mId;
        int mSteps;
        bool mRefused;
    } cases[] = { { 221, 0, true }, { 3006, 1, false } };
    for (const auto& entry : cases) {
        // The cases share one hub, stack and asker. Clearing the stack makes its count start from
        // 0, while the asker's requests pile up, so new ones are told apart by the size kept in
        // asked.
        ZUndoStack::Instance()->Clear();
        if (entry.mRefused)
            mAsker->Answer(QStringLiteral("AddSensorNotice"), ZAskButton::Ok);
        const int before = CountOf(entry.mId);
        const int asked = mAsker->Requests().size();
        AddSensorDialog dialog(AddSensorDialog::SensorBusMode, nullptr);
        Choose(dialog, 10724);
        ASSERT_EQ(dialog.GetMode(), AddSensorDialog::AnalogMode);
        ASSERT_NE(Select(dialog, SensorName(entry.mId)), nullptr) << entry.mId;
        dialog.SlotAccept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << entry.mId;
        EXPECT_EQ(Stack()->count(), entry.mSteps) << entry.mId;
        EXPECT_EQ(CountOf(entry.mId), before + entry.mSteps) << entry.mId;
        const QList<ScriptedAsker::Request> notices = mAsker->Requests().mid(asked);
        ASSERT_EQ(notices.size(), entry.mRefused ? 1 : 0) << entry.mId;
        if (entry.mRefused) {
            EXPECT_EQ(notices.first().mId, QStringLiteral("AddSensorNotice"));
            // The digital adapter's notice has the same id, so only the title and text show which
            // of the two was raised.
            EXPECT_EQ(notices.first().mTitle, ZResourceManager::GetString(10484));
            EXPECT_EQ(notices.first().mText, ZResourceManager::GetString(10486));
        }
    }
}

TEST_F(AddSensorDialogTest, NothingSelectedAddsNothingAndAcceptsAndCategoriesLeaveNoButtonBehind)
{
    AddSensorDialog dialog(AddSensorDialog::SensorBusMode, nullptr);
    dialog.SlotAccept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Stack()->count(), 0);
    Choose(dialog, 10727);
    EXPECT_NE(dialog.GetAddUnconnectedButton(), nullptr);
    Choose(dialog, 10723);
    EXPECT_EQ(dialog.GetAddUnconnectedButton(), nullptr);
}

TEST_F(AddSensorDialogTest, CamerasInUseAreGreyedAndAnUnconnectedOneCanBeListed)
{
    mVideo = std::make_unique<ScriptedVideoServices>(
        QStringList { QStringLiteral("Camera <b>one</b>"), QStringLiteral("Second") }, QStringList());
    mHub->SetVideoServices(&mVideo->Services());
    OrvikVideo::ZAVDeviceEnumerator* devices = mVideo->Services().GetDeviceEnumerator();
    const QUuid used = mVideo->Devices().IdOf(OrvikVideo::DeviceType::Video, QStringLiteral("Second"));
    // The camera is acquired before the dialog exists, so it is already in use when the list is
    // filled.
    ASSERT_TRUE(devices->AcquireDevice(used, OrvikVideo::DeviceType::Video));

    AddSensorDialog dialog(AddSensorDialog::SensorBusMode, nullptr);
    Choose(dialog, 10727);
    EXPECT_EQ(dialog.GetMode(), AddSensorDialog::CameraMode);
    QListWidget* list = dialog.GetSensorList();
    ASSERT_EQ(list->count(), 2);
    QListWidgetItem* second = list->findItems(QStringLiteral("Second"), Qt::MatchExactly).value(0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->flags(), Qt::NoItemFlags);
    // The match is on the literal name, tags included, so a list that stripped the markup from its
    // rows would fail here.
    QListWidgetItem* first = list->findItems(QStringLiteral("Camera <b>one</b>"), Qt::MatchExactly).value(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->flags() & Qt::ItemIsSelectable);

    dialog.GetAddUnconnectedButton()->click();
    EXPECT_EQ(list->count(), 3);
    devices->ReleaseDevice(used, OrvikVideo::DeviceType::Video);
}
