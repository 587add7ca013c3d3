/*
 * Pins the operator and keyword strings of formulas, tests the patterns that limit what a name
 * field accepts, and checks that an owning slot deletes its objects exactly once. The patterns are
 * always applied to the whole text, and deletions are counted by a small helper type.
 */
#include "framework/constants/FormulaTokenStrings.h"
#include "framework/constants/InputPatterns.h"
#include "framework/constants/OwnerSlot.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(FormulaTokenStrings, ValuesAreExact)
{
    const struct
    {
        const QString& value;
        const char* expected;
    } cases[] = {
        { FormulaEqualOperator, "==" },
        { FormulaNotEqualOperator, "<>" },
        { FormulaLessEqualOperator, "<=" },
        { FormulaGreaterEqualOperator, ">=" },
        { FormulaRangeOperator, " .. " },
        { FormulaIfKeyword, "if" },
        { FormulaThenKeyword, "then" },
        { FormulaElseKeyword, "else" },
        { FormulaSentinel, "@@@" },
        { FormulaUnitOpen, " (" },
        { FormulaUnitClose, ")" },
        { FormulaNameForbiddenChars, "[]" },
        { FormulaSpecialCharacters, "[]()+-*/^=..." },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, QString::fromLatin1(c.expected));
    // The length is pinned apart from the text, for code that steps over the sentinel by its size.
    EXPECT_EQ(FormulaSentinel.size(), 3);
}

static bool WholeMatch(const QString& pattern, const QString& text)
{
    // Without the anchors a pattern could match just part of the text, and "a,b" would pass on its
    // "a".
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

TEST(InputPatterns, NameFieldRefusesCommasParenthesesAndBrackets)
{
    EXPECT_EQ(NameFieldPattern.size(), 11);
    EXPECT_EQ(NameNoBracketsPattern.size(), 8);
    // An empty name passes the pattern, so a field that requires a name must check for that
    // separately.
    EXPECT_TRUE(WholeMatch(NameFieldPattern, QString()));
    EXPECT_TRUE(WholeMatch(NameFieldPattern, QStringLiteral("Run 1 / cart")));
    for (const char* bad : { "a,b", "a(b", "a)b", "a[b", "a]b" })
        EXPECT_FALSE(WholeMatch(NameFieldPattern, QString::fromLatin1(bad))) << bad;

    // This pattern bars only the square brackets; the comma and parentheses refused above are
    // allowed.
    EXPECT_TRUE(WholeMatch(NameNoBracketsPattern, QStringLiteral("v(t), m/s")));
    EXPECT_FALSE(WholeMatch(NameNoBracketsPattern, QStringLiteral("x[1]")));
}

namespace {
// Adds one to an outside counter on destruction. The counter is not owned and must outlive the
// object.
struct Counted
{
    explicit Counted(int* deaths)
        : mDeaths(deaths)
    {
    }
    virtual ~Counted() { ++*mDeaths; }
    int* mDeaths;
};
}

TEST(OwnerSlot, DeletesPreviousObjectAndNothingWhenEmpty)
{
    // Declared outside both blocks, so it can still be read after the slots are gone.
    int deaths = 0;
    {
        OwnerSlot<Counted> empty;
        EXPECT_TRUE(empty.IsEmpty());
    }
    EXPECT_EQ(deaths, 0);
    {
        OwnerSlot<Counted> slot;
        slot.Store(new Counted(&deaths));
        // Storing the second object deletes the first, so the count is 1 while the slot lives;
        // leaving the block deletes the second and makes it 2.
        slot.Store(new Counted(&deaths));
        EXPECT_EQ(deaths, 1);
    }
    EXPECT_EQ(deaths, 2);
}
