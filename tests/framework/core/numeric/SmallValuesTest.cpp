/*
 * Checks small value types and helpers: colour components packed into a word and back, names and
 * options with check marks, member-by-member equality and enum initialisation. Most cases probe
 * the edges, such as positions outside a list, bit counts between whole bytes and numbers that do
 * not fit a byte. Equality is tested by changing one member of a copy.
 */
#include "framework/core/numeric/CheckedNameList.h"
#include "framework/core/numeric/CheckedNames.h"
#include "framework/core/numeric/CheckedOptionList.h"
#include "framework/core/numeric/ColorPacking.h"
#include "framework/core/numeric/IntTextListInt.h"
#include "framework/core/numeric/ThreeDoubles.h"
#include "framework/core/numeric/ValueHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ColorPacking, PacksAsManyComponentsAsTheBitCountHolds)
{
    const FourDoubles components { 255, 128, 64, 32 };
    struct Case
    {
        int bitCount;
        int expectedBits;
        std::uint32_t expectedWord;
    };
    // Only whole bytes are filled, the first component in the highest one: 23 bits hold two
    // components and report 16. More than 32 bits still give four components.
    const Case cases[] = {
        { 7, 0, 0u },
        { 8, 8, 0xFF000000u },
        { 16, 16, 0xFF800000u },
        { 23, 16, 0xFF800000u },
        { 24, 24, 0xFF804000u },
        { 32, 32, 0xFF804020u },
        { 64, 32, 0xFF804020u },
    };
    for (const Case& c : cases) {
        // The filler shows that the word is overwritten even when no component fits and 0 is
        // returned.
        std::uint32_t word = 0xDEADBEEF;
        EXPECT_EQ(PackColorComponents(components, c.bitCount, &word), c.expectedBits) << c.bitCount;
        EXPECT_EQ(word, c.expectedWord) << c.bitCount;
    }
    // Components that cannot be converted pack as 0 instead of invoking undefined behaviour.
    std::uint32_t word = 0;
    // NaN and 1e30 pack as 0, -1 as its low byte FF, and 300.7 is cut to 300, which is 0x12C and
    // leaves 2C.
    const FourDoubles wild { std::numeric_limits<double>::quiet_NaN(), 1e30, -1.0, 300.7 };
    EXPECT_EQ(PackColorComponents(wild, 32, &word), 32);
    EXPECT_EQ(word, 0x0000FF2Cu);

    FourDoubles back { 1, 2, 3, 4 };
    // Unlike packing, unpacking with fewer than 32 bits does nothing here: it returns 0 and leaves
    // the target as it was.
    EXPECT_EQ(UnpackColorComponents(0xFF804020u, 31, &back), 0);
    EXPECT_EQ(back, (FourDoubles { 1, 2, 3, 4 }));
    EXPECT_EQ(UnpackColorComponents(0xFF804020u, 32, &back), 32);
    EXPECT_EQ(back, components);

    EXPECT_EQ(MakeRgb(255, 128, 64), 0xFFFF8040u);
    // The top byte is always FF in these results, and each component keeps its low 8 bits: 256
    // gives 00, -1 gives FF and 513 gives 01.
    EXPECT_EQ(MakeRgb(256, -1, 513), 0xFF00FF01u);
}

TEST(CheckedNames, KeepsMarksOnlyForExistingPositions)
{
    CheckedNames names;
    // Written straight into the container while there are no names, which bypasses the position
    // check of SetChecked.
    names.mChecked.insert(5, true);
    names.SetNames({ "a", "b", "c" });
    names.SetChecked(1, true);
    names.SetChecked(3, true); // equal to the number of names: ignored
    names.SetChecked(-1, true);
    EXPECT_FALSE(names.IsChecked(0));
    EXPECT_TRUE(names.IsChecked(1));
    EXPECT_FALSE(names.IsChecked(3));
    EXPECT_TRUE(names.IsChecked(5)); // beyond the names, kept from before
    EXPECT_EQ(names.mChecked.size(), 4);

    CheckedNames other = names;
    EXPECT_EQ(other, names);
    // Changing the copy must leave the original alone, or the two would still be equal.
    other.SetChecked(1, false);
    EXPECT_NE(other, names);

    CheckedNameList list;
    list.SetNames({ "a" });
    CheckedNameList enabled = list;
    // mEnabled takes part in the comparison, so equal names are not enough.
    enabled.mEnabled = true;
    EXPECT_NE(list, enabled);
    enabled.mEnabled = false;
    EXPECT_EQ(list, enabled);
}

TEST(CheckedOptionList, SetsOnlyExistingPositions)
{
    CheckedOptionList options;
    options.Add("one", true);
    options.Add("two", false);
    // Set replaces both the name and the mark at the given position. Position 2 equals the count
    // and is ignored like -1; neither extends the list.
    options.Set("TWO", true, 1);
    options.Set("three", true, 2);
    options.Set("minus", true, -1);
    EXPECT_EQ(options.mNames, QStringList({ "one", "TWO" }));
    EXPECT_EQ(options.mChecked, QList<bool>({ true, true }));

    CheckedOptionList copy = options;
    EXPECT_EQ(copy, options);
    copy.mValue = 3;
    EXPECT_NE(copy, options);
}

TEST(SmallValues, CompareMemberByMember)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ((ThreeDoubles { 1, 2, 3 }), (ThreeDoubles { 1, 2, 3 }));
    // A NaN member makes even identical values unequal, so the comparison follows the rules for
    // doubles and not the bytes.
    EXPECT_NE((ThreeDoubles { 1, 2, nan }), (ThreeDoubles { 1, 2, nan }));
    EXPECT_EQ((IntTextListInt { 1, { "a" }, 2 }), (IntTextListInt { 1, { "a" }, 2 }));
    EXPECT_NE((IntTextListInt { 1, { "a" }, 2 }), (IntTextListInt { 1, { "a", "b" }, 2 }));
}

enum class Kind { Invalid = -1, First = 0, Second = 1 };

TEST(ValueHelpers, InitialiseWrappersAndReadEmptyTexts)
{
    Kind kind = Kind::First;
    // The number is converted to the enum type, so 1 becomes Second; the invalid form stands for
    // -1.
    EXPECT_EQ(SetInt(kind, 1), Kind::Second);
    EXPECT_EQ(SetIntInvalid(kind), Kind::Invalid);
    QString text = "something";
    // Nothing is read: the result is false and the earlier text is cleared.
    EXPECT_FALSE(ReadEmptyText(text));
    EXPECT_TRUE(text.isEmpty());
    DoNothing();
}

} // namespace
