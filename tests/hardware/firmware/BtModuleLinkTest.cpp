#include "tests/hardware/firmware/BtModuleFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

class BtModuleLinkTest : public BtModuleFixture
{
protected:
    static BcspPacket Packet(const QByteArray& payload, int sequence = 0)
    {
        BcspPacket packet;
        packet.SetHeader(true, true, sequence, 0, BcspPacket::DfuChannel, quint32(payload.size()));
        std::copy(payload.begin(), payload.end(), packet.mPayload.begin());
        return packet;
    }
    // The frame the upgrader writes for the packet, taken from the interface's request log.
    QByteArray Frame(const BcspPacket& packet)
    {
        EXPECT_TRUE(mUpgrader.WritePacket(packet));
        return LastWrite();
    }
    static QByteArray Payload(const BcspPacket& packet)
    {
        return QByteArray(reinterpret_cast<const char*>(packet.mPayload.data()), int(packet.mLength));
    }
};

TEST_F(BtModuleLinkTest, PacketsAreFramedEscapedAndReadBack)
{
    BcspPacket tooLong = Packet(QByteArray());
    tooLong.mLength = 2049;
    EXPECT_FALSE(mUpgrader.WritePacket(tooLong));
    EXPECT_TRUE(mSimulated->Requests().isEmpty());
    const QByteArray longest(2048, 'x');
    mModule->InjectBytes(Frame(Packet(longest)));
    BcspPacket longestRead;
    ASSERT_TRUE(mUpgrader.ReadPacket(longestRead));
    EXPECT_EQ(Payload(longestRead), longest);

    const QByteArray payload("\x01\xC0\x02\xDB\x03", 5);
    const QByteArray frame = Frame(Packet(payload, 3));
    EXPECT_EQ(frame.front(), '\xC0');
    EXPECT_EQ(frame.back(), '\xC0');
    EXPECT_EQ(frame.count('\xC0'), 2);
    EXPECT_TRUE(frame.contains(QByteArray("\x01\xDB\xDC\x02\xDB\xDD\x03", 7)));
    // The four header bytes add up to 0xFF.
    EXPECT_EQ(quint8(frame[1] + frame[2] + frame[3] + frame[4]), 0xFF);

    mModule->InjectBytes(frame);
    BcspPacket read;
    ASSERT_TRUE(mUpgrader.ReadPacket(read));
    EXPECT_EQ(Payload(read), payload);
    EXPECT_EQ(read.mSequence, 3);
    EXPECT_TRUE(read.mReliable);
    EXPECT_EQ(read.mChannel, BcspPacket::DfuChannel);
}

TEST_F(BtModuleLinkTest, BrokenFramesAreDroppedAndAFrameEndRestartsAssembly)
{
    const QByteArray good = Frame(Packet("good"));
    QByteArray badSum = Frame(Packet("sum!"));
    badSum[4] = char(badSum[4] + 1);
    QByteArray badCrc = Frame(Packet("crc!"));
    badCrc[badCrc.size() - 2] = char(badCrc[badCrc.size() - 2] ^ 0x55);
    // A header that sums right but claims 3000 bytes, more than a payload holds, and that many bytes.
    QByteArray header;
    header += char(0x40);
    header += char(((3000 & 0xF) << 4) | BcspPacket::DfuChannel);
    header += char((3000 >> 4) & 0xFF);
    header += char(~(quint8(header[0]) + quint8(header[1]) + quint8(header[2])));
    const QByteArray tooLong = QByteArray(1, '\xC0') + header + QByteArray(3002, 'z');

    LogCapture log;
    // Half a packet, cut off by the frame end that starts the good one.
    mModule->InjectBytes(badSum + tooLong + good.left(5) + good);
    BcspPacket read;
    ASSERT_TRUE(mUpgrader.ReadPacket(read));
    EXPECT_EQ(Payload(read), "good");
    EXPECT_FALSE(log.Contains(QStringLiteral("Pkt Failed CRC")));

    mModule->InjectBytes(badCrc + good);
    ASSERT_TRUE(mUpgrader.ReadPacket(read));
    EXPECT_EQ(Payload(read), "good");
    EXPECT_EQ(log.Count(QStringLiteral("Pkt Failed CRC")), 1);
    EXPECT_FALSE(mUpgrader.ReadPacket(read));
}

TEST_F(BtModuleLinkTest, RequestsGetTheirOwnAnswersAndRepeatsAreOnlyAcknowledged)
{
    mModule->SetDfuState(BtModuleUpgrader::DfuIdle);
    ASSERT_TRUE(EstablishLink());
    mModule->SetRepeatAnswers(true);
    quint8 status[6] = {};
    const int acks = mModule->AcknowledgementsReceived();
    ASSERT_TRUE(mUpgrader.DfuGetStatus(status));
    EXPECT_EQ(status[4], BtModuleUpgrader::DfuIdle);
    mModule->SetDfuState(BtModuleUpgrader::DfuDownloadIdle);
    ASSERT_TRUE(mUpgrader.DfuGetStatus(status));
    // Not the repeated first answer.
    EXPECT_EQ(status[4], BtModuleUpgrader::DfuDownloadIdle);
    // The first answer, its repeat and the second answer.
    EXPECT_EQ(mModule->AcknowledgementsReceived() - acks, 3);

    mModule->SetRepeatAnswers(false);
    mModule->SetStatusReplyLength(5);
    EXPECT_FALSE(mUpgrader.DfuGetStatus(status));

    mModule->SetSilent(true);
    LogCapture log;
    const qint64 startMs = mClock.NowMs();
    EXPECT_FALSE(mUpgrader.DfuClearStatus());
    EXPECT_GE(mClock.NowMs() - startMs, 2000);
    EXPECT_TRUE(log.Contains(QStringLiteral("Packet response timeout")));
}

} // namespace
