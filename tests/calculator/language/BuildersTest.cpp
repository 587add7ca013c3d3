/*
 * Exercises the parser's node builders, partly through whole formulas and partly by calling the
 * Make functions directly. Formulas go through FormulaFrontEnd::Parse, and the trees are compared
 * in the compact text that TreeText gives. Tests that work on the parser itself call
 * ResetParseState(true) first; an assignment built by hand is handed over with AcceptParsedTree
 * before GetLastTree or GetCheckResult is read. Names typed in a formula are found in scope 1
 * afterwards, so symbols are compared by pointer with the ones found there.
 */
#include "calculator/language/ZCalcDataReference.h"
#include "calculator/language/ZCalcParameterRecord.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/CalcText.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "tests/calculator/TreeText.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The selected language's conventions are the system's while it lives; western digits again after.
class SystemLocaleForTest
{
public:
    explicit SystemLocaleForTest(const QLocale& locale) { Select(locale); }
    ~SystemLocaleForTest() { Select(QLocale::c()); }

private:
    // The languages are loaded again after the system locale has changed, and from an empty
    // temporary directory, so no language file on the machine can influence the digits.
    void Select(const QLocale& locale)
    {
        ZLocaleSettings::SetSystemLocale(locale);
        ZLocaleSettings::LoadLanguages(QString(), false, QDir(mNoLanguages.path()), QStringLiteral("none"));
    }
    // As a member it exists before the constructor's body runs and until the destructor's body has
    // ended, so both calls of Select find the directory in place.
    QTemporaryDir mNoLanguages;
};

} // namespace

// A minus directly before a number becomes part of the literal, so "-2*x" multiplies -2 by x,
// while "-x*2" negates the whole product. Parentheses prevent the folding, and "-0" keeps its
// sign.
TEST(SyntaxTreeBuilders, NegativeLiteralsFold)
{
    FormulaFrontEnd frontEnd;
    const struct
    {
        const char* text;
        const char* tree;
    } cases[] = {
        { "-2", "-2" },
        { "-(2)", "neg(()(2))" },
        { "-2*x", "*(-2,x)" },
        { "-x*2", "neg(*(x,2))" },
        { "-0*x", "*(-0,x)" },
        { "-2°", "-2°" },
        { "max(1,)", "max(list(1,_))" },
    };
    for (const auto& c : cases) {
        ASSERT_EQ(frontEnd.Parse(c.text), 0) << c.text;
        EXPECT_EQ(TreeText(frontEnd.Tree()), QString::fromUtf8(c.tree)) << c.text;
    }
    // The text alone would not show where the sign went; the node's number itself must be
    // negative.
    frontEnd.Parse("-2");
    EXPECT_EQ(frontEnd.Tree()->left.number, -2.0);
}

TEST(SyntaxTreeBuilders, UndefinedSymbolsAndTheNewTarget)
{
    FormulaFrontEnd frontEnd;
    ZCalcParser& parser = frontEnd.Parser();
    ASSERT_EQ(frontEnd.Parse("y + y*y"), 0);
    // Three uses of y make one entry in the list.
    EXPECT_EQ(parser.GetUndefinedSymbolList().Size(), 1);
    ASSERT_EQ(frontEnd.Parse("x = y + 1"), 0);
    ZCalcSymbol* x = frontEnd.Scope(1)->FindSymbol("x");
    ZCalcSymbol* y = frontEnd.Scope(1)->FindSymbol("y");
    // The target of an assignment counts as defined by that line, while y on its right side stays
    // undefined.
    EXPECT_FALSE(parser.IsUndefinedSymbol(x));
    EXPECT_TRUE(parser.IsUndefinedSymbol(y));
    EXPECT_EQ(parser.GetNewTarget(), x);
}

TEST(SyntaxTreeBuilders, AssignedSymbolsMoveIntoTheCurrentScope)
{
    FormulaFrontEnd frontEnd;
    ZCalcParser& parser = frontEnd.Parser();
    // The symbol is put in scope 2, outside scope 1 where assigned names otherwise end up, so that
    // only its being a constant can keep it as the target.
    ZCalcSymbol* pi = frontEnd.Scope(2)->LookupSymbol("π");
    pi->stype = ZCalcSymbol::Constant;
    ASSERT_EQ(frontEnd.Parse("π = 3"), 0);
    EXPECT_EQ(frontEnd.Tree()->left.symbol, pi) << "a constant stays the target";

    // A data-source symbol is replaced by the scope's symbol of its bare name.
    parser.ResetParseState(true);
    // An empty line yields no tree of its own, so the tree read below is the one assembled by
    // hand.
    parser.ScanAndParse("", false);
    ZCalcSymbol* source = NewSymbol("[Speed]");
    source->stype = ZCalcSymbol::SensorSource;
    source->scope = ZCalcSymbol::DataSourceScope;
    source->sharedDefinition = 1;
    parser.AcceptParsedTree(parser.MakeAssignment(source, parser.MakeEmptyParam()));
    EXPECT_EQ(parser.GetLastTree()->left.symbol, frontEnd.Scope(1)->FindSymbol("Speed"));
    ZCalcCheckResult result;
    parser.GetCheckResult(result);
    // Replacing a data-source symbol leaves this flag clear; replacing the symbol of another
    // scope, further down, sets it.
    EXPECT_EQ(result.checkFlags & 0x1000000u, 0u);

    // Another scope's symbol (not a constant) is replaced too, and the line says so.
    parser.ResetParseState(true);
    parser.ScanAndParse("", false);
    ZCalcSymbol* foreign = NewSymbol("w");
    foreign->scope = 0;
    parser.AcceptParsedTree(parser.MakeAssignment(foreign, parser.MakeEmptyParam()));
    EXPECT_EQ(parser.GetLastTree()->left.symbol, frontEnd.Scope(1)->FindSymbol("w"));
    parser.GetCheckResult(result);
    EXPECT_EQ(result.checkFlags & 0x1000000u, 0x1000000u);
    // Both symbols were made outside any scope, so the test frees them itself, after the last tree
    // and result have been read.
    DestroySymbol(source);
    DestroySymbol(foreign);
}

TEST(SyntaxTreeBuilders, DetachedTargetLeavesTheScopeSymbolAlone)
{
    FormulaFrontEnd frontEnd;
    ZCalcParser& parser = frontEnd.Parser();
    parser.ResetParseState(true);
    // Reset and scan are called singly here so that the switch can be set between them.
    parser.SetDetachTarget(true);
    ASSERT_EQ(parser.ScanAndParse("x = 5", false), 0);
    ZCalcSymbol* x = frontEnd.Scope(1)->FindSymbol("x");
    ZCalcSymbol* copy = parser.GetDetachedTarget();
    ASSERT_NE(copy, nullptr);
    // The tree holds the copy, and partner leads back to the scope's own symbol. The copy keeps
    // the name and scope number, so only the pointer tells the two apart.
    EXPECT_EQ(parser.GetLastTree()->left.symbol, copy);
    EXPECT_EQ(copy->partner, x);
    EXPECT_STREQ(copy->name, "x");
    EXPECT_EQ(copy->scope, 1);
    EXPECT_FALSE(parser.IsUndefinedSymbol(x));
}

TEST(SyntaxTreeBuilders, NodesOfTheSmallBuilders)
{
    FormulaFrontEnd frontEnd;
    ZCalcParser& parser = frontEnd.Parser();
    parser.ResetParseState(true);
    // The sign is taken from the text: -1 for a minus, 1 for a plus and 0 when none is written,
    // which keeps "∞" distinct from "+∞".
    EXPECT_EQ(parser.MakeInfinity("-∞")->left.sign, -1);
    EXPECT_EQ(parser.MakeInfinity("+∞")->left.sign, 1);
    EXPECT_EQ(parser.MakeInfinity("∞")->left.sign, 0);
    EXPECT_STREQ(parser.MakeInfinity(nullptr)->right.text, "");
    ASTNode* a = parser.MakeEmptyParam();
    ASTNode* b = parser.MakeEmptyParam();
    EXPECT_EQ(TreeText(parser.MakeBranch(a, b, nullptr)), QStringLiteral("if(_,_)"));
    // With an else part, the two results are joined under a "then" node, which becomes the second
    // operand beside the condition.
    EXPECT_EQ(
        TreeText(parser.MakeBranch(a, b, parser.MakeEmptyParam())), QStringLiteral("ifelse(_,then(_,_))"));
    EXPECT_EQ(TreeText(parser.MakeReferenceNode(nullptr)), QStringLiteral("Bad"));

    // The reference is handed over to MakeReferenceNode and not freed here. Without a symbol the
    // node shows the text after a question mark; with one it shows the name and the unit code in
    // braces.
    auto* unresolved = new ZCalcDataReference;
    unresolved->text = "[Nothing]";
    EXPECT_EQ(TreeText(parser.MakeReferenceNode(unresolved)), QStringLiteral("?[Nothing]"));
    ZCalcSymbol* source = frontEnd.Scope(1)->LookupSymbol("s");
    auto* withUnit = new ZCalcDataReference;
    withUnit->symbol = source;
    withUnit->unitCode = 12;
    EXPECT_EQ(TreeText(parser.MakeReferenceNode(withUnit)), QStringLiteral("s{12}"));

    // The error column and length come from the span of the error.
    parser.NoteOperandSpan(1, 5, 1, 8);
    const ASTNode* bad = parser.MakeBadAssignment(source, "2 +");
    EXPECT_EQ(TreeText(bad), QStringLiteral("bad(s,'2 +')"));
    // The span runs from column 5 to column 8, so the stored column is 5 - 1 = 4 and the length 8
    // - 5 = 3.
    EXPECT_EQ(bad->right.node->right.integer, 4);
    EXPECT_EQ(bad->right.node->wsCount[3], 3);

    // A parameter that was undefined becomes a variable.
    ZCalcSymbol* t = frontEnd.Scope(1)->LookupSymbol("t");
    // The reference puts t on the undefined list, so that there is an entry for MakeParameter to
    // clear.
    parser.MakeSymbolRef(t);
    EXPECT_TRUE(parser.IsUndefinedSymbol(t));
    ZCalcParameterRecord* parameters = parser.MakeParameter(t, nullptr, false);
    parameters = parser.MakeParameter(parser.MakeEmptyParameterSymbol(), parameters, true);
    EXPECT_EQ(t->stype, ZCalcSymbol::Variable);
    EXPECT_FALSE(parser.IsUndefinedSymbol(t));
    // MakeParameter returns the record it has just made, so the omitted parameter is found at the
    // head and not t.
    EXPECT_STREQ(parameters->symbol->name, "~empty~");
    // Refusing the definition frees its records and the omitted parameter's symbol.
    const ASTNode* refused = parser.MakeFunctionDefinition(source, parameters, nullptr);
    EXPECT_EQ(refused->nodeType, ASTNode::BadAssignment);
    EXPECT_TRUE(parser.IsErrorReported());
    // The refusal names no place in the text, hence -1 instead of lines and columns.
    EXPECT_EQ(parser.GetErrorSpan(), (std::array<int, 4> { { -1, -1, -1, 0 } }));
}

TEST(SyntaxTreeBuilders, LiteralsKeepTheLocaleDigitsTheyAreShownIn)
{
    // Declared first and so destroyed last: the front end is created, used and destroyed under the
    // Arabic conventions.
    const SystemLocaleForTest arabic(QLocale(QLocale::Arabic, QLocale::Egypt));
    ASSERT_FALSE(ZLocaleSettings::UsesWesternDigits());
    FormulaFrontEnd frontEnd;
    ZCalcParser& parser = frontEnd.Parser();
    parser.ResetParseState(true);
    // MakeNumber receives a copy of the text that the test does not free. The value is read from
    // the western digits, while the text kept for display is converted.
    const ASTNode* western = parser.MakeNumber(CalcDupText("2.5"), false, false);
    EXPECT_EQ(western->left.number, 2.5);
    QByteArray expected;
    ASSERT_TRUE(ZLocaleSettings::ToLocaleDigits("2.5", expected));
    EXPECT_EQ(QByteArray(western->right.text), expected);
    const ASTNode* native = parser.MakeNumber(CalcDupText("٢٫٥"), false, false);
    EXPECT_EQ(native->left.number, 2.5);
    EXPECT_STREQ(native->right.text, "٢٫٥");
    // Exponents keep their ASCII digits.
    EXPECT_STREQ(parser.MakeNumber(CalcDupText("2"), false, true)->right.text, "2");
}
