/*
 * Checks how a port description turns its USB ids into the hardware id text, and which of its
 * fields decide whether two descriptions mean one device. The first test runs a table of ids
 * through fresh descriptions. The second copies one filled description and changes the copies, so
 * that a wrong answer points at the changed field.
 */
#include "hardware/transports/serial/SerialPortInfo.h"

#include <gtest/gtest.h>

namespace {

struct HardwareIdCase
{
    bool mHasUsbIds;
    quint16 mVendorId;
    quint16 mProductId;
    const char* mExpected;
};

TEST(SerialPortInfoTest, HardwareIdTakesTheFormTheBalanceCablesAreMatchedBy)
{
    // Vendor 0x0403 gets the FTDIBUS prefix and the other vendors here get USB. Ids are written as
    // four upper-case hex digits with leading zeros, so 0x067b becomes 067B and 0x000f becomes
    // 000F.
    const HardwareIdCase cases[] = {
        { true, 0x0403, 0x6001, "FTDIBUS\\COMPORT&VID_0403&PID_6001" },
        { true, 0x0403, 0x6015, "FTDIBUS\\COMPORT&VID_0403&PID_6015" },
        { true, 0x0403, 0xabcd, "FTDIBUS\\COMPORT&VID_0403&PID_ABCD" },
        { true, 0x1a86, 0x7523, "USB\\VID_1A86&PID_7523" },
        { true, 0x067b, 0x2303, "USB\\VID_067B&PID_2303" },
        { true, 0x0001, 0x000f, "USB\\VID_0001&PID_000F" },
        { false, 0, 0, "" },
        // Ids a port does not carry are not made up from whatever the fields hold.
        { false, 0x0403, 0x6001, "" },
    };
    for (const HardwareIdCase& test : cases) {
        SerialPortInfo info;
        info.mHasUsbIds = test.mHasUsbIds;
        info.mVendorId = test.mVendorId;
        info.mProductId = test.mProductId;
        EXPECT_EQ(info.HardwareId(), QString::fromLatin1(test.mExpected))
            << std::hex << test.mVendorId << ":" << test.mProductId;
    }
}

TEST(SerialPortInfoTest, ADifferentDeviceOnTheSameDeviceFileIsNotTheSameDevice)
{
    SerialPortInfo first;
    first.mPortName = QStringLiteral("ttyUSB0");
    first.mSystemLocation = QStringLiteral("/dev/ttyUSB0");
    first.mHasUsbIds = true;
    first.mVendorId = 0x0403;
    first.mProductId = 0x6001;
    first.mSerialNumber = QStringLiteral("A1");
    SerialPortInfo same = first;
    // The description text takes no part in the comparison.
    same.mDescription = QStringLiteral("another description");
    EXPECT_TRUE(first.SameDevice(same));

    // Each copy differs from the first in a single field, and that alone must make it another
    // device.
    SerialPortInfo otherSerial = first;
    otherSerial.mSerialNumber = QStringLiteral("B2");
    SerialPortInfo otherProduct = first;
    otherProduct.mProductId = 0x6015;
    SerialPortInfo otherFile = first;
    otherFile.mSystemLocation = QStringLiteral("/dev/ttyUSB1");
    for (const SerialPortInfo& other : { otherSerial, otherProduct, otherFile })
        EXPECT_FALSE(first.SameDevice(other)) << qPrintable(other.mSystemLocation);
}

} // namespace
