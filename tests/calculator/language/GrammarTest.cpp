#include "calculator/language/CalculationParser.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/SyntaxTreeLimits.h"
#include "tests/calculator/TreeText.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <array>

#include <gtest/gtest.h>

namespace {

// The tree of the text in the compact nested form, or "error" when the parse failed.
QString ParsedText(FormulaFrontEnd& frontEnd, const QByteArray& text)
{
    if (frontEnd.Parse(text) != 0)
        return QStringLiteral("error");
    return TreeText(frontEnd.Tree());
}

struct GrammarCase
{
    const char* text;
    const char* tree;
};

void ExpectTrees(const std::initializer_list<GrammarCase>& cases)
{
    FormulaFrontEnd frontEnd;
    for (const GrammarCase& c : cases)
        EXPECT_EQ(ParsedText(frontEnd, c.text), QString::fromUtf8(c.tree)) << c.text;
}

} // namespace

TEST(CalculationParser, PrecedenceAndGrouping)
{
    ExpectTrees({
        // Comparisons and binary signs share the lowest level, grouped from the left.
        { "a<b+c", "+(<(a,b),c)" },
        { "a-b-c", "-(-(a,b),c)" },
        // A sign where an operand is expected takes everything up to the next "+", "-" or comparison.
        { "-a*b", "neg(*(a,b))" },
        { "-a^2", "neg(^(a,2))" },
        { "-a+b", "+(neg(a),b)" },
        { "2*-3", "*(2,-3)" },
        // "*" takes the whole following multiplicative chain.
        { "a*b*c", "*(a,*(b,c))" },
        { "a*b/c", "*(a,/(b,c))" },
        { "a*b c", "*(a,imp(b,c))" },
        // "/" takes one operand or power and groups from the left.
        { "a/b/c", "/(/(a,b),c)" },
        { "a/b*c", "*(/(a,b),c)" },
        { "a/b^2", "/(a,^(b,2))" },
        { "a/b c", "*(/(a,b),c)" },
        // Juxtaposition takes the following chain and nests to the right.
        { "2x+1", "+(imp(2,x),1)" },
        { "2x*y", "imp(2,*(x,y))" },
        { "a b c", "imp(a,imp(b,c))" },
        { "x(y+1)", "imp(x,()(+(y,1)))" },
        // "^" does not associate; its operands are operands.
        { "a^b^c", "error" },
        { "a^-2", "^(a,-2)" },
        { "a^2 b", "*(^(a,2),b)" },
        { "a^2*b", "*(^(a,2),b)" },
        // A superscript binds tighter than everything.
        { "2x²", "imp(2,sup(x,2))" },
        // Calls and parenthesised operands take part in juxtaposition like any operand.
        { "sin(x)cos(y)", "imp(sin(x),cos(y))" },
        { "sin(x) y", "imp(sin(x),y)" },
        { "x sin(y)", "imp(x,sin(y))" },
        { "2(a)^2", "imp(2,^(()(a),2))" },
        { "a^-b c", "*(^(a,neg(b)),c)" },
        { "a*-b c", "*(a,neg(imp(b,c)))" },
    });
}

TEST(CalculationParser, ReadingsChosenWhereTheLanguageIsSilent)
{
    ExpectTrees({
        // The exponent of a number, name or call belongs to it; the product after it is a juxtaposition.
        { "2² x", "imp(sup(2,2),x)" },
        { "sin(x)² y", "imp(sup(sin(x),2),y)" },
        // A parenthesised operand with an exponent is a power, and a power times what follows.
        { "(a)² b", "*(sup(()(a),2),b)" },
        { "x²⁻¹", "sup(sup(x,2),-1)" },
        { "a^(b)²", "error" },
        // A sign inside a divisor binds to its operand, below the power.
        { "a/-b^2", "/(a,^(neg(b),2))" },
        { "a/-2", "/(a,-2)" },
        { "a/b/c d", "*(/(/(a,b),c),d)" },
        { "-a b + c", "+(neg(imp(a,b)),c)" },
        { "a < b == c", "==(<(a,b),c)" },
        { "a + -b", "+(a,neg(b))" },
        { "x²²", "sup(x,22)" },
        { "30° + x", "+(30°,x)" },
    });
}

TEST(CalculationParser, LinesAssignmentsRangesAndCalls)
{
    ExpectTrees({
        { "", "null" },
        { "x = 2y", "=(x,imp(2,y))" },
        { "x = y = 2", "error" },
        { "2 = x", "error" },
        { "{0 .. 10; 50}", "range(values(0,10),50)" },
        { "{0 .. 10; ℝ}", "range(values(0,10),null)" },
        { "{-∞ .. 0; 5}", "error" },
        { "{∞ .. 0; 5}", "range(values(∞,0),5)" },
        { "{x .. 2x; 10}", "range(values(x,imp(2,x)),10)" },
        { "{-2x/3 .. x/2; -x}", "range(values(neg(/(imp(2,x),3)),/(x,2)),neg(x))" },
        { "{-2x .. 1; 2}", "range(values(imp(-2,x),1),2)" },
        { "{sin(1) .. 2; 3}", "error" },
        { "{0 .. 1; +2}", "range(values(0,1),pos(2))" },
        { "r = {0 .. 1; 3}", "=(r,range(values(0,1),3))" },
        { "max(a,,b)", "max(list(a,list(_,b)))" },
        { "max(a;b)", "max(list(a,b))" },
        { "max()", "max()" },
        { "max(,)", "max(list(_,_))" },
        { "sin x", "error" },
        { "y (1)", "imp(y,()(1))" },
        { "1\n2", "error" },
        // A marked text is accepted when a line feed follows it, which the parse appends.
        { "@@@x + 1@@@", "null" },
    });
}

TEST(CalculationParser, SyntaxErrorsReportTheOffendingToken)
{
    FormulaFrontEnd frontEnd;
    const struct
    {
        const char* text;
        std::array<int, 4> span;
    } cases[] = {
        { "a^b^c", { { 0, 3, 0, 4 } } },
        { "2 = x", { { 0, 2, 0, 3 } } },
        { "1\n2", { { 1, 0, 1, 1 } } },
        { "sin x", { { 0, 4, 0, 5 } } },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(frontEnd.Parse(c.text), 1) << c.text;
        EXPECT_EQ(frontEnd.Parser().GetCheckState(), 3) << c.text;
        EXPECT_EQ(frontEnd.Parser().GetErrorSpan(), c.span) << c.text;
        EXPECT_EQ(frontEnd.Tree(), nullptr) << c.text;
    }
}

TEST(CalculationParser, DefinitionsOfUserFunctionsAreRefused)
{
    FormulaFrontEnd frontEnd;
    for (const char* text : { "{f(x)} = x;", "{f(,x,)} = {x; {x;}}", "{f()} = 2;" }) {
        EXPECT_EQ(frontEnd.Parse(text), 0) << text;
        EXPECT_TRUE(frontEnd.Parser().IsErrorReported()) << text;
        EXPECT_EQ(frontEnd.Parser().GetErrorSpan(), (std::array<int, 4> { { -1, -1, -1, 0 } })) << text;
        EXPECT_EQ(frontEnd.Tree(), nullptr) << text;
    }
    // A definition that breaks off frees what it had made so far.
    EXPECT_EQ(frontEnd.Parse("{f(a,,b)} = "), 1);
}

TEST(CalculationParser, CapsHoldJustBelowAndFailJustAbove)
{
    FormulaFrontEnd frontEnd;
    const int bytes = SyntaxTreeLimits::MaxFormulaBytes;
    EXPECT_EQ(frontEnd.Parse("1" + QByteArray(bytes - 1, ' ')), 0);
    EXPECT_NE(frontEnd.Tree(), nullptr);
    EXPECT_EQ(frontEnd.Parse("1" + QByteArray(bytes, ' ')), 1);
    EXPECT_EQ(frontEnd.Parser().GetErrorSpan()[1], bytes + 1) << "at the line feed beyond the cap";

    // Depth counts every level; a parenthesised number of n levels is n + 1 deep.
    const int depth = SyntaxTreeLimits::MaxTreeDepth;
    const auto nested = [](int levels) { return QByteArray(levels, '(') + "1" + QByteArray(levels, ')'); };
    EXPECT_EQ(frontEnd.Parse(nested(depth - 1)), 0);
    EXPECT_EQ(frontEnd.Parse(nested(depth)), 1);
    // A left-grouped chain of n terms is n deep, though the grammar loops over it.
    const auto chain = [](int terms) { return "1" + QByteArray("-1").repeated(terms - 1); };
    EXPECT_EQ(frontEnd.Parse(chain(depth)), 0);
    EXPECT_EQ(frontEnd.Parse(chain(depth + 1)), 1);

    // 99 groups of 100 ones (200 nodes each), 98 sums joining them and 51 more "+1": 20,000 nodes.
    QByteArray wide = "(1" + QByteArray("+1").repeated(99) + ")";
    wide = wide + QByteArray("+" + wide).repeated(98) + QByteArray("+1").repeated(51);
    EXPECT_EQ(frontEnd.Parse(wide), 0);
    wide.chop(2);
    EXPECT_EQ(frontEnd.Parse(wide + "+(1)"), 1);
    EXPECT_EQ(frontEnd.Parse(wide + "+1"), 0);
}

TEST(CalculationParser, HostileTextsEndInErrorStates)
{
    FormulaFrontEnd frontEnd;
    const struct
    {
        QByteArray text;
        int result;
        int state;
    } cases[] = {
        { QByteArray(100000, '('), 1, 3 },
        { QByteArray(100000, '-'), 1, 3 },
        { "a" + QByteArray("-a").repeated(699), 1, 3 },
        { "x = 2\xC3 + 3\xED\xA0\x80 + 4\xF0\x9F\x98\x80", 0, 32 },
        // A lone marker makes the rest of the line, its line feed too, a token scan of nothing.
        { "@@@", 0, 0 },
        { QByteArray(60000, '['), 0, 31 },
        // The scan goes on after a lexical error, and so does the building of nodes.
        { "1 + 2\xC2\xAC * 3", 0, 32 },
        { "(1 + 2)) * 3", 1, 35 },
        // An encoded reference without its parts is kept as the text written; the checks find no
        // symbol behind it.
        { "[\x1A\x1A]", 0, 33 },
        { QByteArray(10240, 'n') + " = 1", 0, 0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(frontEnd.Parse(c.text), c.result) << c.text.left(20).constData();
        EXPECT_EQ(frontEnd.Parser().GetCheckState(), c.state) << c.text.left(20).constData();
    }
    EXPECT_EQ(TreeText(frontEnd.Tree()).left(6), QStringLiteral("=(nnnn"));
    frontEnd.Parse("[\x1A\x1A]");
    EXPECT_EQ(TreeText(frontEnd.Tree()), QStringLiteral("?[\x1A\x1A]"));
}

TEST(CalculationParser, InternalErrorsReachTheParsingFrontEnd)
{
    FormulaFrontEnd frontEnd;
    frontEnd.Parse("1");
    ASSERT_FALSE(frontEnd.Parser().IsErrorReported());
    ReportInternalError("evaluation went wrong");
    EXPECT_TRUE(frontEnd.Parser().IsErrorReported());
    EXPECT_EQ(frontEnd.Parser().GetErrorSpan(), (std::array<int, 4> { { 0, 0, 0, 0 } }));
}
