/*
 * Compares shared constants with literal copies of their values, so that an edit to one of them
 * fails here. Single texts are walked in loops, while name lists and symbol strings are compared
 * whole because their order matters too. Symbols are spelled as code points through one helper,
 * which keeps the tests independent of the source file's encoding. Some tests read variables as
 * they stand at program load, so nothing in the same process may have given those variables other
 * values first.
 */
#include "framework/constants/DateTables.h"
#include "framework/constants/FormatterSharedTexts.h"
#include "framework/constants/LabelTemplates.h"
#include "framework/constants/LogFormats.h"
#include "framework/constants/NullUuid.h"
#include "framework/constants/SymbolStrings.h"
#include "framework/constants/XmlAttributeNames.h"

#include <gtest/gtest.h>

namespace {
// Appends one UTF-16 unit per code, so each symbol must lie at or below U+FFFF; a higher one would
// have to be passed as its two surrogates. For example, { 0x207B } gives a string of length 1.
QString Codes(std::initializer_list<char16_t> codes)
{
    QString text;
    for (char16_t c : codes)
        text.append(QChar(c));
    return text;
}
}

TEST(FrameworkConstants, FixedTextsAreExact)
{
    const struct
    {
        // Held by reference, so the row reads the constant itself and not a copy made for the
        // test.
        const QString& value;
        const char* expected;
    } cases[] = {
        { LogApplicationName, "UndefinedApp" },
        { LogFormatDebug, "%1 Debug: %2\n" },
        { LogFormatWarning, "%1 Warning: %2\n" },
        { LogFormatCritical, "%1 Critical: %2\n" },
        { LogFormatFatal, "%1 Fatal: %2\n" },
        { LogFormatInfo, "%1 Info:  %2\n" },
        { XmlEnabledAttribute, "Enabled" },
        { XmlFalseText, "FALSE" },
        { XmlHeightAttribute, "Height" },
        { XmlIndexAttribute, "Index" },
        { XmlLeftAttribute, "Left" },
        { XmlNameAttribute, "Name" },
        { XmlTopAttribute, "Top" },
        { XmlTrueText, "TRUE" },
        { XmlWidthAttribute, "Width" },
        { XmlXAttribute, "X" },
        { XmlYAttribute, "Y" },
        { DatePatternLetters, "dMyhHmsAa" },
        { LowerAmMarker, "!am!" },
        { UpperAmMarker, "!AM!" },
        { LowerPmMarker, "!pm!" },
        { UpperPmMarker, "!PM!" },
        { AllTrialsDataSetNameText, "All Trials" },
    };
    // All rows fail on the same source line, so the expected text is streamed to tell which one it
    // was.
    for (const auto& c : cases)
        EXPECT_EQ(c.value, QString::fromLatin1(c.expected)) << c.expected;
}

TEST(FrameworkConstants, DateNamesHoldPlaceholdersUntilStartUp)
{
    EXPECT_EQ(DayNames,
        QStringList(
            { "!Sunday!", "!Monday!", "!Tuesday!", "!Wednesday!", "!Thursday", "!Friday!", "!Saturday!" }));
    EXPECT_EQ(ShortDayNames, QStringList({ "!Sun!", "!Mon!", "!Tue!", "!Wed!", "!Thur", "!Fri!", "!Sat!" }));
    EXPECT_EQ(MonthNames,
        QStringList({ "!January!", "!February!", "!March!", "!April!", "!May!", "!June!", "!July!",
            "!August!", "!September!", "!October!", "!November!", "!December!" }));
    EXPECT_EQ(ShortMonthNames,
        QStringList({ "!Jan!", "!Feb!", "!Mar!", "!Apr!", "!May!", "!Jun!", "!Jul!", "!Aug!", "!Sep!",
            "!Oct!", "!Nov!", "!Dec!" }));
    // Both lists run parallel to DatePatternLetters. 'd' starts at 1 with a longest run of 4, and
    // 'M' follows at 5; 'h' starts at 11 with a run of 2, and 'H' follows at 13. 'y' does not fit
    // that spacing: its run is 4, but the next letter starts only two codes after its 9.
    EXPECT_EQ(DatePatternFirstCodes, QList<int>({ 1, 5, 9, 11, 13, 15, 17, 19, 20 }));
    EXPECT_EQ(DatePatternLongestRuns, QList<int>({ 4, 4, 4, 2, 2, 2, 2, 1, 1 }));
    EXPECT_EQ(DatePatternFirstCodes.size(), DatePatternLetters.size());
    EXPECT_FALSE(DateTimeZone.isValid());
}

TEST(FrameworkConstants, LanguageTextsAreEmptyAtLoad)
{
    // Walks pointers so that the variables are not copied into the list. A failure prints the text
    // that was found, not the name of the variable holding it.
    for (const QString* text : { &SharedDecimalSeparator, &SharedNumericSeparator, &SharedDigitGrouping,
             &SharedHoursMinutesSeparator, &SharedMinutesSecondsSeparator, &SharedNumericDateSeparator,
             &SharedPlusText, &SharedMinusText, &SharedExponentPrefix, &SharedExponentMarkerE,
             &SharedExponentMarkerStyle1, &SharedExponentMarkerStyle2, &SharedExponentTemplateStyle0,
             &SharedExponentTemplateStyle1, &SharedExponentTemplateStyle2, &SharedPositiveInfinityText,
             &SharedNegativeInfinityText, &SharedNotANumberText, &UnitTemplate, &LabelTemplate,
             &TwoLineLabelTemplate, &ValueUnitTemplate, &ValueUnitTemplateAlternate,
             &ValueUnitTemplateCompact, &SimpleValueUnitTemplate, &PairTemplate, &ParameterDataSetName,
             &AllTrialsDataSetName, &LogPrefixBuffer, &LogMessageBuffer })
        EXPECT_TRUE(text->isEmpty()) << text->toStdString();
    EXPECT_TRUE(DateTimeFormat.isEmpty());
    // Unlike the texts above, these two already hold their single character at load.
    EXPECT_EQ(SharedSuperscriptMinus, Codes({ 0x207B }));
    EXPECT_EQ(SharedSuperscriptPlus, Codes({ 0x207A }));
}

TEST(FrameworkConstants, SymbolStringsInMenuOrder)
{
    // Digit d stands at index d, followed by plus at 10 and minus at 11. The codes of 1, 2 and 3
    // lie apart from the other digits, so a superscript cannot be computed by adding the digit to
    // 0x2070.
    EXPECT_EQ(SuperscriptChars,
        Codes({ 0x2070, 0x00B9, 0x00B2, 0x00B3, 0x2074, 0x2075, 0x2076, 0x2077, 0x2078, 0x2079, 0x207A,
            0x207B }));
    // The formatter picks a digit's superscript by index.
    EXPECT_EQ(SuperscriptChars.at(2).unicode(), 0x00B2);
    // 4 follows the rule 0x2070 + 4 and 2 does not, so the two checks cover both kinds of digit.
    EXPECT_EQ(SuperscriptChars.at(4).unicode(), 0x2074);

    // The code points do not ascend after the ten digits, so a sorted copy of this string would
    // fail.
    EXPECT_EQ(SubscriptChars,
        Codes({ 0x2080, 0x2081, 0x2082, 0x2083, 0x2084, 0x2085, 0x2086, 0x2087, 0x2088, 0x2089, 0x2090,
            0x2091, 0x1D62, 0x2092, 0x1D63, 0x1D64, 0x1D65, 0x2093, 0x2094, 0x1D66, 0x1D67, 0x1D68, 0x1D69,
            0x1D6A, 0x208A, 0x208B, 0x208C, 0x208D, 0x208E }));
    EXPECT_EQ(MathSymbolChars,
        Codes({ 0x00B1, 0x00B0, 0x0394, 0x2126, 0x00B5, 0x2191, 0x2193, 0x2192, 0x2190, 0x21C6, 0x221E,
            0x2211, 0x03C0, 0x003E, 0x2265, 0x003C, 0x2264, 0x221A, 0x2245, 0x222B, 0x225F, 0x2260, 0x222E,
            0x221D }));
    // These two signs are the only ASCII characters of the expected string, and each may occur
    // just once.
    EXPECT_EQ(MathSymbolChars.count(QLatin1Char('>')), 1);
    EXPECT_EQ(MathSymbolChars.count(QLatin1Char('<')), 1);
}

TEST(FrameworkConstants, NullUuidIsAllZero)
{
    EXPECT_TRUE(NullUuid.isNull());
    EXPECT_EQ(NullUuid, QUuid());
    EXPECT_EQ(NullUuid.toRfc4122(), QByteArray(16, '\0'));
}
