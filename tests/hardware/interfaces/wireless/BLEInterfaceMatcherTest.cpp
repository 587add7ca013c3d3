/*
 * Plays simulated wireless sensors against the hub and checks which waiting interface an arriving
 * Bluetooth LE or USB device ends up with. Most tests set a device's records first, put waiting
 * interfaces in the hub's list, let the device arrive through CreateBLEInterface or a plugged
 * cable, and then poll. The poll is where a matcher decides, asks the listener or gives up, so
 * whatever it is to read has to be set before. The hub's events are turned into text lines by a
 * shared log, and the tests compare those lines. The remaining tests check sensor id collection,
 * scanning, the harvest question and a firmware step that outlives its matcher.
 */
#include "hardware/interfaces/wireless/BLEInterfaceMatcher.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/platform/IModifierSource.h"
#include "hardware/firmware/FirmwareProcedureTable.h"
#include "hardware/firmware/FirmwareStepWait.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/OrvikFirmwareDevice.h"
#include "hardware/firmware/OrvikFirmwareUpgradeRequestEventArgs.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikBLEDriverSensorIDAcquirer.h"
#include "hardware/manager/events/ConnectAndHarvestDataQueryEventArgs.h"
#include "hardware/manager/events/InterfaceMatchCompleteEventArgs.h"
#include "hardware/manager/events/InterfaceMatchQueryEventArgs.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "tests/hardware/interfaces/wireless/WirelessInterfaceFixture.h"
#include "tests/support/LogCapture.h"

#include <QBuffer>
#include <QFile>

#include <atomic>
#include <functional>
#include <optional>

namespace {

// The hub's match events as lines: "query 1029 n=2" and "complete 1029/1 <index of the saved
// interface in the list, or none>"; the query is answered with the given choice, or left alone.
class MatchEventLog : public ZEventHandlerHost
{
public:
    // The handlers are bound to this object's address, so a log must stay where it was
    // constructed.
    explicit MatchEventLog(OrvikHardware& hub)
        : mHub(hub)
    {
        hub.OnInterfaceMatchQuery.AddHandler(ZTwoArgDelegate(this, &MatchEventLog::OnQuery));
        hub.OnInterfaceMatchComplete.AddHandler(ZTwoArgDelegate(this, &MatchEventLog::OnComplete));
        hub.OnConnectAndHarvestDataQuery.AddHandler(ZTwoArgDelegate(this, &MatchEventLog::OnHarvest));
    }
    QStringList mLines;
    // An index into the query's candidates, not into the hub's interface list. While it is empty
    // the query goes back untouched, which the tests use as a declined choice.
    std::optional<int> mChoice;
    // Runs inside the query event, while the matcher still exists, so a test can look at what the
    // matcher holds at that moment.
    std::function<void()> mOnQuery;

private:
    void OnQuery(Korvel::IKorvel&, Korvel::InterfaceMatchQueryEventArgs& query)
    {
        mLines << QStringLiteral("query %1 n=%2").arg(query.mInterfaceType).arg(query.mCandidates.size());
        if (mChoice)
            query.mChoice = *mChoice;
        if (mOnQuery)
            mOnQuery();
    }
    void OnComplete(Korvel::IKorvel&, Korvel::InterfaceMatchCompleteEventArgs& done)
    {
        QVector<Korvel::IInterface*> list;
        mHub.CopyInterfaceList(list);
        // The list is copied when the event fires, so the index is the position at that moment.
        // With a blue and a red cart waiting in that order, a match with the red one logs
        // "complete 1029/1 1".
        const int index = list.indexOf(done.mInterface);
        mLines << QStringLiteral("complete %1/%2 %3")
                      .arg(done.mInterfaceType)
                      .arg(done.mSubtype)
                      .arg(index >= 0 ? QString::number(index) : QStringLiteral("none"));
    }
    void OnHarvest(Korvel::IKorvel&, Korvel::ConnectAndHarvestDataQueryEventArgs& query)
    {
        mLines << QStringLiteral("harvest");
        // Refusing makes AskConnectAndHarvest return false, so a test can tell an answered
        // question from one that was not put.
        query.mConnect = false;
    }
    OrvikHardware& mHub;
};

// Registered by pointer, so a test can change mShift between two calls without registering again.
class HeldKeys : public IModifierSource
{
public:
    bool IsShiftDown() const override { return mShift; }
    bool IsControlDown() const override { return false; }
    bool mShift = false;
};

// Gives each test a hub with three known model names and a fresh event log.
class WirelessMatching : public WirelessInterface
{
protected:
    void SetUp() override
    {
        WirelessInterface::SetUp();
        // The simulated devices' names begin with these model names, and the numbers are the
        // interface types the tests expect, as in "KobriCart 410-029" and 1029.
        SetBLEModelNames({ { QStringLiteral("KobriCart"), 1029 }, { QStringLiteral("NimboActuvo"), 1057 },
            { QStringLiteral("NimboVoltage"), 1031 } });
        // The log subscribes to the hub, so the base has to be set up first. Building it in place
        // keeps the address its handlers hold.
        mEvents.emplace(Hub());
    }
    void TearDown() override
    {
        // The registered source is a local of a test, so the registration is cleared before
        // anything else runs here.
        IModifierSource::Register(nullptr);
        // The log holds a reference to the hub and has to go before the base takes its set-up
        // down.
        mEvents.reset();
        WirelessInterface::TearDown();
    }
    // Waiting carts of the colours, as a reopened experiment leaves them.
    QVector<OrvikInterface*> WaitingCarts(std::initializer_list<int> colours)
    {
        QVector<OrvikInterface*> carts;
        // The colour is passed as the subtype; 1 is red and 2 is blue here. The carts are added in
        // the order given, and the expected list indexes count on that.
        for (int colour : colours)
            carts << Hub().AddNewInterface(1029, colour, true, true);
        return carts;
    }
    // Returns the first matcher in the hub's list, or null. The pointer is borrowed: a poll or a
    // reset can remove the matcher, so ask again afterwards instead of keeping it.
    BLEInterfaceMatcher* ListedMatcher()
    {
        QVector<Korvel::IInterface*> list;
        Hub().CopyInterfaceList(list);
        for (Korvel::IInterface* iface : list) {
            if (auto* matcher = dynamic_cast<BLEInterfaceMatcher*>(iface))
                return matcher;
        }
        return nullptr;
    }

    std::optional<MatchEventLog> mEvents;
};

} // namespace

// portOn and accessoryId are what the simulated cart reports; events is the expected log with its
// lines joined by commas.
struct CartCase
{
    const char* name;
    bool portOn;
    int accessoryId;
    const char* events;
};

class WirelessCartMatching : public WirelessMatching, public ::testing::WithParamInterface<CartCase>
{
};

// A red cart arrives while a blue and a red cart, both bare, wait.
TEST_P(WirelessCartMatching, TheCartsAccessoryDecidesOnTheFirstPoll)
{
    SimulatedWirelessSensor& device = AddSensor(QStringLiteral("KobriCart 410-029"), 2);
    // Record 10 carries the cart's colour. The interface is requested with subtype 0 below, yet
    // the matcher reports subtype 1, which comes from this byte.
    device.SetNvr(10, QByteArray(1, '\x01'));
    device.SetAccessoryId(GetParam().accessoryId);
    device.SetAccessoryPortOn(GetParam().portOn);
    WaitingCarts({ 2, 1 });
    // Null means that no waiting cart was bound at once; a matcher stands in the list instead and
    // decides on a later poll.
    EXPECT_EQ(Hub().CreateBLEInterface(1029, 0, QStringLiteral("KobriCart 410-029"), true, false), nullptr);
    BLEInterfaceMatcher* matcher = ListedMatcher();
    ASSERT_NE(matcher, nullptr);
    EXPECT_FALSE(matcher->IsSaved());
    EXPECT_EQ(matcher->GetSubType(), 1);
    // While the user is asked, the cart's plain accessory is known, under its own id only.
    QString accessories;
    // Runs during the first poll below, where the matcher is still listed. For accessory 3 the
    // loop collects "3+", the plus standing for attached, and the other four ids add nothing.
    mEvents->mOnQuery = [&] {
        for (int id = 1; id <= 5; ++id) {
            for (Korvel::IHardwareAccessory* accessory : matcher->GetAccessories(id))
                accessories += QStringLiteral("%1%2").arg(id).arg(accessory->IsAttached() ? "+" : "-");
        }
    };
    PollConnections();
    EXPECT_EQ(mEvents->mLines.join(QLatin1Char(',')), QString::fromLatin1(GetParam().events));
    // The condition groups as (no lines or id not 3), so only the case with accessory 3 expects
    // "3+". With id 7 there is no query, the hook does not run and the string stays empty.
    EXPECT_EQ(accessories,
        mEvents->mLines.isEmpty() || GetParam().accessoryId != 3 ? QString() : QStringLiteral("3+"));
    // Released or declined, it leaves the list by the next poll.
    PollConnections();
    EXPECT_EQ(ListedMatcher(), nullptr);
}

// Complete names the red cart, second in the list; nobody is asked.
const CartCase CartCases[] = {
    { "NoAccessory", false, 0, "complete 1029/1 1" },
    { "AnswerAboveFiveIsNone", true, 7, "complete 1029/1 1" },
    { "AnAccessoryNeitherCarriesMakesTheUserChoose", true, 3, "query 1029 n=2" },
};

// The case name becomes part of the test's name, so it must be unique within the array and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, WirelessCartMatching, ::testing::ValuesIn(CartCases),
    [](const ::testing::TestParamInfo<CartCase>& info) { return std::string(info.param.name); });

TEST_F(WirelessMatching, ADeclinedChoiceRemovesTheMatcherWithoutACompleteEvent)
{
    // The arriving cart is red and both waiting carts are blue. The query still offers two
    // candidates, so a different colour does not rule a waiting cart out when no better one
    // exists.
    AddSensor(QStringLiteral("KobriCart 411-029"), 2).SetNvr(10, QByteArray(1, '\x01'));
    WaitingCarts({ 2, 2 });
    Hub().CreateBLEInterface(1029, 0, QStringLiteral("KobriCart 411-029"), true, false);
    ASSERT_NE(ListedMatcher(), nullptr);
    PollConnections();
    // Comparing the whole list also proves that no complete line followed the query.
    EXPECT_EQ(mEvents->mLines, QStringList { QStringLiteral("query 1029 n=2") });
    EXPECT_EQ(ListedMatcher(), nullptr);
}

// The matcher's cart is in the middle of a firmware upgrade step when File > New resets the hardware and
// deletes the matcher: the step keeps the cart's Bluetooth LE driver to its end and reads it alive after
// its wait.
TEST_F(WirelessMatching, AMatcherRemovedDuringAnUpgradeStepLeavesTheStepItsDriver)
{
    SimulatedWirelessSensor& cart = AddSensor(QStringLiteral("KobriCart 412-029"), 2);
    cart.SetNvr(10, QByteArray(1, '\x01'));
    cart.SetFirmware(1, 4, QStringLiteral("Mar52019103000"));
    WaitingCarts({ 2, 2 });
    Hub().CreateBLEInterface(1029, 0, QStringLiteral("KobriCart 412-029"), true, false);
    BLEInterfaceMatcher* matcher = ListedMatcher();
    ASSERT_NE(matcher, nullptr);
    FirmwareUpgradeManager* firmware = FirmwareUpgradeManager::Instance();
    // The manager finds the device by the matcher's own driver, which ties the upgrade step below
    // to the object that the reset removes.
    OrvikFirmwareDevice* device = firmware->FindDeviceByDriver(matcher->GetBleDriver());
    ASSERT_NE(device, nullptr) << "the matcher's cart is offered its upgrade";
    device->SetForced(true);
    device->SetState(OrvikFirmwareDevice::ToBeRequested);
    // The step reads its device through the driver after its wait, as a write would.
    std::atomic<bool> aliveAfterTheWait { false };
    // Takes the driver before the wait and compares it afterwards. The flag becomes true only if
    // the driver was there, is still the device's driver and still gives a device identifier.
    const FirmwareProcedureTable::Procedure procedure = [&aliveAfterTheWait](OrvikFirmwareDevice& served) {
        OrvikBLEDriver* driver = served.GetBleDriver();
        FirmwareStepWait::SleepMs(1000);
        aliveAfterTheWait
            = driver && served.GetBleDriver() == driver && !driver->GetDeviceIdentifier().isEmpty();
        served.ReportResult(false);
        return true;
    };
    struct Answerer : ZEventHandlerHost
    {
        // Registered from within the request because the device id is first known there. The id is
        // kept so that the test can unregister the procedure at its end.
        FirmwareProcedureTable::Procedure mProcedure;
        uint32_t mDeviceId = 0;
        void On(FirmwareUpgradeManager&, OrvikFirmwareUpgradeRequestEventArgs& request)
        {
            request.mAccepted = true;
            mDeviceId = uint32_t(request.mDeviceId);
            FirmwareProcedureTable::Register(mDeviceId, mProcedure);
        }
    } answerer;
    answerer.mProcedure = procedure;
    firmware->UpgradeRequest.AddHandler(ZTwoArgDelegate(&answerer, &Answerer::On));
    // This poll raises the request, the answerer accepts it, and the step is running when the call
    // returns.
    firmware->Poll(Hub());
    ASSERT_TRUE(firmware->IsStepRunning());
    // Waits until the step really sleeps. It has then already taken its driver, so the reset below
    // falls in the middle of the step and not before it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Clock().SleepingThreadCount() == 1; }, WaitMs));

    Hub().ResetHardware();
    EXPECT_EQ(ListedMatcher(), nullptr);
    // The simulated clock has not moved since the step went to sleep, so the step cannot have
    // ended on its own.
    ASSERT_TRUE(firmware->IsStepRunning());

    // The step's wait sleeps in slices: the clock moves on while it sleeps.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Time moves only while a thread sleeps on the clock, by 1000 ms a round. Each round
            // then polls the manager and asks whether the step is over; WaitMs bounds the whole
            // wait.
            if (Clock().SleepingThreadCount() > 0)
                Clock().AdvanceMs(1000);
            firmware->Poll(Hub());
            return !firmware->IsStepRunning();
        },
        WaitMs));
    EXPECT_TRUE(aliveAfterTheWait.load());
    // The handler and the procedure refer to locals of this test, so both are removed before those
    // go out of scope. The handler goes first, while the manager still exists.
    firmware->UpgradeRequest.RemoveHandler(ZTwoArgDelegate(&answerer, &Answerer::On));
    FirmwareProcedureTable::Unregister(answerer.mDeviceId);
    FirmwareUpgradeManager::Destroy();
}

TEST_F(WirelessMatching, OneBareWaitingCartIsTakenWithoutAMatcher)
{
    AddSensor(QStringLiteral("KobriCart 412-029"), 2);
    const QVector<OrvikInterface*> carts = WaitingCarts({ 0 });
    // The call returns the waiting cart itself, so the match is made at once and no poll is
    // needed.
    EXPECT_EQ(
        Hub().CreateBLEInterface(1029, 0, QStringLiteral("KobriCart 412-029"), true, false), carts.first());
    EXPECT_EQ(ListedMatcher(), nullptr);
}

TEST_F(WirelessMatching, TheAcquirerCollectsTheControlBoardsPortIds)
{
    // ids are the reports by port, and stored is what the four slots hold afterwards. Three
    // reports give a complete set whose fourth slot is 2082, an id that no port reported; a fourth
    // report takes that slot and leaves the set incomplete.
    struct Case
    {
        QVector<int> ids;
        bool complete;
        QVector<int> stored;
    };
    const Case cases[] = {
        { { 1001, 0, 1002 }, true, { 1001, 0, 1002, 2082 } },
        // The fourth report ends it incomplete.
        { { 1001, 0, 1002, 7 }, false, { 1001, 0, 1002, 7 } },
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString name = QStringLiteral("NimboActuvo 40%1-057").arg(n++);
        SimulatedWirelessSensor& board = AddSensor(name, c.ids.size());
        for (int i = 0; i < c.ids.size(); ++i)
            board.SetSensorId(i, c.ids[i]);
        OrvikBLEDriver driver;
        ASSERT_TRUE(driver.ConnectToAddress(name));
        OrvikBLEDriverSensorIDAcquirer acquirer;
        EXPECT_TRUE(acquirer.Acquire(&driver));
        EXPECT_TRUE(acquirer.Detach());
        // Detaching works once; a second call reports false. The collected ids stay readable after
        // it, as the checks below rely on.
        EXPECT_FALSE(acquirer.Detach());
        EXPECT_EQ(acquirer.IsComplete(), c.complete);
        ASSERT_EQ(acquirer.GetCount(), 4);
        QVector<int> stored;
        for (int i = 0; i < 4; ++i)
            stored << acquirer.GetSensorId(i);
        EXPECT_EQ(stored, c.stored);
        // Slots run from 0 to 3, and an index just outside either end gives -1.
        EXPECT_EQ(acquirer.GetSensorId(4), -1);
        EXPECT_EQ(acquirer.GetSensorId(-1), -1);
        driver.DisconnectDevice();
    }
    // Another device gets no slots and never completes.
    AddSensor(QStringLiteral("NimboVoltage 100-031"), 1).SetSensorId(0, 1001);
    OrvikBLEDriver other;
    ASSERT_TRUE(other.ConnectToAddress(QStringLiteral("NimboVoltage 100-031")));
    OrvikBLEDriverSensorIDAcquirer ignoring;
    // Holds whether Acquire refuses the device or accepts it without completing; IsComplete is
    // asked only after an accepted Acquire.
    EXPECT_FALSE(ignoring.Acquire(&other) && ignoring.IsComplete());
    EXPECT_EQ(ignoring.GetCount(), 0);
}

TEST_F(WirelessMatching, ShiftAsksAboutASensorHoldingLoggedSamples)
{
    HeldKeys keys;
    IModifierSource::Register(&keys);
    SimulatedWirelessSensor& sensor = AddSensor(QStringLiteral("NimboVoltage 101-031"), 1);
    BLEInterface* iface = Connect(1031, QStringLiteral("NimboVoltage 101-031"));
    ASSERT_NE(iface, nullptr);
    // Samples logged, harvest-on-connect off.
    sensor.SetLogStatus(false, 40, 64, false);
    // Without Shift no event is raised and the answer is to connect. With Shift the log's handler
    // is asked and refuses, so the result is false.
    for (bool shift : { false, true }) {
        SCOPED_TRACE(shift);
        keys.mShift = shift;
        mEvents->mLines.clear();
        // Starts as the opposite of the expected value, so the check passes only if the call
        // writes it both ways.
        bool asked = !shift;
        const bool connect = Hub().AskConnectAndHarvest(iface, false, asked);
        EXPECT_EQ(asked, shift);
        EXPECT_EQ(connect, !shift);
        EXPECT_EQ(mEvents->mLines, shift ? QStringList { QStringLiteral("harvest") } : QStringList());
    }
}

TEST_F(WirelessMatching, ScanningFallsBackToTheBridgeWithoutADongle)
{
    // The dongle keeps refusing throughout, so once the bridge agrees, the success can come only
    // from the bridge.
    mDongleScanner.SetStartResult(false);
    mBridgeScanner.SetStartResult(false);
    EXPECT_FALSE(Hub().StartScanning());
    mBridgeScanner.SetStartResult(true);
    EXPECT_TRUE(Hub().StartScanning());
    EXPECT_FALSE(Hub().IsBLEDongleAvailable());
}

TEST_F(WirelessMatching, ASensorOnItsCableWhileConnectedOverTheRadioIsLeftAlone)
{
    SimulatedWirelessSensor& sensor = AddSensor(QStringLiteral("NimboVoltage 102-031"), 1);
    LogCapture log;
    auto cable = sensor.MakeUsbDevice(Maker(), 1031);
    // Still linked over the radio while the cable goes in.
    sensor.SetConnectedOverRadio(true);
    mBus.Plug(cable);
    PollConnections();
    // The second poll shows that the refusal is logged once and not again on each poll; the count
    // below is exactly 1.
    PollConnections();
    QVector<Korvel::IInterface*> listed;
    Hub().CopyInterfaceList(listed);
    EXPECT_TRUE(listed.isEmpty());
    EXPECT_EQ(
        log.Count(QStringLiteral("USB connection rejected due to possibly already being connected via BLE")),
        1);

    // Off the radio, the same cable makes the interface.
    mBus.Plug(sensor.MakeUsbDevice(Maker(), 1031));
    PollConnections();
    Hub().CopyInterfaceList(listed);
    EXPECT_EQ(listed.size(), 1);
}

TEST_F(WirelessMatching, AControlBoardIsMatchedOnceEveryPlugDetectedPortReported)
{
    // The shipped catalog: the board's three ports are plug-detected.
    QFile shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/datasheets.xml"));
    // The catalog is read from the directory of the test executable and has to be there for the
    // test to run.
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(shipped));

    struct Case
    {
        int reportedPorts;
        QStringList events;
    };
    const Case cases[] = {
        { 2, {} },
        // A port reporting 0 counts as reported.
        { 3, { QStringLiteral("query 1057 n=1"), QStringLiteral("complete 1057/0 0") } },
    };
    // The waiting board stays first in the list; the matchers come after it.
    Hub().AddNewInterface(1057, 0, true, true);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reportedPorts);
        const QString name = QStringLiteral("NimboActuvo 42%1-057").arg(n++);
        SimulatedWirelessSensor& board = AddSensor(name, c.reportedPorts);
        // The first case uses 1001 and 0 only, so the third port stays silent. The second case
        // adds 1002, and the middle port's 0 does not hold the match back.
        const int ids[] = { 1001, 0, 1002 };
        for (int port = 0; port < c.reportedPorts; ++port)
            board.SetSensorId(port, ids[port]);
        mEvents->mLines.clear();
        // Chooses the only candidate. A single waiting board is still put to the listener, hence
        // "query 1057 n=1" before the complete line.
        mEvents->mChoice = 0;
        EXPECT_EQ(Hub().CreateBLEInterface(1057, 0, name, true, false), nullptr);
        ASSERT_NE(ListedMatcher(), nullptr);
        PollConnections();
        EXPECT_EQ(mEvents->mLines, c.events);
        if (c.events.isEmpty()) {
            // Still waiting for a port, it keeps its link.
            ASSERT_NE(ListedMatcher(), nullptr);
            EXPECT_TRUE(ListedMatcher()->GetConnectionInfoText().startsWith(QLatin1String("tx/rx=")));
        }
    }
}

// colourRecord is the byte stored in record 10. boundToWaiting tells whether the first waiting
// cart holds a USB driver after the poll.
struct CableCartCase
{
    const char* name;
    int colourRecord;
    int accessoryId;
    const char* events;
    bool boundToWaiting;
};

class WirelessCableCart : public WirelessMatching, public ::testing::WithParamInterface<CableCartCase>
{
};

// A cart's cable arrives while two bare carts wait; a probed cart goes through the matcher.
TEST_P(WirelessCableCart, AProbedCartGoesThroughTheMatcher)
{
    SimulatedWirelessSensor& device = AddSensor(QStringLiteral("KobriCart 430-029"), 2);
    const QVector<OrvikInterface*> carts = WaitingCarts({ 1, 1 });
    auto cable = device.MakeUsbDevice(Maker(), 1029);
    device.SetNvr(10, QByteArray(1, char(GetParam().colourRecord)));
    device.SetAccessoryId(GetParam().accessoryId);
    device.SetAccessoryPortOn(true);
    mBus.Plug(cable);
    PollConnections();
    EXPECT_EQ(mEvents->mLines.join(QLatin1Char(',')), QString::fromLatin1(GetParam().events));
    // In the first case the query stays unanswered, so the waiting cart must be left without the
    // cable. In the second the cable is bound with no event at all.
    EXPECT_EQ(carts.first()->GetUsbDriver() != nullptr, GetParam().boundToWaiting);
}

const CableCartCase CableCartCases[] = {
    // Red with accessory 3: the matcher offers both bare carts; nobody answers.
    { "RedWithAccessory", 1, 3, "query 1029 n=2", false },
    // Answer 9 and no colour: not probed, the first waiting cart takes the cable.
    { "NotProbed", 0, 9, "", true },
};

INSTANTIATE_TEST_SUITE_P(Cases, WirelessCableCart, ::testing::ValuesIn(CableCartCases),
    [](const ::testing::TestParamInfo<CableCartCase>& info) { return std::string(info.param.name); });

TEST_F(WirelessMatching, ScannedDevicesFlaggedToBeConnectedAreConnectedTwoAPoll)
{
    const QStringList names = { QStringLiteral("NimboVoltage 120-031"),
        QStringLiteral("NimboVoltage 121-031"), QStringLiteral("NimboVoltage 122-031") };
    for (const QString& name : names) {
        AddSensor(name, 1);
        mBridgeScanner.MarkToBeConnected(name);
    }
    // Copies the list anew on each call and counts only interfaces of type 1031 that have a
    // Bluetooth LE driver.
    const auto connected = [this] {
        QVector<Korvel::IInterface*> listed;
        Hub().CopyInterfaceList(listed);
        return std::count_if(listed.begin(), listed.end(),
            [](Korvel::IInterface* iface) { return iface->GetType() == 1031 && iface->GetBleDriver(); });
    };
    // Three devices are flagged. The first poll connects two of them and the second the remaining
    // one, giving 2 and then 3.
    PollConnections();
    EXPECT_EQ(connected(), 2);
    PollConnections();
    EXPECT_EQ(connected(), 3);
}

TEST_F(WirelessMatching, AControlBoardsPortsOfferTheBoardsSensorGroups)
{
    BLEInterfaceMatcher board(1057, 0, QStringLiteral("NimboActuvo 440-057"), false);
    // A plain interface of the same type supplies the expected choices, so the matcher is held to
    // the same list for each port instead of to fixed names.
    BLEInterface reference(1057, 0);
    BLEInterfaceMatcher cart(1029, 0, QStringLiteral("KobriCart 440-029"), false);
    // The range runs past both ends of ports 0 to 2. Outside them the call still returns true but
    // offers nothing, and the cart matcher does so for every port tried.
    for (int port = -1; port <= 4; ++port) {
        SCOPED_TRACE(port);
        QVector<QPair<QString, int>> offered;
        QVector<QPair<QString, int>> expected;
        EXPECT_TRUE(board.GetChannelSensorChoices(port, offered));
        reference.GetChannelSensorChoices(port, expected);
        EXPECT_EQ(offered, expected);
        // The shipped catalog lists sensors of the sensor port's group.
        if (port == 2)
            EXPECT_FALSE(offered.isEmpty());
        if (port < 0 || port > 2)
            EXPECT_TRUE(offered.isEmpty());
        QVector<QPair<QString, int>> none;
        EXPECT_TRUE(cart.GetChannelSensorChoices(port, none));
        EXPECT_TRUE(none.isEmpty());
    }
}

namespace {
// The hub's set-up saved and read back, as reopening an experiment does: the interfaces wait.
void Reopen(OrvikHardware& hub)
{
    QDomDocument document;
    QDomElement hardware = document.createElement(QStringLiteral("Hardware"));
    document.appendChild(hardware);
    ASSERT_EQ(hub.Save(hardware), 0);
    QDomDocument reread;
    // Going through text means that only what Save wrote into the XML can come back.
    ASSERT_TRUE(reread.setContent(document.toString()));
    // The hub is emptied first, so that the loaded interfaces replace the old ones instead of
    // joining them.
    hub.ResetHardware();
    ASSERT_EQ(hub.Load(reread.documentElement()), 0);
}
} // namespace

TEST_F(WirelessMatching, AReopenedExperimentBindsItsCartAndItsBoardToTheDevicesThatArrive)
{
    QFile shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/datasheets.xml"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(shipped));
    OrvikInterface* cart = Hub().AddNewInterface(1029, 1, true, true);
    ASSERT_NE(cart, nullptr);
    // The saved accessory is what settles the match later: two bare red carts and an arriving
    // accessory 3 would lead to a question.
    ASSERT_TRUE(cart->SetAccessoryType(3));
    // A board keeps its place in the file only with a sensor on it.
    OrvikInterface* savedBoard = Hub().AddNewInterface(1057, 0, true, true);
    ASSERT_NE(savedBoard, nullptr);
    // The ids sit on channels 2 and 3 as the acquirer stores them for a three-port board: 1001
    // from the sensor port and 2082 in the fourth slot.
    ASSERT_NE(savedBoard->AddSensorToChannel(savedBoard->GetOrvikChannels()[2], 1001, false), nullptr);
    ASSERT_NE(savedBoard->AddSensorToChannel(savedBoard->GetOrvikChannels()[3], 2082, false), nullptr);
    Reopen(Hub());
    QVector<OrvikInterface*> waitingCarts = Hub().GetSavedInterfaces(1029, true);
    ASSERT_EQ(waitingCarts.size(), 1);
    ASSERT_EQ(Hub().GetSavedInterfaces(1057, true).size(), 1);
    QVector<Korvel::IInterface*> listed;
    Hub().CopyInterfaceList(listed);
    // Taken before the cart arrives; the expected complete line names this position.
    const int savedCart = listed.indexOf(waitingCarts.first());

    // The red cart with accessory 3 over the radio: the saved cart, nobody asked.
    SimulatedWirelessSensor& device = AddSensor(QStringLiteral("KobriCart 450-029"), 2);
    device.SetNvr(10, QByteArray(1, '\x01'));
    device.SetAccessoryId(3);
    device.SetAccessoryPortOn(true);
    EXPECT_EQ(Hub().CreateBLEInterface(1029, 0, QStringLiteral("KobriCart 450-029"), true, false), nullptr);
    PollConnections();
    // Equality with a single line also shows that no query came before it.
    EXPECT_EQ(mEvents->mLines, QStringList { QStringLiteral("complete 1029/1 %1").arg(savedCart) });
    // Gives the finished matcher a poll to leave the list before the board arrives.
    PollConnections();

    // The board on its cable goes through the matcher to the waiting board, which takes the cable.
    mEvents->mLines.clear();
    // The earlier check found exactly one waiting board, so this is not null. It is fetched before
    // the cable goes in because a bound board may no longer count as waiting.
    OrvikInterface* waitingBoard = Hub().GetSavedInterfaces(1057, true).value(0);
    SimulatedWirelessSensor& board = AddSensor(QStringLiteral("NimboActuvo 451-057"), 3);
    // Its motor ports empty, the temperature sensor on its sensor port as saved.
    for (int port = 0; port < 3; ++port)
        board.SetSensorId(port, port == 2 ? 1001 : 0);
    mBus.Plug(board.MakeUsbDevice(Maker(), 1057));
    PollConnections();
    EXPECT_NE(waitingBoard->GetUsbDriver(), nullptr);
    Hub().CopyInterfaceList(listed);
    // A board created beside the waiting one would make this 2.
    EXPECT_EQ(std::count_if(listed.begin(), listed.end(),
                  [](Korvel::IInterface* iface) { return iface->GetType() == 1057; }),
        1)
        << "no second board";
    EXPECT_TRUE(mEvents->mLines.isEmpty()) << "nobody asked";
}

TEST_F(WirelessMatching, TwoSavedRedCartsLeaveTheChoiceToTheListener)
{
    // Neither saved cart carries the arriving cart's accessory: the listener chooses the second.
    for (int i = 0; i < 2; ++i)
        ASSERT_NE(Hub().AddNewInterface(1029, 1, true, true), nullptr);
    Reopen(Hub());
    const QVector<OrvikInterface*> waiting = Hub().GetSavedInterfaces(1029, true);
    ASSERT_EQ(waiting.size(), 2);
    QVector<Korvel::IInterface*> listed;
    Hub().CopyInterfaceList(listed);

    SimulatedWirelessSensor& device = AddSensor(QStringLiteral("KobriCart 452-029"), 2);
    device.SetNvr(10, QByteArray(1, '\x01'));
    device.SetAccessoryId(3);
    device.SetAccessoryPortOn(true);
    // Index 1 picks the second candidate. The complete line counts in the hub's list instead, so
    // the expected number is looked up from waiting[1].
    mEvents->mChoice = 1;
    Hub().CreateBLEInterface(1029, 0, QStringLiteral("KobriCart 452-029"), true, false);
    PollConnections();
    EXPECT_EQ(mEvents->mLines,
        (QStringList { QStringLiteral("query 1029 n=2"),
            QStringLiteral("complete 1029/1 %1").arg(listed.indexOf(waiting[1])) }));
}

TEST_F(WirelessMatching, ACartsFanOrMotorIsAnOutputOnTheMatchersLastChannel)
{
    // outputType is the id the output must report and name is its text; accessoryId is what the
    // cart answers.
    struct Case
    {
        int accessoryId;
        int outputType;
        const char* name;
    };
    const Case cases[] = { { 1, 7, "Fan Accessory" }, { 4, 12, "Motor Accessory" } };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accessoryId);
        const QString name = QStringLiteral("KobriCart 46%1-029").arg(n++);
        SimulatedWirelessSensor& device = AddSensor(name, 2);
        device.SetNvr(10, QByteArray(1, '\x01'));
        device.SetAccessoryId(c.accessoryId);
        device.SetAccessoryPortOn(true);
        // Two blue carts for a red arrival make the matcher ask, and the check needs that query
        // because it runs in the hook.
        WaitingCarts({ 2, 2 });
        Hub().CreateBLEInterface(1029, 0, name, true, false);
        BLEInterfaceMatcher* matcher = ListedMatcher();
        ASSERT_NE(matcher, nullptr);
        QString seen;
        mEvents->mOnQuery = [&] {
            // Reads the output from the last channel and compares it with the accessory held under
            // the cart's id; both must be the same object. The fan gives "7 Fan Accessory 1 1",
            // the ones standing for available and same object.
            OrvikOutput* output = matcher->GetOrvikChannels().last()->GetOrvikOutput();
            const QVector<Korvel::IHardwareAccessory*> held = matcher->GetAccessories(c.accessoryId);
            seen = output ? QStringLiteral("%1 %2 %3 %4")
                                .arg(output->GetOutputID())
                                .arg(output->GetName())
                                .arg(output->IsAvailable())
                                .arg(held.size() == 1 && held.first() == output)
                          : QStringLiteral("none");
        };
        PollConnections();
        EXPECT_EQ(seen, QStringLiteral("%1 %2 1 1").arg(c.outputType).arg(QLatin1String(c.name)));
        // The hook captures this round's locals and its matcher, so it is cleared before the next
        // poll, during which the declined matcher leaves.
        mEvents->mOnQuery = nullptr;
        PollConnections();
        EXPECT_EQ(ListedMatcher(), nullptr);
        // Removes this round's waiting carts, so the next round starts with two again and not
        // four.
        Hub().ResetHardware();
    }
}
