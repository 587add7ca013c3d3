/*
 * Runs the checker over parsed formulas and compares the state, result class, flags and marks it
 * leaves. CheckedFormula does all the work in its constructor: it parses, clones the tree, gives
 * the known names their types and then checks, so a test just reads the fields. The first test
 * walks a table of valid and faulty formulas; the second looks closely at windows, bad arguments,
 * undefined names and an absent tree.
 */
#include "calculator/checks/ZCalcChecker.h"

#include "calculator/expressions/ZCalcCheckResult.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolList.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/SyntaxTree.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <gtest/gtest.h>

namespace {

// A formula checked as the expressions check theirs: y and x name measurements, k a constant.
struct CheckedFormula
{
    explicit CheckedFormula(const char* text)
    {
        parsed = frontEnd.Parse(text) == 0;
        EXPECT_TRUE(parsed) << text;
        // The checker writes its marks into the nodes, so it gets a tree of its own, which the
        // destructor frees.
        root = CloneTree(frontEnd.Tree());
        RewriteNegCalls(root);
        for (const char* name : { "y", "x" }) {
            // A name the formula does not use has no symbol and is passed over. Each one found
            // gets its own id, so y and x count as two different data sources.
            if (ZCalcSymbol* symbol = frontEnd.Scope(1)->FindSymbol(name)) {
                symbol->stype = ZCalcSymbol::MeasurementSource;
                symbol->id = QUuid::createUuid();
            }
        }
        if (ZCalcSymbol* k = frontEnd.Scope(1)->FindSymbol("k")) {
            k->stype = ZCalcSymbol::Constant;
            k->value = 3;
        }
        InitChecker(checker);
        // Symbols must have their types by now. A name left without one, such as q, ends up in the
        // undefined list and gives state 1.
        CheckExpression(checker, root, &inputs, &calls, nullptr, &undefined);
    }
    ~CheckedFormula() { FreeTree(root); }

    FormulaFrontEnd frontEnd;
    bool parsed = false;
    ASTNode* root = nullptr;
    ZCalcChecker checker;
    ZCalcNodeList inputs;
    ZCalcNodeList calls;
    ZCalcSymbolList undefined;
};

TEST(CheckerTest, StatesClassesAndFlags)
{
    // The bits in flags must all be set and those in absentFlags all be clear; any other bit may
    // be either. derivative(2,y,x), for example, needs 0x2000 and must not have 0x30000.
    const struct
    {
        const char* text;
        qint32 state;
        qint32 resultClass;
        quint32 flags;
        quint32 absentFlags;
    } cases[] = {
        { "sin(y)", 0, 2, 0x8, 0 },
        { "sin(30°)", 0, 1, 0, 0x8 },
        { "arcsin(0.5)", 0, 1, 0x8, 0 },
        { "2*k+1", 0, 1, 0, 0x100 },
        { "y", 0, 2, 0x4, 0 },
        { "derivative(5,y,x)", 0, 2, 0x30000 | 0x100, 0 },
        { "derivative(4,y,x)", 0, 2, 0x32000, 0 },
        { "derivative(2,y,x)", 0, 2, 0x2000, 0x30000 },
        { "smooth(5,y)", 0, 2, 0x800 | 0x100, 0 },
        { "smooth((5),y)", 0, 2, 0x800, 0 },
        { "smooth(3,y)", 14, 0, 0, 0 },
        { "smooth(6,y)", 14, 0, 0, 0 },
        { "smooth(999999999,y)", 14, 0, 0, 0 },
        { "previous(2.0,y)", 12, 0, 0, 0 },
        { "previous(2e1,y)", 0, 2, 0x19400, 0 },
        { "previous(1e300,y)", 12, 0, 0, 0 },
        { "avgfilter(1000000,y)", 13, 0, 0, 0 },
        { "previous(1)", 7, 0, 0, 0 },
        { "sum(y,y)", 7, 0, 0, 0 },
        { "min(5)", 10, 0, 0, 0 },
        { "sin()", 7, 0, 0, 0 },
        { "outputswitch(1)", 44, 0, 0, 0 },
        { "outputvoltage(1)", 45, 0, 0, 0 },
        { "q+1", 1, 0, 0, 0 },
        { "a = 5", 0, 4, 0x1, 0 },
        { "a = a + 1", 20, 0, 0, 0 },
        { "a = y * 2", 0, 5, 0x1, 0 },
        { "1.5e3", 0, 1, 0, 0 },
        { "{0 .. 10; 5}", 0, 3, 0x2, 0x10 },
        { "{0 .. 10; ℝ}", 0, 3, 0x12, 0 },
        { "{10 .. 0; +2}", 24, 0, 0, 0 },
        { "{0 .. 10; 0}", 22, 0, 0, 0 },
        { "{0 .. 10°; 5}", 28, 0, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CheckedFormula formula(c.text);
        // The constructor has already recorded the failed parse, and there is nothing useful left
        // to compare.
        if (!formula.parsed)
            continue;
        EXPECT_EQ(formula.checker.state, c.state);
        // For other states the class in the table is a mere filler and is not compared.
        if (c.state == 0 || c.state == 1)
            EXPECT_EQ(formula.checker.resultClass, c.resultClass);
        EXPECT_EQ(formula.checker.checkFlags & c.flags, c.flags);
        EXPECT_EQ(formula.checker.checkFlags & c.absentFlags, 0u);
    }
}

TEST(CheckerTest, WindowsArgumentsAndMarks)
{
    CheckedFormula derivative("derivative(5,y,x)+previous(3,y)");
    // The widest reach counts, not the sum: previous(3,y) goes three rows back, which covers what
    // derivative needs on that side, and the 2 rows after come from derivative alone.
    EXPECT_EQ(derivative.checker.pointsBefore, 3u);
    EXPECT_EQ(derivative.checker.pointsAfter, 2u);
    EXPECT_EQ(derivative.calls.size(), 2);
    EXPECT_EQ(derivative.inputs.size(), 3) << "y and x of derivative, y of previous";
    EXPECT_EQ(derivative.checker.referenceFlags & 0x10, 0x10u) << "two data sources";

    CheckedFormula smooth("smooth(7,y)+smooth(5,y)");
    // Again the larger width wins, even though the narrower call comes last.
    EXPECT_EQ(smooth.checker.smoothWidth, 7u);

    CheckedFormula bad("min(5)");
    // Arguments are counted from 0, so this is the first one. The call is the whole formula, hence
    // the bad call is the root.
    EXPECT_EQ(bad.checker.badArgument, 0);
    EXPECT_EQ(bad.checker.expectedArgKind, 2);
    EXPECT_EQ(bad.checker.badCall, bad.root);
    EXPECT_EQ(bad.root->evalState, 4);
    ZCalcCheckResult result;
    ExportCheckResult(bad.checker, result);
    EXPECT_EQ(result.state, 10);
    EXPECT_EQ(result.errorChar, QString(QChar(34)));

    CheckedFormula undefined("q+1");
    ASSERT_EQ(undefined.undefined.Size(), 1);
    // The mark sits on the reference to q, the left operand of the sum, and not on the sum.
    EXPECT_EQ(undefined.root->left.node->evalState, 2);

    CheckedFormula assigned("a = 5");
    // Nothing typed this symbol beforehand; checking the assignment made it a constant.
    EXPECT_EQ(assigned.frontEnd.Scope(1)->FindSymbol("a")->stype, ZCalcSymbol::Constant);
    ClearCheckMarks(assigned.checker, assigned.root, false);
    EXPECT_EQ(assigned.root->evalState, 0);

    ZCalcChecker empty;
    InitChecker(empty);
    // With no tree there is nothing to mark or collect, so the output lists may be null too, and
    // the state is 4.
    CheckExpression(empty, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(empty.state, 4);
}

} // namespace
