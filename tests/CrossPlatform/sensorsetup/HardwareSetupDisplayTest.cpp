/*
 * Tests the strip of wireless sensors from scan to connection, over simulated devices. A test
 * advertises names with a signal strength, Refresh turns the scan into rows, and a click on a row
 * runs the connection attempt to its end before returning. The row leaves the strip when the hub
 * announces the connection, which normally happens at the next PollConnections, and its object
 * dies later, when DeleteLater runs. State that exists only during an attempt is captured by an
 * OnInterfaceAdded step. Warnings and dialogs are answered by the scripted asker, so answers are
 * registered before the click.
 */
#include "CrossPlatform/sensorsetup/BleSensorListFunctions.h"
#include "CrossPlatform/sensorsetup/BleSensorListItem.h"
#include "CrossPlatform/sensorsetup/ChooseMatchingBleSensorDialog.h"
#include "CrossPlatform/sensorsetup/SensorConnectingDialog.h"
#include "CrossPlatform/sensorsetup/SensorNameTextEdit.h"
#include "CrossPlatform/sensorsetup/VNHardwareSetupDisplayWidget.h"
#include "framework/core/format/LabelTexts.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/OrvikFirmwareUpgradeStatusEventArgs.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/hardware/interfaces/wireless/WirelessInterfaceFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/Waiting.h"
#include "tests/support/ui/ScriptedAsker.h"

#include <QApplication>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {

constexpr int VoltageType = 1031;
constexpr int CartType = 1029;

const QString Voltage = QStringLiteral("NimboVoltage 100-031");
const QString Cart = QStringLiteral("KobriCart 410-029");

// Used both as a model name registered in SetUp and as the start of an advertised name. The two
// must be identical for the scanner to recognise the device.
QString LongModel()
{
    return QString(10000, QLatin1Char('W'));
}

// Deletes what was deleted later: without a running event loop only an explicit request does.
void DeleteLater()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs a step whenever the hub announces a new interface: inside a row's connection attempt, after
// its notice is up and before the device is asked.
class OnInterfaceAdded : public ZEventHandlerHost
{
public:
    // Steps capture locals of the test by reference, so those locals are declared before this
    // object and outlive it.
    OnInterfaceAdded(OrvikHardware& hub, std::function<void()> step)
        : mStep(std::move(step))
    {
        hub.OnInterfaceAdded.AddHandler(ZTwoArgDelegate(this, &OnInterfaceAdded::On));
    }

private:
    void On(Korvel::IKorvel&, Korvel::InterfaceEventArgs&) { mStep(); }
    std::function<void()> mStep;
};

// A wireless sensor interface whose connection poll runs inside its connect, as a nested event loop
// of the transport would run it: the hub announces the connection before Connect returns.
class PollingInsideConnect : public BLEInterface
{
public:
    PollingInsideConnect(int type, std::function<void()> poll)
        : BLEInterface(type, 0)
        , mPoll(std::move(poll))
    {
    }
    bool Connect(const QString& portName) override
    {
        // The result is kept before the poll runs, so the caller gets the outcome of the
        // connection itself. The poll comes second because there must be a connection for it to
        // announce.
        const bool connected = BLEInterface::Connect(portName);
        mPoll();
        return connected;
    }

private:
    std::function<void()> mPoll;
};

SensorConnectingDialog* VisibleNotice()
{
    // A notice that has been closed can remain a top-level widget until its deferred deletion, so
    // being visible is part of the test. Null means that no notice is up.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* notice = qobject_cast<SensorConnectingDialog*>(widget); notice && notice->isVisible())
            return notice;
    }
    return nullptr;
}

// The rows top first as "name:style": "row", "double" or "none".
QStringList Rows(const VNHardwareSetupDisplayWidget& display)
{
    QStringList lines;
    for (BleSensorListItem* row : display.GetRows()) {
        const QString sheet = row->styleSheet();
        // The line under a row is recognised from its style sheet. "double" is looked for first,
        // so a sheet that also contains "1px" still counts as double.
        lines << row->GetName() + QLatin1Char(':')
                + (sheet.contains(QLatin1String("double"))     ? QStringLiteral("double")
                        : sheet.contains(QLatin1String("1px")) ? QStringLiteral("row")
                                                               : QStringLiteral("none"));
    }
    return lines;
}

// The hub of the simulated air with English texts and a scripted asker; every name the bridge
// scanner takes for a device kind of these tests.
class HardwareSetupDisplay : public WirelessInterface
{
protected:
    void SetUp() override
    {
        WirelessInterface::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(LoadEnglishTexts());
        // Two spellings, NimboVoltage and Nimbo-Voltage, map to the same type. That allows two
        // distinct names with one device id.
        SetBLEModelNames(
            { { QStringLiteral("NimboTemperature"), 1025 }, { QStringLiteral("NimboVoltage"), VoltageType },
                { QStringLiteral("KobriCart"), CartType }, { QStringLiteral("Nimbo-Voltage"), VoltageType },
                { QStringLiteral("<b>Nimbo</b>"), VoltageType }, { LongModel(), VoltageType } });
        mAsker = std::make_unique<ScriptedAsker>();
    }
    void TearDown() override
    {
        // The asker goes first and waiting widgets are destroyed next, both before the teardown of
        // the base fixture runs.
        mAsker.reset();
        DeleteLater();
        WirelessInterface::TearDown();
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(none);
    }
    static void Click(QWidget* row)
    {
        // A fatal check in a helper ends the helper, not the test. With a null row nothing is
        // clicked, and the test carries on to its next line.
        ASSERT_NE(row, nullptr);
        QTest::mouseClick(row, Qt::LeftButton);
    }
    static void RaiseStatus(const QString& name, int type, int progress, bool done, bool failed = false)
    {
        OrvikFirmwareUpgradeStatusEventArgs status;
        status.mDeviceName = name;
        // The id field carries the interface type here, such as 1031, and not the id derived from
        // the device name. The name travels beside it in mDeviceName.
        status.mDeviceId = uint32_t(type);
        status.mProgress = progress;
        status.mFinished = done;
        status.mFailed = failed;
        FirmwareUpgradeManager* manager = FirmwareUpgradeManager::Instance();
        manager->UpgradeStatus.Raise(*manager, status);
    }
    int CountInterfaces(int type)
    {
        // Counts interfaces whether or not they are connected, so one left behind by a failed
        // attempt would show up.
        int count = 0;
        for (Korvel::IInterface* iface : Hub().GetInterfaces())
            count += iface->GetType() == type ? 1 : 0;
        return count;
    }

    // A pointer rather than a plain member, so that the asker is created after the base SetUp and
    // destroyed before the base TearDown.
    std::unique_ptr<ScriptedAsker> mAsker;
};

} // namespace

TEST_F(HardwareSetupDisplay, WirelessSensorsComeFirstBySignalWithTheBalanceBelowTheDoubleLine)
{
    // Signals are negative, and nearer to zero is stronger: -40, -55, -70 gives the order of the
    // sensors. The scale has the strongest signal, -30, and still comes last, which shows that
    // kind is compared before signal.
    ASSERT_TRUE(mBridgeScanner.Advertise(QStringLiteral("NimboVoltage 300-031"), -70));
    ASSERT_TRUE(mBridgeScanner.Advertise(QStringLiteral("OhausScale 400-018"), -30));
    ASSERT_TRUE(mBridgeScanner.Advertise(QStringLiteral("NimboTemperature 200-025"), -40));
    ASSERT_TRUE(mBridgeScanner.Advertise(Voltage, -55));
    VNHardwareSetupDisplayWidget display(nullptr);
    display.Refresh();
    EXPECT_EQ(Rows(display),
        (QStringList { "NimboTemperature 200-025:row", "NimboVoltage 100-031:row",
            "NimboVoltage 300-031:double", "OhausScale 400-018:none" }));
    EXPECT_TRUE(display.GetScrollArea()->maximumHeight() > 4 * 30);

    // Each refresh follows the scan: a new device and a stronger signal reorder the sensors.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(mBridgeScanner.Advertise(QStringLiteral("NimboVoltage 300-031"), -10));
    // With 300-031 raised by the loop above, the order becomes 300-031, 200-025 at -40, 600-031 at
    // -50 and 100-031 at -55. The double line belongs to the last sensor, so it moves from 300-031
    // to 100-031.
    ASSERT_TRUE(mBridgeScanner.Advertise(QStringLiteral("NimboVoltage 600-031"), -50));
    display.Refresh();
    EXPECT_EQ(Rows(display),
        (QStringList { "NimboVoltage 300-031:row", "NimboTemperature 200-025:row", "NimboVoltage 600-031:row",
            "NimboVoltage 100-031:double", "OhausScale 400-018:none" }));

    // Devices the scan no longer reports leave at the next refresh.
    mClock->AdvanceMs(SimulatedBLEScanner::DefaultExpiryMs + 1000);
    // The clock has just passed the expiry time of everything advertised before. This one is
    // advertised again at the new time and is the single device left.
    ASSERT_TRUE(mBridgeScanner.Advertise(Voltage, -55));
    display.Refresh();
    ASSERT_EQ(display.GetRows().size(), 1);
    EXPECT_EQ(display.GetRows().first()->GetName(), Voltage);
}

TEST_F(HardwareSetupDisplay, NamesThatShareAnIdAreTwoRowsAndOddNamesStayPlainText)
{
    const QString dashes = QStringLiteral("Nimbo-Voltage 100-031");
    const QString markup = QStringLiteral("<b>Nimbo</b> 700-031");
    const QString longName = LongModel() + QStringLiteral(" 800-031");
    for (const QString& name : { Voltage, dashes, markup, longName })
        ASSERT_TRUE(mBridgeScanner.Advertise(name, -50)) << name.left(40).toStdString();
    // Makes sure that the two names really collide. Rows looked up by device id would merge them,
    // so FindRow has to tell them apart by name.
    ASSERT_EQ(DeviceIdFromName(Voltage), DeviceIdFromName(dashes));
    VNHardwareSetupDisplayWidget display(nullptr);
    // No Refresh has been called yet: the constructor already fills the rows from the scan.
    EXPECT_EQ(display.GetRows().size(), 4);
    ASSERT_NE(display.FindRow(Voltage), nullptr);
    ASSERT_NE(display.FindRow(dashes), nullptr);
    EXPECT_NE(display.FindRow(Voltage), display.FindRow(dashes));
    EXPECT_EQ(display.FindRow(Voltage)->GetDeviceID(), display.FindRow(dashes)->GetDeviceID());

    // A failed attempt names the device as plain text, in the warning and in the notice.
    mBridgeScanner.Device(markup)->SetConnectOutcome(SimulatedBLEDevice::ConnectOutcome::Fail);
    QString noticeText;
    OnInterfaceAdded during(Hub(), [&noticeText] {
        if (SensorConnectingDialog* notice = VisibleNotice()) {
            auto* label = notice->findChild<QLabel*>();
            // Any format other than plain text is recorded as "rich", so the one comparison after
            // the click covers both the format and the wording.
            noticeText = label->textFormat() == Qt::PlainText ? label->text() : QStringLiteral("rich");
        }
    });
    mAsker->Answer(QStringLiteral("WirelessConnectFailed"), ZAskButton::Ok);
    Click(display.FindRow(markup));
    EXPECT_EQ(noticeText, QStringLiteral("Connecting to <b>Nimbo</b> 700-031..."));
    ASSERT_EQ(mAsker->RequestsOf(QStringLiteral("WirelessConnectFailed")).size(), 1);
    EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("WirelessConnectFailed")).first().mText,
        QStringLiteral("Could not connect to <b>Nimbo</b> 700-031."));
}

TEST_F(HardwareSetupDisplay, ClickingASensorShowsTheNoticeConnectsItAndTakesTheRowOff)
{
    AddSensor(Voltage, 1);
    VNHardwareSetupDisplayWidget display(nullptr);
    display.Refresh();
    BleSensorListItem* row = display.FindRow(Voltage);
    ASSERT_NE(row, nullptr);
    QSignalSpy about(row, &BleSensorListItem::AboutToConnect);
    QSignalSpy finished(row, &BleSensorListItem::ConnectFinished);
    bool noticeDuringAttempt = false;
    bool busyDuringAttempt = false;
    // The notice and the busy cursor are gone by the time Click returns, so they are looked at
    // from inside the attempt.
    OnInterfaceAdded during(Hub(), [&] {
        noticeDuringAttempt = VisibleNotice() != nullptr;
        busyDuringAttempt = QApplication::overrideCursor() != nullptr;
    });
    Click(row);
    EXPECT_TRUE(noticeDuringAttempt);
    EXPECT_TRUE(busyDuringAttempt);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(about.size(), 1);
    EXPECT_EQ(about.first().first().toInt(), DeviceIdFromName(Voltage));
    ASSERT_EQ(finished.size(), 1);
    EXPECT_TRUE(finished.first().first().toBool());

    // From here on the row may be deleted, so it is watched through a pointer that turns null and
    // the raw one is left alone.
    QPointer<BleSensorListItem> watched(row);
    // The result is dropped on purpose: events logged so far are taken out, and the check below
    // sees just those of the poll.
    Events();
    PollConnections();
    EXPECT_TRUE(Events().contains(QStringLiteral("interface-connected 1031")));
    // The row is out of the list as soon as the connection is announced, while its object lives on
    // until the deferred deletion below.
    EXPECT_EQ(display.FindRow(Voltage), nullptr);
    EXPECT_TRUE(display.GetRows().isEmpty());
    DeleteLater();
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(VisibleNotice(), nullptr);
    // A connected device gets no row again.
    display.Refresh();
    EXPECT_TRUE(display.GetRows().isEmpty());
}

TEST_F(HardwareSetupDisplay, TheConnectionAnnouncedInsideTheAttemptTakesTheRowOffSafely)
{
    AddSensor(Voltage, 1);
    // Added before the click so that the attempt finds an interface of the right type to use. Its
    // Connect polls before returning, so the hub announces the connection while the row is still
    // handling its own click.
    Hub().AppendInterface(new PollingInsideConnect(VoltageType, [this] { PollConnections(); }));
    // A wireless set-up already: nothing to convert.
    Hub().SetCurrentInterfaceType(VoltageType);
    VNHardwareSetupDisplayWidget display(nullptr);
    display.Refresh();
    QPointer<BleSensorListItem> row(display.FindRow(Voltage));
    ASSERT_FALSE(row.isNull());
    QSignalSpy finished(row.data(), &BleSensorListItem::ConnectFinished);
    Events();
    Click(row);
    EXPECT_TRUE(Events().contains(QStringLiteral("interface-connected 1031")));
    // The row has already been taken off the strip when the attempt returns to it, yet it must
    // still emit this signal. That works because removal defers the deletion; deleting the row at
    // once would destroy it in the middle of its own click.
    ASSERT_EQ(finished.size(), 1);
    EXPECT_TRUE(finished.first().first().toBool());
    EXPECT_EQ(display.FindRow(Voltage), nullptr);
    DeleteLater();
    EXPECT_TRUE(row.isNull());
    EXPECT_TRUE(display.GetRows().isEmpty());
}

TEST_F(HardwareSetupDisplay, AFailedConnectWarnsAndDropsTheNewInterface)
{
    const struct
    {
        const char* mCase;
        bool mVanish;
    } cases[] = { { "refused", false }, { "gone between refresh and click", true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mCase);
        // The second case uses a name of its own, so that it does not meet the device which the
        // first case told to refuse connections.
        const QString name = c.mVanish ? QStringLiteral("NimboVoltage 101-031") : Voltage;
        ASSERT_TRUE(mBridgeScanner.Advertise(name, -50));
        VNHardwareSetupDisplayWidget display(nullptr);
        display.Refresh();
        BleSensorListItem* row = display.FindRow(name);
        ASSERT_NE(row, nullptr);
        if (c.mVanish)
            mClock->AdvanceMs(SimulatedBLEScanner::DefaultExpiryMs + 1000);
        else
            mBridgeScanner.Device(name)->SetConnectOutcome(SimulatedBLEDevice::ConnectOutcome::Fail);
        QSignalSpy finished(row, &BleSensorListItem::ConnectFinished);
        mAsker->Answer(QStringLiteral("WirelessConnectFailed"), ZAskButton::Ok);
        Click(row);
        // The asker keeps the requests of both rounds, so the newest one is examined rather than
        // the first.
        const QList<ScriptedAsker::Request> warnings
            = mAsker->RequestsOf(QStringLiteral("WirelessConnectFailed"));
        ASSERT_FALSE(warnings.isEmpty());
        EXPECT_EQ(warnings.last().mTitle, QStringLiteral("Connection Failed"));
        EXPECT_EQ(warnings.last().mQuestion.mKind, ZAskKind::Warning);
        ASSERT_EQ(finished.size(), 1);
        EXPECT_FALSE(finished.first().first().toBool());
        // The attempt adds an interface to the hub before it asks the device. On failure that
        // interface must be gone again, and the row, which stays usable, must no longer point to
        // it.
        EXPECT_EQ(CountInterfaces(VoltageType), 0);
        EXPECT_EQ(row->GetInterface(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(HardwareSetupDisplay, ACartThatMayBeEitherOfTwoSavedRedCartsIsAskedForAndConnectedToTheChosenOne)
{
    // A red cart with an accessory that neither saved cart carries: the colour cannot decide.
    SimulatedWirelessSensor& cart = AddSensor(Cart, 2);
    cart.SetNvr(10, QByteArray(1, '\x01'));
    cart.SetAccessoryId(3);
    cart.SetAccessoryPortOn(true);
    // Both saved carts have the same colour value, 1, so two candidates fit the red cart equally
    // well.
    const QVector<OrvikInterface*> saved
        = { Hub().AddNewInterface(CartType, 1, true, true), Hub().AddNewInterface(CartType, 1, true, true) };
    ASSERT_NE(saved[0], nullptr);
    ASSERT_NE(saved[1], nullptr);
    Hub().SetCurrentInterfaceType(CartType);
    VNHardwareSetupDisplayWidget display(nullptr);
    display.Refresh();
    ASSERT_NE(display.FindRow(Cart), nullptr);
    QStringList rows;
    int preselected = -1;
    mAsker->AnswerDialog(QStringLiteral("ChooseMatchingBleSensorDialog"), [&](QDialog& dialog) {
        auto& chooser = static_cast<ChooseMatchingBleSensorDialog&>(dialog);
        for (int i = 0; i < chooser.GetCandidateList()->count(); ++i)
            rows << chooser.GetCandidateList()->item(i)->text();
        // Read before the selection is changed, to record what the dialog proposed by itself. Row
        // 1 is then chosen, which stands for saved[1].
        preselected = chooser.GetSelectedRow();
        chooser.GetCandidateList()->setCurrentRow(1);
        return int(QDialog::Accepted);
    });
    // The click hands the cart to the matching; it asks at the next poll and connects the choice.
    Click(display.FindRow(Cart));
    EXPECT_TRUE(mAsker->RequestsOf(QStringLiteral("WirelessConnectFailed")).isEmpty());
    // Two polls are needed. This one raises the question and starts connecting the chosen cart;
    // the later one reports the connection.
    PollConnections();
    // Two saved carts plus the closing row for a new one. A size of 0 would mean that the dialog
    // was never asked for.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(preselected, 2);
    // The same colour twice: the saved device names tell them apart.
    const QString cartName = ZHWResourceInfo::Instance().GetInterfaceName(CartType);
    EXPECT_EQ(rows[0], JoinValueAndUnit(cartName, saved[0]->GetDeviceName(), true, false));
    EXPECT_EQ(display.FindRow(Cart), nullptr);
    PollConnections();
    EXPECT_TRUE(saved[1]->IsConnected());
    EXPECT_FALSE(saved[0]->IsConnected());
}

TEST_F(HardwareSetupDisplay, TheMatchingDialogNamesCartsByColourAndOffersNoneLast)
{
    // No candidate: the none row alone, with OK only.
    ChooseMatchingBleSensorDialog none({}, Cart, false);
    ASSERT_EQ(none.GetCandidateList()->count(), 1);
    EXPECT_EQ(none.GetCandidateList()->item(0)->text(), QStringLiteral("A new "));
    EXPECT_EQ(none.GetSelectedRow(), 0);
    EXPECT_EQ(none.findChild<QDialogButtonBox*>()->buttons().size(), 1);

    // A red and a blue cart are named by colour; the highlighted one is previewed.
    const QVector<Korvel::IInterface*> carts
        = { Hub().AddNewInterface(CartType, 2, true, true), Hub().AddNewInterface(CartType, 1, true, true) };
    // The two carts differ in colour, so the colour is enough to name them. The carts of one
    // colour in the test above are named by their device names instead.
    ChooseMatchingBleSensorDialog colours(carts, Cart, true);
    const QString cartName = ZHWResourceInfo::Instance().GetInterfaceName(CartType);
    const QString blue
        = ZHWResourceInfo::Instance().TranslateInterfaceString(QStringLiteral("KobriCartBlueQualifier"));
    ASSERT_EQ(colours.GetCandidateList()->count(), 3);
    // The expected text depends on the loaded catalog: without a translated word for blue, the
    // plain cart name is used.
    EXPECT_EQ(colours.GetCandidateList()->item(0)->text(),
        blue.isEmpty() ? cartName : JoinValueAndUnit(cartName, blue, true, false));
    EXPECT_EQ(colours.GetSelectedRow(), 2);
    EXPECT_EQ(colours.GetPreviewList()->count(), 0);
    EXPECT_EQ(colours.findChild<QDialogButtonBox*>()->buttons().size(), 2);
    colours.GetCandidateList()->setCurrentRow(0);
    EXPECT_EQ(colours.GetSelectedRow(), 0);
    ASSERT_GE(colours.GetPreviewList()->count(), 1);
    EXPECT_EQ(colours.GetPreviewList()->item(0)->text(), colours.GetCandidateList()->item(0)->text());
    // Row 2 stands for no saved sensor, so going back to it must empty the preview that row 0 had
    // filled.
    colours.GetCandidateList()->setCurrentRow(2);
    EXPECT_EQ(colours.GetPreviewList()->count(), 0);

    // Five sensors are named by their device names.
    QVector<Korvel::IInterface*> five;
    for (int i = 0; i < 5; ++i)
        five << Hub().AddNewInterface(VoltageType, 0, true, true);
    ChooseMatchingBleSensorDialog many(five, Voltage, true);
    ASSERT_EQ(many.GetCandidateList()->count(), 6);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(many.GetCandidateList()->item(i)->text().contains(five[i]->GetDeviceName())) << i;
    // Five candidates take rows 0 to 4, and the row for none follows at 5. It is preselected here,
    // as it was with zero and with two candidates.
    EXPECT_EQ(many.GetSelectedRow(), 5);
}

TEST_F(HardwareSetupDisplay, AFinishedFirmwareUpgradeDisconnectsTheSensorAndTheNextRefreshReconnectsIt)
{
    AddSensor(Voltage, 1);
    BLEInterface* iface = Connect(VoltageType, Voltage);
    ASSERT_NE(iface, nullptr);
    ASSERT_TRUE(iface->IsConnected());
    VNHardwareSetupDisplayWidget display(nullptr);
    EXPECT_TRUE(display.GetRows().isEmpty());

    // Progress, another family and a failure change nothing.
    RaiseStatus(Voltage, VoltageType, 50, false);
    // The upgrade is finished, but its type, 1000, is not that of the connected sensor, so the
    // strip must ignore it.
    RaiseStatus(Voltage, 1000, 100, true);
    EXPECT_TRUE(iface->IsConnected());
    EXPECT_FALSE(display.IsReconnectPending());
    RaiseStatus(Voltage, VoltageType, 100, true, true);
    EXPECT_FALSE(display.IsReconnectPending());

    // The one report that counts: right type, finished and not failed. The sensor is disconnected
    // at once, and the strip remembers that it has to reconnect it.
    RaiseStatus(Voltage, VoltageType, 100, true);
    EXPECT_TRUE(display.IsReconnectPending());
    EXPECT_FALSE(iface->IsConnected());
    // Refresh uses up the pending mark and starts the reconnection, which the poll below
    // completes. The sensor gets no row meanwhile, and the count of 1 shows that its old interface
    // was used again.
    display.Refresh();
    EXPECT_FALSE(display.IsReconnectPending());
    EXPECT_TRUE(display.GetRows().isEmpty());
    PollConnections();
    EXPECT_TRUE(iface->IsConnected());
    EXPECT_EQ(CountInterfaces(VoltageType), 1);
}

TEST_F(HardwareSetupDisplay, TheStripWithTwoDevicesIsDrawn)
{
    ASSERT_TRUE(mBridgeScanner.Advertise(QStringLiteral("NimboTemperature 200-025"), -40));
    ASSERT_TRUE(mBridgeScanner.Advertise(Voltage, -55));
    VNHardwareSetupDisplayWidget display(nullptr);
    display.Refresh();
    display.resize(420, 160);
    display.show();
    HandOutPostedEvents();
    EXPECT_TRUE(display.GetConnectionLabel()->isVisible());
    EXPECT_TRUE(display.GetScrollArea()->isVisible());
    const QImage image = display.grab().toImage();
    QDir().mkpath(QStringLiteral("out"));
    EXPECT_TRUE(image.save(QStringLiteral("out/display.png")));
    // Something besides the background is drawn where the rows are.
    const QRect rows = display.GetScrollArea()->geometry();
    // Taken two pixels in from the bottom right corner of the scroll area, where the two rows
    // leave empty space. The loops visit every second pixel in both directions and count those of
    // another colour.
    const QRgb background = image.pixel(rows.right() - 2, rows.bottom() - 2);
    int other = 0;
    for (int y = rows.top(); y < rows.bottom(); y += 2) {
        for (int x = rows.left(); x < rows.right(); x += 2)
            other += image.pixel(x, y) != background ? 1 : 0;
    }
    EXPECT_GT(other, 100);

    // Switched off, the strip stays hidden while rows come and go.
    display.SetShown(false);
    // The strip is switched off, but the scan is still followed: the third row is made and kept
    // without becoming visible.
    ASSERT_TRUE(mBridgeScanner.Advertise(QStringLiteral("NimboVoltage 300-031"), -60));
    display.Refresh();
    EXPECT_EQ(display.GetRows().size(), 3);
    EXPECT_FALSE(display.GetScrollArea()->isVisible());
}

TEST_F(HardwareSetupDisplay, OnAnOlderAnalogInterfaceTheUserIsAskedToSaveAndAFailedSaveStopsEverything)
{
    const struct
    {
        const char* mCase;
        ZAskButton::Enum mAnswer;
    } cases[] = { { "yes, but the save fails", ZAskButton::Yes }, { "cancel", ZAskButton::Cancel } };
    ASSERT_TRUE(mBridgeScanner.Advertise(Voltage, -50));
    Hub().SetCurrentInterfaceType(9);
    VNHardwareSetupDisplayWidget display(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mCase);
        // Looked up anew in each round. A stopped attempt must leave the row on the strip, or the
        // second round would find none.
        BleSensorListItem* row = display.FindRow(Voltage);
        ASSERT_NE(row, nullptr);
        QSignalSpy finished(row, &BleSensorListItem::ConnectFinished);
        mAsker->Answer(QStringLiteral("SaveBeforeWirelessSetup"), c.mAnswer);
        Events();
        Click(row);
        // Stopping at the question still has to report an end to the attempt, with false, so that
        // a listener is not left waiting.
        ASSERT_EQ(finished.size(), 1);
        EXPECT_FALSE(finished.first().first().toBool());
        // Nothing converted, nothing tried.
        EXPECT_EQ(Hub().GetCurrentInterfaceType(), 9);
        EXPECT_TRUE(Events().isEmpty());
        EXPECT_EQ(VisibleNotice(), nullptr);
    }
    const QList<ScriptedAsker::Request> questions
        = mAsker->RequestsOf(QStringLiteral("SaveBeforeWirelessSetup"));
    // One question for each round: the failed save in the first does not keep the second click
    // from asking again.
    ASSERT_EQ(questions.size(), 2);
    EXPECT_EQ(int(questions.first().mQuestion.mButtons),
        int(ZAskButton::Yes | ZAskButton::No | ZAskButton::Cancel));
}

// A connection that takes 2 s stalls the main thread for those 2 s behind the notice, which is up
// before the device is asked, and then succeeds.
TEST_F(HardwareSetupDisplay, ASlowConnectStallsBehindTheNoticeForItsOwnTimeOnly)
{
    AddSensor(Voltage, 1);
    DeviceOf(Voltage)->SetConnectDelayMs(2000);
    VNHardwareSetupDisplayWidget display(nullptr);
    display.Refresh();
    BleSensorListItem* row = display.FindRow(Voltage);
    ASSERT_NE(row, nullptr);
    QSignalSpy finished(row, &BleSensorListItem::ConnectFinished);
    bool noticeBeforeTheDevice = false;
    qint64 askedAtMs = -1;
    OnInterfaceAdded during(Hub(), [&] {
        noticeBeforeTheDevice = VisibleNotice() != nullptr;
        // Records the time at which the interface is added, just before the device is asked. Being
        // equal to the start time, it shows that nothing was waited for before the attempt.
        askedAtMs = Clock().NowMs();
    });
    const qint64 startMs = Clock().NowMs();
    Click(row);
    const qint64 stallMs = Clock().NowMs() - startMs;
    EXPECT_TRUE(noticeBeforeTheDevice);
    EXPECT_EQ(askedAtMs, startMs) << "the notice is shown before the attempt, not after a wait";
    ASSERT_EQ(finished.size(), 1);
    EXPECT_TRUE(finished.first().first().toBool());
    // With a device delay of 2000 ms, a stall from 2000 to 2499 ms passes. A further wait of half
    // a second or more within the attempt would fail the next check.
    EXPECT_GE(stallMs, 2000);
    EXPECT_LT(stallMs, 2500) << "the attempt waits for the device, not for its own time-outs";
    // Puts the measured time into the test report, where it can be followed between runs.
    RecordProperty("connect_stall_ms", int(stallMs));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    DeleteLater();
    EXPECT_EQ(VisibleNotice(), nullptr);
}

// A row of an interface built before its driver read the device's name takes the name when the
// answer arrives; a name for another interface leaves it as it is.
TEST_F(HardwareSetupDisplay, AConnectedRowTakesTheNameTheDriverReadsLater)
{
    AddSensor(Voltage, 1);
    auto* iface = dynamic_cast<BLEInterface*>(Hub().AddInterface(VoltageType, 0));
    ASSERT_NE(iface, nullptr);
    QWidget list;
    // The row is built directly on an interface without a strip around it. It belongs to the list
    // widget, which deletes it at the end of the test.
    auto* row = new BleSensorListItem(iface, &list);
    EXPECT_EQ(row->GetName(), QString()) << "no driver has answered yet";

    ASSERT_TRUE(iface->ConnectToHardware(Voltage));
    ASSERT_NE(iface->GetBleDriver(), nullptr);
    EXPECT_EQ(iface->GetBleDriver()->GetCachedName(), Voltage);
    // The row shows the display name, which begins with the name the driver read but may be
    // longer. The text field and the device id must both follow from that same name.
    EXPECT_EQ(row->GetName(), GetDeviceDisplayName(iface));
    EXPECT_TRUE(row->GetName().startsWith(Voltage)) << row->GetName().toStdString();
    EXPECT_EQ(row->GetNameField()->text(), BleSensorListItem::FormatName(row->GetName()));
    EXPECT_EQ(row->GetDeviceID(), DeviceIdFromName(row->GetName()));

    const QString shown = row->GetName();
    auto* other = dynamic_cast<BLEInterface*>(Hub().AddInterface(VoltageType, 0));
    ASSERT_NE(other, nullptr);
    Korvel::InterfaceEventArgs elsewhere(other);
    // The event reaches the row through the hub although it concerns another interface. The row
    // has to compare the interface in the event with its own before it takes a name.
    Hub().OnInterfaceNameChanged.Raise(Hub(), elsewhere);
    EXPECT_EQ(row->GetName(), shown);
}
