/*
 * Feeds formula texts to a parser through FormulaFrontEnd and checks what a parse leaves behind: a
 * numeric check state, an error span, a tree and a target symbol. The getters describe the latest
 * parse, so a check has to follow its own parse. A text that fails is still kept, as a tree of a
 * special kind. The later tests cover detached targets, splitting out a function's argument, the
 * parser's interfaces and the rewriting of names.
 */
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/expressions/ZCalcExpressionSettings.h"
#include "calculator/language/CalcFunctionTypes.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/SyntaxTreeLimits.h"
#include "tests/calculator/TreeText.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <gtest/gtest.h>

namespace {

struct FrontEndCase
{
    const char* text;
    int state;
    // Begin and end column of the error in the text as typed; -1 when the case does not fix them.
    int begin;
    int end;
    // BadAssignment where a target stands before "=", ExpressionString where none does, as in
    // blanks alone or "= 2".
    quint32 rootKind;
};

// Finds the kept text in either of its two places: the root itself, or the right child of a
// BadAssignment. "x = 2 +" gives "2 +"; a null root or another node kind gives an empty array.
QByteArray ExpressionText(const ASTNode* root)
{
    const ASTNode* text = root && root->nodeType == ASTNode::BadAssignment ? root->right.node : root;
    return text && text->nodeType == ASTNode::ExpressionString ? QByteArray(text->left.text) : QByteArray();
}

} // namespace

TEST(ParserFrontEnd, StatesAndSpansOfFailedTexts)
{
    // Columns count bytes from 0 and the end is exclusive. In "y = {1 .. 2; 3} + 1" the brace
    // closes at 14 and the span 16 to 19 covers "+ 1"; the two bytes after "y = 2" make the span 5
    // to 7.
    const FrontEndCase cases[] = {
        { "   ", 3, -1, -1, ASTNode::ExpressionString },
        { "x = 2 +", 41, -1, -1, ASTNode::BadAssignment },
        { "y = f(1,2)", 6, 4, 5, ASTNode::BadAssignment },
        { "y = f()", 6, 4, 5, ASTNode::BadAssignment },
        { "y = sin", 5, -1, -1, ASTNode::BadAssignment },
        { "y = 2 ** 3", 41, 6, 7, ASTNode::BadAssignment },
        { "y = * 3", 40, 4, 5, ASTNode::BadAssignment },
        { "y = (2", 34, 4, 5, ASTNode::BadAssignment },
        { "y = 2)", 35, 5, 6, ASTNode::BadAssignment },
        { "y = {1 .. 2; 3} + 1", 29, 16, 19, ASTNode::BadAssignment },
        // "(" after an operator counts as neutral (41 at "*"), the open bracket wins.
        { "y = 2*(3", 34, 6, 7, ASTNode::BadAssignment },
        // Spans count in the text as typed, blanks around the name included.
        { "  y  = 2 ** 3", 41, 9, 10, ASTNode::BadAssignment },
        { "y = 2\xC2\xAC", 32, 5, 7, ASTNode::BadAssignment },
        { "= 2", 21, -1, -1, ASTNode::ExpressionString },
        { "a = b = 2", 18, -1, -1, ASTNode::BadAssignment },
        { "y = {1 .. 2; 3", 38, 4, 5, ASTNode::BadAssignment },
        { "y = 1 .. 2; 3}", 39, 13, 14, ASTNode::BadAssignment },
    };
    FormulaFrontEnd frontEnd;
    ZCalcParser& parser = frontEnd.Parser();
    for (const FrontEndCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The return value stays 0 for these failing texts; the failure shows in the check state.
        EXPECT_EQ(frontEnd.ParseText(c.text), 0);
        EXPECT_EQ(parser.GetCheckState(), c.state);
        ASSERT_NE(parser.GetLastExpression(), nullptr);
        EXPECT_EQ(parser.GetLastExpression()->GetCheckResult().state, c.state);
        ASSERT_NE(frontEnd.Tree(), nullptr);
        EXPECT_EQ(frontEnd.Tree()->nodeType, c.rootKind);
        if (c.begin >= 0) {
            EXPECT_EQ(parser.GetErrorSpan()[1], c.begin);
            EXPECT_EQ(parser.GetErrorSpan()[3], c.end);
        }
    }

    frontEnd.ParseText("y = 2\xC2\xAC");
    ZCalcCheckResult result;
    parser.GetLastCheckResult(result);
    EXPECT_EQ(result.errorChar, QString(QChar(0xAC)));
    frontEnd.ParseText("y = f(1,2)");
    parser.GetCheckResult(result);
    EXPECT_EQ(result.errorChar, QStringLiteral("f"));
}

TEST(ParserFrontEnd, KeptTextsAndTargets)
{
    FormulaFrontEnd frontEnd;
    ZCalcParser& parser = frontEnd.Parser();

    // An empty text differs from the blank one above: state 4 instead of 3, and an expression
    // without a tree.
    frontEnd.ParseText("");
    EXPECT_EQ(parser.GetCheckState(), 4);
    ASSERT_NE(parser.GetLastExpression(), nullptr);
    EXPECT_EQ(frontEnd.Tree(), nullptr);
    EXPECT_EQ(parser.GetLastRootType(), 0);

    frontEnd.ParseText("x = 2 +");
    const ASTNode* root = frontEnd.Tree();
    EXPECT_EQ(ExpressionText(root), QByteArray("2 +"));
    // Even a failed assignment enters its target in scope 1, as Undefined, and GetLastTarget
    // returns that same symbol.
    EXPECT_EQ(root->left.symbol, frontEnd.Scope(1)->FindSymbol("x"));
    EXPECT_EQ(root->left.symbol->stype, ZCalcSymbol::Undefined);
    EXPECT_EQ(root->evalState, ASTNode::CheckError);
    EXPECT_EQ(parser.GetLastTarget(false), root->left.symbol);

    frontEnd.ParseText("x =");
    EXPECT_EQ(parser.GetCheckState(), 2);
    EXPECT_EQ(frontEnd.Tree()->nodeType, ASTNode::BadAssignment);
    // Nothing after "=" is not treated as an error: KeptAsText, where "2 +" gave CheckError.
    EXPECT_EQ(frontEnd.Tree()->evalState, ASTNode::KeptAsText);

    // A comparison assigns nothing.
    frontEnd.ParseText("[Temp] >= 30");
    // The "=" inside ">=" must not split the text into target and value, or Temp would turn up as
    // a symbol in scope 1.
    EXPECT_EQ(parser.GetLastRootType(), int(ASTNode::GreaterEqual));
    EXPECT_EQ(frontEnd.Scope(1)->FindSymbol("Temp"), nullptr);

    // Two names before "=" and an assigned function name parse as quoted names.
    frontEnd.ParseText("my var = 2");
    EXPECT_EQ(parser.GetCheckState(), 0);
    EXPECT_EQ(TreeText(frontEnd.Tree()), QStringLiteral("=(my var,2)"));

    // Over the size cap the text is kept, spanned where the cap was reached.
    const int depth = SyntaxTreeLimits::MaxTreeDepth + 10;
    const QByteArray deep = "y = " + QByteArray(depth, '(') + "1" + QByteArray(depth, ')');
    frontEnd.ParseText(deep);
    EXPECT_EQ(parser.GetCheckState(), 3);
    EXPECT_EQ(frontEnd.Tree()->nodeType, ASTNode::BadAssignment);
    // The 4 skips "y = "; half the limit is a loose lower bound, enough to show that the span lies
    // deep in the brackets and not at the start.
    EXPECT_GT(parser.GetErrorSpan()[1], 4 + SyntaxTreeLimits::MaxTreeDepth / 2);
}

// With true as second argument ParseText works on a copy of the target, so changes stay off x
// until RestoreTarget.
TEST(ParserFrontEnd, DetachedTargetLeavesTheScopeAlone)
{
    FormulaFrontEnd frontEnd;
    ZCalcParser& parser = frontEnd.Parser();
    frontEnd.ParseText("x = 1");
    ZCalcSymbol* x = frontEnd.Scope(1)->FindSymbol("x");
    ASSERT_NE(x, nullptr);
    const int stateBefore = x->stype;

    frontEnd.ParseText("x = 5", true);
    ZCalcSymbol* copy = parser.GetLastTarget(false);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, x);
    EXPECT_EQ(parser.GetLastTarget(true), x);
    EXPECT_EQ(x->stype, stateBefore);
    copy->stype = ZCalcSymbol::Variable;
    // Links the tree back to x and carries over the copy's stype.
    parser.RestoreTarget(true);
    EXPECT_EQ(frontEnd.Tree()->left.symbol, x);
    EXPECT_EQ(x->stype, ZCalcSymbol::Variable);
}

// Result codes by row: 4 when the call is the whole right side, 5 when it is the whole text, 6
// when it is part of a larger expression, 3 for two calls and 2 for none.
TEST(ParserFrontEnd, SplitFunctionArgument)
{
    FormulaFrontEnd frontEnd;
    ZCalcParser& parser = frontEnd.Parser();
    const struct
    {
        const char* text;
        int result;
        // For 4 the target takes over the argument. For 5 the name r gets it. For 6 out1 holds the
        // expression with r in place of the call and out2 defines r.
        const char* out1;
        const char* out2;
    } cases[] = {
        { "y = sqrt(x+1)", 4, "y=x+1", "" },
        { "2*sqrt(x+1)", 6, "2*r", "r=x+1" },
        { "sqrt(x + 1)", 5, "r=x + 1", "" },
        { "sqrt(x)+sqrt(y)", 3, "", "" },
        { "sin(x)", 2, "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        frontEnd.ParseText(c.text);
        QString out1, out2;
        EXPECT_EQ(parser.SplitFunctionArgument(ZCalcParserLib::FuncSqrt, QStringLiteral("r"), out1, out2),
            c.result);
        EXPECT_EQ(out1, QString::fromUtf8(c.out1));
        EXPECT_EQ(out2, QString::fromUtf8(c.out2));
    }
    QString out1, out2;
    // The last text is still "sin(x)", which gave 2 for FuncSqrt; 0 comes from asking for FuncPow.
    // After ResetParse there is no parse to split and the answer is 1.
    EXPECT_EQ(parser.SplitFunctionArgument(ZCalcParserLib::FuncPow, QStringLiteral("r"), out1, out2), 0);
    parser.ResetParse();
    EXPECT_EQ(parser.SplitFunctionArgument(ZCalcParserLib::FuncSqrt, QStringLiteral("r"), out1, out2), 1);
}

TEST(ParserFrontEnd, ThroughItsInterfaces)
{
    FormulaFrontEnd frontEnd;
    ZCalcParserLib::ICalculationParserConfiguration& configuration = frontEnd.Parser();
    configuration.SetUsesDegrees(true);
    // Must come before the parse below, where "1,5" is one number and ";" parts the arguments.
    configuration.SetUsesDecimalComma(true);
    ZCalcExpressionSettings settings;
    configuration.GetExpressionSettings(settings);
    EXPECT_EQ(settings.usesDeg, 1);
    EXPECT_EQ(settings.usesDC, 1);
    EXPECT_EQ(settings.usesTM, 0);

    ZCalcParserLib::ICalculationParser& parser = frontEnd.Parser();
    parser.ResetParse();
    EXPECT_EQ(parser.Parse(QStringLiteral("y = pow(1,5; 2)"), false), 0);
    EXPECT_EQ(parser.GetCheckState(), 0);
    EXPECT_EQ(parser.GetLastRootType(), int(ASTNode::Assignment));
    QString text;
    EXPECT_EQ(parser.GetLastInfixText(text), 0);
    EXPECT_TRUE(text.endsWith(QStringLiteral("= pow(1,5; 2)"))) << text.toStdString();
    // Nothing takes the expression until the scopes place it; the front end keeps it.
    EXPECT_EQ(parser.StoreExpression(1, 0, false, QUuid(), nullptr), -1);
    EXPECT_TRUE(frontEnd.Parser().OwnsLastExpression());
    parser.MarkLastExpressionEdited();
    ZCalcCheckResult result;
    parser.GetLastCheckResult(result);
    EXPECT_TRUE(result.checkFlags & 0x80);

    ZCalcParserLib::ICalculationParserTester& tester = frontEnd.Parser();
    EXPECT_TRUE(tester.HasScope(0, 1));
    EXPECT_FALSE(tester.HasScope(0, 7));
    EXPECT_FALSE(tester.AnswersFalse());
    parser.ResetParse();
    EXPECT_EQ(parser.GetLastInfixText(text), -1);
    parser.GetLastCheckResult(result);
    EXPECT_EQ(result.state, 4);
}

TEST(ParserFrontEnd, RetargetNameDefinitionAndNormalisedTexts)
{
    FormulaFrontEnd frontEnd;
    ZCalcParser& parser = frontEnd.Parser();
    frontEnd.ParseText("2*x");
    // The text has no target, so the tree is wrapped in an assignment to r, and r is entered in
    // scope 1. Scope 9 is refused.
    ASSERT_TRUE(parser.RetargetLastExpression(QStringLiteral("r"), 1));
    EXPECT_EQ(TreeText(frontEnd.Tree()), QStringLiteral("=(r,*(2,x))"));
    EXPECT_EQ(parser.GetLastTarget(false), frontEnd.Scope(1)->FindSymbol("r"));
    EXPECT_FALSE(parser.RetargetLastExpression(QStringLiteral("r"), 9));

    EXPECT_TRUE(parser.ParseNameDefinition(QStringLiteral("speed"), true));
    EXPECT_EQ(parser.GetCheckState(), 2);
    EXPECT_EQ(frontEnd.Tree()->nodeType, ASTNode::BadAssignment);
    EXPECT_EQ(frontEnd.Tree()->evalState, ASTNode::KeptAsText);
    ZCalcCheckResult result;
    parser.GetLastCheckResult(result);
    EXPECT_TRUE(result.checkFlags & 0x80);

    // Blanks around the name go, those after "=" stay, and a line feed becomes a blank. Class 1 is
    // a name of two words, class 2 one with an operator; both get quotes. "[a]" is refused, yet
    // its text is still normalised. Without "=" the text stays as it is and the name is empty.
    const struct
    {
        const char* text;
        const char* normalised;
        const char* name;
        int nameClass;
        bool usable;
    } cases[] = {
        { " y  = 2x", "y= 2x", "y", 0, true },
        { "my var = 2", "\"my var\"= 2", "\"my var\"", 1, true },
        { "a+b = 1", "\"a+b\"= 1", "\"a+b\"", 2, true },
        { "y=1\n+2", "y=1 +2", "y", 0, true },
        { "[a] = 1", "[a]= 1", "[a]", 0, false },
        { "2+2", "2+2", "", 0, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString text = QString::fromUtf8(c.text);
        QString name;
        // Starts at -1 so that an expected 0 has to be written by the call.
        int nameClass = -1;
        EXPECT_EQ(parser.NormalizeAssignmentText(text, name, nameClass), c.usable);
        EXPECT_EQ(text, QString::fromUtf8(c.normalised));
        EXPECT_EQ(name, QString::fromUtf8(c.name));
        EXPECT_EQ(nameClass, c.nameClass);
    }
}
