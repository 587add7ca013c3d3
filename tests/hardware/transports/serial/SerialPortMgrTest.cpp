/*
 * Drives a manager list over a scripted set of ports and compares the text reports that a
 * recording handler collects. The tests change the set between polls, and a poll reports just the
 * difference from the ports already handed out. Releasing ports makes the list forget them, so the
 * next poll hands them out again. The last test runs the default list against the real ports of
 * the computer.
 */
#include "hardware/transports/serial/ISerialPort.h"
#include "hardware/transports/serial/ISerialportManagerList.h"
#include "tests/support/serial/RecordingSerialHandler.h"
#include "tests/support/serial/ScriptedSerialPortMgr.h"

#include <gtest/gtest.h>

namespace {

class SerialPortMgrTest : public ::testing::Test
{
protected:
    SerialPortMgrTest()
        : mList(MakeManagers())
    {
        mPorts->Add(ScriptedSerialPortMgr::MakeInfo("ttyUSB0", true, 0x0403, 0x6001, "FT01"));
        mPorts->Add(ScriptedSerialPortMgr::MakeInfo("ttyUSB1", true, 0x0403, 0x6015, "FT02"));
        mPorts->Add(ScriptedSerialPortMgr::MakeInfo("ttyUSB2", true, 0x1a86, 0x7523));
        mPorts->Add(ScriptedSerialPortMgr::MakeInfo("ttyS0", false));
    }

    std::vector<std::unique_ptr<SerialPortMgr>> MakeManagers()
    {
        std::vector<std::unique_ptr<SerialPortMgr>> managers;
        managers.push_back(std::make_unique<ScriptedSerialPortMgr>(mPorts));
        return managers;
    }

    // Must stay declared above mList: members are initialised in the order of declaration, and
    // MakeManagers copies this pointer into the manager. Sharing the set lets a test add or remove
    // ports after the list has been built.
    std::shared_ptr<ScriptedSerialPortMgr::Ports> mPorts = std::make_shared<ScriptedSerialPortMgr::Ports>();
    ISerialportManagerList mList;
    RecordingSerialHandler mHandler;
};

// Arrivals come in the order in which the ports were added. ttyS0 has no USB ids, so its report
// ends after the name.
const QStringList AllArrivals = { "arrived ttyUSB0 FTDIBUS\\COMPORT&VID_0403&PID_6001",
    "arrived ttyUSB1 FTDIBUS\\COMPORT&VID_0403&PID_6015", "arrived ttyUSB2 USB\\VID_1A86&PID_7523",
    "arrived ttyS0" };

TEST_F(SerialPortMgrTest, PortsArriveWithTheirHardwareIdsLeaveOnceAndArriveAgainAfterARelease)
{
    mList.PollForConnections(mHandler);
    EXPECT_EQ(mHandler.TakeReports(), AllArrivals);
    // Stops the test here if a port is lacking, since the next lines index entries 2 and 3.
    ASSERT_EQ(mHandler.Present().size(), 4);
    EXPECT_TRUE(mHandler.Present()[2]->GetHardwareId().contains("VID_1A86&PID_7523"));
    EXPECT_TRUE(mHandler.Present()[3]->GetHardwareId().isEmpty());
    mList.PollForConnections(mHandler);
    EXPECT_TRUE(mHandler.TakeReports().isEmpty()) << "ports still there are not reported again";

    mPorts->Remove("/dev/velmarin-test/ttyUSB1");
    mPorts->Remove("/dev/velmarin-test/ttyS0");
    mList.PollForConnections(mHandler);
    EXPECT_EQ(mHandler.TakeReports(), QStringList({ "removed ttyUSB1", "removed ttyS0" }));
    mList.PollForConnections(mHandler);
    EXPECT_TRUE(mHandler.TakeReports().isEmpty()) << "a port leaves once";

    // Another adapter on the same device file is another port: the old one leaves, the new one comes.
    mPorts->Remove("/dev/velmarin-test/ttyUSB0");
    // Name, device file and ids equal those of the adapter before; the serial number FT09 in place
    // of FT01 is what makes it another port.
    mPorts->Add(ScriptedSerialPortMgr::MakeInfo("ttyUSB0", true, 0x0403, 0x6001, "FT09"));
    mList.PollForConnections(mHandler);
    EXPECT_EQ(mHandler.TakeReports(),
        QStringList({ "removed ttyUSB0", "arrived ttyUSB0 FTDIBUS\\COMPORT&VID_0403&PID_6001" }));

    EXPECT_TRUE(mList.ReleaseDevices(&mHandler));
    // ttyUSB0 was added again after ttyUSB2, so it now comes second.
    EXPECT_EQ(mHandler.TakeReports(), QStringList({ "removed ttyUSB2", "removed ttyUSB0" }));
    EXPECT_TRUE(mHandler.Present().isEmpty());
    mList.PollForConnections(mHandler);
    EXPECT_EQ(mHandler.TakeReports(),
        QStringList({ "arrived ttyUSB2 USB\\VID_1A86&PID_7523",
            "arrived ttyUSB0 FTDIBUS\\COMPORT&VID_0403&PID_6001" }));
}

TEST_F(SerialPortMgrTest, ReleaseLetsGoOfTheGivenPortOrOfThePortsOfThatHandlerOnly)
{
    mList.PollForConnections(mHandler);
    // Empties the record of the four arrivals, so that the next comparison sees the release alone.
    mHandler.TakeReports();
    ISerialPort* second = mHandler.Find("ttyUSB1");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(mList.ReleaseDevices(&mHandler, second));
    EXPECT_EQ(mHandler.TakeReports(), QStringList({ "removed ttyUSB1" }));

    // This handler was never given a port, so its release succeeds without touching anything.
    RecordingSerialHandler other;
    EXPECT_TRUE(mList.ReleaseDevices(&other));
    EXPECT_TRUE(other.TakeReports().isEmpty());
    EXPECT_TRUE(mHandler.TakeReports().isEmpty()) << "ports handed to another handler stay";
    EXPECT_EQ(mHandler.Present().size(), 3);

    // The port released above is free for whichever handler polls next, while the three still held
    // by mHandler are not offered to a second one.
    mList.PollForConnections(other);
    EXPECT_EQ(other.TakeReports(), QStringList({ "arrived ttyUSB1 FTDIBUS\\COMPORT&VID_0403&PID_6015" }));
}

TEST_F(SerialPortMgrTest, TheDefaultListHoldsTheManagerOfTheComputersPorts)
{
    ISerialportManagerList computer;
    EXPECT_EQ(computer.ManagerCount(), 1);
    RecordingSerialHandler handler;
    // The number of ports depends on the computer and may be zero, so the checks hold for any
    // number.
    computer.PollForConnections(handler);
    for (ISerialPort* port : handler.Present())
        EXPECT_FALSE(port->GetPortName().isEmpty());
    EXPECT_TRUE(computer.ReleaseDevices(&handler));
    EXPECT_TRUE(handler.Present().isEmpty());
}

} // namespace
