/*
 * Exercises the link server over real loopback connections while the Bluetooth side is simulated.
 * A raw main program listens on its own port, the server is told that port and listens on another,
 * and the main program then connects to it and exchanges encoded frames. Each test starts the
 * server with Serve, joins both ends with Link and then judges the frames that come back, the
 * closing of connections or the log. The scanner's layer is process-wide state, so it is installed
 * before a test and taken out after it. Time for reports comes from the test clock, while the
 * waits on sockets run in real time.
 */
#include "bridge/device/WinBLEScanner.h"
#include "bridge/link/FrameWriter.h"
#include "bridge/server/WinBLEServer.h"
#include "tests/bridge/server/RawMainProgram.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ble/SimulatedPeripheral.h"
#include "tests/support/ble/SimulatedRadio.h"
#include "tests/support/timing/TestClock.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Joins the frames in list order into one buffer, so that several requests leave with a single
// Send and the server has to split them itself.
QByteArray Frames(std::initializer_list<BleLink::Request> requests)
{
    QByteArray bytes;
    for (const BleLink::Request& request : requests)
        bytes += BleLink::EncodeFrame(request);
    return bytes;
}

// Builds just the big-endian length that opens a frame, without a body. A length of 65537 becomes
// the bytes 00 01 00 01, and -1 becomes four bytes of FF.
QByteArray LengthOnly(qint32 length)
{
    QByteArray bytes(4, '\0');
    qToBigEndian<qint32>(length, bytes.data());
    return bytes;
}

} // namespace

// The link server on the simulated layer, driven by a main program's end at the level of frames.
class ServerLink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lambda holds its own shared pointer to the radio, so the radio lives as long as the
        // installed factory does, whatever happens to the fixture's member.
        WinBLEScanner::SetInstanceLayer([radio = mRadio] { return radio->MakeLayer(); });
    }

    void TearDown() override
    {
        // The server goes before the layer factory is cleared, so it does not outlive the
        // simulated layer it was started on.
        mServer.reset();
        WinBLEScanner::SetInstanceLayer(nullptr);
    }

    void Serve(LoopbackSocketOwner::Lookup owner = LoopbackSocketOwner::Lookup())
    {
        // Port 0 lets the system pick a free port, which Link reads back through GetPort. The main
        // program must exist already, because its port is passed here.
        mServer = std::make_unique<WinBLEServer>(0, mMain->GetPort(), std::move(owner));
        ASSERT_TRUE(mServer->IsListening());
    }

    void Link(RawMainProgram& main)
    {
        // A failed assertion in this helper returns from the helper alone, which is why the tests
        // wrap the call in ASSERT_NO_FATAL_FAILURE.
        main.ConnectTo(mServer->GetPort());
        ASSERT_TRUE(main.WaitForLink());
    }

    // The main program comes back on the same port, as it does when its client connects anew.
    void Reopen()
    {
        // The port is read while the old program still exists, and the old one is destroyed before
        // the new one is made. Assigning over it directly would build the second listener while
        // the first still held the port.
        const quint16 port = mMain->GetPort();
        mMain.reset();
        mMain = std::make_unique<RawMainProgram>(port);
    }

    TestClock mClock;
    std::shared_ptr<SimulatedRadio> mRadio = SimulatedRadio::Make();
    std::unique_ptr<RawMainProgram> mMain = std::make_unique<RawMainProgram>();
    std::unique_ptr<WinBLEServer> mServer;
};

TEST_F(ServerLink, RequestsInOneSegmentAreAnsweredInOrderAndReportsComeSortedByName)
{
    ASSERT_NO_FATAL_FAILURE(Serve());
    ASSERT_NO_FATAL_FAILURE(Link(*mMain));
    mMain->Send(Frames({ BleLink::StopScanning {}, BleLink::StartScanning {} }));
    ASSERT_TRUE(mMain->WaitForMessages(2));
    ASSERT_NE(mMain->At<BleLink::Result>(0), nullptr);
    EXPECT_FALSE(mMain->At<BleLink::Result>(0)->mResult) << "stop scanning answers false";
    ASSERT_NE(mMain->At<BleLink::Result>(1), nullptr);
    EXPECT_TRUE(mMain->At<BleLink::Result>(1)->mResult);

    // The device named B is added and advertised first, so finding A at index 2 shows sorting by
    // name and not the order of arrival.
    mRadio->AddPeripheral(2, "Polar B");
    mRadio->AddPeripheral(1, "Polar A");
    ASSERT_TRUE(mRadio->Advertise(2, -50));
    ASSERT_TRUE(mRadio->Advertise(1, -70));
    // Both advertisements must have been delivered before the clock moves, or the report interval
    // could pass with a device still missing.
    ASSERT_TRUE(mRadio->WaitUntilDelivered());
    mClock.AdvanceMs(WinBLEServer::ReportIntervalMs);
    ASSERT_TRUE(mMain->WaitForMessages(4));
    const auto* first = mMain->At<BleLink::DeviceFound>(2);
    const auto* second = mMain->At<BleLink::DeviceFound>(3);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->mDeviceName, "Polar A");
    EXPECT_EQ(first->mSignalStrength, -70);
    EXPECT_EQ(first->mDeviceType, 24);
    EXPECT_FALSE(first->mConnected);
    EXPECT_EQ(second->mDeviceName, "Polar B");
}

TEST_F(ServerLink, WritesAnswerOnlyWhenAskedAndMalformedOnesDoNothing)
{
    ASSERT_NO_FATAL_FAILURE(Serve());
    ASSERT_NO_FATAL_FAILURE(Link(*mMain));
    struct WriteCase
    {
        const char* mWhat;
        qint32 mLength;
        QByteArray mData;
        bool mWithResponse;
    };
    // Three cases ask for a response and two do not. With the Connect that follows, four Results
    // are due: indexes 0 to 2 for the writes and index 3 for the Connect, which also fails since
    // no such device was added.
    const WriteCase cases[] = {
        { "negative length", -1, "abc", true },
        { "length past the data", 4, "abc", true },
        { "null data with a length", 1, QByteArray(), true },
        { "negative length, no response asked", -1, "abc", false },
        { "well formed, unknown device, no response asked", 3, "abc", false },
    };
    QByteArray bytes;
    for (const WriteCase& write : cases) {
        BleLink::FrameWriter frame(BleLink::LinkCode::Write);
        // Data and length are separate fields of the frame, so the length can contradict the data,
        // for example 4 with the three bytes of "abc".
        frame << QString("Polar Z") << quint32(0x372A) << write.mData << write.mLength << write.mWithResponse;
        bytes += frame.Frame();
    }
    // A last request whose Result shows that everything before it was handled.
    bytes += BleLink::EncodeFrame(BleLink::Connect { "Polar Z" });
    mMain->Send(bytes);
    ASSERT_TRUE(mMain->WaitForMessages(4));
    for (int index = 0; index < 4; ++index) {
        const auto* result = mMain->At<BleLink::Result>(index);
        ASSERT_NE(result, nullptr) << index;
        EXPECT_FALSE(result->mResult) << index;
    }
    // Here the timeout is the success: 200 ms pass without a fifth message.
    EXPECT_FALSE(mMain->WaitForMessages(5, 200)) << "no frame for a write without response";
}

TEST_F(ServerLink, AFrameLengthOutOfRangeClosesTheLinkAndTheNextConnectionIsServed)
{
    ASSERT_NO_FATAL_FAILURE(Serve());
    // The lengths are zero, a negative one and one just above 65536.
    for (const qint32 length : { 0, -1, 65537 }) {
        {
            ASSERT_NO_FATAL_FAILURE(Link(*mMain));
            // A valid request follows the bad length. That nothing is received shows that the
            // server does not go on to parse what comes behind it.
            mMain->Send(LengthOnly(length) + BleLink::EncodeFrame(BleLink::StopScanning {}));
            EXPECT_TRUE(mMain->WaitForClosed()) << length;
            EXPECT_TRUE(mMain->Received().isEmpty()) << length;
        }
        Reopen();
    }
    ASSERT_NO_FATAL_FAILURE(Link(*mMain));
    mMain->Send(BleLink::EncodeFrame(BleLink::StopScanning {}));
    EXPECT_TRUE(mMain->WaitForMessages(1));
}

TEST_F(ServerLink, ASecondMainProgramIsRefusedWhileTheLinkIsLiveAndServedOnceItHasGone)
{
    ASSERT_NO_FATAL_FAILURE(Serve());
    ASSERT_NO_FATAL_FAILURE(Link(*mMain));
    {
        // This capture ends with its block, so the one made further down starts its own record.
        LogCapture log;
        // A refused program that keeps asking is named in the log once.
        for (int attempt = 0; attempt < 3; ++attempt) {
            RawMainProgram second;
            second.ConnectTo(mServer->GetPort());
            EXPECT_TRUE(second.WaitForClosed()) << attempt;
        }
        EXPECT_EQ(log.Count("the main program is linked already"), 1);
    }
    mMain->Send(BleLink::EncodeFrame(BleLink::StopScanning {}));
    EXPECT_TRUE(mMain->WaitForMessages(1)) << "the first link goes on";

    // The capture has to exist before Reopen, because destroying the old program is what ends the
    // connection and leads to the awaited message.
    LogCapture log;
    Reopen();
    // The client tries again while its connection is refused; this one waits until the bridge saw
    // the first connection end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Contains("the main program's connection ended"); }, 5000));
    ASSERT_NO_FATAL_FAILURE(Link(*mMain));
    mMain->Send(BleLink::EncodeFrame(BleLink::StopScanning {}));
    EXPECT_TRUE(mMain->WaitForMessages(1)) << "the next main program replaces the one that went";
}

TEST_F(ServerLink, PeersOfAnotherUserAreRefused)
{
    const uint me = uint(::geteuid());
    const quint16 mainPort = mMain->GetPort();
    // Another user's main program connects to the bridge.
    {
        LogCapture log;
        // The lookup reports a foreign user id for whatever connection it is asked about, so the
        // very first check on the incoming connection fails.
        ASSERT_NO_FATAL_FAILURE(
            Serve([me](quint32, quint16, quint32, quint16) { return std::optional<uint>(me + 1); }));
        mMain->ConnectTo(mServer->GetPort());
        EXPECT_TRUE(mMain->WaitForClosed());
        EXPECT_FALSE(mMain->HasRequestConnection()) << "no connection back";
        EXPECT_TRUE(log.Contains("it is not a process of this user"));
    }
    // Another user's program holds the main program's port.
    mServer.reset();
    LogCapture log;
    // This lookup tells the connections apart by local port: the one at the main program's port
    // belongs to another user, the rest to this one. The incoming connection therefore passes, and
    // the refusal comes on the connection back.
    ASSERT_NO_FATAL_FAILURE(Serve([me, mainPort](quint32, quint16 localPort, quint32, quint16) {
        return std::optional<uint>(localPort == mainPort ? me + 1 : me);
    }));
    // Reopen keeps the port number, so the mainPort captured by the lookup still matches the new
    // program.
    Reopen();
    mMain->ConnectTo(mServer->GetPort());
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.Contains("is held by a process of another user"); }, 5000));
    EXPECT_TRUE(mMain->WaitForRequestConnectionClosed()) << "nothing is read from it";
}
