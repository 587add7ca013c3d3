#include "tests/hardware/firmware/FirmwareTargetFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"

#include <gtest/gtest.h>

namespace {

using Programmer = TolvaneProgrammer;
using ProgrammerHelpersTest = FirmwareTargetFixture;

TEST_F(ProgrammerHelpersTest, TheControllerEepromTakesItsRecordsAndThenItsBootMark)
{
    const QByteArray image = Pattern(1000);
    Give(image);
    ASSERT_TRUE(mProgrammer.WriteControllerEeprom());
    QByteArray expected = QByteArray(1, char(0xB2)) + QByteArray(6, '\0');
    expected += QByteArray("\x02\x00\x00\x00", 4) + image.left(512);
    expected += QByteArray("\x01\xE8\x02\x00", 4) + image.mid(512);
    expected += QByteArray("\x80\x01\x7F\x92", 4) + QByteArray(8, '\0');
    EXPECT_EQ(mSimulated->Eeprom(0, expected.size() + 4), expected + QByteArray(4, char(0xFF)));
    EXPECT_EQ(mProgrammer.GetError(), Programmer::NoError);

    // Sizes outside one to 0xFFFF bytes, and an image whose records would not fit the 16-bit
    // offsets, write nothing.
    for (const int size : { 0, 0x10000, 0xFFFF }) {
        SCOPED_TRACE(size);
        Give(QByteArray(size, '\x11'));
        mSimulated->ClearRequests();
        EXPECT_FALSE(mProgrammer.WriteControllerEeprom());
        EXPECT_EQ(mProgrammer.GetError(), Programmer::BadImageSize);
        EXPECT_TRUE(mSimulated->Requests().isEmpty());
    }

    // A read-back that differs fails the verify.
    Give(image);
    mSimulated->PushAnswers(251, 0x1000, { QByteArray(32, '\0') });
    EXPECT_FALSE(mProgrammer.WriteControllerEeprom());
    EXPECT_EQ(mProgrammer.GetError(), Programmer::VerifyFailed);
}

TEST_F(ProgrammerHelpersTest, TheFlashAreaIsZeroedAndErrorsAreStoredAsTold)
{
    mSimulated->SetFlash(0, QByteArray());
    ASSERT_TRUE(mProgrammer.ClearFlashArea());
    EXPECT_EQ(mSimulated->FlashData(0x1C000, 0x4000), QByteArray(0x4000, '\0'));
    EXPECT_EQ(mSimulated->FlashData(0x1BFFF, 1), QByteArray(1, char(0xFF)));
    mSimulated->FailRequest(251);
    EXPECT_FALSE(mProgrammer.ClearFlashArea());
    EXPECT_EQ(mProgrammer.GetError(), Programmer::RamImageFailed);

    LogCapture log;
    EXPECT_FALSE(mProgrammer.SetError(16));
    EXPECT_TRUE(log.Contains("TolvaneProgrammer error #16"));
    EXPECT_EQ(mProgrammer.GetError(), 16);
    EXPECT_TRUE(mProgrammer.SetError(0));
    EXPECT_EQ(mProgrammer.GetError(), 0);
    EXPECT_EQ(log.Count("TolvaneProgrammer error"), 1);

    TolvaneProgrammer alone;
    EXPECT_FALSE(alone.ClearFlashArea());
    EXPECT_EQ(alone.GetError(), Programmer::NoDevice);
    EXPECT_FALSE(alone.WriteControllerEeprom());
    EXPECT_FALSE(alone.WaitForTransferPrompt());
}

TEST(ProgrammerLineParsers, RecordLinesGiveTheirFieldsAndDataWhenAsked)
{
    const struct
    {
        const char* mLine;
        bool mOk;
        int mLength;
        quint32 mAddress;
        int mType;
        QByteArray mData;
    } records[] = {
        { ":0400100001020304E2", true, 4, 0x0010, 0, QByteArray("\x01\x02\x03\x04", 4) },
        { ":020000040800F2", true, 2, 0, 4, QByteArray("\x08\x00", 2) },
        { ":00000001FF", true, 0, 0, 1, QByteArray() },
        // Too short for its count, and a character that is no digit.
        { ":04001000010203", false, 0, 0, 0, QByteArray() },
        { ":0400100001020G04E2", false, 0, 0, 0, QByteArray() },
        { "S1070100AABBCCDDE9", true, 4, 0x0100, 1, QByteArray("\xAA\xBB\xCC\xDD", 4) },
        { "S30900001000A1A2A3F010", true, 4, 0x1000, 3, QByteArray("\xA1\xA2\xA3\xF0", 4) },
        { "S0030000FC", true, 0, 0, 0, QByteArray() },
        { "S1050100AA", false, 0, 0, 0, QByteArray() },
        // A record whose checksum does not match its bytes.
        { ":0400100001020304E3", false, 0, 0, 0, QByteArray() },
        { "S1070100AABBCCDDE8", false, 0, 0, 0, QByteArray() },
        { "SX", false, 0, 0, 0, QByteArray() },
        { "#1", false, 0, 0, 0, QByteArray() },
    };
    for (const auto& r : records) {
        SCOPED_TRACE(r.mLine);
        int length = 0;
        quint32 address = 0;
        int type = -1;
        QByteArray data;
        ASSERT_EQ(TolvaneProgrammer::ParseRecordLine(r.mLine, length, address, type, &data), r.mOk);
        if (!r.mOk)
            continue;
        EXPECT_EQ(length, r.mLength);
        EXPECT_EQ(address, r.mAddress);
        EXPECT_EQ(type, r.mType);
        if (type == 0 || type == 4 || (r.mLine[0] == 'S' && type >= 1 && type <= 3))
            EXPECT_EQ(data, r.mData);
        // Without a buffer only the fields are read.
        EXPECT_TRUE(TolvaneProgrammer::ParseRecordLine(r.mLine, length, address, type, nullptr));
    }

    const QByteArray row = ":0100600003" + QByteArray("AABBCC") + "00";
    int arrayId = 0, number = 0, length = 0;
    QByteArray data;
    ASSERT_TRUE(TolvaneProgrammer::ParseRowLine(row, arrayId, number, length, &data));
    EXPECT_EQ(arrayId, 1);
    EXPECT_EQ(number, 0x60);
    EXPECT_EQ(length, 3);
    EXPECT_EQ(data, QByteArray("\xAA\xBB\xCC", 3));
    EXPECT_FALSE(TolvaneProgrammer::ParseRowLine(":0100600003AABB", arrayId, number, length, &data));
    EXPECT_FALSE(TolvaneProgrammer::ParseRowLine("0100600003AABBCC00", arrayId, number, length, &data));
}

} // namespace
