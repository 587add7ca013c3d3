#include "hardware/interfaces/universal/RQ940Interface.h"
#include "tests/hardware/manager/UsbArrivalFixture.h"
#include "tests/support/hardware/StarterCatalogFixture.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"

namespace {

// The hub makes the universal interface itself from a simulated RQ620 on the bus.
class UniversalInterfaceArrival : public StarterCatalogFixture
{
protected:
    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        mHub = &CreateHardware();
        mEvents.emplace(*mHub);
        mSimulated->SetStoredCalibration(SimulatedUniversalInterface::StoredCalibrationBlock(0, 0, 0, 0));
        mSimulated->SetSensor(0, SimulatedSensor { 1001, QByteArray(), QByteArray() });
    }
    void TearDown() override
    {
        mEvents.reset();
        StarterCatalogFixture::TearDown();
    }

    OrvikHardware* mHub = nullptr;
    std::optional<InterfaceEventLog> mEvents;
    std::shared_ptr<SimulatedUniversalInterface> mSimulated
        = std::make_shared<SimulatedUniversalInterface>(Maker(), 14);
};

TEST_F(UniversalInterfaceArrival, TheRQ620ArrivesConnectedStaysListedUnpluggedAndIsBoundAgain)
{
    mBus.Plug(mSimulated);
    mHub->PollForConnections();
    ASSERT_EQ(mHub->GetInterfaces().size(), 1);
    auto* iface = dynamic_cast<RQ940Interface*>(mHub->GetInterfaces().first());
    ASSERT_TRUE(iface);
    EXPECT_EQ(iface->GetType(), RQ940Interface::RQ620Type);
    EXPECT_TRUE(iface->IsConnected());
    EXPECT_EQ(mHub->GetCurrentInterfaceType(), RQ940Interface::RQ620Type);
    EXPECT_EQ(mEvents->Take(), QStringList({ "Added 22", "Connected 22" })) << "no channel is announced";

    mSimulated->SetPortStatus(1u << 0);
    mHub->PollForConnections();
    EXPECT_TRUE(mEvents->Take().contains(QStringLiteral("SensorConnected 1001")));
    OrvikSensor* sensor = iface->GetOrvikChannels()[0]->GetOrvikSensor();
    ASSERT_TRUE(sensor);

    mBus.Unplug(mSimulated);
    mHub->PollForConnections();
    EXPECT_EQ(mHub->GetInterfaces(), QVector<Korvel::IInterface*>({ iface })) << "it is in use";
    EXPECT_FALSE(iface->IsConnected());
    const QStringList gone = mEvents->Take();
    EXPECT_EQ(gone.mid(0, 2), QStringList({ "Disconnected 22", "SensorDisconnected 1001" }));
    EXPECT_TRUE(gone.contains(QStringLiteral("ChannelDisconnected")));
    // The sensor waits without a port or interface, keeping the channel it sat on.
    EXPECT_EQ(iface->GetOrvikChannels()[0]->GetOrvikSensor(), nullptr);
    EXPECT_EQ(mHub->GetUnconnectedSensors(), QVector<Korvel::ISensor*>({ sensor }));
    EXPECT_EQ(sensor->GetInterface(), nullptr);
    EXPECT_FALSE(sensor->IsConnected());
    EXPECT_EQ(sensor->GetOrvikChannels(), QVector<OrvikInterfaceChannel*>({ iface->GetOrvikChannels()[0] }));

    mBus.Plug(mSimulated);
    mHub->PollForConnections();
    EXPECT_EQ(mHub->GetInterfaces(), QVector<Korvel::IInterface*>({ iface }));
    EXPECT_TRUE(iface->IsConnected());
    EXPECT_EQ(iface->GetOrvikChannels()[0]->GetOrvikSensor(), sensor);
    EXPECT_TRUE(mHub->GetUnconnectedSensors().isEmpty());
    EXPECT_EQ(sensor->GetInterface(), iface);
    const QStringList back = mEvents->Take();
    // The port reports the sensor again, which takes it off the unconnected list.
    EXPECT_EQ(back.value(0), QStringLiteral("Connected 22"));
    EXPECT_TRUE(back.contains(QStringLiteral("SensorConnected 1001")));
    EXPECT_TRUE(back.contains(QStringLiteral("ChannelConnected")));
}

} // namespace
