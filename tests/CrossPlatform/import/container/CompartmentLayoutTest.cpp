// The container's byte layout typed from the format's own tables, not taken from the writer: every
// record kind the writers make is compared byte for byte with its hex, and the readers read bytes
// typed by hand. A layout that the writer and the reader got wrong alike fails here.
#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/container/CompartmentRectangle.h"
#include "CrossPlatform/import/container/ZFlaggedValue.h"
#include "CrossPlatform/import/container/ZString.h"
#include "tests/support/import/CompartmentWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Hex with spaces for reading, as the tables give the fields.
QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A compartment of kind 0 around the records: its length field counts itself, the kind byte and them.
QByteArray AroundRecords(const QByteArray& records)
{
    QByteArray header(5, 0);
    const uint32_t length = uint32_t(records.size()) + 5;
    for (int i = 0; i < 4; ++i)
        header[i] = char((length >> (8 * i)) & 0xFF);
    return header + records;
}

TEST(CompartmentLayoutTest, EachRecordWriterLaysOutTheFormatsBytes)
{
    struct Case
    {
        const char* mWhat;
        std::function<int32_t(Compartment&)> mPut;
        // Data length N, type code, id (all little-endian), then the data.
        const char* mRecord;
    };
    const Case cases[] = {
        { "bool", [](Compartment& c) { return c.PutBool(3, true); }, "04000000 0000 0300 01000000" },
        { "int16 sign-extended", [](Compartment& c) { return c.PutInt16(3, -2); },
            "04000000 0100 0300 feffffff" },
        { "uint16 zero-extended", [](Compartment& c) { return c.PutUInt16(3, 0xFFFE); },
            "04000000 0400 0300 feff0000" },
        { "int32", [](Compartment& c) { return c.PutInt32(3, -2); }, "04000000 0200 0300 feffffff" },
        { "int32, second form", [](Compartment& c) { return c.PutInt32Second(3, 7); },
            "04000000 0500 0300 07000000" },
        { "float", [](Compartment& c) { return c.PutFloat(3, 1.5f); }, "04000000 1400 0300 0000c03f" },
        { "double", [](Compartment& c) { return c.PutDouble(3, 1.5); },
            "08000000 0700 0300 000000000000f83f" },
        { "bytes", [](Compartment& c) { return c.PutBytes(3, 3, "abc"); }, "03000000 0900 0300 616263" },
        { "blob", [](Compartment& c) { return c.PutBlob(3, 2, "\x01\x02", false); },
            "02000000 1300 0300 0102" },
        { "variable blob", [](Compartment& c) { return c.PutBlob(3, 2, "\x01\x02", true); },
            "02000000 1a00 0300 0102" },
        { "text with its NUL", [](Compartment& c) { return c.PutText(3, QStringLiteral("Hi")); },
            "06000000 0a00 0300 4800 6900 0000" },
        { "int16 array",
            [](Compartment& c) {
                const int16_t values[] = { -1, 2 };
                return c.PutInt16Array(3, 2, values);
            },
            "08000000 0b00 0300 ffffffff 02000000" },
        { "int32 array",
            [](Compartment& c) {
                const int32_t values[] = { 1, -1 };
                return c.PutInt32Array(3, 2, values);
            },
            "08000000 0c00 0300 01000000 ffffffff" },
        { "float array",
            [](Compartment& c) {
                const float values[] = { 2.0f };
                return c.PutFloatArray(3, 1, values);
            },
            "04000000 1500 0300 00000040" },
        { "double array",
            [](Compartment& c) {
                const double values[] = { -2.0 };
                return c.PutDoubleArray(3, 1, values);
            },
            "08000000 1100 0300 00000000000000c0" },
        { "colour as four doubles from the top byte",
            [](Compartment& c) { return c.PutColour(3, 0x01020304u); },
            "20000000 1800 0300 000000000000f03f 0000000000000040 0000000000000840 0000000000001040" },
        { "rectangle left, right, top, bottom",
            [](Compartment& c) {
                CompartmentRectangle r;
                r.mLeft = 1;
                r.mRight = 2;
                r.mTop = 3;
                r.mBottom = 4;
                return c.PutRectangle(3, r);
            },
            "10000000 1900 0300 01000000 02000000 03000000 04000000" },
        { "flagged value with its double and text",
            [](Compartment& c) {
                ZFlaggedValue value;
                value.mFlags = 4;
                value.mValue = 1.0;
                value.mText = std::make_unique<ZString>(QStringLiteral("A"));
                return c.PutFlaggedValue(3, value);
            },
            "0e000000 1600 0300 04000000 000000000000f03f 4100" },
        { "flagged value without its double",
            [](Compartment& c) {
                ZFlaggedValue value;
                value.mFlags = 1;
                return c.PutFlaggedValue(3, value);
            },
            "04000000 1600 0300 01000000" },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.mWhat);
        CompartmentWriter writer;
        ASSERT_EQ(each.mPut(writer.Current()), 0);
        EXPECT_EQ(writer.Bytes().toHex(' '), AroundRecords(Hex(each.mRecord)).toHex(' '));
    }
}

TEST(CompartmentLayoutTest, AChildIsARecordOfTypeEighteenHoldingTheWholeChild)
{
    CompartmentWriter writer(7);
    writer.Child(9, 2).Int(1, 5).End();
    // Outer: length 5 + 8 + 17, kind 7; the child record: N 17, type 18, id 9; the child: length 17,
    // kind 2, one int32 record of id 1.
    EXPECT_EQ(writer.Bytes().toHex(' '),
        Hex("1e000000 07  11000000 1200 0900  11000000 02  04000000 0200 0100 05000000").toHex(' '));
}

TEST(CompartmentLayoutTest, TypedBytesReadAsTheFormatSays)
{
    // A bool stored as 2, an unsigned 32-bit value read where a signed one is asked,
    // a 16-bit value in its 32-bit slot, a double, a text, 8-bit text, three records of one header
    // (an array of three), a record of id 0xFF38 (sorted first), and a child of kind 3 holding a double.
    const QByteArray records = Hex("04000000 0000 0100 02000000"
                                   "04000000 0300 0200 ffffff7f"
                                   "04000000 0100 0300 9cffffff"
                                   "08000000 0700 0400 0000000000c05e40"
                                   "08000000 0a00 0500 4f00 4b00 2100 0000"
                                   "02000000 0900 0600 c3a9"
                                   "04000000 0200 0700 0a000000"
                                   "04000000 0200 0700 0b000000"
                                   "04000000 0200 0700 0c000000"
                                   "04000000 0200 38ff ffffffff"
                                   "15000000 1200 0800 15000000 03 08000000 0700 0100 000000000000e03f");
    const QByteArray bytes = AroundRecords(records);
    Compartment c;
    ASSERT_EQ(c.OpenFromMemory(bytes.constData(), uint32_t(bytes.size())), Compartment::Ok);
    bool flag = false;
    EXPECT_EQ(c.GetBool(1, flag), 0);
    EXPECT_TRUE(flag);
    int32_t value = 0;
    EXPECT_EQ(c.GetInt32(2, value), 0);
    EXPECT_EQ(value, 0x7FFFFFFF);
    int16_t small = 0;
    EXPECT_EQ(c.GetInt16(3, small), 0);
    EXPECT_EQ(small, -100);
    double number = 0.0;
    EXPECT_EQ(c.GetDouble(4, number), 0);
    EXPECT_EQ(number, 123.0);
    ZString text;
    EXPECT_EQ(c.GetText(5, &text), 0);
    EXPECT_EQ(text.GetText(), QStringLiteral("OK!"));
    char utf8[2] = {};
    EXPECT_EQ(c.GetBytes(6, sizeof utf8, utf8), 0);
    EXPECT_EQ(QString::fromUtf8(utf8, 2), QStringLiteral("\u00e9"));
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(c.GetInt32(7, value, n), 0) << n;
        EXPECT_EQ(value, 9 + n) << n;
    }
    EXPECT_NE(c.GetInt32(7, value, 4), 0);
    c.SetStatus(0);
    EXPECT_EQ(c.GetInt32(0xFF38, value), 0);
    EXPECT_EQ(value, -1);
    std::unique_ptr<Compartment> child;
    ASSERT_EQ(c.GetChild(8, child), Compartment::Ok);
    EXPECT_EQ(child->GetKind(), 3);
    EXPECT_EQ(child->GetDouble(1, number), 0);
    EXPECT_EQ(number, 0.5);
    // The exact size rule: a double asked of a 4-byte record is refused, not half read.
    EXPECT_NE(c.GetDouble(1, number), 0);
}

} // namespace
