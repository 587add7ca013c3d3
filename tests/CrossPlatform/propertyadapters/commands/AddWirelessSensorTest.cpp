/*
 * Checks the command that adds a wireless interface before its device is present: the device id it
 * picks, its undo and redo, and the point from which both stop acting. The fixture registers one
 * model name and scans through a simulated bridge, and the device itself exists only in a test
 * that calls Advertise(). A connection then takes three steps in order: ConnectToHardware(),
 * Settle() to let the simulated messages arrive, and a poll of the hub.
 */
#include "tests/CrossPlatform/propertyadapters/commands/SensorCommandsFixture.h"

#include "CrossPlatform/propertyadapters/commands/AddWirelessSensorUndoCommand.h"
#include "hardware/interfaces/wireless/BLEInterface.h"
#include "hardware/transports/ble/ProccesName.h"
#include "tests/support/ble/DeviceNames.h"
#include "tests/support/ble/SimulatedBLEDevice.h"
#include "tests/support/ble/sensor/SimulatedWirelessSensor.h"

#include <memory>

namespace {

// Serves as both the interface type and the number before the colon in a place, so a sensor on the
// first channel reads "1025:0".
constexpr int NimboTemperature = 1025;
constexpr int WirelessTemperatureSensor = 20001;
// Starts with the model name that SetUp() registers for type 1025.
const QString DeviceName = QStringLiteral("NimboTemperature 100-025");

class AddWirelessSensor : public SensorCommands
{
protected:
    void SetUp() override
    {
        SensorCommands::SetUp();
        if (HasFatalFailure())
            return;
        SetBLEModelNames({ { QStringLiteral("NimboTemperature"), NimboTemperature } });
        ASSERT_TRUE(mBridgeScanner.StartScan());
    }
    void TearDown() override
    {
        // The undo stack goes before the hardware its commands work on, and the simulated device
        // is detached only after the hardware is gone. Tests that never advertise have no device
        // here, hence the null check.
        ZUndoStack::DestroyInstance();
        OrvikHardware::Destroy();
        if (mDevice)
            mDevice->Detach();
        SensorCommands::TearDown();
    }
    // The wireless sensor the bridge scanner lists, held by its simulated device.
    void Advertise()
    {
        ASSERT_TRUE(mBridgeScanner.Advertise(DeviceName, -50));
        SimulatedBLEDevice* device = mBridgeScanner.Device(DeviceName);
        ASSERT_NE(device, nullptr);
        // Kept in the fixture and not in the test body, so that the device stays attached until
        // TearDown() detaches it.
        mDevice = std::make_unique<SimulatedWirelessSensor>(DeviceName, 1);
        mDevice->AttachTo(*device);
    }
    void Settle()
    {
        // Waits for each device the scanner names, and a device that is not done in time fails the
        // test without ending it.
        for (const QString& name : DeviceNames(mBridgeScanner)) {
            if (SimulatedBLEDevice* device = mBridgeScanner.Device(name))
                EXPECT_TRUE(device->WaitUntilDelivered(5000));
        }
    }
    static bool Listed(const QUuid& euid)
    {
        // False also for an interface that an undo has parked; that one is found through
        // FindRemovedInterface().
        return OrvikHardware::Instance()->GetInterfaceByEUID(euid) != nullptr;
    }

    std::unique_ptr<SimulatedWirelessSensor> mDevice;
};

} // namespace

TEST_F(AddWirelessSensor, TheFirstCartWithoutADeviceIdIsCartOne)
{
    const struct
    {
        int mModel;
        int mDevice;
        int mExpected;
    } cases[] = { { 1029, 0, 1 }, { 1029, 3, 3 }, { NimboTemperature, 0, 0 } };
    // Only model 1029 with id 0 is raised to 1. A given id such as 3 is kept, and another model
    // keeps its 0. The commands are never pushed, so the constructor alone must settle the id.
    for (const auto& row : cases) {
        const AddWirelessSensorUndoCommand command(QStringLiteral("Cart"), row.mModel, row.mDevice);
        EXPECT_EQ(command.GetDeviceId(), row.mExpected) << row.mModel << " " << row.mDevice;
        EXPECT_EQ(command.text(), QStringLiteral("Add Cart"));
    }
}

TEST_F(AddWirelessSensor, UndoTakesTheInterfaceAndItsSensorsOffAndRedoBringsTheSameBack)
{
    auto* command
        = new AddWirelessSensorUndoCommand(QStringLiteral("Nimbo Temperature"), NimboTemperature, 0);
    Push(command);
    const QUuid interfaceEuid = command->GetInterfaceUuid();
    auto* iface = dynamic_cast<BLEInterface*>(mHub->GetInterfaceByEUID(interfaceEuid));
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->GetType(), NimboTemperature);
    // This sensor is added outside the undo stack, so the command learns of it only when it is
    // undone. Undo must move it to the unconnected sensors, and redo must put it back on the same
    // channel.
    OrvikSensor* sensor
        = iface->AddSensorToChannel(iface->GetOrvikChannels().value(0), WirelessTemperatureSensor, false);
    ASSERT_TRUE(sensor);
    const QUuid sensorEuid = sensor->GetEUID();

    Undo();
    EXPECT_FALSE(Listed(interfaceEuid));
    // The interface is parked and not destroyed, which keeps the pointer valid for the checks
    // after undo and redo.
    EXPECT_EQ(mHub->FindRemovedInterface(interfaceEuid), iface);
    EXPECT_EQ(SensorOn(iface->GetOrvikChannels().value(0)), nullptr);
    EXPECT_EQ(Where(sensorEuid), "unconnected");
    Redo();
    EXPECT_TRUE(Listed(interfaceEuid));
    EXPECT_EQ(UuidOn(iface->GetOrvikChannels().value(0)), sensorEuid);
    // A second round shows that redo left the command able to undo again, with the same interface
    // object and the sensor back at "1025:0".
    Undo();
    Redo();
    EXPECT_EQ(mHub->GetInterfaceByEUID(interfaceEuid), iface);
    EXPECT_EQ(Where(sensorEuid), QStringLiteral("%1:0").arg(NimboTemperature));
}

TEST_F(AddWirelessSensor, OnceTheRealDeviceConnectedUndoAndRedoDoNothing)
{
    Advertise();
    auto* command
        = new AddWirelessSensorUndoCommand(QStringLiteral("Nimbo Temperature"), NimboTemperature, 0);
    Push(command);
    auto* iface = dynamic_cast<BLEInterface*>(mHub->GetInterfaceByEUID(command->GetInterfaceUuid()));
    ASSERT_NE(iface, nullptr);
    ASSERT_TRUE(iface->ConnectToHardware(DeviceName));
    // The messages have to be delivered before the poll, after which the interface must count as
    // connected.
    Settle();
    mHub->PollForConnections();
    ASSERT_TRUE(iface->IsConnected());

    Undo();
    EXPECT_TRUE(Listed(command->GetInterfaceUuid()));
    // Once the device has connected, undo leaves the interface listed and makes the command
    // inactive, so the redo and undo that follow change nothing either.
    EXPECT_FALSE(command->IsActive());
    Redo();
    Undo();
    EXPECT_TRUE(Listed(command->GetInterfaceUuid()));
}
