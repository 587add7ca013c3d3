#include "tests/support/LogCapture.h"
#include "tests/support/usb/SimulatedBusFixture.h"
#include "tests/support/usb/SimulatedFirmwareTarget.h"

#include "hardware/firmware/CC26xxBootloader.h"

#include <gtest/gtest.h>

namespace {

class CC26xxBootloaderTest : public SimulatedBusFixture
{
protected:
    void SetUp() override
    {
        SimulatedBusFixture::SetUp();
        mDriver = Attach(mTarget);
        mLoader.SetDriver(mDriver.get());
        // The chip is in its boot loader, as after a reset.
        mDriver->VendorRequestOut(251, 2, 0x2100, nullptr, 0);
        mTarget->ClearRequests();
    }
    // The bytes of the last relay request sent, as hex.
    QString LastPacket() const
    {
        const auto requests = mTarget->Requests();
        return requests.isEmpty() ? QString() : QString::fromLatin1(requests.last().mData.toHex(' '));
    }

    std::shared_ptr<SimulatedFirmwareTarget> mTarget = std::make_shared<SimulatedFirmwareTarget>(Maker());
    std::unique_ptr<SimulatedUsbDriver> mDriver;
    CC26xxBootloader mLoader;
};

TEST_F(CC26xxBootloaderTest, CommandsGoOutAsTheBootLoadersPackets)
{
    EXPECT_TRUE(mLoader.AutoBaud());
    EXPECT_EQ(LastPacket(), "55 55");
    EXPECT_EQ(mTarget->Requests().last().Text(), "OUT 251 v=0x0000 i=0x3200 [55 55]");
    EXPECT_TRUE(mLoader.Ping());
    EXPECT_EQ(LastPacket(), "03 20 20");
    EXPECT_TRUE(mLoader.Download(0x1000, 0x100));
    EXPECT_EQ(LastPacket(), "0b 32 21 00 00 10 00 00 00 01 00");
    EXPECT_TRUE(mLoader.BankErase());
    EXPECT_EQ(LastPacket(), "03 2c 2c");

    const QByteArray data(252, '\x01');
    const int before = mTarget->Requests().size();
    EXPECT_FALSE(mLoader.SendData(reinterpret_cast<const quint8*>(data.constData()), 253));
    EXPECT_EQ(mTarget->Requests().size(), before);
    ASSERT_TRUE(mLoader.Download(0, 252));
    EXPECT_TRUE(mLoader.SendData(reinterpret_cast<const quint8*>(data.constData()), 252));
    EXPECT_EQ(mTarget->Requests().last().mData.size(), 255);
    EXPECT_EQ(quint8(mTarget->Requests().last().mData[0]), 255);
    // 0x24 + 252 × 1 = 0x120, of which the low byte.
    EXPECT_EQ(quint8(mTarget->Requests().last().mData[1]), 0x20);
}

TEST_F(CC26xxBootloaderTest, AnswersAreCheckedAgainstTheirChecksumAndWhatCame)
{
    mTarget->SetBleChip(0x3102F000, false);
    EXPECT_EQ(mLoader.GetChipId(), 0x3102F000u);
    EXPECT_EQ(mTarget->Requests().at(0).Text(), "OUT 251 v=0x0001 i=0x3200 [03 28 28]");
    EXPECT_EQ(mLoader.GetStatus(), 0x40);

    const struct
    {
        const char* mName;
        QByteArray mReply;
        bool mAccepted;
    } cases[] = {
        { "two bytes are taken unchecked", QByteArray("\x02\x00", 2), true },
        { "a checksum that differs", QByteArray("\x03\x41\x40", 3), false },
        { "a size byte beyond what came", QByteArray("\x09\x40\x40", 3), false },
        { "a good status", QByteArray("\x03\x40\x40", 3), true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        LogCapture log;
        mTarget->SetNextBleReply(c.mReply);
        const quint8 command[] = { 0x03, 0x00, 0x23 };
        std::copy(command, command + 3, mLoader.GetBuffer());
        EXPECT_EQ(mLoader.DoCmd(3, true), c.mAccepted);
        EXPECT_EQ(log.Contains(QStringLiteral("Checksum failed")), !c.mAccepted);
    }
    mTarget->SetNextBleReply(QByteArray("\x03\x41\x40", 3));
    EXPECT_EQ(mLoader.GetStatus(), -1);
    // An identifier answer too short to hold four bytes reads nothing stale.
    mTarget->SetNextBleReply(QByteArray("\x04\x10\x08\x08", 4));
    EXPECT_EQ(mLoader.GetChipId(), 0u);
    mTarget->FailRequest(251);
    EXPECT_EQ(mLoader.GetStatus(), -1);
    EXPECT_EQ(mLoader.GetChipId(), 0u);
}

TEST_F(CC26xxBootloaderTest, WithoutADriverNothingIsSent)
{
    CC26xxBootloader loose;
    LogCapture log;
    EXPECT_FALSE(loose.Ping());
    EXPECT_TRUE(log.Contains(QStringLiteral("No driver specified")));
    EXPECT_TRUE(mTarget->Requests().isEmpty());
}

} // namespace
