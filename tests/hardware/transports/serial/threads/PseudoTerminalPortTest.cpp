/*
 * Runs the system serial port against a real pseudo-terminal, with the test playing the device at
 * the master end. Bytes written to the master pass through the terminal to the port's receive
 * queue, and the port's writes are read back at the master. The tests also cover a full queue, a
 * hang-up, a busy terminal and a device file that is not there. Failures are checked through
 * return values and through captured log lines.
 */
#include "hardware/transports/serial/ISerialportManagerList.h"
#include "hardware/transports/serial/SystemSerialPort.h"
#include "tests/support/LogCapture.h"
#include "tests/support/serial/PseudoTerminal.h"
#include "tests/support/serial/RecordingSerialHandler.h"
#include "tests/support/serial/ScriptedSerialPortMgr.h"
#include "tests/support/serial/SerialTestBytes.h"

#include <QTest>

#include <gtest/gtest.h>

#include <thread>

namespace {

// An upper bound and not a delay: the waits end as soon as their condition holds.
constexpr int TerminalWaitMs = 10000;

class PseudoTerminalPortTest : public ::testing::Test
{
protected:
    // A fatal failure here makes the test framework skip the test body, so no test runs without a
    // terminal.
    void SetUp() override { ASSERT_TRUE(mTerminal.IsValid()); }

    PseudoTerminal mTerminal;
};

TEST_F(PseudoTerminalPortTest, AQSerialPortAt19200ExchangesBytesInOrder)
{
    SystemSerialPort port(mTerminal.Info());
    ASSERT_TRUE(port.Open(SerialLineSettings()));
    EXPECT_EQ(port.GetPortName(), mTerminal.SlavePath());

    // All 256 values include line ends and control characters, which a terminal left in its usual
    // line mode would change or act upon.
    QByteArray everyValue;
    for (int value = 0; value < 256; ++value)
        everyValue.append(char(value));
    ASSERT_TRUE(mTerminal.Write(everyValue));
    EXPECT_TRUE(SerialTestBytes::ReadAtLeast(port, 256) == everyValue) << "the line passes every byte raw";

    // More than the terminal holds: the device end reads while the port writes.
    const QByteArray outgoing = SerialTestBytes::Pattern(100000, 7);
    QByteArray arrived;
    // Has to start before the write, which could otherwise fill the terminal with nobody reading.
    // The array is looked at after the join, so the two threads never use it at once.
    std::thread device([&] { arrived = mTerminal.Read(outgoing.size()); });
    EXPECT_TRUE(port.Write(outgoing));
    device.join();
    EXPECT_TRUE(arrived == outgoing);
}

TEST_F(PseudoTerminalPortTest, AFloodGetsOneOverflowReportAndTheQueuedBytesStay)
{
    LogCapture log;
    SystemSerialPort port(mTerminal.Info());
    ASSERT_TRUE(port.Open(SerialLineSettings()));
    const QByteArray flood = SerialTestBytes::Pattern(int(ISerialPort::ReceiveQueueBytes) + 40000, 3);
    ASSERT_TRUE(mTerminal.Write(flood));
    // A count of exactly 40000 shows that the reader has taken the whole flood off the terminal:
    // the queue is full and the surplus is gone. Reading sooner would make room and change the
    // count.
    ASSERT_TRUE(QTest::qWaitFor([&] { return port.GetDroppedByteCount() == 40000; }, TerminalWaitMs));
    QByteArray bytes;
    // The false result reports the overflow, yet the oldest bytes are still delivered. The report
    // is used up by this call, so the next read succeeds.
    EXPECT_FALSE(port.Read(bytes));
    EXPECT_TRUE(bytes == flood.left(int(ISerialPort::ReceiveQueueBytes)));
    EXPECT_TRUE(port.Read(bytes));
    EXPECT_EQ(log.Count("receive queue"), 1);
}

TEST_F(PseudoTerminalPortTest, ATerminalThatHangsUpEndsReadsAndIsReportedRemovedAtTheNextPoll)
{
    LogCapture log;
    auto ports = std::make_shared<ScriptedSerialPortMgr::Ports>();
    ports->Add(mTerminal.Info(0x0403, 0x6001));
    std::vector<std::unique_ptr<SerialPortMgr>> managers;
    managers.push_back(std::make_unique<ScriptedSerialPortMgr>(ports));
    ISerialportManagerList list(std::move(managers));
    RecordingSerialHandler handler;
    list.PollForConnections(handler);
    ASSERT_EQ(handler.Present().size(), 1);
    ISerialPort& port = *handler.Present().first();
    EXPECT_EQ(port.GetHardwareId(), "FTDIBUS\\COMPORT&VID_0403&PID_6001");
    ASSERT_TRUE(port.Open(SerialLineSettings()));

    ASSERT_TRUE(mTerminal.Write("bye"));
    // The bytes must be in the port's queue before the master closes, or the hang-up could
    // overtake them.
    ASSERT_TRUE(port.WaitForBytes(3, TerminalWaitMs));
    mTerminal.CloseMaster();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !port.IsOpen(); }, TerminalWaitMs));
    QByteArray bytes;
    // A closed port still hands over what it had queued; the error comes with the read after that.
    EXPECT_TRUE(port.Read(bytes));
    EXPECT_EQ(bytes, "bye");
    EXPECT_FALSE(port.Read(bytes)) << "reads end with an error";
    EXPECT_EQ(log.Count(mTerminal.SlavePath() + " failed while open - the device hung up"), 1);

    ports->Remove(mTerminal.SlavePath());
    // Drops the arrival report, leaving the removal as the one report to compare.
    handler.TakeReports();
    list.PollForConnections(handler);
    EXPECT_EQ(handler.TakeReports(), QStringList({ "removed " + mTerminal.SlavePath() }));
}

TEST_F(PseudoTerminalPortTest, BusyAndGonePortsAreRefusedWithTheirNameAndReason)
{
    LogCapture log;
    SystemSerialPort first(mTerminal.Info());
    ASSERT_TRUE(first.Open(SerialLineSettings()));
    // The first port stays open on the same terminal meanwhile, which is what makes it busy.
    SystemSerialPort second(mTerminal.Info());
    EXPECT_FALSE(second.Open(SerialLineSettings()));
    EXPECT_EQ(log.Count(mTerminal.SlavePath() + " could not be opened at 19200 8N1 - the port is busy"), 1);
    EXPECT_TRUE(first.IsOpen()) << "the refused open leaves the first port alone";

    // No terminal stands behind this description, so the open finds no device.
    SystemSerialPort gone(ScriptedSerialPortMgr::MakeInfo("ttyUSB7", true, 0x0403, 0x6001));
    EXPECT_FALSE(gone.Open(SerialLineSettings()));
    EXPECT_EQ(log.Count("ttyUSB7 could not be opened at 19200 8N1 - the port is gone"), 1);
}

} // namespace
