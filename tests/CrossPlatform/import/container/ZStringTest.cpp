/*
 * Checks the conversions of ZString between UTF-8 and UTF-16 with bounded copies, and the packing
 * of a 32-bit colour into four doubles and back.
 */
#include "CrossPlatform/import/container/ZString.h"
#include "framework/core/numeric/ColourDoubles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ZStringTest, CopiesOutWithinTheCapacity)
{
    const ZString text("h\xC3\xA9llo"); // UTF-8
    EXPECT_EQ(text.GetText(), QString::fromUtf8("h\xC3\xA9llo"));
    struct Case
    {
        size_t capacity;
        const char16_t* expected;
    };
    // The capacity counts the terminator: five characters need 6 units, 5 units keep four
    // characters, and 1 holds the terminator alone.
    const Case cases[] = { { 10, u"h\u00e9llo" }, { 6, u"h\u00e9llo" }, { 5, u"h\u00e9ll" }, { 1, u"" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        char16_t buffer[10];
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        text.CopyTo(buffer, c.capacity);
        EXPECT_EQ(QString::fromUtf16(buffer), QString::fromUtf16(c.expected));
    }
    char16_t untouched[1] = { u'#' };
    text.CopyTo(untouched, 0);
    EXPECT_EQ(untouched[0], u'#');
    EXPECT_STREQ(text.ToUtf8().get(), "h\xC3\xA9llo");
}

TEST(ZStringTest, SetsFromUnitsUpToTheirEnd)
{
    ZString text;
    const char16_t units[] = { u'a', u'b', 0, u'c' };
    text.SetUtf16(units);
    EXPECT_EQ(text.GetText(), QStringLiteral("ab"));
    const char16_t unterminated[] = { u'x', u'y', u'z' };
    // The count stands in for the missing terminator, so the third unit is not read.
    text.SetUtf16(unterminated, 2);
    EXPECT_EQ(text.GetText(), QStringLiteral("xy"));
}

TEST(ColourDoublesTest, FourBytesFromTheTopDown)
{
    double values[4] = {};
    // Sizes are in bytes. Room for fewer than four doubles writes nothing and returns 0.
    EXPECT_EQ(ColourToDoubles(0x01020304u, values, 16), 0u);
    EXPECT_EQ(ColourToDoubles(0x01020304u, values, sizeof values), 32u);
    EXPECT_EQ(values[0], 1.0);
    EXPECT_EQ(values[3], 4.0);
    uint32_t colour = 7;
    EXPECT_EQ(ColourFromDoubles(colour, values, 4), 0u);
    EXPECT_EQ(colour, 0u);
    // 23 bytes hold two whole doubles, so 16 are used and the two low bytes of the colour become
    // 0.
    EXPECT_EQ(ColourFromDoubles(colour, values, 23), 16u);
    EXPECT_EQ(colour, 0x01020000u);
    const double odd[4] = { 511.0, -1.0, 1e300, 0.0 / 1.0 };
    // 511 and -1 both give FF and 1e300 gives 00. The result is 32 although 40 was passed, as four
    // doubles are the most it takes.
    EXPECT_EQ(ColourFromDoubles(colour, odd, 40), 32u);
    EXPECT_EQ(colour, 0xFFFF0000u);
}

} // namespace
