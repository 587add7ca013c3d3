/*
 * Checks the byte form of text values, their making from numbers, and the tokens that undo a
 * change. Encoding must give exact bytes that decode to an equal value, and a record that does not
 * fit must be refused without touching the value decoded into. The undo test pairs a requested
 * change with the token now in place and looks at what would restore it.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
TEST(ZTextValueTest, EncodingRoundTrip)
{
    ZTextValue text(QStringLiteral("ab"));
    unsigned char buffer[16] = {};
    ASSERT_EQ(text.Encode(buffer), 12);
    // The attribute, 2, and the length in bytes, 4 for two UTF-16 characters, take four
    // little-endian bytes each. The text follows without a terminator, so an empty value takes
    // just the 8 bytes of the header.
    const unsigned char expected[12] = { 2, 0, 0, 0, 4, 0, 0, 0, 'a', 0, 'b', 0 };
    EXPECT_EQ(std::memcmp(buffer, expected, 12), 0);

    ZTextValue decoded;
    EXPECT_EQ(decoded.Decode(buffer, 12), 12);
    EXPECT_EQ(decoded, text);
    EXPECT_EQ(ZTextValue().Encode(buffer), 8);
}

TEST(ZTextValueTest, DecodeRefusesRecordsThatDoNotFit)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    // The lengths that must be refused are 4 with one byte following, -4, 1, which is there but
    // splits a UTF-16 character, and 0x7FFFFFFF, to which the 8 header bytes cannot be added in a
    // signed 32-bit number without overflow.
    const Case cases[] = {
        { "header cut", QByteArray::fromHex("020000000400") },
        { "text cut", QByteArray::fromHex("020000000400000061") },
        { "negative length", QByteArray::fromHex("02000000FCFFFFFF") },
        { "odd length", QByteArray::fromHex("020000000100000061") },
        { "huge length", QByteArray::fromHex("02000000FFFFFF7F6100") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZTextValue value(QStringLiteral("kept"));
        EXPECT_EQ(
            value.Decode(reinterpret_cast<const unsigned char*>(c.bytes.constData()), c.bytes.size()), -1);
        EXPECT_EQ(value.GetText(), QStringLiteral("kept"));
    }
}

TEST(ZTextValueTest, FromDataValue)
{
    const ZTextValue unset { ZDataValue() };
    EXPECT_TRUE(unset.GetText().isEmpty());
    EXPECT_EQ(unset.GetAttribute(), 0u);

    // The flag stays while the state changes from set to text, 0x20001 to 0x20002. A short
    // fraction is padded to eight decimals; the longer one below keeps its twelve, so it reads
    // back as the same number.
    const ZTextValue half { ZDataValue(0x20001, 0.5) };
    EXPECT_EQ(half.GetText(), QStringLiteral("0.50000000"));
    EXPECT_EQ(half.GetAttribute(), 0x20002u);

    const ZTextValue fine { ZDataValue::MakeSet(0.123456789012) };
    EXPECT_EQ(fine.GetText(), QStringLiteral("0.123456789012"));
    EXPECT_DOUBLE_EQ(ZDataValue::FromTextValue(fine).GetValue(), 0.123456789012);
}

TEST(ZAdapterTokenTest, UndoTokens)
{
    // The token in place holds 2.5 and the request below 1.0, so an undo that restores a value
    // must show 2.5.
    const ZAdapterToken present(ZAdapterToken::KindNone, 1007, 300, 2.5, 0.0, QVariant());
    const ZAdapterToken absent;
    struct Case
    {
        const char* name;
        int32_t requestedKind;
        // A reference, so both tokens have to outlive the table.
        const ZAdapterToken& current;
        int32_t kind;
        int32_t category;
    };
    // The undo depends on what was there: a set over a present token is undone by a change, over
    // an absent one by a removal. Adding over a present token, removing an absent one and the
    // unknown kind 9 leave nothing to undo, hence category 0.
    const Case cases[] = {
        { "add over present", ZAdapterToken::KindAdd, present, ZAdapterToken::KindNone, 0 },
        { "add over absent", ZAdapterToken::KindAdd, absent, ZAdapterToken::KindRemove, 1007 },
        { "remove present", ZAdapterToken::KindRemove, present, ZAdapterToken::KindAdd, 1007 },
        { "remove absent", ZAdapterToken::KindRemove, absent, ZAdapterToken::KindNone, 0 },
        { "change present", ZAdapterToken::KindChange, present, ZAdapterToken::KindChange, 1007 },
        { "set over present", ZAdapterToken::KindSet, present, ZAdapterToken::KindChange, 1007 },
        { "set over absent", ZAdapterToken::KindSet, absent, ZAdapterToken::KindRemove, 1007 },
        { "unknown kind", 9, present, ZAdapterToken::KindNone, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ZAdapterToken requested(c.requestedKind, 1007, 300, 1.0, 0.0, QVariant());
        const ZAdapterToken undo = ZAdapterToken::MakeUndo(requested, c.current);
        EXPECT_EQ(undo.GetKind(), c.kind);
        EXPECT_EQ(undo.GetCategory(), c.category);
        if (c.kind == ZAdapterToken::KindAdd || c.kind == ZAdapterToken::KindChange) {
            EXPECT_EQ(undo.GetParameter1().toDouble(), 2.5);
        }
    }
    EXPECT_EQ(ZAdapterToken::MakeSmooth(3).GetRank(), 49);
    EXPECT_EQ(ZAdapterToken::Empty.GetParameter1(), QVariant(0.0));
    EXPECT_FALSE(ZAdapterToken::Empty.GetParameter3().isValid());
}
} // namespace
