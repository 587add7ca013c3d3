#include "bridge/link/FrameCutter.h"
#include "bridge/link/Codec.h"
#include "bridge/link/LinkConstants.h"
#include "tests/support/LogCapture.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace BleLink;

namespace {

// Collects what the cutter hands out, over any number of reads.
struct CutFrames
{
    FrameCutter cutter;
    QList<QByteArray> payloads;

    FrameCutter::Status Read(const QByteArray& bytes)
    {
        return cutter.Read(bytes, [this](const QByteArray& payload) { payloads << payload; });
    }
};

QByteArray LengthPrefix(qint32 length)
{
    QByteArray bytes(FrameLengthBytes, '\0');
    qToBigEndian(length, bytes.data());
    return bytes;
}

const QByteArray ConnectFrame = EncodeFrame(Connect { "AB" });
const QByteArray ResultFrame = EncodeFrame(Result { true });

} // namespace

TEST(BleLinkFrameCutter, TwoFramesInOneReadComeOutInOrder)
{
    CutFrames cut;
    EXPECT_EQ(cut.Read(ConnectFrame + ResultFrame), FrameCutter::Status::Ok);
    ASSERT_EQ(cut.payloads.size(), 2);
    EXPECT_EQ(cut.payloads[0], ConnectFrame.mid(FrameLengthBytes));
    EXPECT_EQ(cut.payloads[1], ResultFrame.mid(FrameLengthBytes));
    EXPECT_EQ(cut.cutter.BufferedBytes(), 0);
}

// Every split of two frames over two reads, the length prefix included, yields each frame once.
TEST(BleLinkFrameCutter, FrameSplitAtEveryByteIsHandledOnce)
{
    const QByteArray stream = ConnectFrame + ResultFrame;
    for (int split = 0; split <= stream.size(); ++split) {
        CutFrames cut;
        EXPECT_EQ(cut.Read(stream.left(split)), FrameCutter::Status::Ok);
        const int early = cut.payloads.size();
        EXPECT_EQ(early, split >= stream.size() ? 2 : split >= ConnectFrame.size() ? 1 : 0) << split;
        EXPECT_EQ(cut.Read(stream.mid(split)), FrameCutter::Status::Ok);
        ASSERT_EQ(cut.payloads.size(), 2) << split;
        EXPECT_EQ(cut.payloads[0], ConnectFrame.mid(FrameLengthBytes)) << split;
        EXPECT_EQ(cut.payloads[1], ResultFrame.mid(FrameLengthBytes)) << split;
    }
}

TEST(BleLinkFrameCutter, ByteByByteReadsDeliverEveryFrame)
{
    const QByteArray stream = ConnectFrame + ResultFrame + ConnectFrame;
    CutFrames cut;
    for (char byte : stream)
        ASSERT_EQ(cut.Read(QByteArray(1, byte)), FrameCutter::Status::Ok);
    EXPECT_EQ(cut.payloads.size(), 3);
    EXPECT_EQ(cut.cutter.BufferedBytes(), 0);
}

// A bad length ends the link: the frames before it are handled, nothing after it, and the buffer is
// empty for the connection that replaces it.
TEST(BleLinkFrameCutter, LengthOutsideTheLimitIsRefused)
{
    const struct
    {
        const char* name;
        qint32 length;
        bool refused;
    } cases[] = {
        { "zero", 0, true },
        { "minus one", -1, true },
        { "most negative", -2147483647 - 1, true },
        { "one past the limit", MaxFramePayload + 1, true },
        { "2 GB", 0x7FFFFFFF, true },
        { "one", 1, false },
        { "the limit", MaxFramePayload, false },
    };
    for (const auto& c : cases) {
        LogCapture log;
        CutFrames cut;
        const QByteArray bad
            = LengthPrefix(c.length) + QByteArray(c.length > 0 && !c.refused ? c.length : 8, 'z');
        const FrameCutter::Status status = cut.Read(ResultFrame + bad + ConnectFrame);
        if (c.refused) {
            EXPECT_EQ(status, FrameCutter::Status::BadLength) << c.name;
            EXPECT_EQ(cut.payloads.size(), 1) << c.name;
            EXPECT_EQ(cut.cutter.BufferedBytes(), 0) << c.name;
            EXPECT_TRUE(log.Contains(QStringLiteral("frame length %1 outside").arg(c.length))) << c.name;
        } else {
            EXPECT_EQ(status, FrameCutter::Status::Ok) << c.name;
            ASSERT_EQ(cut.payloads.size(), 3) << c.name;
            EXPECT_EQ(cut.payloads[1].size(), c.length) << c.name;
        }
    }
}

TEST(BleLinkFrameCutter, ClearedCutterStartsAfresh)
{
    CutFrames cut;
    cut.Read(ConnectFrame.left(5));
    cut.cutter.Clear();
    EXPECT_EQ(cut.cutter.BufferedBytes(), 0);
    cut.Read(ResultFrame);
    ASSERT_EQ(cut.payloads.size(), 1);
    EXPECT_EQ(cut.payloads[0], ResultFrame.mid(FrameLengthBytes));
}

// A long read of many frames, the largest among them, passes through a buffer that never holds more
// than one largest frame.
TEST(BleLinkFrameCutter, LongReadKeepsTheBufferWithinOneFrame)
{
    const QByteArray largest = LengthPrefix(MaxFramePayload) + QByteArray(MaxFramePayload, 'L');
    QByteArray stream;
    for (int i = 0; i < 5; ++i)
        stream += ResultFrame + largest;
    stream += largest.left(100);
    CutFrames cut;
    int mostBuffered = 0;
    const FrameCutter::Status status = cut.cutter.Read(stream, [&](const QByteArray& payload) {
        cut.payloads << payload;
        mostBuffered = qMax(mostBuffered, cut.cutter.BufferedBytes());
    });
    EXPECT_EQ(status, FrameCutter::Status::Ok);
    EXPECT_EQ(cut.payloads.size(), 10);
    EXPECT_LE(mostBuffered, FrameLengthBytes + MaxFramePayload);
    EXPECT_EQ(cut.cutter.BufferedBytes(), 100);
    EXPECT_EQ(cut.payloads.last(), largest.mid(FrameLengthBytes));
}
