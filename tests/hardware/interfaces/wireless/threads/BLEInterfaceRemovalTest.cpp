#include "tests/hardware/interfaces/wireless/WirelessInterfaceFixture.h"

namespace {

const QString RemovedSensorName = QStringLiteral("NimboVoltage 400-031");

// The device's data and its removal arrive on the transport's thread while the main thread polls;
// only the next connection poll takes the interface off the hub.
TEST_F(WirelessInterface, ARemovalDuringDataFromTheTransportThreadTakesTheInterfaceAtTheNextPoll)
{
    SimulatedWirelessSensor& device = AddSensor(RemovedSensorName, 1);
    device.SetSignal(0, [](qint64 index) { return index * 3; });
    BLEInterface* iface = Connect(1031, RemovedSensorName);
    ASSERT_NE(iface, nullptr);
    OrvikSensor* sensor = SensorOn(iface, 0);
    ASSERT_NE(sensor, nullptr);
    sensor->SetSamplePeriod(0.001);
    ASSERT_EQ(mHub->StartSampling(false), 0);
    Run(200, [&](qint64 elapsed) {
        // Frames are still on their way when the device goes.
        if (elapsed == 120)
            device.PowerOff();
    });
    mHub->StopSampling(false, false);
    EXPECT_TRUE(mHub->GetInterfaces().contains(iface));
    mLog->Take();

    PollConnections();
    EXPECT_FALSE(mHub->GetInterfaces().contains(iface));
    EXPECT_EQ(mLog->Take().filter(QStringLiteral("interface-removed")),
        QStringList { QStringLiteral("interface-removed 1031") });
}

} // namespace
