/*
 * Drives TolvaneInterface against a simulated USB device and judges it by the requests the device
 * recorded and by the state the interface reports. Most tests share one path: Simulate sets up
 * mSimulated, sensors are plugged into it, Connect attaches an interface of a given type, and
 * PollForConnections turns plugs into sensors that SensorOn looks up. The order matters, since
 * attaching already sends requests and depends on the version the device was given. ClearRequests
 * marks the point from which requests count. The last test does without Connect and lets the hub
 * build the interface from the bus.
 */
#include "hardware/interfaces/sensorbus/TolvaneInterface.h"
#include "hardware/interfaces/handheld/HVXInterface.h"
#include "tests/hardware/interfaces/sensorbus/SensorBusInterfaceFixture.h"
#include "tests/hardware/manager/UsbArrivalFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/hardware/StarterCatalogFixture.h"

#include <gtest/gtest.h>

namespace {

using SensorBusConnection = SensorBusInterface;

// Attaches and detaches once per row, because what connecting does depends on the product and, for
// product 2, on the version: 1.7 tries the RAM patch and needs a start before reads, 2.1 does
// neither.
TEST_F(SensorBusConnection, ConnectingRunsEachProductsOwnSteps)
{
    struct Case
    {
        const char* name;
        int product;
        int major, minor;
        bool patchTried;
        bool startForRead;
        // Matched as a substring of the recorded text, so the trailing space in "IN 242 " keeps a
        // longer request number from matching. One match is expected per row.
        const char* request;
    };
    const Case cases[] = {
        { "product 2, version 1.7", 2, 1, 7, true, true, "IN 242 " },
        { "product 2, version 2.1", 2, 2, 1, false, false, "IN 242 " },
        { "the handheld", 6, 2, 1, false, false, "OUT 138 v=0x0001" },
        { "product 8", 8, 2, 1, false, false, "IN 242 " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Simulate(c.product);
        // The version has to be in place before Connect, which is when the patch is decided on.
        mSimulated->SetInterfaceInfo(c.major, c.minor);
        LogCapture log;
        TolvaneInterface& iface = Connect(OrvikInterface::TypeForUsbProductCode(c.product));
        EXPECT_TRUE(iface.IsConnected());
        EXPECT_EQ(iface.GetUsbProductId(), c.product);
        EXPECT_EQ(log.Contains(QStringLiteral("LoadRamPatch")), c.patchTried);
        EXPECT_EQ(iface.NeedsStartForRead(), c.startForRead);
        EXPECT_EQ(mSimulated->RequestTexts().filter(QLatin1String(c.request)).size(), 1);
        EXPECT_TRUE(iface.SetUsbDriver(nullptr));
        EXPECT_FALSE(iface.IsConnected());
        EXPECT_EQ(iface.GetTolvaneDevice(), nullptr);
        EXPECT_EQ(iface.GetUsbProductId(), 0);
        // Checked after the detach because it is the counterpart of the request in the table:
        // value 0x0001 goes out on connecting, 0x0000 on leaving.
        if (c.product == TolvaneInterface::HandheldProduct)
            EXPECT_TRUE(
                mSimulated->RequestTexts().contains(QStringLiteral("OUT 138 v=0x0000 i=0x0000 wrapped")));
    }
}

// Covers both ways of finding plugs: type 3 asks with request 241, type 16 with request 236 and
// reports UsesPlugMask. In either case the sensor has to appear on port 0 alone.
TEST_F(SensorBusConnection, PlugsAreReadPortByPortOrAsOneMask)
{
    struct Case
    {
        int type;
        const char* request;
    };
    for (const Case& c : { Case { 3, "IN 241 " }, Case { 16, "IN 236 " } }) {
        SCOPED_TRACE(c.type);
        Simulate(OrvikInterface::UsbProductCodeForType(c.type));
        PlugForceSensor(0);
        TolvaneInterface& iface = Connect(c.type);
        EXPECT_EQ(iface.UsesPlugMask(), c.type == 16);
        // Type 16 has no catalog entry: its two ports are laid out here.
        while (iface.GetOrvikChannels().size() < 2) {
            auto* port = new OrvikInterfaceChannel;
            // The number is taken from the list's size before the append, so it equals the index:
            // 0 for the first port, 1 for the second.
            port->SetChannelNumber(iface.GetOrvikChannels().size());
            port->SetPlugDetect(true);
            port->SetKind(OrvikInterfaceChannel::SensorBusPort);
            iface.AppendChannel(port);
        }
        mSimulated->ClearRequests();
        iface.PollForConnections();
        EXPECT_FALSE(mSimulated->RequestTexts().filter(QLatin1String(c.request)).isEmpty());
        ASSERT_NE(SensorOn(0), nullptr);
        EXPECT_EQ(SensorOn(1), nullptr);
        mSimulated->RemoveSensor(0);
        iface.PollForConnections();
        EXPECT_EQ(SensorOn(0), nullptr);
    }
}

TEST_F(SensorBusConnection, BatteryHandheldFilesAndTheDeviceless)
{
    Simulate();
    TolvaneInterface& iface = Connect();
    EXPECT_EQ(iface.GetBatteryLevel(nullptr, nullptr), -1);
    mSimulated->SetBattery(55, 3);
    ASSERT_TRUE(iface.UpdateBatteryStatus());
    bool charging = false;
    bool full = false;
    EXPECT_EQ(iface.GetBatteryLevel(&charging, &full), 55);
    EXPECT_TRUE(charging);
    EXPECT_TRUE(full);

    QStringList names;
    const QString a = QStringLiteral("a");
    const QString b = QStringLiteral("b.hvx");
    EXPECT_FALSE(iface.ListHandheldExperiments(a, names));
    EXPECT_FALSE(iface.DownloadHandheldExperiment(a, b, a, true));
    EXPECT_FALSE(iface.UploadHandheldExperiment(a, b, a));
    EXPECT_FALSE(iface.DeleteHandheldExperiment(a, b));
    EXPECT_FALSE(iface.HandheldFileExists(a));
    EXPECT_TRUE(iface.GetLocalExperimentPath(a, b).isEmpty());
    EXPECT_TRUE(iface.GetHandheldExperimentPath(a, b).isEmpty());

    // From here on there is no device. The level falls back to -1 instead of keeping the 55 read
    // earlier, the requests return false, and the two polls at the end carry no expectation: they
    // must merely return.
    ASSERT_TRUE(iface.SetUsbDriver(nullptr));
    EXPECT_FALSE(iface.UpdateBatteryStatus());
    EXPECT_EQ(iface.GetBatteryLevel(nullptr, nullptr), -1);
    EXPECT_FALSE(iface.PrepareSampling());
    EXPECT_FALSE(iface.StartSampling(0));
    EXPECT_FALSE(iface.StopSampling());
    QVector<double> values;
    EXPECT_FALSE(iface.ReadFactoryCalibration(0, 1, values));
    quint8 bytes[4] = {};
    EXPECT_FALSE(iface.ReadSensorData(0, 4, bytes));
    EXPECT_FALSE(iface.WriteSensorData(0, 4, bytes));
    EXPECT_FALSE(iface.ZeroSensor(0));
    iface.PollForConnections();
    iface.PollForData();
}

TEST_F(SensorBusConnection, SensorServicesOfAPlacedSensor)
{
    OrvikSensor* force = PlaceForceSensor(0.1);
    ASSERT_NE(force, nullptr);
    QVector<double> values;
    ASSERT_TRUE(mInterface->ReadFactoryCalibration(1, 1, values));
    EXPECT_EQ(values, (QVector<double> { -32768, -50, 32767, 50 }));
    EXPECT_FALSE(mInterface->ReadFactoryCalibration(1, 2, values)) << "a short answer";
    EXPECT_FALSE(mInterface->ReadFactoryCalibration(1, 5000, values));

    mSimulated->ClearRequests();
    // The value goes out low byte first and cut to the given length: 0x1234 becomes 34 12 with
    // length 2 and 34 with length 1, each after a leading 09.
    EXPECT_TRUE(mInterface->SendSensorCommand(force, 0x1234, 2));
    EXPECT_TRUE(mInterface->SendSensorCommand(force, 0x1234, 1));
    EXPECT_TRUE(mInterface->ZeroSensor(1));
    const quint8 user[3] = { 1, 2, 3 };
    EXPECT_TRUE(mInterface->WriteUserCalibration(1, 3, user));
    quint8 back[3] = {};
    EXPECT_TRUE(mInterface->ReadUserCalibration(1, 3, back));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(back), 3), QByteArray("\x01\x02\x03", 3));
    EXPECT_FALSE(mInterface->ReadUserCalibration(1, 4, back)) << "fewer bytes came than asked for";
    // The first three requests since ClearRequests are the two commands and the zeroing; the
    // calibration transfers that follow are left out.
    EXPECT_EQ(mSimulated->RequestTexts().mid(0, 3),
        QStringList({ QStringLiteral("OUT 198 v=0x0000 i=0x0001 [09 34 12] wrapped"),
            QStringLiteral("OUT 198 v=0x0000 i=0x0001 [09 34] wrapped"),
            QStringLiteral("OUT 198 v=0x000e i=0x0001 wrapped") }));

    mSimulated->SetSensorReply(1, QByteArray("\x05\x06", 2));
    quint8 data[2] = {};
    EXPECT_TRUE(mInterface->ReadSensorData(1, 2, data));
    EXPECT_EQ(data[0], 5);
    // The one-shot read gives the device's channel bytes, 0 and 1: raw 256 through the calibration.
    EXPECT_NEAR(mInterface->ReadSingleSample(force->FindMeasurementById(1)), ForceOfRaw(256), 1e-9);
    EXPECT_TRUE(mSimulated->RequestTexts().contains(
        QStringLiteral("OUT 129 v=0x0000 i=0x0001 [64 00 02 00 00 00 01 00] wrapped")));
    EXPECT_EQ(mInterface->ReadSensorRangeCode(force), -1) << "no range register";
    EXPECT_TRUE(mInterface->ApplySensorRange(force, 2, 0)) << "no range command: nothing to send";

    EXPECT_FALSE(mInterface->IsInUse());
    // IsInUse depends on whether the placed sensor would let itself be removed, so a refusal turns
    // it to true. The refusal is lifted again before the fixture is torn down.
    mSensorLog->RefuseRemoval(true);
    EXPECT_TRUE(mInterface->IsInUse()) << "a sensor that refuses its removal keeps the interface";
    mSensorLog->RefuseRemoval(false);
}

TEST_F(SensorBusConnection, SamplePeriodRounding)
{
    struct Case
    {
        int type;
        double period;
        bool fast;
        double rounded;
    };
    const Case cases[] = {
        { 3, 0.0123456, false, 0.012 },
        { 3, 0.0004, false, 0.001 },
        { 3, 2.5, false, 2.5 },
        { 3, 0.0004, true, 0.001 },
        { TolvaneInterface::HandheldType, 0.00012, false, 0.0001 },
        { TolvaneInterface::HandheldType, 0.00001, false, 0.00005 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.period << " " << c.fast);
        // The simulated product stays the same in all rows; the type given to Connect is what
        // makes the rounding differ.
        Simulate(2, 2);
        PlugForceSensor(0);
        TolvaneInterface& iface = Connect(c.type);
        if (iface.GetOrvikChannels().isEmpty()) {
            auto* port = new OrvikInterfaceChannel;
            port->SetPlugDetect(true);
            port->SetKind(OrvikInterfaceChannel::SensorBusPort);
            iface.AppendChannel(port);
        }
        iface.PollForConnections();
        ASSERT_NE(SensorOn(0), nullptr);
        EXPECT_NEAR(iface.RoundSamplePeriod(SensorOn(0), c.period, c.fast), c.rounded, 1e-12);
        EXPECT_EQ(iface.RoundSamplePeriod(nullptr, c.period, c.fast), 0.0);
    }
}

TEST_F(SensorBusConnection, TheHandheldStartsItsSensorPortAndDrainsItsFirstPortsOnStop)
{
    Simulate(TolvaneInterface::HandheldProduct, 8);
    PlugForceSensor(1);
    TolvaneInterface& iface = Connect(TolvaneInterface::HandheldType);
    // The catalog's eight ports; the built-in sensor port is marked connected.
    ASSERT_EQ(iface.GetOrvikChannels().size(), 8);
    iface.GetOrvikChannels()[7]->SetPlugged(true);
    mSimulated->ClearRequests();
    iface.PollForConnections();
    EXPECT_TRUE(mSimulated->RequestTexts().contains(
        QStringLiteral("OUT 129 v=0x0000 i=0x0007 [00 00 00 00 00 00 01 00] wrapped")));
    ASSERT_NE(SensorOn(1), nullptr);
    mSimulated->ClearRequests();
    EXPECT_TRUE(iface.StopSampling());
    const QStringList requests = mSimulated->RequestTexts();
    // The stop goes to all eight ports although a sensor was plugged into port 1 alone, and that
    // port's pending bytes are read once.
    EXPECT_EQ(requests.filter(QStringLiteral("OUT 131 ")).size(), 8);
    EXPECT_EQ(requests.filter(QStringLiteral("IN 33 v=0x0000 i=0x0001 len=2")).size(), 1);
    QVector<QPair<QString, int>> choices;
    ASSERT_TRUE(iface.GetProbeChoices(4, choices));
    EXPECT_TRUE(choices.isEmpty()) << "sensor 136 is not in the catalog";
    ASSERT_TRUE(iface.GetProbeChoices(0, choices));
    EXPECT_FALSE(choices.isEmpty()) << "the sensor-bus sensors";
    // Emptied first because the call for port 0 filled it; the check then shows that port 99 is
    // accepted and adds nothing.
    choices.clear();
    EXPECT_TRUE(iface.GetProbeChoices(99, choices));
    EXPECT_TRUE(choices.isEmpty());
}

// Unlike the handheld, this type is stopped selectively: with two ports and a sensor on port 1, a
// single request 131 goes out, with index 1.
TEST_F(SensorBusConnection, ATavlaStopsOnlyThePortsThatHoldASensor)
{
    Simulate(8, 2);
    PlugForceSensor(1);
    TolvaneInterface& iface = Connect(TolvaneInterface::TavlaType);
    for (int index = 0; index < 2; ++index) {
        auto* port = new OrvikInterfaceChannel;
        port->SetChannelNumber(index);
        port->SetPlugDetect(true);
        iface.AppendChannel(port);
    }
    iface.PollForConnections();
    ASSERT_NE(SensorOn(1), nullptr);
    mSimulated->ClearRequests();
    EXPECT_TRUE(iface.StopSampling());
    EXPECT_EQ(mSimulated->RequestTexts().filter(QStringLiteral("OUT 131 ")),
        QStringList { QStringLiteral("OUT 131 v=0x0000 i=0x0001 wrapped") });
}

// The hub makes the sensor-bus interface itself from a simulated product 2 on the bus.
class SensorBusArrival : public StarterCatalogFixture
{
};

TEST_F(SensorBusArrival, TheFactoryMakesTheSensorBusInterfaceForItsTypes)
{
    OrvikHardware& hub = CreateHardware();
    auto simulated = std::make_shared<SimulatedSensorBusInterface>(Maker(), 2, 2);
    simulated->SetSensor(0, SimulatedSensor { 1001, QByteArray(), QByteArray() });
    mBus.Plug(simulated);
    hub.PollForConnections();
    ASSERT_EQ(hub.GetInterfaces().size(), 1);
    auto* iface = dynamic_cast<TolvaneInterface*>(hub.GetInterfaces().first());
    ASSERT_TRUE(iface);
    EXPECT_EQ(iface->GetType(), 3);
    EXPECT_TRUE(iface->IsConnected());
    // One poll is enough to create and attach the interface; the sensor on port 0 is expected
    // after this second one.
    hub.PollForConnections();
    ASSERT_NE(iface->GetOrvikChannels()[0]->GetOrvikSensor(), nullptr);
    // A type the hub can't make gives null, for which both casts are null too. The handheld type
    // has to pass both casts, so its object is a TolvaneInterface and an HVXInterface at once.
    for (int type = 0; type < 40; ++type) {
        std::unique_ptr<OrvikInterface> made(hub.CreateInterfaceObject(type, 0, true));
        EXPECT_EQ(dynamic_cast<TolvaneInterface*>(made.get()) != nullptr,
            TolvaneInterface::IsSensorBusType(type) || type == TolvaneInterface::HandheldType)
            << type;
        EXPECT_EQ(dynamic_cast<HVXInterface*>(made.get()) != nullptr, type == TolvaneInterface::HandheldType);
        if (made)
            EXPECT_EQ(made->GetType(), type);
    }
}

} // namespace
