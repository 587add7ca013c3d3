/*
 * Pins down serial line settings in three respects: their text, which values count as valid and
 * how many bits a character takes, and the eight-byte layout that UsbSerialFraming encodes and
 * decodes. Both tests work through tables whose rows come from the default settings or MakeLine.
 * The layout test goes both ways and then feeds in data that must be refused.
 */
#include "hardware/transports/serial/SerialLineSettings.h"
#include "hardware/transports/serial/UsbSerialFraming.h"

#include <gtest/gtest.h>

namespace {

using Parity = SerialLineSettings::Parity;
using StopBits = SerialLineSettings::StopBits;
using FlowControl = SerialLineSettings::FlowControl;

// Parity, stop bits and flow control may be left out, so MakeLine(125000, 8) gives 125000 8N1.
SerialLineSettings MakeLine(qint32 baud, int dataBits, Parity parity = Parity::None,
    StopBits stopBits = StopBits::One, FlowControl flow = FlowControl::None)
{
    SerialLineSettings settings;
    settings.mBaudRate = baud;
    settings.mDataBits = dataBits;
    settings.mParity = parity;
    settings.mStopBits = stopBits;
    settings.mFlowControl = flow;
    return settings;
}

TEST(SerialLineSettingsTest, TextValidityAndCharacterLength)
{
    struct Case
    {
        SerialLineSettings mSettings;
        const char* mText;
        bool mValid;
        // One start bit plus data, parity and stop bits, rounded up to whole bits: 7E2 is 1 + 7 +
        // 1 + 2 = 11, and 5O1.5 is 1 + 5 + 1 + 1.5 = 8.5, so 9.
        int mBits;
    };
    // The baud rate limit is tested on both sides, 4000000 accepted and 4000001 refused. Invalid
    // settings must still give a text and a bit count, so they can be named in a message.
    const Case cases[] = {
        { SerialLineSettings(), "19200 8N1", true, 10 },
        { MakeLine(125000, 8), "125000 8N1", true, 10 },
        { MakeLine(9600, 7, Parity::Even, StopBits::Two), "9600 7E2", true, 11 },
        { MakeLine(300, 5, Parity::Odd, StopBits::OneAndHalf, FlowControl::Hardware),
            "300 5O1.5 hardware flow", true, 9 },
        { MakeLine(4000000, 8, Parity::Mark, StopBits::One, FlowControl::Software),
            "4000000 8M1 software flow", true, 11 },
        { MakeLine(0, 8), "0 8N1", false, 10 },
        { MakeLine(-9600, 8), "-9600 8N1", false, 10 },
        { MakeLine(4000001, 8), "4000001 8N1", false, 10 },
        { MakeLine(19200, 4), "19200 4N1", false, 6 },
        { MakeLine(19200, 9, Parity::Space), "19200 9S1", false, 12 },
    };
    for (const Case& test : cases) {
        EXPECT_EQ(test.mSettings.Text(), QString::fromLatin1(test.mText));
        EXPECT_EQ(test.mSettings.IsValid(), test.mValid) << test.mText;
        EXPECT_EQ(test.mSettings.BitsPerCharacter(), test.mBits) << test.mText;
    }
}

TEST(SerialLineSettingsTest, TheAdapterLineLayoutIsStableAndReadsBack)
{
    // 19200 = 0x4B00, 125000 = 0x0001E848.
    EXPECT_EQ(
        UsbSerialFraming::EncodeLine(SerialLineSettings()).toHex(' '), QByteArray("00 4b 00 00 08 00 00 00"));
    // The baud rate fills four bytes, lowest first; then come data bits, parity, stop bits and
    // flow control, one byte each. Even, two and software all have code 2.
    EXPECT_EQ(
        UsbSerialFraming::EncodeLine(MakeLine(125000, 7, Parity::Even, StopBits::Two, FlowControl::Software))
            .toHex(' '),
        QByteArray("48 e8 01 00 07 02 02 02"));

    const SerialLineSettings lines[] = { SerialLineSettings(), MakeLine(125000, 8),
        MakeLine(300, 5, Parity::Space, StopBits::OneAndHalf, FlowControl::Hardware) };
    for (const SerialLineSettings& line : lines) {
        // Starts with a baud rate that none of the lines has, so a decode that reported success
        // without writing anything would fail the comparison.
        SerialLineSettings decoded = MakeLine(1, 5);
        EXPECT_TRUE(UsbSerialFraming::DecodeLine(UsbSerialFraming::EncodeLine(line), decoded))
            << qPrintable(line.Text());
        EXPECT_EQ(decoded, line) << qPrintable(line.Text());
    }

    // Each row spoils the valid layout 004b000008000000 in one respect, so a refusal can be put
    // down to that alone. The last baud rate is out of range whether read as 4294967295 or as -1.
    const QByteArray refused[] = {
        QByteArray::fromHex("004b00000800"), // short
        QByteArray::fromHex("004b0000080000000000"), // long
        QByteArray::fromHex("004b000008050000"), // parity code 5
        QByteArray::fromHex("004b000008000300"), // stop bits code 3
        QByteArray::fromHex("004b000008000003"), // flow code 3
        QByteArray::fromHex("004b000009000000"), // 9 data bits
        QByteArray::fromHex("0000000008000000"), // 0 baud
        QByteArray::fromHex("ffffffff08000000"), // beyond any baud rate
    };
    for (const QByteArray& data : refused) {
        // 2400 baud and 7 data bits occur in none of the refused rows, so even a partly written
        // result would show.
        SerialLineSettings untouched = MakeLine(2400, 7);
        EXPECT_FALSE(UsbSerialFraming::DecodeLine(data, untouched)) << data.toHex().constData();
        EXPECT_EQ(untouched, MakeLine(2400, 7)) << "a refused layout leaves the settings as they were";
    }
}

} // namespace
