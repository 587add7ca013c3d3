/*
 * Evaluates parsed formulas through each entry point: as a constant, at a row of a column reader,
 * at a given x and with a vector of fit parameters. The results carry a value with a state (0 for
 * none, 1 for set, 3 for imaginary) and a separate status, and the tests check these together.
 * EvaluatedTree holds the parsed tree and its symbols, which tests retype by hand to turn a name
 * into a data input or a fit parameter. Evaluation may cache constants in the nodes, so a tree
 * used twice can answer from its cache. The last tests address the evaluation context and the
 * factorial directly.
 */
#include "calculator/evaluation/Evaluator.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"
#include "calculator/evaluation/EvaluationEntryPoints.h"
#include "calculator/evaluation/ZCalcEvaluationContext.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolRef.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/SyntaxTree.h"
#include "tests/support/calculator/FormulaFrontEnd.h"
#include "tests/support/calculator/InMemoryColumnReader.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

// One parsed formula with neg calls rewritten, as the expressions hold their trees.
struct EvaluatedTree
{
    explicit EvaluatedTree(const char* text)
    {
        EXPECT_EQ(frontEnd.Parse(text), 0) << text;
        // The clone belongs to this object and is freed in the destructor; the front end keeps its
        // own tree and the symbols that both refer to.
        root = CloneTree(frontEnd.Tree());
        RewriteNegCalls(root);
    }
    ~EvaluatedTree() { FreeTree(root); }
    ZCalcSymbol* Symbol(const char* name) { return frontEnd.Scope(1)->FindSymbol(name); }
    // Evaluates the same tree at each call, so constants cached by an earlier call are still in
    // it. The mode is 1 for degrees and 0 for radians, and the status is kept for the tests that
    // need it.
    ZDataValue Constant(quint8 degrees = 0)
    {
        ZCalcEvaluationResult result;
        EvaluateConstant(&degrees, result, root);
        status = result.mStatus;
        return result.mY;
    }

    FormulaFrontEnd frontEnd;
    ASTNode* root = nullptr;
    qint32 status = 0;
};

// Makes the reference to the name a data input read through slot 0.
void MakeDataInput(ASTNode* node, ZCalcSymbol* symbol)
{
    if (!node)
        return;
    // The return ends just this branch. The walk goes on in the others, so a name used twice is
    // marked in both places.
    if (node->nodeType == ASTNode::MeasRef && node->left.symbol == symbol) {
        node->evalState = ASTNode::DataInput;
        // The slot is an index into the symbol bindings, and the binding found there names the
        // column.
        node->evalValue.slot = 0;
        return;
    }
    // The left field holds a node, a symbol or a number depending on the node type, so it may be
    // followed only when it really is a child.
    if (HasLeftChild(node))
        MakeDataInput(node->left.node, symbol);
    if (HasRightChild(node))
        MakeDataInput(node->right.node, symbol);
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(EvaluatorTest, OperatorsAndFunctions)
{
    // The factorial rounds its argument first: 4.4 becomes 4 and gives 24, 4.5 becomes 5 and gives
    // 120. sqrt(-4) is held as 2 with the imaginary state, and two of them multiplied give -4 as
    // an ordinary value, while raising one to a power has no value. An angle written with the
    // degree sign means degrees in both modes; a bare 30 does so in degrees mode alone.
    const struct
    {
        const char* text;
        quint8 degrees;
        quint32 state;
        double value;
    } cases[] = {
        { "2+3*4", 0, 1, 14 },
        { "sin(30°)", 0, 1, 0.5 },
        { "sin(30°)", 1, 1, 0.5 },
        { "sin(30)", 1, 1, 0.5 },
        { "arcsin(1)", 1, 1, 90 },
        { "arcsin(1)", 0, 1, 1.5707963267948966 },
        { "1 == 1.0000000001", 0, 1, 1 },
        { "1 < 1.0000000001", 0, 1, 0 },
        { "1 <= 1.0000000001", 0, 1, 1 },
        { "2 <> 2.1", 0, 1, 1 },
        { "ln(-1) < 1", 0, 0, 0 },
        { "sqrt(-4) < 1", 0, 0, 0 },
        { "factorial(4.4)", 0, 1, 24 },
        { "factorial(4.5)", 0, 1, 120 },
        { "factorial(-3)", 0, 1, 1 },
        { "factorial(ln(-1))", 0, 0, 0 },
        // Beyond the integer range every factorial overflows, as from 171 on; below it, it is 1.
        { "factorial(2147483648)", 0, 1, std::numeric_limits<double>::infinity() },
        { "factorial(2147483647.6)", 0, 1, std::numeric_limits<double>::infinity() },
        { "factorial(1e300)", 0, 1, std::numeric_limits<double>::infinity() },
        { "factorial(exp(1000))", 0, 1, std::numeric_limits<double>::infinity() },
        { "factorial(171)", 0, 1, std::numeric_limits<double>::infinity() },
        { "factorial(-1e10)", 0, 1, 1 },
        { "factorial(-exp(1000))", 0, 1, 1 },
        { "ln(-1)", 0, 0, 0 },
        { "ln(0)", 0, 1, -std::numeric_limits<double>::infinity() },
        { "log(-1)", 0, 1, NaN },
        { "log(100)", 0, 1, 2 },
        { "sqrt(-4)", 0, 3, 2 },
        { "sqrt(-4)^2", 0, 0, 0 },
        { "sqrt(-4)*sqrt(-4)", 0, 1, -4 },
        { "mod(7,3)", 0, 1, 1 },
        { "mod(-7,3)", 0, 1, -1 },
        { "mod(7,0)", 0, 1, NaN },
        { "pow(2,10)", 0, 1, 1024 },
        { "exp(0)+abs(-2)", 0, 1, 3 },
        { "-(3)", 0, 1, -3 },
        // Series functions without a transform have no value.
        { "min(1)", 0, 0, 0 },
        { "sum(2)", 0, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new tree for each case, so no constant cached in one mode can answer for the other.
        EvaluatedTree tree(c.text);
        const ZDataValue value = tree.Constant(c.degrees);
        EXPECT_EQ(value.GetState(), c.state);
        // Without a value the number stored beside the state means nothing.
        if (c.state == 0)
            continue;
        // NaN equals nothing, itself included, and the difference of two equal infinities is NaN,
        // so neither can go through the comparison with a tolerance.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(value.GetValue()));
        else if (std::isinf(c.value))
            EXPECT_EQ(value.GetValue(), c.value);
        else
            EXPECT_NEAR(value.GetValue(), c.value, 1e-9);
    }
}

TEST(EvaluatorTest, ComparisonsScaleTheirToleranceWithTheOperands)
{
    // The tolerance has to be relative. 1 and 1.0000000001 count as equal at a distance of 1e-10;
    // with that as a plain limit, 1e-12 and 5e-12, only 4e-12 apart, would be equal as well.
    const struct
    {
        const char* text;
        double value;
    } cases[] = {
        // Capacitances: a few picofarads apart is far apart.
        { "1e-12 < 5e-12", 1 },
        { "5e-12 > 1e-12", 1 },
        { "1e-12 == 5e-12", 0 },
        { "1e-12 <> 5e-12", 1 },
        { "5e-12 <= 1e-12", 0 },
        { "1e-12 >= 5e-12", 0 },
        { "1e-12 == 1.0000000001e-12", 1 },
        { "1e-12 < 1.0000000001e-12", 0 },
        // Large values: one part in 10^12 is within the tolerance, one in 10^5 is not.
        { "1e12 == 1000000000001", 1 },
        { "1e12 < 1000000000001", 0 },
        { "1000000000001 <= 1e12", 1 },
        { "1e12 < 1.00001e12", 1 },
        { "1e12 <> 1.00001e12", 1 },
        // Across and at zero: exact.
        { "-1e-12 < 1e-12", 1 },
        { "1e-12 > -1e-12", 1 },
        { "-1e-12 == 1e-12", 0 },
        { "0 == 1e-15", 0 },
        { "0 < 1e-300", 1 },
        { "0 == 0", 1 },
        { "0 <= -0", 1 },
        { "0 >= 0", 1 },
        { "0 <> 0", 0 },
        { "0 > 0", 0 },
        { "0 < 0", 0 },
        // Overflowed values are equal infinities: every comparison agrees with ==.
        { "factorial(171) == factorial(172)", 1 },
        { "factorial(171) <> factorial(172)", 0 },
        { "factorial(171) <= factorial(172)", 1 },
        { "factorial(171) >= factorial(172)", 1 },
        { "factorial(171) < factorial(172)", 0 },
        { "factorial(171) > 1e308", 1 },
        { "factorial(171) == 1e308", 0 },
        { "-factorial(171) < factorial(171)", 1 },
        { "-factorial(171) == -factorial(172)", 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EvaluatedTree tree(c.text);
        const ZDataValue value = tree.Constant();
        // A false comparison is a set value of 0, which is not the same as having no value.
        EXPECT_EQ(value.GetState(), 1u);
        EXPECT_EQ(value.GetValue(), c.value);
    }
}

TEST(EvaluatorTest, CachedConstantsKeepTheirState)
{
    EvaluatedTree root("sqrt(-4)");
    // The first pass computes the constant and the second reads it from the node. If the cache
    // kept the number alone, the second would return an ordinary 2.
    for (int i = 0; i < 2; ++i) {
        const ZDataValue value = root.Constant();
        EXPECT_EQ(value.GetState(), ZDataValue::StateImaginary) << "evaluation " << i;
        EXPECT_EQ(value.GetValue(), 2.0);
    }
    EXPECT_EQ(root.root->evalState, ASTNode::CachedConstant);

    // A constant cached in degrees mode is computed again once the mode changes.
    EvaluatedTree angle("sin(30)");
    EXPECT_NEAR(angle.Constant(1).GetValue(), 0.5, 1e-12);
    // Without this the node would go on giving the 0.5 found in degrees mode; the sine of 30
    // radians is about -0.988.
    InvalidateConstants(angle.root);
    EXPECT_NEAR(angle.Constant(0).GetValue(), std::sin(30.0), 1e-12);
}

TEST(EvaluatorTest, AssignmentStoresItsValueAndUnsetConstantsGiveStatusOne)
{
    EvaluatedTree assignment("a = 2*3");
    EXPECT_EQ(assignment.Constant().GetValue(), 6.0);
    // Evaluating an assignment also writes the result into the symbol on its left, where later
    // formulas find it.
    EXPECT_EQ(assignment.Symbol("a")->value, 6.0);
    EXPECT_EQ(assignment.status, 0);

    EvaluatedTree unset("ln(-1)");
    unset.Constant();
    EXPECT_EQ(unset.status, 1);
}

TEST(EvaluatorTest, UserFunctionBindsAndRestoresItsParameters)
{
    EvaluatedTree body("p*q+1");
    ZCalcSymbol* p = body.Symbol("p");
    ZCalcSymbol* q = body.Symbol("q");
    // A value unlike either argument, and the type read next, show afterwards that the call put
    // the parameter back as it was.
    p->value = 11;
    const qint32 pType = p->stype;
    ZCalcSymbolRef second { q, nullptr };
    // The parameter list is linked from p to q, so the second entry has to exist before the first
    // can point to it.
    ZCalcSymbolRef first { p, &second };
    ZCalcSymbol function;
    function.stype = ZCalcSymbol::UserFunction;
    function.definition = body.root;
    function.references = &first;

    // The call's arguments are built by hand as one list node with two number leaves, 2 and 3. The
    // body then gives 2*3+1 = 7.
    ASTNode* arguments = NewNode(ASTNode::ArgList, nullptr);
    arguments->left.node = NewNode(ASTNode::Number, nullptr);
    arguments->left.node->left.number = 2;
    arguments->right.node = NewNode(ASTNode::Number, nullptr);
    arguments->right.node->left.number = 3;
    ZCalcEvaluationContext context;
    ZDataValue out;
    const quint8 degrees = 0;
    EvaluateUserFunction(&degrees, out, &function, arguments, &context);
    EXPECT_EQ(out.GetValue(), 7.0);
    EXPECT_EQ(p->stype, pType);
    EXPECT_EQ(p->value, 11.0);
    EXPECT_EQ(CountArgumentLeaves(arguments), 2);
    FreeTree(arguments);

    // A function that calls itself stops at a bound instead of exhausting the stack.
    ASTNode* call = NewNode(ASTNode::UserFunctionCall, nullptr);
    ZCalcSymbol loop;
    loop.stype = ZCalcSymbol::UserFunction;
    loop.definition = call;
    // This closes the circle: the function's definition is a node that calls the same function.
    call->left.symbol = &loop;
    EvaluateUserFunction(&degrees, out, &loop, nullptr, &context);
    EXPECT_TRUE(out.IsUnset());
    // Just the one node is freed. Its left field points to a symbol on the stack, not to a child
    // node.
    FreeNode(call);
}

TEST(EvaluatorTest, DataInputsReadThroughTheContext)
{
    EvaluatedTree tree("2*y");
    ZCalcSymbol* y = tree.Symbol("y");
    y->stype = ZCalcSymbol::MeasurementSource;
    // A decoy: had the evaluation used the stored value instead of the column, the result would be
    // 200.
    y->value = 100;
    MakeDataInput(tree.root, y);
    const quint8 degrees = 0;

    InMemoryColumnReader reader;
    // One column with two rows. Row index 1 holds 7, so 2*y gives 14, and the x reported for it is
    // 1 + 1 = 2.
    reader.columns = { { ZDataValue::MakeSet(5), ZDataValue::MakeSet(7) } };
    QVector<ZCalcSymbolBinding> bindings(1);
    bindings[0].column = 0;
    ZCalcEvaluationResult result;
    EvaluateAtIndex(&degrees, result, tree.root, QUuid(), 1, -1, &bindings, &reader, nullptr);
    EXPECT_EQ(result.mStatus, 0);
    EXPECT_EQ(result.mY.GetValue(), 14.0);
    EXPECT_EQ(result.mX.GetValue(), 2.0) << "x column -1 gives the 1-based row";

    // An unreadable input has no value, not the symbol's stored one.
    EvaluateAtIndex(&degrees, result, tree.root, QUuid(), 9, -1, &bindings, &reader, nullptr);
    EXPECT_TRUE(result.mY.IsUnset());

    // An unreadable x column evaluates nothing.
    EvaluateAtIndex(&degrees, result, tree.root, QUuid(), 0, 4, &bindings, &reader, nullptr);
    // The result still holds a set 0 here, so only the status tells it from a row whose value
    // really is 0.
    EXPECT_EQ(result.mStatus, 6);
    EXPECT_EQ(result.mY.GetState(), ZDataValue::StateSet);
    EXPECT_EQ(result.mY.GetValue(), 0.0);

    // At an independent value, an input that cannot be read takes x.
    EvaluateAtValue(&degrees, result, tree.root, ZDataValue::MakeSet(3));
    EXPECT_EQ(result.mY.GetValue(), 6.0);
}

TEST(EvaluatorTest, FitParametersComeFromTheVector)
{
    EvaluatedTree tree("a*x+b");
    tree.Symbol("a")->stype = ZCalcSymbol::FitParameter;
    // For a fit parameter the symbol's value is its index in the vector, not a number to calculate
    // with. Index 0 gives a = 3 and index 5 lies past the two entries, so b counts as 0 and the
    // result is 3*4+0 = 12. Taken as plain numbers the two would give 0*4+5 = 5.
    tree.Symbol("a")->value = 0;
    tree.Symbol("b")->stype = ZCalcSymbol::FitParameter;
    tree.Symbol("b")->value = 5; // beyond the vector: 0
    tree.Symbol("x")->stype = ZCalcSymbol::FitVariable;
    tree.Symbol("x")->value = 4;
    const std::vector<double> parameters { 3.0, 1.0 };
    const quint8 degrees = 0;
    ZCalcEvaluationResult result;
    EvaluateWithParameters(&degrees, result, tree.root, ZDataValue::MakeSet(4), &parameters);
    EXPECT_EQ(result.mY.GetValue(), 12.0);
}

TEST(EvaluatorTest, RandomDrawsAreFreshAndWithinTheUnitRange)
{
    EvaluatedTree tree("random()");
    const quint8 degrees = 0;
    InMemoryColumnReader reader;
    QVector<double> draws;
    for (int i = 0; i < 4; ++i) {
        ZCalcEvaluationResult result;
        // The formula reads no data, so the bindings may be null; the same tree is evaluated at
        // the same row each time.
        EvaluateAtIndex(&degrees, result, tree.root, QUuid(), 5, -1, nullptr, &reader, nullptr);
        ASSERT_EQ(result.mY.GetState(), ZDataValue::StateSet);
        EXPECT_GE(result.mY.GetValue(), 0.0);
        EXPECT_LE(result.mY.GetValue(), 1.0);
        // Draws are whole multiples of 1/32767, so scaling one back must give an integer.
        EXPECT_EQ(std::round(result.mY.GetValue() * 32767), result.mY.GetValue() * 32767);
        draws.append(result.mY.GetValue());
    }
    // Two equal draws can occur by chance, so the test fails only if all four agree, as they would
    // if the first had been stored.
    EXPECT_FALSE(draws[0] == draws[1] && draws[1] == draws[2] && draws[2] == draws[3]);
    // A call without inputs looks like a constant, but caching it would freeze the first draw.
    EXPECT_NE(tree.root->evalState, ASTNode::CachedConstant);
}

TEST(EvaluationContextTest, ReadSymbolValueByColumn)
{
    InMemoryColumnReader reader;
    reader.columns = { { ZDataValue::MakeSet(1) }, { ZDataValue::MakeSet(2) } };
    // The column number also says where a value comes from: 0 and up is a column of the reader, -1
    // means no column, and -2 takes the value from the vector of given values.
    QVector<ZCalcSymbolBinding> bindings(3);
    bindings[0].column = 1;
    bindings[1].column = -2;
    bindings[2].column = -1;
    const QVector<ZDataValue> given { ZDataValue::MakeSet(9), ZDataValue::MakeSet(8) };
    // Each source has its own failure code: 8 without a reader, 5 without the given values, and 6
    // when there is no column or the slot lies past the three bindings. Slot 1 reads the 8, the
    // second given value.
    const struct
    {
        const char* name;
        qint64 slot;
        bool withReader;
        bool withValues;
        qint32 code;
        double value;
    } cases[] = {
        { "reader column", 0, true, false, 0, 2 },
        { "reader column without reader", 0, false, false, 8, 0 },
        { "given value", 1, false, true, 0, 8 },
        { "given value without vector", 1, true, false, 5, 0 },
        { "no column", 2, true, true, 6, 0 },
        { "slot beyond the bindings", 7, true, true, 6, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZCalcEvaluationContext context;
        context.mBindings = &bindings;
        context.mReader = c.withReader ? &reader : nullptr;
        context.mInputValues = c.withValues ? &given : nullptr;
        ZDataValue out;
        EXPECT_EQ(context.ReadSymbolValue(c.slot, out), c.code);
        // After a failure the output is not compared, as the code alone tells the caller what
        // happened.
        if (c.code == 0)
            EXPECT_EQ(out.GetValue(), c.value);
    }
    ZCalcEvaluationContext context;
    // The row count comes from the reader, so without one it is 0 rather than an error. The
    // columns here have one row each.
    EXPECT_EQ(context.RowCount(), 0);
    context.mReader = &reader;
    EXPECT_EQ(context.RowCount(), 1);
}

TEST(EvaluationContextTest, Factorial)
{
    // Called directly, the function does not round: 3.5 gives 3.5*2.5*1.5 = 13.125. In a formula
    // the argument is rounded before it gets here. 170 is the last whole number whose factorial
    // still fits a double.
    const double cases[][2] = { { 0, 1 }, { 1, 1 }, { -5, 1 }, { 3, 6 }, { 3.5, 3.5 * 2.5 * 1.5 },
        { 170, 7.257415615307994e306 } };
    // Dividing by the expected value makes the tolerance relative, which a result near 7e306
    // needs; an absolute 1e-12 would be far below its precision.
    for (const auto& c : cases)
        EXPECT_NEAR(Factorial(c[0]) / c[1], 1.0, 1e-12) << c[0];
    EXPECT_TRUE(std::isinf(Factorial(171)));
    EXPECT_TRUE(std::isinf(Factorial(1e300))) << "stops at the first infinite product";
}

} // namespace
