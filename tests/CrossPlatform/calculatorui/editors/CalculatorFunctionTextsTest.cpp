/*
 * Checks the texts the calculator shows and inserts for its functions: the label, the call placed
 * in a formula, the hint and the one-sentence description. The large table runs over marked texts,
 * which spell out their own ids, so it tests which text is used where and in which order,
 * independent of wording. Other tests read the shipped texts and compare a few of them literally.
 * CalculatorLanguage objects change separators, writing direction or digits, and have to be
 * created before the texts that depend on them are asked for.
 */
#include "tests/CrossPlatform/calculatorui/CalculatorUiFixture.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/calculatorui/editors/CalculatorFunctionTexts.h"

#include <gtest/gtest.h>

namespace {

using ZCalcParserLib::FuncType;

// The mark is invisible, so a failed comparison can show two texts that look the same.
const QChar Rtl(0x200F);

// Lets the tables and loops work with plain numbers, including 27 and 72, which are tested without
// an enumerator's name.
FuncType Type(int type)
{
    return static_cast<FuncType>(type);
}

// The templates of the hints with their numbers of placeholders, and the join of a run summary's argument.
const QMap<int, int> HintTemplates { { 10126, 2 }, { 15245, 2 }, { 15246, 4 }, { 15247, 6 }, { 15248, 8 },
    { 15249, 10 } };

// Adds nothing to the shared fixture; TEST_F takes the name of the test suite from the class, so
// the suite needs a class of its own.
class CalculatorFunctionTextsTest : public CalculatorUiTest
{
};

// In the expected texts "#15250" is the text with that id, and "T15246(...)" is template 15246
// filled with the listed pieces. Swapped pieces or a wrong id therefore show up directly in the
// failure message. The number of pieces has to match HintTemplates: 4 for 15246, 6 for 15247, 8
// for 15248 and 10 for 15249.
TEST_F(CalculatorFunctionTextsTest, EveryFunctionTypeHasItsLabelCallAndHintInBothSeparatorLocales)
{
    // Over texts that name their ids: which text each piece comes from, and in which order.
    const struct
    {
        int mType;
        // Held once for both languages, since a label contains no separator. Types such as 60 to
        // 63 have a literal name here instead of a text id.
        const char* mLabel;
        // Comparisons such as "<" are inserted without parentheses. Types 18, 20, 22 and 27 take
        // the call from a text of their own, which is why an id stands here.
        const char* mCommaCall;
        const char* mSemicolonCall;
        // Types 0 to 3 have no hint at all. Types without one of their own, such as 10, 60 and 72,
        // share text 15244.
        const char* mCommaHint;
        const char* mSemicolonHint;
    } rows[] = {
        { 0, "+", "+(,)", "+(;)", "", "" },
        { 1, "-", "-(,)", "-(;)", "", "" },
        { 2, "*", "*(,)", "*(;)", "", "" },
        { 3, "/", "/(,)", "/(;)", "", "" },
        { 4, "#15172", "<", "<", "#15236", "#15236" },
        { 5, "#15173", ">", ">", "#15237", "#15237" },
        { 6, "#15174", "<=", "<=", "#15238", "#15238" },
        { 7, "#15175", ">=", ">=", "#15239", "#15239" },
        { 8, "#15176", "==", "==", "#15240", "#15240" },
        { 9, "#15177", "<>", "<>", "#15241", "#15241" },
        { 10, "^", "^(,)", "^(;)", "#15244", "#15244" },
        { 11, "#15148", "sin()", "sin()", "T15246(#9000,#15250,#15251,#15252)",
            "T15246(#9000,#15250,#15251,#15252)" },
        { 12, "#15149", "cos()", "cos()", "T15246(#9001,#15253,#15254,#15255)",
            "T15246(#9001,#15253,#15254,#15255)" },
        { 13, "#15150", "tan()", "tan()", "T15246(#9002,#15256,#15257,#15258)",
            "T15246(#9002,#15256,#15257,#15258)" },
        { 14, "#15151", "arcsin()", "arcsin()", "T15246(#9003,#15259,#15260,#15261)",
            "T15246(#9003,#15259,#15260,#15261)" },
        { 15, "#15152", "arccos()", "arccos()", "T15246(#9004,#15262,#15263,#15264)",
            "T15246(#9004,#15262,#15263,#15264)" },
        { 16, "#15153", "arctan()", "arctan()", "T15246(#9005,#15265,#15266,#15267)",
            "T15246(#9005,#15265,#15266,#15267)" },
        { 17, "#15155", "exp()", "exp()", "T15246(#9006,#15268,#15269,#15270)",
            "T15246(#9006,#15268,#15269,#15270)" },
        { 18, "#15156", "#15227", "#15227", "#15232", "#15232" },
        { 19, "#15157", "pow(,)", "pow(;)", "T15247(#9007,#15271,#15272,#15273,#15274,#15275)",
            "T15247(#9007;#15271;#15272;#15273;#15274;#15275)" },
        { 20, "#15158", "#15228", "#15228", "#15233", "#15233" },
        { 21, "#15159", "abs()", "abs()", "T15246(#9011,#15276,#15277,#15278)",
            "T15246(#9011,#15276,#15277,#15278)" },
        { 22, "#15160", "#15229", "#15229", "#15231", "#15231" },
        { 23, "#15161", "ln()", "ln()", "T15246(#9008,#15279,#15280,#15281)",
            "T15246(#9008,#15279,#15280,#15281)" },
        { 24, "#15162", "log()", "log()", "T15246(#9009,#15282,#15283,#15284)",
            "T15246(#9009,#15282,#15283,#15284)" },
        { 25, "#15163", "sqrt()", "sqrt()", "T15246(#9010,#15285,#15286,#15287)",
            "T15246(#9010,#15285,#15286,#15287)" },
        { 26, "#15164", "factorial()", "factorial()", "T15246(#9012,#15288,#15289,#15290)",
            "T15246(#9012,#15288,#15289,#15290)" },
        { 27, "#15165", "#15230", "#15230", "#15234", "#15234" },
        { 28, "#15166", "not()", "not()", "T15246(#9047,#15291,#15292,#15293)",
            "T15246(#9047,#15291,#15292,#15293)" },
        { 29, "#15167", "and(,)", "and(;)", "T15247(#9042,#15294,#15295,#15296,#15297,#15298)",
            "T15247(#9042;#15294;#15295;#15296;#15297;#15298)" },
        { 30, "#15168", "or(,)", "or(;)", "T15247(#9043,#15299,#15300,#15301,#15302,#15303)",
            "T15247(#9043;#15299;#15300;#15301;#15302;#15303)" },
        { 31, "#15169", "xor(,)", "xor(;)", "T15247(#9044,#15304,#15305,#15306,#15307,#15308)",
            "T15247(#9044;#15304;#15305;#15306;#15307;#15308)" },
        { 32, "#15170", "nand(,)", "nand(;)", "T15247(#9045,#15309,#15310,#15311,#15312,#15313)",
            "T15247(#9045;#15309;#15310;#15311;#15312;#15313)" },
        { 33, "#15171", "nor(,)", "nor(;)", "T15247(#9046,#15314,#15315,#15316,#15317,#15318)",
            "T15247(#9046;#15314;#15315;#15316;#15317;#15318)" },
        { 34, "#15178", "min()", "min()", "T15246(#9014,#15319,#15320,#15321)",
            "T15246(#9014,#15319,#15320,#15321)" },
        { 35, "#15179", "max()", "max()", "T15246(#9015,#15322,#15323,#15324)",
            "T15246(#9015,#15322,#15323,#15324)" },
        { 36, "#15180", "avg()", "avg()", "T15246(#9016,#15325,#15326,#15327)",
            "T15246(#9016,#15325,#15326,#15327)" },
        { 37, "#15181", "stddev()", "stddev()", "T15246(#9017,#15328,#15329,#15330)",
            "T15246(#9017,#15328,#15329,#15330)" },
        { 38, "#15182", "count()", "count()", "T15246(#9018,#15331,#15332,#15333)",
            "T15246(#9018,#15331,#15332,#15333)" },
        { 39, "#15183", "sum()", "sum()", "T15246(#9019,#15334,#15335,#15336)",
            "T15246(#9019,#15334,#15335,#15336)" },
        { 40, "#15184", "integral(,[Time])", "integral(;[Time])",
            "T15247(#9020,#15337,#15338,#15339,#15340,#15341)",
            "T15247(#9020;#15337;#15338;#15339;#15340;#15341)" },
        { 41, "#15185", "derivative(2,,[Time])", "derivative(2;;[Time])",
            "T15248(#9021,#15342,#15343,#15344,#15345,#15346,#15347,#15348)",
            "T15248(#9021;#15342;#15343;#15344;#15345;#15346;#15347;#15348)" },
        { 42, "#15186", "first()", "first()", "T15246(#9022,#15349,#15350,#15351)",
            "T15246(#9022,#15349,#15350,#15351)" },
        { 43, "#15187", "previous(1,)", "previous(1;)", "T15247(#9024,#15352,#15353,#15354,#15355,#15356)",
            "T15247(#9024;#15352;#15353;#15354;#15355;#15356)" },
        { 44, "#15188", "period(10,10,1,)", "period(10;10;1;)",
            "T15249(#9025,#15357,#15358,#15359,#15360,#15361,#15362,#15363,#15364,#15365)",
            "T15249(#9025;#15357;#15358;#15359;#15360;#15361;#15362;#15363;#15364;#15365)" },
        { 45, "#15189", "amplitude(10,10,1,)", "amplitude(10;10;1;)",
            "T15249(#9026,#15366,#15367,#15368,#15369,#15370,#15371,#15372,#15373,#15374)",
            "T15249(#9026;#15366;#15367;#15368;#15369;#15370;#15371;#15372;#15373;#15374)" },
        { 46, "#15196", "peakamp(1,)", "peakamp(1;)", "T15247(#9027,#15375,#15376,#15377,#15378,#15379)",
            "T15247(#9027;#15375;#15376;#15377;#15378;#15379)" },
        { 47, "#15199", "limit(-10,10,)", "limit(-10;10;)",
            "T15248(#9036,#15416,#15417,#15418,#15419,#15420,#15421,#15422)",
            "T15248(#9036;#15416;#15417;#15418;#15419;#15420;#15421;#15422)" },
        { 48, "#15198", "filter(-10,10,)", "filter(-10;10;)",
            "T15248(#9035,#15409,#15410,#15411,#15412,#15413,#15414,#15415)",
            "T15248(#9035;#15409;#15410;#15411;#15412;#15413;#15414;#15415)" },
        { 49, "#15200", "smooth(7,)", "smooth(7;)", "T15247(#9037,#15430,#15431,#15432,#15433,#15434)",
            "T15247(#9037;#15430;#15431;#15432;#15433;#15434)" },
        { 50, "#15201", "avgfilter(3,)", "avgfilter(3;)", "T15247(#9038,#15435,#15436,#15437,#15438,#15439)",
            "T15247(#9038;#15435;#15436;#15437;#15438;#15439)" },
        { 51, "#15202", "chgfilter(1.0,)", "chgfilter(1.0;)",
            "T15247(#9039,#15440,#15441,#15442,#15443,#15444)",
            "T15247(#9039;#15440;#15441;#15442;#15443;#15444)" },
        { 52, "#15203", "timefilter(1.0,)", "timefilter(1.0;)",
            "T15247(#9040,#15445,#15446,#15447,#15448,#15449)",
            "T15247(#9040;#15445;#15446;#15447;#15448;#15449)" },
        { 53, "#15190", "random()", "random()", "T15245(#9029,#15380)", "T15245(#9029,#15380)" },
        { 54, "#15191", "mod(,)", "mod(;)", "T15247(#9028,#15381,#15382,#15383,#15384,#15385)",
            "T15247(#9028;#15381;#15382;#15383;#15384;#15385)" },
        { 55, "#15204", "inrange(-10,10,)", "inrange(-10;10;)",
            "T15248(#9041,#15423,#15424,#15425,#15426,#15427,#15428,#15429)",
            "T15248(#9041;#15423;#15424;#15425;#15426;#15427;#15428;#15429)" },
        { 56, "#15192", "timeof()", "timeof()", "T15246(#9030,#15386,#15387,#15388)",
            "T15246(#9030,#15386,#15387,#15388)" },
        { 57, "#15194", "valueAt(1,)", "valueAt(1;)", "T15247(#9032,#15399,#15400,#15401,#15402,#15403)",
            "T15247(#9032;#15399;#15400;#15401;#15402;#15403)" },
        { 58, "#15193", "timeAt(1,)", "timeAt(1;)", "T15247(#9031,#15394,#15395,#15396,#15397,#15398)",
            "T15247(#9031;#15394;#15395;#15396;#15397;#15398)" },
        { 59, "#15195", "timeAtValue(,0.0)", "timeAtValue(;0.0)",
            "T15247(#9033,#15389,#15390,#15391,#15392,#15393)",
            "T15247(#9033;#15389;#15390;#15391;#15392;#15393)" },
        { 60, "outputswitch", "outputswitch()", "outputswitch()", "#15244", "#15244" },
        { 61, "outputvoltage", "outputvoltage()", "outputvoltage()", "#15244", "#15244" },
        { 62, "outputstate", "outputstate(,,)", "outputstate(;;)", "#15244", "#15244" },
        { 63, "neg", "neg()", "neg()", "#15244", "#15244" },
        { 64, "#15197", "diff(1,)", "diff(1;)", "T15247(#9034,#15404,#15405,#15406,#15407,#15408)",
            "T15247(#9034;#15404;#15405;#15406;#15407;#15408)" },
        { 65, "#15488", "finalValue()", "finalValue()", "T15246(#9106,T10126(#15489,#15490),#15491,#15492)",
            "T15246(#9106,T10126(#15489,#15490),#15491,#15492)" },
        { 66, "#15493", "singleMin()", "singleMin()", "T15246(#9107,T10126(#15494,#15490),#15491,#15492)",
            "T15246(#9107,T10126(#15494,#15490),#15491,#15492)" },
        { 67, "#15495", "singleMax()", "singleMax()", "T15246(#9108,T10126(#15496,#15490),#15491,#15492)",
            "T15246(#9108,T10126(#15496,#15490),#15491,#15492)" },
        { 68, "#15497", "singleAvg()", "singleAvg()", "T15246(#9109,T10126(#15498,#15490),#15491,#15492)",
            "T15246(#9109,T10126(#15498,#15490),#15491,#15492)" },
        { 69, "#15499", "singleStddev()", "singleStddev()",
            "T15246(#9110,T10126(#15500,#15490),#15491,#15492)",
            "T15246(#9110,T10126(#15500,#15490),#15491,#15492)" },
        { 70, "#15501", "singleCount()", "singleCount()", "T15246(#9111,T10126(#15502,#15490),#15491,#15492)",
            "T15246(#9111,T10126(#15502,#15490),#15491,#15492)" },
        { 71, "#15503", "singleSum()", "singleSum()", "T15246(#9112,T10126(#15504,#15490),#15491,#15492)",
            "T15246(#9112,T10126(#15504,#15490),#15491,#15492)" },
        { 72, "", "()", "()", "#15244", "#15244" },
    };
    // A fatal failure inside a helper only ends that helper. This macro ends the test too, instead
    // of comparing every row with texts that were never loaded.
    ASSERT_NO_FATAL_FAILURE(LoadMarkedTexts(HintTemplates));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mType);
        EXPECT_EQ(GetFunctionLabel(Type(row.mType)), QString::fromUtf8(row.mLabel));
        EXPECT_EQ(GetFunctionInsertText(Type(row.mType)), QString::fromUtf8(row.mCommaCall));
        EXPECT_EQ(GetFunctionHint(Type(row.mType)), QString::fromUtf8(row.mCommaHint));
    }
    // From here on arguments are separated by ";" and the decimal sign is a comma.
    CalculatorLanguage semicolon({ QStringLiteral("xsc"), QStringLiteral(","), QStringLiteral(";") });
    // Loaded again after the change of language, so that the second pass also runs over marked
    // texts whatever the change did to the loaded ones.
    ASSERT_NO_FATAL_FAILURE(LoadMarkedTexts(HintTemplates));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mType);
        // The label is not compared again, as the table has a single label for both languages.
        EXPECT_EQ(GetFunctionInsertText(Type(row.mType)), QString::fromUtf8(row.mSemicolonCall));
        EXPECT_EQ(GetFunctionHint(Type(row.mType)), QString::fromUtf8(row.mSemicolonHint));
    }
}

// Walks the whole range of types by number, so a function added between the two ends is covered
// without a change here. It only asks that no text is missing; the wording is left to the literal
// comparisons.
TEST_F(CalculatorFunctionTextsTest, ShippedTextsGiveEveryFunctionItsTexts)
{
    for (int type = ZCalcParserLib::FuncLess; type <= ZCalcParserLib::FuncSingleSum; ++type) {
        SCOPED_TRACE(type);
        // A missing text shows up as BadResourceId somewhere in the result. The search is for a
        // part of the string because a hint is put together from several texts, and just one of
        // them may be missing.
        for (const QString& text :
            { GetFunctionLabel(Type(type)), GetFunctionInsertText(Type(type)), GetFunctionHint(Type(type)) })
            EXPECT_FALSE(text.contains(QLatin1String(ZResourceManager::BadResourceId))) << text.toStdString();
    }
    // The inserted text ends in "^" and has no parentheses, unlike the call of an ordinary
    // function.
    EXPECT_EQ(GetFunctionInsertText(ZCalcParserLib::FuncTenPower), QStringLiteral("10^"));
    // Fixes one complete hint with its markup: the call in bold, the sentence, then an example in
    // italics. A change to the shipped template or to the sine texts has to be made here as well.
    EXPECT_EQ(GetFunctionHint(ZCalcParserLib::FuncSin),
        QStringLiteral("<b>sin(x)</b><br>The sine of the angle x, in the angle unit the calculator is set to."
                       "<br><i>sin([Angle])</i>"));
}

// Every function with a hint has a sentence of what it gives, its own: the hint's, or for the run
// summaries, whose hints share theirs, one of each.
TEST_F(CalculatorFunctionTextsTest, EveryHintedFunctionHasItsOwnDescription)
{
    // Maps each description to the type it was first seen with, so that a duplicate can be
    // reported together with the function it repeats.
    QMap<QString, int> described;
    for (int type = ZCalcParserLib::FuncSin; type <= ZCalcParserLib::FuncSingleSum; ++type) {
        SCOPED_TRACE(type);
        const QString hint = GetFunctionHint(Type(type));
        const QString description = GetFunctionDescription(Type(type));
        // The buttons for powers and Euler's number insert no call, so no formula is one of them.
        const bool operatorButton = type == 18 || type == 20 || type == 22 || type == 27;
        // Three groups must have no description: types without a hint, types with the shared hint
        // 15244, and the operator buttons. They skip the rest, since their empty descriptions
        // would otherwise count as duplicates of each other.
        if (hint.isEmpty() || hint == ZResourceManager::GetString(15244) || operatorButton) {
            EXPECT_TRUE(description.isEmpty()) << description.toStdString();
            continue;
        }
        EXPECT_FALSE(description.isEmpty());
        EXPECT_FALSE(description.contains(QLatin1String(ZResourceManager::BadResourceId)));
        EXPECT_FALSE(described.contains(description))
            << description.toStdString() << " also describes " << described.value(description);
        // Entered only after the check for duplicates; the other way round each description would
        // be found as its own duplicate.
        described.insert(description, type);
        // Below FuncFinalValue the hint must contain the description word for word, so the two
        // cannot drift apart. From there on the hint is built differently, and only a distinct
        // description is asked for.
        if (type < ZCalcParserLib::FuncFinalValue)
            EXPECT_TRUE(hint.contains(description)) << hint.toStdString();
    }
    // A comparison has a hint of its own and still no description. The loop starts at FuncSin and
    // does not reach it, so it is checked here.
    EXPECT_TRUE(GetFunctionDescription(ZCalcParserLib::FuncLess).isEmpty());
    EXPECT_EQ(GetFunctionDescription(ZCalcParserLib::FuncSingleMax),
        QStringLiteral("The largest value of the measurement in each run: one value for each run, as a run "
                       "parameter shows it."));
}

TEST_F(CalculatorFunctionTextsTest, AnEmptyOwnTextFallsBackToTheCall)
{
    // Each line holds a name, an id and a text, separated by tabs; both texts are empty. 15227 and
    // 15230 are the ids that types 18 and 27 take their inserted text from.
    QByteArray table("STR_A\t15227\t\nSTR_B\t15230\t\n");
    // The buffer reads from the array itself and makes no copy, so the array has to outlive it. It
    // must also be open before LoadStrings() can read from it.
    QBuffer buffer(&table);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    ASSERT_TRUE(ZResourceManager::LoadStrings(buffer));
    // With its own text empty, the call is built from the function's name and a pair of
    // parentheses, which turns "10^" into "10^()".
    EXPECT_EQ(GetFunctionInsertText(ZCalcParserLib::FuncTenPower), QStringLiteral("10^()"));
    // Type 27 has no row in the function table: a bare pair of parentheses.
    EXPECT_EQ(GetFunctionInsertText(Type(27)), QStringLiteral("()"));
}

TEST_F(CalculatorFunctionTextsTest, RightToLeftCallsCarryMarksAroundParenthesesAndSeparators)
{
    // The last argument switches to right-to-left writing; the separators are the usual "." and
    // ",".
    CalculatorLanguage rightToLeft({ QStringLiteral("xrl"), QStringLiteral("."), QStringLiteral(","), true });
    // A mark follows the name, the "(" and each separator, but none follows the ")". The call is
    // thus three characters longer than "pow(,)", which anything that places a caret in it has to
    // count.
    EXPECT_EQ(GetFunctionInsertText(ZCalcParserLib::FuncPow),
        QStringLiteral("pow") + Rtl + QStringLiteral("(") + Rtl + QStringLiteral(",") + Rtl
            + QStringLiteral(")"));
    EXPECT_EQ(GetFunctionInsertText(ZCalcParserLib::FuncSin), QStringLiteral("sin") + Rtl + "(" + Rtl + ")");
    // Operators and own texts stay as they are.
    EXPECT_EQ(GetFunctionInsertText(ZCalcParserLib::FuncLessEqual), QStringLiteral("<="));
    // A text of its own is passed on unchanged, with no marks added.
    EXPECT_EQ(GetFunctionInsertText(ZCalcParserLib::FuncSquare), QStringLiteral("^2"));
}

TEST_F(CalculatorFunctionTextsTest, TheTimeArgumentIsTheTimeMeasurementOrNothing)
{
    // The fixture's repository has a time measurement from the start, and the large table relies
    // on it where it expects "[Time]" in a call.
    EXPECT_EQ(GetTimePlaceholder(), QStringLiteral("[Time]"));
    EXPECT_EQ(GetFunctionInsertText(ZCalcParserLib::FuncIntegral), QStringLiteral("integral(,[Time])"));
    // Has to come after the checks above. The expectations that follow show that the time source
    // is looked up again at each call and not remembered.
    mRepository->RemoveAllSources();
    EXPECT_EQ(GetTimePlaceholder(), QString());
    // Only the name goes, the separator stays: the call keeps its two arguments, and the second is
    // now empty for the user to fill.
    EXPECT_EQ(GetFunctionInsertText(ZCalcParserLib::FuncIntegral), QStringLiteral("integral(,)"));
    EXPECT_EQ(GetFunctionInsertText(ZCalcParserLib::FuncDerivative), QStringLiteral("derivative(2,,)"));
}

TEST_F(CalculatorFunctionTextsTest, DefaultNumbersIgnoreTheDecimalComma)
{
    // The decimal sign and the argument separator are both changed, as a comma could not serve as
    // both.
    CalculatorLanguage comma({ QStringLiteral("xdc"), QStringLiteral(","), QStringLiteral(";") });
    // The default stays "1.0" although the language writes decimals with a comma; only the
    // separator behind it follows the language. The same holds for "0.0" in the next call.
    EXPECT_EQ(GetFunctionInsertText(ZCalcParserLib::FuncChgfilter), QStringLiteral("chgfilter(1.0;)"));
    EXPECT_EQ(GetFunctionInsertText(ZCalcParserLib::FuncTimeAtValue), QStringLiteral("timeAtValue(;0.0)"));
}

TEST_F(CalculatorFunctionTextsTest, PowerLabelsTakeNativeDigitsOnlyWhereTheLocaleHasThem)
{
    // Read before the language changes, as the reference for the plain form with Western digits.
    EXPECT_EQ(GetFunctionLabel(ZCalcParserLib::FuncTenPower), QStringLiteral("10^x"));
    EXPECT_EQ(GetFunctionLabel(ZCalcParserLib::FuncReciprocal), QStringLiteral("1/x"));
    // The fifth argument sets the locale, which brings the native digits; the codes and separators
    // alone would not name any.
    CalculatorLanguage arabic({ QStringLiteral("arx"), QStringLiteral("."), QStringLiteral(","), true,
        QLocale(QLocale::Arabic, QLocale::Egypt) });
    // Without this the test could pass while proving nothing: if the locale still used Western
    // digits, the native and the plain labels would be the same.
    ASSERT_FALSE(ZLocaleSettings::UsesWesternDigits());
    // Holds the ten digits in order from zero, so mid(1, 1) is the one and mid(0, 1) the zero. The
    // label "10^x" is therefore built from characters 1 and 0.
    const QString digits = ZLocaleSettings::GetNativeDigits();
    EXPECT_EQ(GetFunctionLabel(ZCalcParserLib::FuncTenPower), digits.mid(1, 1) + digits.mid(0, 1) + "^x");
    EXPECT_EQ(GetFunctionLabel(ZCalcParserLib::FuncReciprocal), digits.mid(1, 1) + "/x");
    // Only the label is localised. The text that goes into the formula keeps its Western digits,
    // even while the button shows native ones.
    EXPECT_EQ(GetFunctionInsertText(ZCalcParserLib::FuncTenPower), QStringLiteral("10^"));
    // Other labels keep their digits.
    EXPECT_EQ(GetFunctionLabel(ZCalcParserLib::FuncSin), QStringLiteral("sin"));
}

} // namespace
