/*
 * Runs a short device-code program on its own thread object and checks the bytes that arrive at a
 * simulated control board. The fixture adds the board's model name to the wireless set-up, and its
 * helper keeps this thread's event loop turning while the program runs. The board has to be
 * advertised and connected before the program starts.
 */
#include "hardware/measurements/OrvcodeThread.h"
#include "tests/hardware/interfaces/wireless/WirelessInterfaceFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

namespace {

const QString OrvcodeBoardDevice = QStringLiteral("NimboActuvo 410-057");

// A device-code program on the computer drives the simulated control board over the radio.
class OrvcodeOnControlBoard : public WirelessInterface
{
protected:
    void SetUp() override
    {
        // The base goes first because it sets a name list of its own, which lacks this board.
        WirelessInterface::SetUp();
        SetBLEModelNames({ { QStringLiteral("NimboActuvo"), 1057 } });
    }
    // Hands the program's hardware calls out on this thread until it ended.
    static bool RunProgram(OrvcodeThread& thread, const QString& text)
    {
        if (!thread.LoadAndRun(text))
            return false;
        const QDeadlineTimer limit(10000);
        // Sleeping here instead of processing events would leave the program's hardware calls
        // unanswered. After 10 s the loop gives up, and the program still running makes the result
        // false.
        while (thread.IsProgramRunning() && !limit.hasExpired())
            QCoreApplication::processEvents();
        return !thread.IsProgramRunning() && thread.GetStatus() == OrvcodeMachine::Exited;
    }
};

} // namespace

TEST_F(OrvcodeOnControlBoard, AMotorCommandReachesTheBoardAsItsPayload)
{
    SimulatedWirelessSensor& device = AddSensor(OrvcodeBoardDevice, 3);
    ASSERT_NE(Connect(1057, OrvcodeBoardDevice), nullptr);
    // Drops what connecting sent, so the comparison below sees the program's commands alone. It
    // compares the whole list, so a repeated command fails too.
    device.ClearCommands();
    OrvcodeThread thread;
    ASSERT_TRUE(RunProgram(thread, QStringLiteral("pushi 1\npushi -50\ncallx 8 2\nexit")));
    SettleDevices();
    EXPECT_EQ(CommandsOf(device, { QStringLiteral("CUSTOM_CMD") }),
        QStringList { QStringLiteral("CUSTOM_CMD 05 0c d0 07 00 00 00 99 00 00 00 00") });
}
