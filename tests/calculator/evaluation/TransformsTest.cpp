/*
 * Parses short formulas, turns their series calls into stateful transforms and checks the value, x
 * position and status that the rows give. SeriesFormula holds the tree, the bindings and the
 * in-memory columns: a test fills columns through Column and then asks At for rows. Transforms
 * carry state from row to row, kept apart by run id, so a test asks for rows from 0 upwards under
 * one id unless it checks the refusal. A few tests drive a transform or a binding directly with
 * hand-made points.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"
#include "calculator/evaluation/EvaluationEntryPoints.h"
#include "calculator/evaluation/ZCalcEvaluationContext.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/transforms/ZCalcTransformBinding.h"
#include "calculator/transforms/ZCalcTransformPoint.h"
#include "calculator/transforms/ZCalcWaveTransform.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/SyntaxTree.h"
#include "tests/calculator/TreeText.h"
#include "tests/support/calculator/FormulaFrontEnd.h"
#include "tests/support/calculator/InMemoryColumnReader.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A parsed formula whose series calls became transforms and whose name y reads column 0 through slot 0.
struct SeriesFormula
{
    // Calls become transforms first, and only then are the names marked as data inputs; made keeps
    // the count that BuildTransforms returns.
    explicit SeriesFormula(const char* text, qint32 kind = 0)
    {
        EXPECT_EQ(frontEnd.Parse(text), 0) << text;
        // The steps below change the tree in place, so they work on a copy that the destructor
        // frees.
        root = CloneTree(frontEnd.Tree());
        RewriteNegCalls(root);
        ZCalcNodeList calls;
        CollectNodesOfType(root, ASTNode::FunctionCall, ASTNode::BadNode, calls);
        made = BuildTransforms(kind, calls);
        const char* names[] = { "y", "t" };
        for (int slot = 0; slot < 2; ++slot) {
            if (ZCalcSymbol* symbol = frontEnd.Scope(1)->FindSymbol(names[slot])) {
                symbol->stype = ZCalcSymbol::MeasurementSource;
                MarkInputs(root, symbol, slot);
            }
        }
        // Slot and column numbers agree: y reads column 0 and t column 1, which is why xColumn = 1
        // makes x the same data as t.
        bindings.resize(2);
        bindings[0].column = 0;
        bindings[1].column = 1;
    }
    ~SeriesFormula() { FreeTree(root); }

    // Walks the tree depth first and makes each reference to symbol a data input that reads
    // through slot. References to other symbols keep the marks they have.
    void MarkInputs(ASTNode* node, ZCalcSymbol* symbol, int slot)
    {
        if (!node)
            return;
        // A MeasRef keeps a symbol in left, not a child, so it is handled before the child walk
        // and never descended into.
        if (node->nodeType == ASTNode::MeasRef) {
            if (node->left.symbol == symbol) {
                node->evalState = ASTNode::DataInput;
                node->evalValue.slot = slot;
            }
            return;
        }
        if (HasLeftChild(node))
            MarkInputs(node->left.node, symbol, slot);
        if (HasRightChild(node))
            MarkInputs(node->right.node, symbol, slot);
    }

    // Evaluates a 0-based row and advances the transforms as a side effect, so the same call can
    // answer differently: sum(y) gives row 1 after row 0, but status 7 when row 1 is asked for
    // again after row 2.
    ZCalcEvaluationResult At(int row, const QUuid& run = QUuid())
    {
        const quint8 degrees = 0;
        ZCalcEvaluationResult result;
        EvaluateAtIndex(&degrees, result, root, run, row, xColumn, &bindings, &reader, nullptr);
        return result;
    }
    // Appends instead of replacing, so a loop can add one value per call. NaN is stored as an
    // unset sample.
    void Column(std::initializer_list<double> values, int column = 0)
    {
        if (reader.columns.size() <= column)
            reader.columns.resize(column + 1);
        for (double value : values)
            reader.columns[column].append(std::isnan(value) ? ZDataValue() : ZDataValue::MakeSet(value));
    }

    FormulaFrontEnd frontEnd;
    ASTNode* root = nullptr;
    int made = 0;
    InMemoryColumnReader reader;
    QVector<ZCalcSymbolBinding> bindings;
    // -1: x is the 1-based row; 1: x is column t.
    int xColumn = -1;
};

// NaN is unequal even to itself, so this marker is looked for with std::isnan, not with ==.
constexpr double Unset = std::numeric_limits<double>::quiet_NaN();

TEST(TransformBindingTest, BuildAndRevert)
{
    // sin(y) is no series call and sum(y,2) has an extra argument, so neither becomes a transform,
    // while 2*max(y)+min(y) yields one for each of its two series calls.
    const struct
    {
        const char* text;
        int made;
    } cases[] = {
        { "sum(y)", 1 },
        { "2*max(y)+min(y)", 2 },
        { "sin(y)", 0 },
        { "sum(y,2)", 0 },
        { "first(y)", 1 },
        { "timeof(y)", 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SeriesFormula formula(c.text);
        EXPECT_EQ(formula.made, c.made);
        ZCalcNodeList xforms;
        CollectNodesOfType(formula.root, ASTNode::Xform, ASTNode::BadNode, xforms);
        EXPECT_EQ(xforms.size(), c.made);
        // A clone is a plain call again and shares no binding.
        ASTNode* clone = CloneTree(formula.root);
        ZCalcNodeList cloned;
        EXPECT_FALSE(CollectNodesOfType(clone, ASTNode::Xform, ASTNode::BadNode, cloned));
        // The texts agree although one tree may hold Xform nodes where the other holds calls, so a
        // transform prints as the call it came from.
        EXPECT_EQ(TreeText(clone), TreeText(formula.root));
        FreeTree(clone);
        RevertTransforms(formula.root);
        xforms.clear();
        EXPECT_FALSE(CollectNodesOfType(formula.root, ASTNode::Xform, ASTNode::BadNode, xforms));
    }
}

TEST(TransformBindingTest, ArgumentsAndConstants)
{
    SeriesFormula formula("sum(y)");
    ZCalcNodeList calls;
    ASSERT_TRUE(CollectNodesOfType(formula.root, ASTNode::Xform, ASTNode::BadNode, calls));
    ZCalcTransformBinding* binding = calls[0]->left.binding;
    EXPECT_STREQ(binding->FunctionName(), "sum");
    EXPECT_EQ(binding->FunctionId(), 39);
    EXPECT_FALSE(binding->CanEvaluateInline());
    ZCalcNodeList inputs;
    CollectDataInputs(formula.root, inputs);
    EXPECT_EQ(inputs.size(), 1) << "the transform is a data input of its own";

    // 2*3 is refused although its value is fixed: a number, a number in parentheses and the value
    // of a symbol are read, but no product is worked out.
    const struct
    {
        const char* text;
        bool ok;
        double value;
    } constants[] = { { "(3)", true, 3 }, { "3.7", true, 3.7 }, { "k", true, 12 }, { "2*3", false, 0 } };
    for (const auto& c : constants) {
        SCOPED_TRACE(c.text);
        FormulaFrontEnd frontEnd;
        ASSERT_EQ(frontEnd.Parse(c.text), 0);
        if (ZCalcSymbol* k = frontEnd.Scope(1)->FindSymbol("k"))
            k->value = 12;
        double value = 0;
        EXPECT_EQ(ReadConstantArgument(frontEnd.Tree(), value), c.ok);
        if (c.ok)
            EXPECT_EQ(value, c.value);
    }
    // The tree is sign, parentheses, number, so the sign must be applied to what the inner levels
    // give: 3 becomes -3 under UnaryMinus and stays 3 under UnaryPlus.
    for (quint32 sign : { ASTNode::UnaryMinus, ASTNode::UnaryPlus }) {
        ASTNode* signed_ = NewNode(sign, nullptr);
        signed_->left.node = NewNode(ASTNode::Parens, nullptr);
        signed_->left.node->left.node = NewNode(ASTNode::Number, nullptr);
        signed_->left.node->left.node->left.number = 3;
        double value = 0;
        EXPECT_TRUE(ReadConstantArgument(signed_, value));
        EXPECT_EQ(value, sign == ASTNode::UnaryMinus ? -3.0 : 3.0);
        FreeTree(signed_);
    }
}

// A transform takes the row right after its last one, or row 0, which starts it over. The sums run
// 1, 1+2 = 3 and 3+4 = 7.
TEST(TransformBindingTest, RowsMustFollowEachOther)
{
    SeriesFormula formula("sum(y)");
    formula.Column({ 1, 2, 4 });
    const QUuid run = QUuid::createUuid();
    EXPECT_EQ(formula.At(0, run).mY.GetValue(), 1.0);
    EXPECT_EQ(formula.At(1, run).mY.GetValue(), 3.0);
    EXPECT_EQ(formula.At(2, run).mY.GetValue(), 7.0);
    // The last row was 2, so row 1 is out of order, and y comes back as 0 rather than as an old
    // sum.
    const ZCalcEvaluationResult again = formula.At(1, run);
    EXPECT_EQ(again.mStatus, 7);
    EXPECT_EQ(again.mY.GetValue(), 0.0);
    EXPECT_EQ(formula.At(0, run).mY.GetValue(), 1.0) << "row 0 restarts";
    EXPECT_EQ(formula.At(1, run).mY.GetValue(), 3.0);

    // Once a series function failed, nothing else of the point is evaluated.
    SeriesFormula nested("sum(y)+y");
    nested.Column({ 1, 2 });
    // No row 0 came before, so sum(y) fails. The plain y beside it would be 2, yet the point
    // reports 0.
    const ZCalcEvaluationResult failed = nested.At(1, run);
    EXPECT_EQ(failed.mStatus, 7);
    EXPECT_EQ(failed.mY.GetValue(), 0.0);
}

TEST(TransformBindingTest, RunsKeepTheirOwnState)
{
    SeriesFormula formula("sum(y)");
    formula.Column({ 1, 10, 100 });
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    // The runs take turns on purpose. With one shared state, row 1 for second would come after row
    // 1 for first and be refused; kept apart, both reach 1+10 = 11.
    EXPECT_EQ(formula.At(0, first).mY.GetValue(), 1.0);
    EXPECT_EQ(formula.At(0, second).mY.GetValue(), 1.0);
    EXPECT_EQ(formula.At(1, first).mY.GetValue(), 11.0);
    EXPECT_EQ(formula.At(1, second).mY.GetValue(), 11.0);
    EXPECT_EQ(formula.At(2, first).mY.GetValue(), 111.0);

    ZCalcNodeList calls;
    CollectNodesOfType(formula.root, ASTNode::Xform, ASTNode::BadNode, calls);
    ZCalcTransformBinding* binding = calls[0]->left.binding;
    EXPECT_EQ(binding->SeriesInstanceCount(), 2);
    binding->ForgetSeries(first);
    EXPECT_EQ(binding->SeriesInstanceCount(), 1);
    EXPECT_EQ(formula.At(2, first).mStatus, 7) << "a forgotten run starts over at row 0";
    // Dropping first leaves second where it stopped, at row 1 with 11, so row 2 gives 11+100 =
    // 111.
    EXPECT_EQ(formula.At(2, second).mY.GetValue(), 111.0);

    // A null run uses the prototype itself.
    EXPECT_EQ(formula.At(0).mY.GetValue(), 1.0);
    // The refused call for first made an instance again beside that of second, and the null run
    // adds none, so the count is 2.
    EXPECT_EQ(binding->SeriesInstanceCount(), 2);
}

TEST(TransformBindingTest, Aggregates)
{
    // The deviation divides by count - 1: for 2, 4, 6 the squares add up to 2 after two rows,
    // giving sqrt(2/1), and to 8 after three, giving sqrt(8/2) = 2. limit(2,4,y) moves 1 up to 2
    // and 5 down to 4, where inrange(2,4,y) answers 0 for both.
    const struct
    {
        const char* text;
        qint32 kind;
        std::initializer_list<double> column;
        // One entry per row. Unset means that the row keeps the expected status but has no value,
        // as sum(y) before its first usable sample.
        std::initializer_list<double> expected;
        qint32 status;
    } cases[] = {
        { "min(y)", 0, { Unset, 4, 2, 3 }, { Unset, 4, 2, 2 }, 0 },
        { "max(y)", 0, { 4, 2, 9 }, { 4, 4, 9 }, 0 },
        { "avg(y)", 0, { 1, 2, 6 }, { 1, 1.5, 3 }, 0 },
        { "stddev(y)", 0, { 2, 4, 6 }, { 0, std::sqrt(2.0), 2 }, 0 },
        // A dropped sample is left out as min and max leave it out; the rest of the run keeps its values.
        { "count(y)", 0, { 5, Unset, 7 }, { 1, 1, 2 }, 0 },
        { "sum(y)", 0, { 1, Unset, 2 }, { 1, 1, 3 }, 0 },
        { "avg(y)", 0, { 1, Unset, 5 }, { 1, 1, 3 }, 0 },
        { "stddev(y)", 0, { 2, Unset, 4, 6 }, { 0, 0, std::sqrt(2.0), 2 }, 0 },
        { "min(y)", 0, { 4, Unset, 2 }, { 4, 4, 2 }, 0 },
        { "sum(y)", 0, { Unset, 2 }, { Unset, 2 }, 0 },
        // Small and large magnitudes: the extremes compare relative to their size.
        { "min(y)", 0, { 5e-12, 1e-12, 3e-12 }, { 5e-12, 1e-12, 1e-12 }, 0 },
        { "max(y)", 0, { 1e-12, 5e-12, 3e-12 }, { 1e-12, 5e-12, 5e-12 }, 0 },
        { "max(y)", 0, { 1e12, 1.000001e12 }, { 1e12, 1.000001e12 }, 0 },
        { "first(y)", 0, { 3, 4, 5 }, { 3, 3, 3 }, 0 },
        { "timeof(y)", 0, { 3, 4, 5 }, { 1, 2, 3 }, 0 },
        { "finalValue(y)", 0, { 3, 4 }, { 3, 4 }, 2 },
        { "inrange(2,4,y)", 0, { 1, 3, 5, Unset }, { 0, 1, 0, Unset }, 0 },
        { "limit(2,4,y)", 0, { 1, 3, 5 }, { 2, 3, 4 }, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SeriesFormula formula(c.text, c.kind);
        formula.Column(c.column);
        const QUuid run = QUuid::createUuid();
        int row = 0;
        for (double expected : c.expected) {
            const ZCalcEvaluationResult result = formula.At(row, run);
            EXPECT_EQ(result.mStatus, c.status) << "row " << row;
            // The tolerance scales with the expected value, because a fixed 1e-12 would accept 0
            // where 1e-12 is expected. An expected 0 needs the fixed bound, as a relative one
            // would be 0 too.
            if (std::isnan(expected))
                EXPECT_TRUE(result.mY.IsUnset()) << "row " << row;
            else
                EXPECT_NEAR(
                    result.mY.GetValue(), expected, expected == 0 ? 1e-12 : 1e-12 * std::fabs(expected))
                    << "row " << row;
            ++row;
        }
    }
}

// The sample deviation of the first count values, in two passes in extended precision: the deviation
// of the doubles as stored, against which a running deviation is held.
double ReferenceDeviation(const std::vector<double>& values, size_t count)
{
    // Keeps the divisor count - 1 from being 0 and, count being unsigned, from wrapping round when
    // count is 0.
    if (count < 2)
        return 0.0;
    long double mean = 0;
    for (size_t i = 0; i < count; ++i)
        mean += values[i];
    mean /= count;
    // The second pass needs the finished mean. For 3 and 5 the mean is 4, the squares add up to
    // 1+1 = 2 and the result is sqrt(2/1).
    long double squares = 0;
    for (size_t i = 0; i < count; ++i)
        squares += (values[i] - mean) * (values[i] - mean);
    return static_cast<double>(std::sqrt(squares / (count - 1)));
}

TEST(TransformBindingTest, StandardDeviationKeepsTheSpreadOfValuesFarFromZero)
{
    std::vector<double> pressure;
    for (int k = 0; k < 1000; ++k)
        pressure.push_back(101325.0 + 0.01 * std::sin(k * 0.7));
    // For 1e9+1, 1e9+2 and 1e9+6 the mean is 1e9+3, the squares add up to 4+1+9 = 14 and the
    // deviation is sqrt(7). A running sum of plain squares would lose this: they are near 1e18,
    // where neighbouring doubles lie 128 apart.
    const struct
    {
        const char* name;
        std::vector<double> values;
    } cases[] = {
        { "a large offset", { 1e9 + 1, 1e9 + 2, 1e9 + 6 } },
        { "decimals at an offset", { 1e7 + 0.1, 1e7 + 0.2, 1e7 + 0.6 } },
        { "a steady temperature", std::vector<double>(100, 293.15) },
        { "a noisy pressure", pressure },
        { "one value", { 7 } },
        { "two values", { 3, 5 } },
        { "two values at an offset", { 1e9, 1e9 + 1 } },
    };
    for (const auto& c : cases) {
        for (const char* text : { "stddev(y)", "singleStddev(y)" }) {
            SCOPED_TRACE(std::string(c.name) + ", " + text);
            SeriesFormula formula(text);
            ASSERT_EQ(formula.made, 1);
            for (double value : c.values)
                formula.Column({ value });
            const QUuid run = QUuid::createUuid();
            // Checks each prefix: at row r the transform has seen r+1 values, so the reference is
            // taken over that many.
            for (size_t row = 0; row < c.values.size(); ++row) {
                const ZCalcEvaluationResult result = formula.At(static_cast<int>(row), run);
                ASSERT_EQ(result.mY.GetState(), ZDataValue::StateSet) << "row " << row;
                // Within a few units of the last place; a spread of exactly 0 stays exactly 0.
                const double expected = ReferenceDeviation(c.values, row + 1);
                ASSERT_LE(std::fabs(result.mY.GetValue() - expected), 1e-14 * expected)
                    << "row " << row << ": " << result.mY.GetValue() << " for " << expected;
            }
        }
    }
}

// Values 10⁶ + m/2²⁰ with m below 2²⁰, exact doubles whose sums an integer count holds exactly: the
// running sum, mean and trapezoid integral must be the exact ones rounded once, where adding plainly
// loses a digit and more over the rows.
TEST(TransformBindingTest, SumsAverageAndIntegralKeepEveryDigit)
{
    const int rows = 20000;
    const double scale = 1.0 / 1048576.0;
    std::vector<int64_t> units;
    // A fixed start and unsigned arithmetic, which wraps by definition, give the same values on
    // each run.
    uint64_t state = 12345;
    for (int k = 0; k < rows; ++k) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Shifting 64 bits right by 44 leaves 20, so the added part is below 2²⁰. The whole count
        // stays below 2⁴⁰, so turning it into a double and scaling it by a power of two are both
        // exact.
        units.push_back(1000000LL * 1048576LL + int64_t(state >> 44));
    }
    for (const char* text : { "sum(y)", "avg(y)", "integral(y,t)" }) {
        SCOPED_TRACE(text);
        SeriesFormula formula(text);
        ASSERT_EQ(formula.made, 1);
        formula.xColumn = 1;
        // t counts the rows, so each trapezoid is 1 wide and its area is half the sum of two
        // neighbouring values.
        for (int k = 0; k < rows; ++k) {
            formula.Column({ double(units[size_t(k)]) * scale }, 0);
            formula.Column({ double(k) }, 1);
        }
        const QUuid run = QUuid::createUuid();
        ZCalcEvaluationResult result;
        // Each row is evaluated for the state it adds; only the last result is compared.
        for (int row = 0; row < rows; ++row)
            result = formula.At(row, run);
        // In units of 2⁻²⁰ (halves of them for the trapezoids), summed as integers.
        __int128 exact = 0;
        // The unit total for sum(y) is about 2.1e16, beyond 2⁵³ (about 9.0e15), above which a
        // double no longer holds each integer. Hence the integer sum, turned into a double only at
        // the end.
        long double expected = 0.0L;
        if (std::string(text) == "integral(y,t)") {
            for (int k = 1; k < rows; ++k)
                exact += units[size_t(k - 1)] + units[size_t(k)];
            expected = static_cast<long double>(exact) * scale / 2;
        } else {
            for (int64_t u : units)
                exact += u;
            expected = static_cast<long double>(exact) * scale;
            if (std::string(text) == "avg(y)")
                expected /= rows;
        }
        ASSERT_EQ(result.mY.GetState(), ZDataValue::StateSet);
        const double rounded = double(expected);
        // Allows one unit in the last place: for the sum, near 2.0e10, that is 2⁻¹⁸, about 3.8e-6.
        EXPECT_LE(std::fabs(result.mY.GetValue() - rounded), std::nextafter(rounded, HUGE_VAL) - rounded)
            << result.mY.GetValue() << " for " << rounded;
    }
}

// Rows that yield no value (status 1) are marked so.
constexpr double NoPoint = -12345;

TEST(TransformBindingTest, SeriesFunctions)
{
    // timeAtValue(y,100) accepts 100.0009 but not 100.002, while timeAtValue(y,0) refuses even
    // 1e-300, so its tolerance is no fixed amount. timefilter(2,y) gives nothing before t = 2 and
    // then counts x from there, so t = 3 becomes x = 1.
    const struct
    {
        const char* text;
        std::initializer_list<double> y;
        // When empty, x is the 1-based row; otherwise the values fill column 1 and x is read from
        // it.
        std::initializer_list<double> t;
        // peakamp(1,y) gives half the spread of an interval: 1, 3, 2 up to t = 1 give (3-1)/2 = 1,
        // and 5, 4 up to t = 2 give 0.5. smooth(3,y) gives (3+6+0)/3 = 3 at row 1, which takes in
        // the row after it.
        std::initializer_list<double> expectedY;
        // Zeros beside NoPoint are fillers and are not compared, and a missing entry leaves x
        // unchecked. A step is placed at its middle: integral(y,t) reports x = 0.5 for t from 0 to
        // 1, and x = 1 for the gap from 0 to 2.
        std::initializer_list<double> expectedX;
    } cases[] = {
        { "previous(1,y)", { 5, 6, 7 }, {}, { NoPoint, 5, 6 }, {} },
        { "diff(1,y)", { 5, 6, 9 }, {}, { NoPoint, 1, 3 }, {} },
        { "avgfilter(3,y)", { 1, 2, 3, 4, 5, 6, 7 }, { 0, 1, 2, 3, 4, 5, 6 },
            { NoPoint, NoPoint, 2, NoPoint, NoPoint, 5, NoPoint }, { 0, 0, 1, 0, 0, 4, 0 } },
        { "integral(y,t)", { 2, 2, 2 }, { 0, 1, 2 }, { NoPoint, 2, 4 }, { 0, 0.5, 1.5 } },
        { "derivative(3,y,t)", { 0, 2, 4, 6 }, { 0, 1, 2, 3 }, { NoPoint, NoPoint, 2, 2 }, { 0, 0, 1, 2 } },
        // Two rows at the same time span no interval: no slope, infinite or undefined, is reported.
        { "derivative(2,y,t)", { 0, 2, 4, 4, 8 }, { 0, 1, 1, 1, 2 }, { NoPoint, 2, NoPoint, NoPoint, 4 },
            { 0, 0.5, 0, 0, 1.5 } },
        // The step over a dropped sample spans the gap from the last usable point.
        { "integral(y,t)", { 2, Unset, 2, 2 }, { 0, 1, 2, 3 }, { NoPoint, NoPoint, 4, 6 }, { 0, 0, 1, 2.5 } },
        { "integral(y,t)", { 2, 2, 2 }, { 0, Unset, 2 }, { NoPoint, NoPoint, 4 }, { 0, 0, 1 } },
        { "chgfilter(0,y)", { 1, 1, 1.0000001, 1.0000001 }, {}, { 1, NoPoint, 1.0000001, NoPoint }, {} },
        { "timefilter(2,y)", { 7, 8, 9, 10, 11 }, { 0, 1, 2, 3, 4 }, { NoPoint, NoPoint, 9, 10, 11 },
            { 0, 0, 0, 1, 2 } },
        { "timeAtValue(y,100)", { 100.0009, 100.002 }, { 4, 5 }, { 4, NoPoint }, { 4, 0 } },
        { "timeAtValue(y,0)", { 1e-300, 0 }, { 4, 5 }, { NoPoint, 5 }, {} },
        { "valueAt(3,y)", { 4, 5, 6, 7 }, {}, { NoPoint, NoPoint, 6, NoPoint }, {} },
        { "timeAt(2,y)", { 4, 5, 6 }, { 7, 8, 9 }, { NoPoint, 8, NoPoint }, {} },
        { "filter(2,4,y)", { 1, 3, 5 }, {}, { NoPoint, 3, NoPoint }, {} },
        { "peakamp(1,y)", { 1, 3, 2, 5, 4 }, { 0, 0.5, 1, 1.5, 2 }, { NoPoint, NoPoint, 1, NoPoint, 0.5 },
            {} },
        // An interval without a usable value has none.
        { "peakamp(1,y)", { Unset, Unset, 4, 6 }, { 0, 1, 1.5, 2 }, { NoPoint, NoPoint, NoPoint, 1 }, {} },
        { "smooth(5,y)", { 3, 4 }, {}, { 3, 4 }, {} },
        { "smooth(5,y)", { 0, 1, 4, 9, 16, 25, 36 }, {}, { 0, 1, 4, 9, 16, 25, 36 }, {} },
        { "smooth(3,y)", { 3, 6, 0, 3 }, {}, { 3, 3, 3, 3 }, {} },
        { "smooth(5,y)", { 3, 3, Unset, 3, 3, 3, 3, 3 }, {}, { Unset, Unset, Unset, Unset, Unset, 3, 3, 3 },
            {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SeriesFormula formula(c.text);
        ASSERT_EQ(formula.made, 1);
        formula.Column(c.y);
        if (c.t.size() > 0) {
            formula.Column(c.t, 1);
            formula.xColumn = 1;
        }
        const QUuid run = QUuid::createUuid();
        for (size_t row = 0; row < c.expectedY.size(); ++row) {
            const double expected = c.expectedY.begin()[row];
            const ZCalcEvaluationResult result = formula.At(static_cast<int>(row), run);
            if (expected == NoPoint) {
                EXPECT_EQ(result.mStatus, 1) << "row " << row;
                continue;
            }
            EXPECT_EQ(result.mStatus, 0) << "row " << row;
            // Status 0 with an unset value differs from NoPoint: the row has a point, but a
            // dropped sample leaves it without a value.
            if (std::isnan(expected)) {
                EXPECT_TRUE(result.mY.IsUnset()) << "row " << row;
                continue;
            }
            EXPECT_EQ(result.mY.GetState(), ZDataValue::StateSet) << "row " << row;
            EXPECT_NEAR(result.mY.GetValue(), expected, 1e-9) << "row " << row;
            if (c.expectedX.size() > row)
                EXPECT_NEAR(result.mX.GetValue(), c.expectedX.begin()[row], 1e-12) << "row " << row;
        }
    }
}

TEST(TransformBindingTest, PeriodAndAmplitudeOncePerCycle)
{
    for (const char* text : { "period(10,10,0,y)", "amplitude(10,10,0,y)" }) {
        SCOPED_TRACE(text);
        SeriesFormula formula(text);
        ASSERT_EQ(formula.made, 1);
        formula.xColumn = 1;
        formula.reader.columns.resize(2);
        const double pi = std::acos(-1.0);
        for (int row = 0; row < 200; ++row) {
            const double t = row * 0.5;
            // One cycle lasts 20 in t, or 40 rows, with maxima at t = 5, 25, 45, 65 and 85.
            formula.reader.columns[0].append(ZDataValue::MakeSet(std::sin(2 * pi * t / 20)));
            formula.reader.columns[1].append(ZDataValue::MakeSet(t));
        }
        const QUuid run = QUuid::createUuid();
        QVector<double> peaks;
        for (int row = 0; row < 200; ++row) {
            const ZCalcEvaluationResult result = formula.At(row, run);
            if (result.mStatus == 1)
                continue;
            ASSERT_EQ(result.mStatus, 0);
            peaks.append(result.mX.GetValue());
            if (QByteArray(text).startsWith("period"))
                EXPECT_NEAR(result.mY.GetValue(), 20.0, 1e-9);
            else
                EXPECT_GT(result.mY.GetValue(), 0.5);
        }
        // The first maximum, at 5, gives no answer, so the list starts with the second. Sample
        // times are multiples of 0.5, which doubles hold exactly, so they can be compared with ==.
        EXPECT_EQ(peaks, (QVector<double> { 25, 45, 65, 85 }));
    }
}

TEST(TransformBindingTest, FlatSignalKeepsTheHistoryWithinItsCap)
{
    ZCalcWaveTransform period(44, 10, 10, 0);
    ZCalcTransformPoint in;
    ZCalcTransformPoint out;
    in.y = ZDataValue::MakeSet(1.0);
    // A constant signal completes no cycle, so each row answers 1 and the history grows until it
    // meets its cap. The loop needs at least MaxHistory rows for the size check to hold.
    for (quint32 row = 0; row < 1000000; ++row) {
        in.x = ZDataValue::MakeSet(row);
        ASSERT_EQ(period.ProcessPoint(row, in, out), 1) << row;
    }
    EXPECT_EQ(period.GetHistory().Size(), static_cast<int>(ZCalcWaveTransform::MaxHistory));
}

TEST(TransformBindingTest, LiteralsThatWouldDriveAllocationBuildNothing)
{
    // A count that is too large, zero, negative or not a plain constant builds nothing. In the
    // last text derivative(2,y,y) is still built beside the refused previous(2*3,y), which leaves
    // 1.
    for (const char* text : { "smooth(999999999,y)", "previous(1e300,y)", "avgfilter(1000000,y)",
             "smooth(0,y)", "diff(-1,y)", "derivative(2,y,y)+previous(2*3,y)" }) {
        SeriesFormula formula(text);
        EXPECT_EQ(formula.made, QByteArray(text).startsWith("derivative") ? 1 : 0) << text;
    }
    SeriesFormula largest("smooth(999999,y)");
    EXPECT_EQ(largest.made, 1);
    largest.Column({ 1, 4 });
    EXPECT_EQ(largest.At(0, QUuid::createUuid()).mY.GetValue(), 1.0) << "two rows pass unsmoothed";
}

TEST(TransformBindingTest, SingleFormsCountUsableValuesAndAnswerTwo)
{
    ZCalcSymbol sum;
    sum.ftype = 71;
    ZCalcSymbol input;
    // Takes the place of a parsed argument and points at a symbol on the stack. Both symbols are
    // declared before the binding, so they outlive it.
    ASTNode* reference = NewNode(ASTNode::MeasRef, nullptr);
    reference->left.symbol = &input;
    ZCalcTransformBinding binding(0, nullptr);
    binding.mFunctionSymbol = &sum;
    binding.CreateTransform(71, { reference });
    ASSERT_TRUE(binding.HasTransform());
    ZCalcTransformPoint in;
    ZCalcTransformPoint out;
    in.y = ZDataValue::MakeSet(2);
    // The answer is 2 from the first row on, and the unset sample that follows neither changes it
    // nor disturbs the value 2.
    EXPECT_EQ(binding.ProcessPoint(QUuid(), 0, in, out), 2);
    in.y = ZDataValue();
    EXPECT_EQ(binding.ProcessPoint(QUuid(), 1, in, out), 2);
    EXPECT_EQ(out.y.GetValue(), 2.0);
    // Releases this node alone, since its left holds a symbol and no child.
    FreeNode(reference);

    // Without CreateTransform there is nothing to run, and the binding says so with status 8 and
    // function id -2.
    ZCalcTransformBinding empty(0, nullptr);
    EXPECT_FALSE(empty.HasTransform());
    EXPECT_EQ(empty.ProcessPoint(QUuid(), 0, in, out), 8);
    EXPECT_EQ(empty.FunctionId(), -2);
}

} // namespace
