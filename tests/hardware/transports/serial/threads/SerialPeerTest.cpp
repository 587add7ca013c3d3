#include "hardware/transports/serial/SystemSerialPort.h"
#include "tests/support/serial/SerialTestBytes.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The outside peer: a pyserial program holding the master side of a pseudo-terminal that it makes
// itself (fixtures/serial_peer.py).
class SerialPeerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString python = qEnvironmentVariable("VELMARIN_SERIAL_PEER_PYTHON", "python3");
        const QString script = qEnvironmentVariable("VELMARIN_TEST_FIXTURES") + "/serial_peer.py";
        mPeer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mPeer.start(python, { script });
        ASSERT_TRUE(mPeer.waitForStarted(10000)) << qPrintable(mPeer.errorString());
        while (!mPeer.canReadLine() && mPeer.waitForReadyRead(10000)) { }
        mSlavePath = QString::fromLocal8Bit(mPeer.readLine()).trimmed();
        ASSERT_TRUE(mSlavePath.startsWith("/dev/pts/"))
            << "the peer did not start: " << qPrintable(mSlavePath);
    }

    void TearDown() override
    {
        if (mPeer.state() != QProcess::NotRunning) {
            mPeer.kill();
            mPeer.waitForFinished(10000);
        }
    }

    QProcess mPeer;
    QString mSlavePath;
};

TEST_F(SerialPeerTest, APortAt19200ExchangesBytesInOrderWithAnOutsidePeerOneMegabyteIncluded)
{
    SerialPortInfo info;
    info.mPortName = mSlavePath;
    info.mSystemLocation = mSlavePath;
    auto port = std::make_unique<SystemSerialPort>(info);
    ASSERT_TRUE(port->Open(SerialLineSettings()));

    // The peer reads the line off the terminal: the port set it, over the peer's own 9600 7E1.
    ASSERT_TRUE(port->Write("HELLO\n"));
    EXPECT_EQ(SerialTestBytes::ReadAtLeast(*port, 15), "LINE 19200 8N1\n");

    // The peer echoes; a block goes out, and its echo comes back, before the next one.
    const QByteArray megabyte = SerialTestBytes::Pattern(1 << 20, 11);
    const int block = 16384;
    QByteArray echoed;
    for (int offset = 0; offset < megabyte.size(); offset += block) {
        ASSERT_TRUE(port->Write(megabyte.mid(offset, block))) << "at " << offset;
        echoed += SerialTestBytes::ReadAtLeast(*port, offset + block - echoed.size());
        ASSERT_EQ(echoed.size(), offset + block);
    }
    EXPECT_TRUE(echoed == megabyte) << "the echo differs from what was sent";
    EXPECT_EQ(port->GetDroppedByteCount(), 0);

    // Closing the port hangs the terminal up, and the peer ends by itself.
    port.reset();
    ASSERT_TRUE(mPeer.waitForFinished(30000));
    EXPECT_EQ(mPeer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(mPeer.exitCode(), 0);
}

} // namespace
