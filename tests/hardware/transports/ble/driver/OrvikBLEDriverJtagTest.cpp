#include "tests/hardware/transports/ble/driver/WirelessSensorFixture.h"

#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using DriverJtagTest = WirelessSensorFixture;

// The simulated sensor's port passes TDI back as TDO.
TEST_F(DriverJtagTest, ShiftsGoInCommandsOf64BitsWithTheirTdoBitsContiguous)
{
    ASSERT_TRUE(Connect());
    constexpr int Bits = 100;
    quint8 tms[13] = {};
    quint8 tdi[13] = {};
    for (int i = 0; i < Bits; ++i) {
        if (i % 3 == 0)
            tdi[i / 8] |= quint8(1 << (i % 8));
        if (i % 5 == 0)
            tms[i / 8] |= quint8(1 << (i % 8));
    }
    mSensor->ClearCommands();
    quint8 tdo[13] = {};
    ASSERT_TRUE(mDriver->SendJtagBits(Bits, tms, tdi, tdo));
    EXPECT_TRUE(std::equal(tdo, tdo + 12, tdi));
    EXPECT_EQ(tdo[12] & 0x0F, tdi[12] & 0x0F);
    const auto commands = mSensor->Commands();
    ASSERT_EQ(commands.size(), 2);
    EXPECT_EQ(commands[0].mCode, OrvikBLEProtocol::SEND_JTAG_BITS);
    EXPECT_EQ(quint8(commands[0].mPayload[0]), 64);
    EXPECT_EQ(quint8(commands[1].mPayload[0]), 36);
    EXPECT_EQ(commands[0].mPayload.size(), 17);

    bool out = false;
    ASSERT_TRUE(mDriver->SendJtagBit(false, true, out));
    EXPECT_TRUE(out);
    ASSERT_TRUE(mDriver->SendJtagBit(true, false, out));
    EXPECT_FALSE(out);
    EXPECT_FALSE(mDriver->SendJtagBits(0, tms, tdi, tdo));
    EXPECT_FALSE(mDriver->SendJtagBits(8, nullptr, tdi, tdo));
}

} // namespace
