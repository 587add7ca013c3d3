#include "hardware/interfaces/wireless/BLEInterface.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/transports/ble/ProccesName.h"
#include "hardware/transports/usb/UsbDriverMgrList.h"
#include "tests/bridge/server/BridgeLoopbackFixture.h"
#include "tests/support/ble/sensor/SimulatedWirelessSensor.h"

#include <QCoreApplication>
#include <QDir>

#include "framework/core/paths/ProgramPaths.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <memory>

namespace {

// The hub whose bridge scanner is the main program's client of the bridge, which runs on the
// simulated air in this process.
class WirelessThroughBridge : public ::testing::Test, public BridgeLoopbackFixture
{
protected:
    void SetUp() override
    {
        SetResourceDir(QDir(QCoreApplication::applicationDirPath()));
        ASSERT_TRUE(ZDatasheetCatalog::Instance().Load());
        ASSERT_TRUE(ZHWResourceInfo::Instance().BuildStringMaps(QStringLiteral("enu")));
        SetBLEModelNames({ { QStringLiteral("NimboVoltage"), 1031 } });
        UsbDriverMgrList::DeleteManagers();
        UsbDriverMgrList::CreateManagers(true);
        Start(WaitMs);
        HardwareBuses buses;
        buses.mBridgeScanner = [this] { return static_cast<ZBLEScanner*>(mClient.get()); };
        OrvikHardware::Create(true, std::move(buses));
        mHub = OrvikHardware::Instance();
    }
    void TearDown() override
    {
        OrvikHardware::Destroy();
        Stop();
        UsbDriverMgrList::DeleteManagers();
    }

    OrvikHardware* mHub = nullptr;
};

TEST_F(WirelessThroughBridge, AVoltageSensorOnTheSimulatedAirRecordsOneSecondOfSamples)
{
    const QString name = QStringLiteral("NimboVoltage 500-031");
    std::shared_ptr<SimulatedPeripheral> peripheral = mRadio->AddPeripheral(31, name);
    SimulatedWirelessSensor device(name, 1);
    device.SetSignal(0, [](qint64 index) { return 1000 + index; });
    device.AttachTo(*peripheral);
    ASSERT_TRUE(mClient->StartScan());
    ASSERT_TRUE(Advertise(31));
    mClock.AdvanceMs(WinBLEServer::ReportIntervalMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ClientNames().contains(name); }, WaitMs));

    auto* iface = dynamic_cast<BLEInterface*>(mHub->AddInterface(1031, 0));
    ASSERT_NE(iface, nullptr);
    ASSERT_TRUE(iface->ConnectToHardware(name));
    iface->PollForConnections();
    ASSERT_TRUE(iface->IsConnectionConfirmed());
    OrvikSensor* sensor = iface->GetOrvikChannels()[0]->GetOrvikSensor();
    ASSERT_NE(sensor, nullptr);
    sensor->SetSamplePeriod(0.01);
    ASSERT_EQ(mHub->StartSampling(false), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return device.IsSampling(); }, WaitMs));
    for (int step = 0; step < 100; ++step)
        mClock.AdvanceMs(10);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            mHub->PollForData();
            return sensor->GetSampleCount() >= 100;
        },
        WaitMs));
    mHub->StopSampling(false, false);
    EXPECT_EQ(device.SamplesSent(0), 100);
    EXPECT_EQ(sensor->GetSampleCount(), 100);
    EXPECT_EQ(sensor->FindMeasurementById(0)->GetMacro()->GetValue(), 1099.0);

    iface->ConnectToHardware(QString());
    device.Detach();
}

} // namespace
