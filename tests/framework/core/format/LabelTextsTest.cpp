/*
 * Checks how labels are put together from a name and a unit, how the unit is found again inside a
 * finished label, and how small text helpers treat identifiers, paths and style sheets. The label
 * test loads English first, because both directions work from the shared label templates, and
 * empties those templates only at its end. The helper test needs no language.
 */
#include "framework/core/format/LabelTexts.h"
#include "framework/constants/LabelTemplates.h"
#include "framework/core/format/TextHelpers.h"
#include "tests/framework/core/format/FormatTestLanguage.h"

#include <gtest/gtest.h>

TEST(LabelTexts, JoinsAndFindsUnits)
{
    LoadFormatTestLanguage(QStringLiteral("enu"));
    EXPECT_EQ(JoinValueAndUnit("1.5", "m", false, false), "1.5 m");
    // The third argument asks for brackets, yet with the fourth set as well the unit follows
    // directly without brackets or space.
    EXPECT_EQ(JoinValueAndUnit("1.5", "m", true, false), "1.5 (m)");
    EXPECT_EQ(JoinValueAndUnit("1.5", "m", true, true), "1.5m");
    EXPECT_EQ(JoinValueAndUnit("1.5", "", true, true), "1.5");
    EXPECT_EQ(JoinValueAndUnitSimple("Time", "s", false), "Time [s]");
    EXPECT_EQ(JoinValueAndUnitSimple("Time", "s", true), "Time");
    EXPECT_EQ(FormatPairWithTemplate("1", "2"), "(1, 2)");
    EXPECT_EQ(BuildMeasurementLabel("Position", "m", false, false), "Position (m)");
    EXPECT_EQ(BuildMeasurementLabel("Position", "m", true, false), "Position\n(m)");
    EXPECT_EQ(BuildMeasurementLabel("Position", "", false, false), "Position");
    // The last argument keeps the brackets for an empty unit; without it the name stands alone.
    EXPECT_EQ(BuildMeasurementLabel("Position", "", false, true), "Position ()");
    // Placeholder texts inside the arguments stay as they are.
    EXPECT_EQ(BuildMeasurementLabel("%2", "%1", false, false), "%2 (%1)");

    bool nameFirst = false;
    EXPECT_EQ(GetLabelSeparator(false, &nameFirst), " (");
    EXPECT_TRUE(nameFirst);
    EXPECT_EQ(GetLabelSeparator(true, &nameFirst), "\n(");

    struct UnitCase
    {
        QString mLabel;
        bool mTwoLine;
        bool mFromEnd;
        bool mFound;
        int mStart;
        int mEnd;
    };
    // Start is the first character of the unit and end the one after its last: in "Position (m)"
    // the m is at 10 and the closing bracket at 11. With two bracketed parts the direction of the
    // search decides, so "Speed (x) (m/s)" gives x at 7 or, from the end, m/s at 11. Empty
    // brackets count as no unit.
    const UnitCase units[] = {
        { "Position (m)", false, false, true, 10, 11 },
        { "Speed (x) (m/s)", false, true, true, 11, 14 },
        { "Speed (x) (m/s)", false, false, true, 7, 8 },
        { "Position\n(m)", true, false, true, 10, 11 },
        { "Position", false, false, false, 0, 0 },
        { "Position ()", false, false, false, 10, 10 },
    };
    for (const UnitCase& c : units) {
        int start = 0;
        int end = 0;
        EXPECT_EQ(FindUnitInLabel(c.mLabel, c.mTwoLine, c.mFromEnd, &start, &end), c.mFound)
            << qPrintable(c.mLabel);
        if (c.mFound) {
            EXPECT_EQ(start, c.mStart) << qPrintable(c.mLabel);
            EXPECT_EQ(end, c.mEnd) << qPrintable(c.mLabel);
        }
    }
    int index = -1;
    EXPECT_TRUE(FindLabelSeparator("Run 1: Position (m)", "Run 1: ", false, false, &index));
    // The index counts from the start of the whole text, prefix included: 7 characters of "Run 1:
    // " and 8 of "Position" give 15, the space before the bracket.
    EXPECT_EQ(index, 15);

    // Before the texts are loaded the labels fall back to plain forms.
    LabelTemplate.clear();
    TwoLineLabelTemplate.clear();
    EXPECT_EQ(BuildMeasurementLabel("Position", "m", false, false), "Position (m)");
    EXPECT_EQ(BuildMeasurementLabel("Position", "m", true, false), "Position\n(m)");
    // Building a label has a plain fallback, but the search does not: with the templates empty it
    // reports nothing found.
    EXPECT_FALSE(FindLabelSeparator("Position (m)", false, false, &index));
}

TEST(TextHelpers, IdentifiersPathsAndStyles)
{
    struct IdentifierCase
    {
        QString mText;
        bool mEmptyIsValid;
        bool mHasNonIdentifier;
        QString mSanitized;
        bool mDropped;
    };
    // The empty-is-valid flag matters only for the empty text. SanitizeIdentifier returns whether
    // it dropped anything, so "1x" gives "x" and true, a leading digit being refused, while ""
    // gives "" and false.
    const IdentifierCase identifiers[] = {
        { "x1", false, false, "x1", false },
        { "1x", false, true, "x", true },
        { "", true, false, "", false },
        { "", false, true, "", false },
        { "a-b", false, true, "ab", true },
        { "v₂", false, false, "v₂", false },
        { "Tᵢ.max_2", false, false, "Tᵢ.max_2", false },
        { "Größe", false, false, "Größe", false },
        { "a b", false, true, "ab", true },
    };
    for (const IdentifierCase& c : identifiers) {
        EXPECT_EQ(HasNonIdentifierChars(c.mText, c.mEmptyIsValid), c.mHasNonIdentifier)
            << qPrintable(c.mText);
        QString sanitized;
        EXPECT_EQ(SanitizeIdentifier(c.mText, sanitized), c.mDropped) << qPrintable(c.mText);
        EXPECT_EQ(sanitized, c.mSanitized) << qPrintable(c.mText);
    }
    // The second argument marks the first position, where a digit is refused though a letter is
    // not.
    EXPECT_FALSE(IsNonIdentifierChar(QLatin1Char('a'), true));
    EXPECT_TRUE(IsNonIdentifierChar(QLatin1Char('1'), true));
    EXPECT_FALSE(IsNonIdentifierChar(QLatin1Char('1'), false));
    EXPECT_TRUE(IsNonIdentifierChar(QLatin1Char('-'), false));

    EXPECT_TRUE(ContainsAnyChar("a,b", ";,"));
    EXPECT_FALSE(ContainsAnyChar("ab", ""));
    EXPECT_TRUE(ContainsDigit("x2"));
    EXPECT_FALSE(ContainsDigit("x٢"));
    // Three UTF-16 units of two bytes each, with no terminator counted.
    EXPECT_EQ(TextByteSize("abc"), 6);

    EXPECT_EQ(FileNameFromPath("/data/run.csv", true), "run.csv");
    EXPECT_EQ(FileNameFromPath("C:\\data\\run.csv", false), "run");
    // The extension's text is taken out wherever it occurs, not just at the end, so "a.csv.b.csv"
    // becomes "a.b".
    EXPECT_EQ(FileNameFromPath("/data/a.csv.b.csv", false), "a.b");
    EXPECT_EQ(FileNameFromPath("/data/README", false), "README");
    // A path without a separator gives an empty name. RemoveExtension likewise gives an empty text
    // when there is no dot, whereas FileNameFromPath keeps "README" whole.
    EXPECT_EQ(FileNameFromPath("run.csv", true), "");
    EXPECT_EQ(RemoveExtension("data.csv"), "data");
    EXPECT_EQ(RemoveExtension("data"), "");

    QString style = "p { font-size:12pt; } h1 { font-size:7.5pt; color:red }";
    // A point is 1/72 inch, so at 96 dots per inch 12pt becomes 12 × 96 / 72 = 16px and 7.5pt
    // becomes 10px. At 72 the text keeps even its pt unit.
    RewriteFontSizesToPixels(style, 96);
    EXPECT_EQ(style, "p { font-size:16px; } h1 { font-size:10px; color:red }");
    QString unchanged = "p { font-size:12pt; }";
    RewriteFontSizesToPixels(unchanged, 72);
    EXPECT_EQ(unchanged, "p { font-size:12pt; }");
}
