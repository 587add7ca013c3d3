/*
 * Takes the firmware inventory of simulated USB devices and checks which images are listed, with
 * their type numbers, versions and boot mode. Most cases attach a target through Interface(),
 * which keeps the driver in mDrivers and gives the device a raw pointer to it; TakeInventory()
 * then questions the target and ExpectRecords() compares the resulting list. Answers have to be
 * queued on a target before the inventory that reads them. The wireless case puts a BLE driver
 * over the same USB driver, so the two must be taken apart in order at the end.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ble/sensor/SimulatedWirelessSensor.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/usb/SimulatedBusFixture.h"
#include "tests/support/usb/SimulatedFirmwareTarget.h"

#include "hardware/firmware/OrvikFirmwareDevice.h"
#include "hardware/transports/ble/ProccesName.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"

#include <gtest/gtest.h>

namespace {

struct Expected
{
    int32_t mType;
    // Always four parts: a device that reports major 1 and minor 10 is expected as { 1, 10, 0, 0
    // }.
    FirmwareInfo::Version mVersion;
};

class FirmwareInventoryTest : public SimulatedBusFixture
{
protected:
    void TearDown() override
    {
        // The BLE driver may still refer to a USB driver that mDrivers owns, so it lets go and is
        // destroyed before that list is emptied.
        if (mBle)
            mBle->AttachUsbContext(nullptr, false);
        mBle.reset();
        mDrivers.clear();
        SimulatedBusFixture::TearDown();
    }
    // A firmware device on a simulated interface of the product with that information.
    std::shared_ptr<SimulatedFirmwareTarget> Interface(
        int product, int major, int minor, const QByteArray& text, OrvikFirmwareDevice& device)
    {
        auto target = std::make_shared<SimulatedFirmwareTarget>(Maker(), product);
        target->SetInfo(major, minor, text);
        mDrivers.push_back(Attach(target));
        device.SetUsbDriver(mDrivers.back().get());
        return target;
    }
    static void ExpectRecords(const OrvikFirmwareDevice& device, const QVector<Expected>& expected)
    {
        const QVector<FirmwareInfo>& records = device.GetRecords();
        // The loop indexes both lists by position, so unequal sizes must end the helper here; this
        // returns from the helper only, and the calling test goes on.
        ASSERT_EQ(records.size(), expected.size());
        for (int i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].mFirmwareType, expected[i].mType) << i;
            EXPECT_EQ(records[i].mCurrentVersion, expected[i].mVersion) << i;
        }
    }

    TestClock mClock;
    // Owns the USB drivers for the whole test, since the devices are given only raw pointers to
    // them.
    std::vector<std::unique_ptr<SimulatedUsbDriver>> mDrivers;
    std::unique_ptr<OrvikBLEDriver> mBle;
};

TEST_F(FirmwareInventoryTest, AnInterfaceListsTheImagesItsProductCarries)
{
    // Minor versions count as whole numbers, so 1.10 is later than 1.9, and 1.9 itself does not
    // get the second image. Boot mode is expected just where the text is "B".
    const struct
    {
        const char* mName;
        int mProduct;
        int mMajor;
        int mMinor;
        QByteArray mText;
        QVector<Expected> mRecords;
        bool mBootMode;
    } cases[] = {
        // A Fennet between 1.9 and 2.0 also has its CPLD, at 1.(its version).
        { "Fennet 1.10", 2, 1, 10, "Fennet", { { 1, { 1, 10, 0, 0 } }, { 3, { 1, 5, 0, 0 } } }, false },
        { "Fennet 1.9", 2, 1, 9, "Fennet", { { 1, { 1, 9, 0, 0 } } }, false },
        { "Fennet 2.1 in its boot loader", 2, 2, 1, "B", { { 8, { 2, 1, 0, 0 } } }, true },
        { "BrenxLink before 2.0", 9, 1, 4, "B", { { 11, { 1, 4, 0, 0 } } }, true },
        { "BrenxLink 2.0", 9, 2, 0, "running", { { 25, { 2, 0, 0, 0 } } }, false },
        { "a product without images", 99, 1, 0, "x", {}, false },
        // The information's text is outside input: none at all has no mode letter.
        { "an empty text", 13, 3, 2, "", { { 10, { 3, 2, 0, 0 } } }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        OrvikFirmwareDevice device(nullptr);
        auto target = Interface(c.mProduct, c.mMajor, c.mMinor, c.mText, device);
        // Queued for each case, though only Fennet 1.10 expects a record from it: the value 5
        // becomes version 1.5. The explicit length keeps the leading zero byte, which would
        // otherwise end the string.
        target->PushAnswers(251, 0x2200, { QByteArray("\x00\x05", 2) });
        // Having no images is still a success: product 99 passes here with an empty list.
        ASSERT_TRUE(device.TakeInventory());
        ExpectRecords(device, c.mRecords);
        EXPECT_EQ(device.IsBootMode(), c.mBootMode);
        EXPECT_FALSE(device.IsWirelessConnection());
    }
}

TEST_F(FirmwareInventoryTest, TheSpectrometerOfTheSecondGenerationAlsoHasItsBridge)
{
    OrvikFirmwareDevice device(nullptr);
    auto target = Interface(32, 3, 1, "B", device);
    target->SetHardwareVariant(2);
    // One answer for each image: 3, 1, "B" becomes version 3.1 in boot mode, and 1, 7, "x" becomes
    // 1.7 outside it. The first literal is split because B is a hex digit and would otherwise be
    // read as part of the \x01 escape.
    target->PushAnswers(242, 0,
        { QByteArray("\x03\x01"
                     "B",
              3),
            QByteArray("\x01\x07x", 3) });
    ASSERT_TRUE(device.TakeInventory());
    ExpectRecords(device, { { 44, { 3, 1, 0, 0 } }, { 45, { 1, 7, 0, 0 } } });
    EXPECT_TRUE(device.IsBootMode());
    // Each record keeps its own mode; the device as a whole reports that of the first image here,
    // not that of its bridge.
    EXPECT_TRUE(device.GetRecords()[0].mBootMode);
    EXPECT_FALSE(device.GetRecords()[1].mBootMode);
    EXPECT_EQ(device.GetRecords()[1].mGeneration, 1);

    // The boot mode follows the device as it comes back.
    target->SetInfo(3, 1, "running");
    // The return value tells whether the mode could be read, and IsBootMode() holds the mode
    // itself, so the two are checked apart.
    ASSERT_TRUE(device.CheckBootMode());
    EXPECT_FALSE(device.IsBootMode());
    target->FailRequest(242);
    EXPECT_FALSE(device.CheckBootMode());
    // Without a USB driver there is nothing to ask, and both calls report failure.
    OrvikFirmwareDevice unbound(nullptr);
    EXPECT_FALSE(unbound.TakeInventory());
    EXPECT_FALSE(unbound.CheckBootMode());
}

TEST_F(FirmwareInventoryTest, AnInterfaceWhoseInformationCannotBeReadIsNotServed)
{
    OrvikFirmwareDevice device(nullptr);
    auto target = Interface(9, 1, 0, "B", device);
    target->FailRequest(242);
    EXPECT_FALSE(device.TakeInventory());
    EXPECT_TRUE(device.GetRecords().isEmpty());
}

// A wireless sensor on its cable: the sensor's image first, then the cable's USB bridge.
TEST_F(FirmwareInventoryTest, AWirelessSensorOnUsbHasItsImageThenItsBridge)
{
    SetBLEModelNames({ { "NimboVoltage", 1031 } });
    SimulatedWirelessSensor sensor("NimboVoltage 123-456", 1);
    sensor.SetFirmware(1, 4, QStringLiteral("Mar52019103000"));
    auto cable = sensor.MakeUsbDevice(Maker(), 0x0420);
    mDrivers.push_back(Attach(cable));
    mBle = std::make_unique<OrvikBLEDriver>();
    ASSERT_TRUE(mBle->AttachUsbContext(mDrivers.back().get(), true));
    // The answer 2 is the generation, which turns model 1031 into the expected type 1031 + 256 =
    // 1287.
    cable->PushAnswers(162, 0, { QByteArray(1, '\x02') });

    OrvikFirmwareDevice device(nullptr);
    device.SetUsbDriver(mDrivers.back().get());
    device.SetBleDriver(mBle.get());
    ASSERT_TRUE(device.TakeInventory());
    // Generation 2 (the sensor's answer): its type is the device id + 256; the bridge's is 40.
    ExpectRecords(device, { { 1031 + 256, { 1, 4, 0, 0 } }, { 40, { 0, 0, 0, 0 } } });
    EXPECT_FALSE(device.GetRecords()[0].mWirelessOnly);
    // The compact text "Mar52019103000" is split into month, day 5, year 2019 and time 10:30:00.
    EXPECT_EQ(device.GetRecords()[0].mBuildDate, "Mar 5 2019 10:30:00");

    // A blank sensor answers no version: its chip, read through the cable, is not one it knows.
    sensor.SetFirmware(0, 0, QString());
    // The last four bytes form the chip ID with the highest byte first: 12 34 56 78 is logged as
    // 0x12345678.
    cable->PushAnswers(251, 0x3200, { QByteArray("\x06\x14\x12\x34\x56\x78", 6) });
    LogCapture log;
    EXPECT_FALSE(device.TakeInventory());
    EXPECT_TRUE(log.Contains(QStringLiteral("Invalid Chip ID: 0x12345678")));
}

} // namespace
