/*
 * Checks the BlueZ side of the bridge without needing Bluetooth hardware. The first test runs a
 * scanner and a device on the real layer and expects refusals that come quickly and are logged.
 * The other two give BluezDeviceQuery plain values: addresses to be written as text, and a
 * hand-built object listing in which it must find the device of an address.
 */
#include "bridge/bluez/BluezDeviceLayer.h"
#include "bridge/bluez/BluezDeviceQuery.h"
#include "bridge/device/WinBLEDevice.h"
#include "bridge/device/WinBLEScanner.h"
#include "tests/support/LogCapture.h"

#include <QBluetoothLocalDevice>
#include <QDBusObjectPath>

#include <gtest/gtest.h>

#include <chrono>

// The bridge's real device layer where this machine has no Bluetooth adapter (and may have no system
// bus): scanning does not start and a device does not connect, each said in the log and answered
// before its wait ends.
TEST(BluezLayer, WithoutAnAdapterNothingStartsAndEveryAnswerComesInTime)
{
    // With an adapter present the real layer could scan and connect, so the expected refusals
    // would not hold; the skip ends the test here.
    if (!QBluetoothLocalDevice::allDevices().isEmpty())
        GTEST_SKIP() << "this machine has a Bluetooth adapter";
    // The default waits; their connect step is the upper bound for both timed answers below.
    const BleDeviceLayer::Waits waits;
    // One log serves both blocks, so their checks look for different texts.
    LogCapture log;
    {
        WinBLEScanner scanner(MakeBluezDeviceLayer());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(scanner.StartScan());
        // An answer that took a whole connect step would mean that a wait had run out, not that
        // the missing adapter had been noticed.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(waits.mConnectStepMs));
        EXPECT_FALSE(scanner.IsScanning());
        EXPECT_TRUE(log.Contains("no Bluetooth adapter"));
        // Stopping a scan that never began answers false as well.
        EXPECT_FALSE(scanner.StopScan());
    }
    {
        BleDeviceLayer layer = MakeBluezDeviceLayer();
        // The device is built directly, with no scanner having found it; its means of making a
        // link and its waits come from the layer.
        WinBLEDevice device(0xA1B2C3D4E5F6, "Polar A", 24, 0, false, layer.mMakeLink, layer.mWaits);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(device.Connect(0));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(waits.mConnectStepMs));
        EXPECT_FALSE(device.IsConnected());
        EXPECT_TRUE(log.Contains("WinBLEDevice::Connect Failed to get Device"));
    }
}

TEST(BluezDeviceQuery, WritesAddressesAsBlueZDoes)
{
    // Six bytes, highest first, as two upper-case hexadecimal digits apiece. Leading zero bytes
    // stay, so 0x7 still fills six groups.
    EXPECT_EQ(BluezDeviceQuery::AddressText(0xA1B2C3D4E5F6), "A1:B2:C3:D4:E5:F6");
    EXPECT_EQ(BluezDeviceQuery::AddressText(0x7), "00:00:00:00:00:07");
}

// A listing as BlueZ's object manager gives it: the adapter, devices with and without a name, a
// service object below a device, and a device object that lacks its address.
TEST(BluezDeviceQuery, FindsTheDeviceOfAnAddressInBlueZsListing)
{
    using Interfaces = BluezDeviceQuery::InterfaceMap;
    // Maps an object path to its interfaces, and an interface name to its properties.
    QMap<QDBusObjectPath, Interfaces> objects;
    objects.insert(QDBusObjectPath("/org/bluez/hci0"),
        Interfaces { { "org.bluez.Adapter1", { { "Address", "00:1A:7D:DA:71:13" }, { "Powered", true } } } });
    objects.insert(QDBusObjectPath("/org/bluez/hci0/dev_A1_B2_C3_D4_E5_F6"),
        Interfaces { { "org.freedesktop.DBus.Properties", {} },
            { "org.bluez.Device1",
                { { "Address", "A1:B2:C3:D4:E5:F6" }, { "Connected", true }, { "Name", "Polar Strap" } } } });
    objects.insert(QDBusObjectPath("/org/bluez/hci0/dev_A1_B2_C3_D4_E5_F6/service000c"),
        Interfaces { { "org.bluez.GattService1", { { "UUID", "0000180d-0000-1000-8000-00805f9b34fb" } } } });
    objects.insert(QDBusObjectPath("/org/bluez/hci0/dev_00_00_00_00_00_07"),
        Interfaces {
            { "org.bluez.Device1", { { "Address", "00:00:00:00:00:07" }, { "Connected", false } } } });
    objects.insert(QDBusObjectPath("/org/bluez/hci0/dev_0A_0B_0C_0D_0E_0F"),
        Interfaces { { "org.bluez.Device1", { { "Address", "0a:0b:0c:0d:0e:0f" } } } });
    // An entry without an address can match no lookup, and it must not keep the search from
    // finding the others.
    objects.insert(QDBusObjectPath("/org/bluez/hci0/dev_broken"),
        Interfaces { { "org.bluez.Device1", { { "Name", "No Address" } } } });

    struct Case
    {
        const char* mWhat;
        quint64 mAddress;
        bool mFound;
        bool mConnected;
        const char* mName;
    };
    // Only a Device1 entry counts: the adapter's address is in the listing too, yet must not be
    // found. The case of the digits must not matter, since 0x0A0B0C0D0E0F has to match
    // 0a:0b:0c:0d:0e:0f. A missing Connected property reads as false and a missing name as empty.
    const Case cases[] = {
        { "connected, with its own name", 0xA1B2C3D4E5F6, true, true, "Polar Strap" },
        { "not connected, nameless", 0x7, true, false, "" },
        { "written in lower case, no connection state", 0x0A0B0C0D0E0F, true, false, "" },
        { "the adapter's own address", 0x001A7DDA7113, false, false, "" },
        { "an address BlueZ does not know", 0x112233445566, false, false, "" },
    };
    for (const Case& test : cases) {
        const IAdvertisementSource::RemoteDevice remote
            = BluezDeviceQuery::FindDevice(objects, test.mAddress);
        EXPECT_EQ(remote.mFound, test.mFound) << test.mWhat;
        EXPECT_EQ(remote.mConnected, test.mConnected) << test.mWhat;
        // QString compares null and empty as equal, so a device without a name may come back with
        // either.
        EXPECT_EQ(remote.mName, QString(test.mName)) << test.mWhat;
    }
}
