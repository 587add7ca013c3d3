/*
 * Runs a table of connection edge cases against a hub with simulated wireless sensors, cables and
 * a clock. Each case is a function that drives the fixture through one scenario and folds what it
 * saw into a single string, which the one parameterised test compares with the expected text. The
 * outcome depends on the order of steps: sensors are set up before connecting, earlier events are
 * taken out of the log before the step under test, and the polls then move the connection on. A
 * case that binds a cable driver owns that driver and unbinds it before returning.
 */
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/OrvikFirmwareDevice.h"
#include "hardware/manager/events/ConnectAndHarvestDataQueryEventArgs.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"
#include "tests/hardware/interfaces/wireless/WirelessInterfaceFixture.h"
#include "tests/support/HeldModifiers.h"

#include <functional>

namespace {

const QString VoltageName = QStringLiteral("NimboVoltage 200-031");
const QString SkerritName = QStringLiteral("Skerrit3 200-024");
constexpr int SkerritForceSensorId = 130;
constexpr int TemperatureSensorId = 1001;
// An id the device can report in place of the one of its real sensor. The case that uses it
// expects the sensor already on the channel to stay, so the expected id remains 130 and does not
// become 221.
constexpr int CalibratedOnSensorPlaceholder = 221;

// Counts the hub's harvest queries.
class HarvestQueries : public ZEventHandlerHost
{
public:
    // Counting starts at construction, so the object has to exist before the step whose queries
    // are to be counted.
    explicit HarvestQueries(OrvikHardware& hub)
    {
        hub.OnConnectAndHarvestDataQuery.AddHandler(ZTwoArgDelegate(this, &HarvestQueries::OnQuery));
    }
    int mCount = 0;

private:
    void OnQuery(Korvel::IKorvel&, Korvel::ConnectAndHarvestDataQueryEventArgs&) { ++mCount; }
};

// Declared ahead because the two types need each other: the case's function takes the fixture, and
// the fixture has the case as its test parameter.
class WirelessConnection;

struct ConnectionCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters and digits.
    const char* mName;
    // Returns everything the case observed as text, so that one mismatch shows all the values
    // together.
    std::function<QString(WirelessConnection&)> mRun;
    const char* mExpected;
};

// The helpers are public because the lambdas of the table are not members of the fixture and reach
// it through a reference.
class WirelessConnection : public WirelessInterface, public ::testing::WithParamInterface<ConnectionCase>
{
public:
    // The caller owns the returned driver while an interface given it holds only a raw pointer.
    // The interface has to be handed nullptr before the driver goes out of scope.
    std::unique_ptr<SimulatedUsbDriver> Plug(SimulatedWirelessSensor& sensor)
    {
        return Attach(sensor.MakeUsbDevice(Maker(), 1031));
    }
    // The sensor's cable on the bus, for the hub's next poll to find.
    void PlugCable(SimulatedWirelessSensor& sensor) { mBus.Plug(sensor.MakeUsbDevice(Maker(), 1031)); }

    // The 1024 interface with sensors an experiment asked for on its ports, before any connection.
    BLEInterface* RequestedSkerrit(const QVector<int>& sensorIds)
    {
        auto* iface = dynamic_cast<BLEInterface*>(mHub->AddInterface(1024, 0));
        mHub->SetLoading(true);
        // The list's position is the port: the first id goes to channel 0, the second to channel
        // 1. The list must not be longer than the interface's channels, as the index is not
        // checked.
        for (int port = 0; port < sensorIds.size(); ++port)
            iface->AddSensorToChannel(iface->GetOrvikChannels()[port], sensorIds[port], false);
        mHub->SetLoading(false);
        // Drops the events of this set-up, so that a case reads only what its own steps cause.
        mLog->Take();
        return iface;
    }
    static int Count(const SimulatedWirelessSensor& sensor, const QString& prefix)
    {
        return CommandsOf(sensor, { prefix }).size();
    }
};

TEST_P(WirelessConnection, EdgeCase)
{
    // The whole string has to match, including separators and the order in which events were
    // logged.
    EXPECT_EQ(GetParam().mRun(*this), QString::fromUtf8(GetParam().mExpected));
}

const ConnectionCase ConnectionCases[] = {
    { "ShiftCountsAsNewLoggedData",
        [](WirelessConnection& f) {
            // Held until the lambda returns, so it covers the connection. The log status is the
            // same as in the next case, which leaves the shift key as the only cause of the query.
            HeldModifiers shift(true);
            HarvestQueries queries(f.Hub());
            f.AddSensor(VoltageName, 1).SetLogStatus(false, 10, 64, false);
            f.Connect(1031, VoltageName);
            return QStringLiteral("queries=%1").arg(queries.mCount);
        },
        "queries=1" },
    { "WithoutShiftAnOldLogIsNoQuery",
        [](WirelessConnection& f) {
            HeldModifiers none(false);
            HarvestQueries queries(f.Hub());
            f.AddSensor(VoltageName, 1).SetLogStatus(false, 10, 64, false);
            f.Connect(1031, VoltageName);
            return QStringLiteral("queries=%1").arg(queries.mCount);
        },
        "queries=0" },
    { "AnEmptyReportKeepsARequestedIdAndTheSameIdAnnouncesAgain",
        [](WirelessConnection& f) {
            BLEInterface* iface = f.RequestedSkerrit({ SkerritForceSensorId });
            SimulatedWirelessSensor& device = f.AddSensor(SkerritName, 2);
            iface->ConnectToHardware(SkerritName);
            // No sensor id has been set on the device yet, so this poll brings an empty report.
            // The requested 130 must survive it.
            f.PollConnections();
            const int kept = iface->ExpectedSensorId(0);
            f.Events();
            // The reported id now equals the expected one. It still has to announce the sensor, so
            // an unchanged id alone must not silence the report.
            device.SetSensorId(0, SkerritForceSensorId);
            f.PollConnections();
            return QStringLiteral("after empty=%1 after same=%2")
                .arg(kept)
                .arg(f.Events().filter(QStringLiteral("sensor-added")).join(QLatin1Char(',')));
        },
        "after empty=130 after same=sensor-added ch0" },
    { "OnlyTheLowestMarkedChannelIsAnnouncedPerPoll",
        [](WirelessConnection& f) {
            BLEInterface* iface = f.RequestedSkerrit({ SkerritForceSensorId, TemperatureSensorId });
            SimulatedWirelessSensor& device = f.AddSensor(SkerritName, 2);
            // Both ids are set before connecting, so the first poll finds two channels to
            // announce. It announces channel 0 only, and the second poll adds no further event.
            device.SetSensorId(0, SkerritForceSensorId);
            device.SetSensorId(1, TemperatureSensorId);
            iface->ConnectToHardware(SkerritName);
            f.PollConnections();
            const QStringList first = f.Events().filter(QStringLiteral("sensor-added"));
            f.PollConnections();
            const QStringList second = f.Events().filter(QStringLiteral("sensor-added"));
            return QStringLiteral("first=%1 second=%2").arg(first.join(','), second.join(','));
        },
        "first=sensor-added ch0 second=" },
    { "ThePlaceholderIdTakesThePresentSensorOfGroupFour",
        [](WirelessConnection& f) {
            SimulatedWirelessSensor& device = f.AddSensor(SkerritName, 2);
            device.SetSensorId(0, SkerritForceSensorId);
            BLEInterface* iface = f.Connect(1024, SkerritName);
            f.PollConnections();
            // Kept to compare by address later: the same id on a newly made sensor would give
            // same=0.
            OrvikSensor* placed = f.SensorOn(iface, 0);
            device.SetSensorId(0, CalibratedOnSensorPlaceholder);
            f.PollConnections();
            return QStringLiteral("sensor=%1 same=%2 expected=%3")
                .arg(f.SensorOn(iface, 0) ? f.SensorOn(iface, 0)->GetSensorID() : 0)
                .arg(placed && f.SensorOn(iface, 0) == placed)
                .arg(iface->ExpectedSensorId(0));
        },
        "sensor=130 same=1 expected=130" },
    { "AnOverflowNeverResets",
        [](WirelessConnection& f) {
            SimulatedWirelessSensor& device = f.AddSensor(VoltageName, 1);
            BLEInterface* iface = f.Connect(1031, VoltageName);
            f.Events();
            device.ReportDataError(3, 0);
            f.SettleDevices();
            // The same overflow is met first by the data poll and then, after a second report, by
            // the connection poll. Both announce code 3 and the driver stays through both.
            iface->PollForData();
            device.ReportDataError(3, 0);
            f.PollConnections();
            return QStringLiteral("%1 driver=%2")
                .arg(f.Events().filter(QStringLiteral("hardware error")).join(','))
                .arg(iface->GetBleDriver() ? "kept" : "dropped");
        },
        "hardware error code=3 type=1031,hardware error code=3 type=1031 driver=kept" },
    { "AReadErrorResetsOnlyThroughTheConnectionPoll",
        [](WirelessConnection& f) {
            SimulatedWirelessSensor& device = f.AddSensor(VoltageName, 1);
            BLEInterface* iface = f.Connect(1031, VoltageName);
            f.Events();
            device.ReportError(2);
            f.SettleDevices();
            iface->PollForData();
            // Has to be read between the two polls, because the connection poll that follows drops
            // the driver and would hide that the data poll had kept it.
            const bool kept = iface->GetBleDriver() != nullptr;
            device.ReportError(2);
            f.PollConnections();
            return QStringLiteral("%1 data poll kept=%2 connection poll kept=%3")
                .arg(f.Events().filter(QStringLiteral("hardware error")).join(','))
                .arg(kept)
                .arg(iface->GetBleDriver() != nullptr);
        },
        "hardware error code=2 type=1031,hardware error code=2 type=1031 data poll kept=1 connection poll "
        "kept=0" },
    { "OverUsbTheDeviceIsAnnouncedAtOnceWithoutTheLogCheck",
        [](WirelessConnection& f) {
            HarvestQueries queries(f.Hub());
            SimulatedWirelessSensor& device = f.AddSensor(VoltageName, 1);
            // A log that would matter over the air: the expected result shows neither a query nor
            // a single LOG_STATUS command once the cable is bound.
            device.SetLogStatus(true, 10, 64, true);
            auto* iface = dynamic_cast<BLEInterface*>(f.Hub().AddInterface(1031, 0));
            std::unique_ptr<SimulatedUsbDriver> usb = f.Plug(device);
            iface->SetUsbDriver(usb.get());
            // Events and commands up to here belong to binding the cable. Clearing both leaves
            // only what the connection poll does.
            f.Events();
            device.ClearCommands();
            f.SettleDevices();
            iface->PollForConnections();
            // Built before the driver is taken away, so that events of the unbinding cannot get
            // into the result.
            const QString result = QStringLiteral("%1 queries=%2 log reads=%3")
                                       .arg(f.Events().join(','))
                                       .arg(queries.mCount)
                                       .arg(WirelessConnection::Count(device, QStringLiteral("LOG_STATUS")));
            iface->SetUsbDriver(nullptr);
            return result;
        },
        "sensor-added ch0,interface-connected 1031,sensor-connected ch0 queries=0 log reads=0" },
    { "ACableTheFirmwareManagerKeepsSpeaksThroughTheInterfacesNewDriver",
        [](WirelessConnection& f) {
            SimulatedWirelessSensor& device = f.AddSensor(VoltageName, 1);
            auto* iface = dynamic_cast<BLEInterface*>(f.Hub().AddInterface(1031, 0));
            std::unique_ptr<SimulatedUsbDriver> usb = f.Plug(device);
            FirmwareUpgradeManager* firmware = FirmwareUpgradeManager::Instance();
            // Registered before the interface gets the cable, since the case is about an entry
            // that already exists when the interface makes its own driver.
            firmware->RegisterDevice(usb.get(), nullptr);
            OrvikFirmwareDevice* kept = firmware->FindDeviceByInterface(usb.get());
            iface->SetUsbDriver(usb.get());
            // Looks the entry up a second way, by the interface's driver instead of by the cable.
            // Both ways must lead to the same object.
            const bool bound = kept && iface->GetBleDriver()
                && firmware->FindDeviceByDriver(iface->GetBleDriver()) == kept;
            // The manager is a shared instance that outlives this case, while the cable driver is
            // destroyed at its end, so the entry has to go first.
            firmware->UnregisterDevice(usb.get(), nullptr);
            iface->SetUsbDriver(nullptr);
            // By now the entry is unregistered, so the pointer is only compared with null and not
            // followed.
            return QStringLiteral("kept=%1 bound=%2").arg(kept != nullptr).arg(bound);
        },
        "kept=1 bound=1" },
    { "ACableBoundToTheListedInterfaceAnnouncesItsKeptSensorOnce",
        [](WirelessConnection& f) {
            SimulatedWirelessSensor& device = f.AddSensor(VoltageName, 1);
            BLEInterface* iface = f.Connect(1031, VoltageName);
            OrvikSensor* kept = f.SensorOn(iface, 0);
            // A sensor in use stays on its channel while the link is gone.
            kept->AddUse();
            // Connecting to an empty name ends the wireless link while the interface stays listed
            // with the hub.
            iface->ConnectToHardware(QString());
            f.Events();
            // The cable is only put on the bus here, and the hub's poll has to match it to the
            // listed interface. The kept sensor is then reported connected once, though the
            // interface is reported twice.
            f.PlugCable(device);
            f.PollConnections();
            return QStringLiteral("%1 same=%2 cable=%3")
                .arg(f.Events().join(','))
                .arg(f.SensorOn(iface, 0) == kept)
                .arg(iface->GetUsbDriver() != nullptr);
        },
        "interface-connected 1031,interface-connected 1031,sensor-connected ch0 same=1 cable=1" },
    { "TheKeepAliveWaitsForTheConfirmedConnection",
        [](WirelessConnection& f) {
            SimulatedWirelessSensor& device = f.AddSensor(VoltageName, 1);
            auto* iface = dynamic_cast<BLEInterface*>(f.Hub().AddInterface(1031, 0));
            iface->ConnectToHardware(VoltageName);
            f.Clock().AdvanceMs(1);
            // The connection has been asked for but no connection poll has confirmed it, so this
            // data poll must send no NOP.
            iface->PollForData();
            const int unconfirmed = WirelessConnection::Count(device, QStringLiteral("NOP"));
            f.PollConnections();
            // One millisecond past the interval makes a keep-alive due. Of the two data polls only
            // the first sends it, because sending starts the interval anew.
            f.Clock().AdvanceMs(BLEInterface::KeepAliveIntervalMs + 1);
            iface->PollForData();
            iface->PollForData();
            // The device's command list was not cleared in between, so the earlier count is
            // subtracted.
            return QStringLiteral("unconfirmed=%1 confirmed=%2")
                .arg(unconfirmed)
                .arg(WirelessConnection::Count(device, QStringLiteral("NOP")) - unconfirmed);
        },
        "unconfirmed=0 confirmed=1" },
    { "AReconnectRequestDisconnectsAtEveryLaterPoll",
        [](WirelessConnection& f) {
            f.AddSensor(VoltageName, 1);
            BLEInterface* iface = f.Connect(1031, VoltageName);
            iface->RequestReconnect();
            // The request is not used up by the disconnect it causes. Connecting again succeeds,
            // yet the next poll drops the new driver as well.
            f.PollConnections();
            const bool first = iface->GetBleDriver() != nullptr;
            const bool again = iface->ConnectToHardware(VoltageName);
            f.PollConnections();
            return QStringLiteral("driver after request=%1 connect again=%2 driver after next poll=%3")
                .arg(first)
                .arg(again)
                .arg(iface->GetBleDriver() != nullptr);
        },
        "driver after request=0 connect again=1 driver after next poll=0" },
};

// The name generator puts the case's own name in place of an index, so a failure or a test filter
// names the scenario.
INSTANTIATE_TEST_SUITE_P(BLEInterface, WirelessConnection, ::testing::ValuesIn(ConnectionCases),
    [](const ::testing::TestParamInfo<ConnectionCase>& info) { return std::string(info.param.mName); });

} // namespace
