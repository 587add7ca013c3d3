#include "framework/core/timing/ZTimeSource.h"
#include "hardware/firmware/FirmwareProcedureTable.h"
#include "hardware/firmware/FirmwareTable.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/OrvikFirmwareDevice.h"
#include "hardware/firmware/OrvikFirmwareUpgradeRequestEventArgs.h"
#include "hardware/transports/ble/ProccesName.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/usb/UsbDriver.h"
#include "hardware/transports/usb/UsbDriverMgrList.h"
#include "tests/hardware/manager/UsbArrivalFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ble/sensor/SimulatedWirelessSensor.h"
#include "tests/support/hardware/RecordingInterface.h"
#include "tests/support/usb/SimulatedFirmwareTarget.h"

#include <QBuffer>
#include <QTest>

#include <atomic>
#include <memory>

namespace {

constexpr uint32_t UniversalInterfaceProduct = 12;

// The hub registers the maker's devices with the firmware manager as they come and go, and its
// connection poll drives the manager.
class FirmwareDevicePoll : public UsbArrival
{
protected:
    void SetUp() override
    {
        UsbArrival::SetUp();
        if (HasFatalFailure())
            return;
        FirmwareUpgradeManager::Instance();
        QByteArray versions = QByteArray(FirmwareTable::FindRow(22)->mFileName) + " 3.0\n";
        QBuffer file(&versions);
        file.open(QIODevice::ReadOnly);
        FirmwareTable::ReadVersions(file);
    }
    void TearDown() override
    {
        FirmwareProcedureTable::Unregister(UniversalInterfaceProduct);
        UsbArrival::TearDown();
        FirmwareTable::ResetVersions();
    }
    OrvikFirmwareDevice* FirmwareOf(int index) const
    {
        return FirmwareUpgradeManager::Instance()->FindDeviceByInterface(Listed(index)->GetUsbDriver());
    }
    // A universal interface whose Bluetooth LE driver reaches a wireless sensor with that log state
    // (and its hand-over on connection off) takes a cable; whether the firmware manager keeps it.
    bool RegisteredWithLog(bool logging, int logged)
    {
        SetBLEModelNames({ { "NimboVoltage", 1031 } });
        SimulatedWirelessSensor sensor("NimboVoltage 123-456", 1);
        sensor.SetFirmware(1, 4, QStringLiteral("x"));
        sensor.SetLogStatus(logging, logged, 64, false);
        // The sensor's own cable on a bus of its own, which the hub does not poll.
        SimulatedUsbBus sensorBus(2);
        auto cable = sensor.MakeUsbDevice(Maker(), 0x0420);
        sensorBus.Plug(cable);
        SimulatedUsbDriver link(cable, sensorBus.Present().last());
        OrvikBLEDriver ble;
        EXPECT_TRUE(ble.AttachUsbContext(&link, true));
        RecordingInterface* iface = AddInterface(QStringLiteral("R"), 13);
        iface->SetBleDriver(&ble);
        auto target = std::make_shared<SimulatedFirmwareTarget>(Maker(), UniversalInterfaceProduct);
        target->SetInfo(2, 0, "running");
        mBus.Plug(target);
        mHub->PollForConnections();
        UsbDriver* usb = iface->GetUsbDriver();
        EXPECT_NE(usb, nullptr);
        const bool registered = FirmwareUpgradeManager::Instance()->FindDeviceByInterface(usb) != nullptr;
        iface->SetBleDriver(nullptr);
        mBus.Unplug(target);
        mHub->PollForConnections();
        ble.AttachUsbContext(nullptr, false);
        return registered;
    }
};

TEST_F(FirmwareDevicePoll, APluggedInterfaceIsRegisteredAndItsStepKeepsTheBusUntilItEnds)
{
    auto target = std::make_shared<SimulatedFirmwareTarget>(Maker(), UniversalInterfaceProduct);
    target->SetInfo(2, 0, "running");
    mBus.Plug(target);
    mHub->PollForConnections();
    ASSERT_EQ(mHub->GetInterfaces().size(), 1);
    OrvikFirmwareDevice* device = FirmwareOf(0);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetState(), OrvikFirmwareDevice::Idle);
    EXPECT_EQ(device->GetTypeName(), "RQ940");

    // The property adapter's update command, and a step that waits five seconds on the worker.
    device->SetForced(true);
    device->SetState(OrvikFirmwareDevice::ToBeRequested);
    FirmwareUpgradeManager* firmware = FirmwareUpgradeManager::Instance();
    struct Answerer : ZEventHandlerHost
    {
        bool mAsked = false;
        void On(FirmwareUpgradeManager&, OrvikFirmwareUpgradeRequestEventArgs& request)
        {
            mAsked = true;
            request.mAccepted = true;
        }
    } answerer;
    firmware->UpgradeRequest.AddHandler(ZTwoArgDelegate(&answerer, &Answerer::On));
    FirmwareProcedureTable::Register(UniversalInterfaceProduct, [](OrvikFirmwareDevice& served) {
        ZTimeSource::SleepMs(5000);
        served.ReportResult(false);
        return true;
    });
    mHub->PollForConnections();
    EXPECT_TRUE(answerer.mAsked);
    ASSERT_TRUE(firmware->IsStepRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return mClock->SleepingThreadCount() == 1; }, 5000));

    // Unplugged meanwhile: the poll leaves the bus alone, so the step's driver stays.
    mBus.Unplug(target);
    mEvents->Take();
    mHub->PollForConnections();
    EXPECT_TRUE(mEvents->Take().isEmpty());
    EXPECT_NE(Listed(0)->GetUsbDriver(), nullptr);
    // Nor does a recording start and talk to the device meanwhile.
    {
        LogCapture log;
        EXPECT_NE(mHub->StartSampling(false), 0);
        EXPECT_FALSE(mHub->IsSampling());
        EXPECT_TRUE(log.Contains(QStringLiteral("refused while a firmware upgrade runs")));
    }

    ASSERT_TRUE(mClock->AdvanceMs(5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            mHub->PollForConnections();
            return !firmware->IsStepRunning();
        },
        5000));
    EXPECT_EQ(device->GetState(), OrvikFirmwareDevice::Finished);
    // The next poll hears the removal: a finished device goes with its driver.
    mHub->PollForConnections();
    EXPECT_TRUE(mEvents->Take().contains(QStringLiteral("Disconnected 13")));
    EXPECT_TRUE(firmware->CopyDevices().isEmpty());
}

} // namespace

// File > New (and Open) reset the hardware while an interface's upgrade step writes through its
// driver: the step keeps the driver to its end, and the interface comes back after it.
TEST_F(FirmwareDevicePoll, ANewExperimentDuringAnUpgradeStepLeavesTheStepItsDriver)
{
    auto target = std::make_shared<SimulatedFirmwareTarget>(Maker(), UniversalInterfaceProduct);
    target->SetInfo(2, 0, "running");
    mBus.Plug(target);
    mHub->PollForConnections();
    ASSERT_EQ(mHub->GetInterfaces().size(), 1);
    OrvikFirmwareDevice* device = FirmwareOf(0);
    ASSERT_NE(device, nullptr);
    device->SetForced(true);
    device->SetState(OrvikFirmwareDevice::ToBeRequested);
    FirmwareUpgradeManager* firmware = FirmwareUpgradeManager::Instance();
    struct Answerer : ZEventHandlerHost
    {
        void On(FirmwareUpgradeManager&, OrvikFirmwareUpgradeRequestEventArgs& request)
        {
            request.mAccepted = true;
        }
    } answerer;
    firmware->UpgradeRequest.AddHandler(ZTwoArgDelegate(&answerer, &Answerer::On));
    // The step reads its device through the driver after its wait, as a write would.
    auto productAfterTheWait = std::make_shared<std::atomic<int>>(-1);
    FirmwareProcedureTable::Register(
        UniversalInterfaceProduct, [productAfterTheWait](OrvikFirmwareDevice& served) {
            ZTimeSource::SleepMs(5000);
            *productAfterTheWait = served.GetUsbDriver() ? int(served.GetUsbDriver()->GetProductId()) : 0;
            served.ReportResult(false);
            return true;
        });
    mHub->PollForConnections();
    ASSERT_TRUE(firmware->IsStepRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return mClock->SleepingThreadCount() == 1; }, 5000));
    UsbDriver* stepDriver = firmware->GetStepUsbDriver();
    ASSERT_NE(stepDriver, nullptr);

    mHub->ResetHardware();
    EXPECT_TRUE(mHub->GetInterfaces().isEmpty());
    QList<UsbDriver*> held;
    UsbDriverMgrList::GetDevices(held, -1);
    EXPECT_EQ(held, QList<UsbDriver*>({ stepDriver })) << "the step's driver stays on its bus";

    ASSERT_TRUE(mClock->AdvanceMs(5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            mHub->PollForConnections();
            return !firmware->IsStepRunning();
        },
        5000));
    EXPECT_EQ(productAfterTheWait->load(), int(UniversalInterfaceProduct));
    // No second upgrade of the interface that comes back.
    FirmwareProcedureTable::Unregister(UniversalInterfaceProduct);
    // Handed back after the step: the interface, still plugged in, is found again.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            mHub->PollForConnections();
            return mHub->GetInterfaces().size() == 1;
        },
        5000));
}

TEST_F(FirmwareDevicePoll, ASensorThatLogsIsNotOfferedAnUpgrade)
{
    EXPECT_TRUE(RegisteredWithLog(false, 0));
    EXPECT_FALSE(RegisteredWithLog(true, 0));
    // A log that stays on the sensor until asked for does not hold it back.
    EXPECT_TRUE(RegisteredWithLog(false, 12));
}
