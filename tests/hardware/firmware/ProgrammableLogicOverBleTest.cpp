#include "tests/hardware/firmware/ScriptedStaplPlayer.h"
#include "tests/hardware/firmware/WirelessProgrammerFixture.h"
#include "tests/support/LogCapture.h"

#include "framework/core/paths/ProgramPaths.h"
#include "hardware/firmware/JamPlayer.h"
#include "hardware/firmware/OrvikFirmwareDevice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A wireless sensor's programmable logic from a program in a private firmware folder, run by a
// scripted player over the sensor's JTAG port.
class ProgrammableLogicOverBleTest : public WirelessProgrammerFixture
{
protected:
    void SetUp() override
    {
        WirelessProgrammerFixture::SetUp();
        mOldResources = GetBaseDir();
        ASSERT_TRUE(QDir(mResources.path()).mkpath(QStringLiteral("Firmware")));
        SetResourceDir(QDir(mResources.path()));
        QFile file(mResources.path() + QStringLiteral("/Firmware/Logic.jam"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ACTION PROGRAM = DO_PROGRAM;\n");
        file.close();
        SetStaplPlayer(&mPlayer);
        mDevice.SetBleDriver(mBle.get());
        mPlayer.mRun = [](CJAM& context) {
            const quint8 tms[2] = { 0x01, 0x00 };
            const quint8 tdi[2] = { 0xA5, 0x01 };
            quint8 tdo[2] = {};
            context.JtagIoBits(9, tms, tdi, tdo);
            context.JtagIoBits(9, tms, tdi, tdo);
        };
    }
    void TearDown() override
    {
        SetStaplPlayer(nullptr);
        SetResourceDir(mOldResources);
        WirelessProgrammerFixture::TearDown();
    }

    QTemporaryDir mResources;
    QDir mOldResources;
    ScriptedStaplPlayer mPlayer;
    OrvikFirmwareDevice mDevice { nullptr };
};

TEST_F(ProgrammableLogicOverBleTest, TheProgramRunsThroughTheSensorsJtagPort)
{
    LogCapture log;
    ASSERT_TRUE(mDevice.LoadProgrammableLogicOverBle(QStringLiteral("logic.jam")));
    EXPECT_EQ(mPlayer.mAction, "PROGRAM");
    EXPECT_EQ(mPlayer.mProgram, "ACTION PROGRAM = DO_PROGRAM;\n");
    EXPECT_EQ(mSensor->Payloads(OrvikBLEProtocol::SEND_JTAG_BITS).size(), 2);
    EXPECT_TRUE(log.Contains("Loading FPGA/CPLD from file '"));
    EXPECT_TRUE(log.Contains("Logic.jam'"));
    EXPECT_TRUE(log.Contains("Total IO count = 2"));
    EXPECT_EQ(mDevice.GetProgressEnd(), 40);
}

TEST_F(ProgrammableLogicOverBleTest, AFailedTransferOrPlayerFailsTheLoad)
{
    LogCapture log;
    mSensor->FailCommand(OrvikBLEProtocol::SEND_JTAG_BITS, 2);
    EXPECT_FALSE(mDevice.LoadProgrammableLogicOverBle(QStringLiteral("logic.jam")));
    EXPECT_TRUE(log.Contains("Failed to program FPGA/CPLD."));
    // The first failed transfer ends the traffic.
    EXPECT_EQ(mSensor->Payloads(OrvikBLEProtocol::SEND_JTAG_BITS).size(), 1);

    mSensor->FailCommand(OrvikBLEProtocol::SEND_JTAG_BITS, 0);
    mPlayer.mResult.mExitCode = 3;
    EXPECT_FALSE(mDevice.LoadProgrammableLogicOverBle(QStringLiteral("logic.jam")));
    SetStaplPlayer(nullptr);
    EXPECT_FALSE(mDevice.LoadProgrammableLogicOverBle(QStringLiteral("logic.jam")));
    EXPECT_EQ(log.Count("Failed to program FPGA/CPLD."), 3);
}

} // namespace
