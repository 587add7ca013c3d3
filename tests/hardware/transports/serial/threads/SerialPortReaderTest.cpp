/*
 * Exercises the reader thread, receive queue and write path of a serial port over a scripted
 * in-memory peer. The peer answers, floods, vanishes, refuses to open or holds its transfers on
 * command, while the port's own thread moves the peer's bytes into the queue that Read empties. As
 * that thread runs beside the test, each test waits for a visible state before it checks or goes
 * on. The last test deletes ports while their readers are at work.
 */
#include "hardware/transports/serial/ISerialPort.h"
#include "tests/support/LogCapture.h"
#include "tests/support/serial/MemorySerialPort.h"
#include "tests/support/serial/ScriptedSerialPeer.h"
#include "tests/support/serial/SerialTestBytes.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// A limit for waits that normally end much sooner; reaching it means failure.
constexpr int ReaderWaitMs = 10000;

class SerialPortReaderTest : public ::testing::Test
{
protected:
    // Declared before mPort, whose initialiser takes it. The test keeps its own share in order to
    // steer the peer.
    std::shared_ptr<ScriptedSerialPeer> mPeer = std::make_shared<ScriptedSerialPeer>();
    MemorySerialPort mPort { QStringLiteral("mem0"), mPeer };
};

TEST_F(SerialPortReaderTest, BytesGoBothWaysInOrderAndTheLineGetsItsSettings)
{
    SerialLineSettings line;
    line.mBaudRate = 125000;
    ASSERT_TRUE(mPort.Open(line));
    EXPECT_TRUE(mPort.IsOpen());
    EXPECT_EQ(mPeer->Settings(), line);
    EXPECT_EQ(mPort.GetLineSettings(), line);

    mPeer->Answer("ID?", "HL450 1.2\r");
    ASSERT_TRUE(mPort.Write("ID?"));
    // The answer is 10 bytes long with its carriage return, so the read below gets it whole.
    ASSERT_TRUE(mPort.WaitForBytes(10, ReaderWaitMs));
    QByteArray answer;
    EXPECT_TRUE(mPort.Read(answer));
    EXPECT_EQ(answer, "HL450 1.2\r");

    // Three writers at once: each one's bytes leave whole and in its own order.
    const QByteArray blocks[] = { QByteArray(300, 'a'), QByteArray(300, 'b'), QByteArray(300, 'c') };
    std::vector<std::thread> writers;
    std::atomic<int> written { 0 };
    for (const QByteArray& block : blocks) {
        // The block is captured by value, so each thread has its own copy. Each makes ten writes
        // of 30 bytes, which gives 30 writes and 900 bytes in all.
        writers.emplace_back([&, block] {
            for (int i = 0; i < 10; ++i)
                written += mPort.Write(block.mid(i * 30, 30)) ? 1 : 0;
        });
    }
    for (std::thread& writer : writers)
        writer.join();
    EXPECT_EQ(written.load(), 30);
    // Skips the three bytes of "ID?" sent earlier.
    const QByteArray sent = mPeer->Received().mid(3);
    ASSERT_EQ(sent.size(), 900);
    for (char letter : { 'a', 'b', 'c' })
        EXPECT_EQ(sent.count(letter), 300);
    // Writes may come in any order between threads, but each slice of 30 bytes must hold a single
    // letter. Two writes mixed together would put different letters into one slice.
    for (int block = 0; block < 30; ++block)
        EXPECT_EQ(sent.mid(block * 30, 30), QByteArray(30, sent[block * 30])) << "block " << block;

    const QByteArray stream = SerialTestBytes::Pattern(200000);
    QByteArray received;
    for (int offset = 0; offset < stream.size(); offset += 50000) {
        mPeer->Send(stream.mid(offset, 50000));
        // Asks for whatever is still lacking up to the end of this part. Each part is drained
        // before the next is sent, so at most 50000 bytes wait at once and none are dropped.
        received += SerialTestBytes::ReadAtLeast(mPort, offset + 50000 - received.size());
    }
    EXPECT_TRUE(received == stream);
    EXPECT_EQ(mPort.GetDroppedByteCount(), 0);
}

TEST_F(SerialPortReaderTest, AFloodingPeerGetsOneOverflowReportAndTheQueuedBytesStay)
{
    LogCapture log;
    ASSERT_TRUE(mPort.Open(SerialLineSettings()));
    const QByteArray flood = SerialTestBytes::Pattern(int(ISerialPort::ReceiveQueueBytes) * 3 + 123);
    mPeer->Send(flood);
    // With Q as the queue size, the flood is 3Q + 123 bytes. Nobody reads meanwhile, so the first
    // Q stay and 2Q + 123 are dropped.
    const qint64 surplus = flood.size() - ISerialPort::ReceiveQueueBytes;
    ASSERT_TRUE(QTest::qWaitFor([&] { return mPort.GetDroppedByteCount() == surplus; }, ReaderWaitMs));

    QByteArray bytes;
    EXPECT_FALSE(mPort.Read(bytes)) << "the overflow is reported";
    EXPECT_TRUE(bytes == flood.left(int(ISerialPort::ReceiveQueueBytes))) << "the queued bytes come whole";
    EXPECT_TRUE(mPort.IsOpen()) << "an overflow does not close the port";
    // Emptied so that the check below shows what the second read delivers and not what the first
    // one left.
    bytes.clear();
    EXPECT_TRUE(mPort.Read(bytes)) << "the overflow is reported once";
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(log.Count("receive queue"), 1);

    // The reader outlives the overflow: once the queue has been emptied, new bytes get through.
    mPeer->Send("after");
    EXPECT_EQ(SerialTestBytes::ReadAtLeast(mPort, 5), "after");
}

TEST_F(SerialPortReaderTest, AVanishedDeviceEndsReadsWithAnErrorOnceItsBytesAreTaken)
{
    LogCapture log;
    ASSERT_TRUE(mPort.Open(SerialLineSettings()));
    mPeer->Send("last words");
    // Makes sure the bytes are queued before the device goes, since the test is about what remains
    // readable afterwards.
    ASSERT_TRUE(mPort.WaitForBytes(10, ReaderWaitMs));
    mPeer->Vanish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mPort.IsOpen(); }, ReaderWaitMs));
    QByteArray bytes;
    EXPECT_TRUE(mPort.Read(bytes));
    EXPECT_EQ(bytes, "last words");
    EXPECT_FALSE(mPort.Read(bytes));
    EXPECT_FALSE(mPort.WaitForBytes(1, ReaderWaitMs));
    EXPECT_FALSE(mPort.Write("x"));
    EXPECT_EQ(log.Count("mem0 failed while open - the device is gone"), 1);
    // Three calls have failed by now, but the log gets this line once.
    EXPECT_EQ(log.Count("mem0 is not open"), 1);
}

TEST_F(SerialPortReaderTest, APortThatCannotOpenSaysWhichAndWhy)
{
    LogCapture log;
    mPeer->RefuseOpen("no rights: members of the group \"dialout\" may use it");
    EXPECT_FALSE(mPort.Open(SerialLineSettings()));
    EXPECT_FALSE(mPort.IsOpen());
    EXPECT_EQ(
        log.Count("mem0 could not be opened at 19200 8N1 - no rights: members of the group \"dialout\""), 1);

    SerialLineSettings nineBits;
    nineBits.mDataBits = 9;
    EXPECT_FALSE(mPort.Open(nineBits));
    // The peer is still set to refuse, yet the log names the settings: they are checked before the
    // peer is asked to open.
    EXPECT_EQ(log.Count("mem0 refuses the line settings 19200 9N1"), 1);
    // Refused attempts do not count as opens.
    EXPECT_EQ(mPeer->OpenCount(), 0);

    // Opening again with other settings closes the line first.
    mPeer->RefuseOpen(QString());
    ASSERT_TRUE(mPort.Open(SerialLineSettings()));
    SerialLineSettings fast;
    fast.mBaudRate = 125000;
    ASSERT_TRUE(mPort.Open(fast));
    EXPECT_EQ(mPeer->OpenCount(), 2);
    EXPECT_EQ(mPeer->Settings(), fast);
}

TEST_F(SerialPortReaderTest, ClosingWakesWaitersAtOnceAndAHeldWriteGivesUpWithinItsBound)
{
    ASSERT_TRUE(mPort.Open(SerialLineSettings()));
    // -1 stands for no result yet, apart from the 0 and 1 that the thread stores.
    std::atomic<int> waited { -1 };
    std::thread waiter([&] { waited = mPort.WaitForBytes(1, 60000) ? 1 : 0; });
    // Shows that the line is open, not that the waiter already waits. If Close comes first, the
    // wait must still return false.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mPeer->IsOpen(); }, ReaderWaitMs));
    QElapsedTimer elapsed;
    elapsed.start();
    mPort.Close();
    waiter.join();
    EXPECT_EQ(waited.load(), 0);
    // Far below the 60000 ms the waiter asked for, so it was the closing that ended the wait.
    EXPECT_LT(elapsed.elapsed(), 5000);
    EXPECT_FALSE(mPeer->IsOpen());

    LogCapture log;
    ASSERT_TRUE(mPort.Open(SerialLineSettings()));
    mPeer->Hold(true);
    // The write must not start before the peer really holds, or it could slip through.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mPeer->IsHolding(); }, ReaderWaitMs));
    elapsed.restart();
    EXPECT_FALSE(mPort.Write("stuck"));
    EXPECT_GE(elapsed.elapsed(), 1000);
    EXPECT_EQ(log.Count("5 bytes to mem0 did not leave within 1002 ms"), 1);
    mPeer->Hold(false);
    EXPECT_TRUE(mPort.Write("free")) << "a write given up is dropped, the next one goes";
    // The bytes of the abandoned write are not sent later, when the peer lets go.
    EXPECT_EQ(mPeer->Received(), "free");
}

TEST(SerialPortDeletionTest, DeletingPortsWhoseReadersRunIsSafe)
{
    // Keeps the peers alive after their ports are deleted, so the feeder can go on sending and the
    // end of the test can ask whether they were closed.
    std::vector<std::shared_ptr<ScriptedSerialPeer>> peers;
    std::vector<std::unique_ptr<MemorySerialPort>> ports;
    for (int i = 0; i < 4; ++i) {
        peers.push_back(std::make_shared<ScriptedSerialPeer>());
        ports.push_back(std::make_unique<MemorySerialPort>(QStringLiteral("mem%1").arg(i), peers.back()));
        ASSERT_TRUE(ports.back()->Open(SerialLineSettings()));
    }
    std::atomic<bool> feeding { true };
    std::thread feeder([&] {
        const QByteArray chunk = SerialTestBytes::Pattern(1000);
        // The round limit ends the feeder even if the flag is never cleared. The vector of peers
        // is complete before this thread starts and does not change afterwards.
        for (int round = 0; feeding && round < 1000; ++round) {
            for (const auto& peer : peers)
                peer->Send(chunk);
        }
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ports[0]->BytesAvailable() > 0; }, ReaderWaitMs));

    // One reader is held in a read that ignores its time-out; its port is deleted all the same, and
    // the deletion waits until another thread lets the read end.
    peers[3]->Hold(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peers[3]->IsHolding(); }, ReaderWaitMs));
    // Must start before the ports are cleared: deleting the fourth port blocks until its read
    // ends, so a release placed after it would never be reached.
    std::thread releaser([&] { peers[3]->Hold(false); });
    ports.clear();
    releaser.join();
    feeding = false;
    feeder.join();
    for (const auto& peer : peers)
        EXPECT_FALSE(peer->IsOpen());
}

} // namespace
