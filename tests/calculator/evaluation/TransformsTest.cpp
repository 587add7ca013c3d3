#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"
#include "calculator/evaluation/EvaluationEntryPoints.h"
#include "calculator/evaluation/ZCalcEvaluationContext.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/transforms/ZCalcTransformBinding.h"
#include "calculator/transforms/ZCalcTransformPoint.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/SyntaxTree.h"
#include "tests/calculator/TreeText.h"
#include "tests/support/calculator/FormulaFrontEnd.h"
#include "tests/support/calculator/InMemoryColumnReader.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// A parsed formula whose series calls became transforms and whose name y reads column 0 through slot 0.
struct SeriesFormula
{
    explicit SeriesFormula(const char* text, qint32 kind = 0)
    {
        EXPECT_EQ(frontEnd.Parse(text), 0) << text;
        root = CloneTree(frontEnd.Tree());
        RewriteNegCalls(root);
        ZCalcNodeList calls;
        CollectNodesOfType(root, ASTNode::FunctionCall, ASTNode::BadNode, calls);
        made = BuildTransforms(kind, calls);
        if (ZCalcSymbol* y = frontEnd.Scope(1)->FindSymbol("y")) {
            y->stype = ZCalcSymbol::MeasurementSource;
            ZCalcNodeList inputs;
            CollectDataInputs(root, inputs);
            MarkInputs(root, y);
        }
        bindings.resize(1);
        bindings[0].column = 0;
    }
    ~SeriesFormula() { FreeTree(root); }

    void MarkInputs(ASTNode* node, ZCalcSymbol* y)
    {
        if (!node)
            return;
        if (node->nodeType == ASTNode::MeasRef) {
            if (node->left.symbol == y) {
                node->evalState = ASTNode::DataInput;
                node->evalValue.slot = 0;
            }
            return;
        }
        if (HasLeftChild(node))
            MarkInputs(node->left.node, y);
        if (HasRightChild(node))
            MarkInputs(node->right.node, y);
    }

    ZCalcEvaluationResult At(int row, const QUuid& run = QUuid())
    {
        const quint8 degrees = 0;
        ZCalcEvaluationResult result;
        EvaluateAtIndex(&degrees, result, root, run, row, -1, &bindings, &reader, nullptr);
        return result;
    }
    void Column(std::initializer_list<double> values)
    {
        reader.columns.resize(1);
        for (double value : values)
            reader.columns[0].append(std::isnan(value) ? ZDataValue() : ZDataValue::MakeSet(value));
    }

    FormulaFrontEnd frontEnd;
    ASTNode* root = nullptr;
    int made = 0;
    InMemoryColumnReader reader;
    QVector<ZCalcSymbolBinding> bindings;
};

constexpr double Unset = std::numeric_limits<double>::quiet_NaN();

TEST(TransformBindingTest, BuildAndRevert)
{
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

TEST(TransformBindingTest, RowsMustFollowEachOther)
{
    SeriesFormula formula("sum(y)");
    formula.Column({ 1, 2, 4 });
    const QUuid run = QUuid::createUuid();
    EXPECT_EQ(formula.At(0, run).mY.GetValue(), 1.0);
    EXPECT_EQ(formula.At(1, run).mY.GetValue(), 3.0);
    EXPECT_EQ(formula.At(2, run).mY.GetValue(), 7.0);
    const ZCalcEvaluationResult again = formula.At(1, run);
    EXPECT_EQ(again.mStatus, 7);
    EXPECT_EQ(again.mY.GetValue(), 0.0);
    EXPECT_EQ(formula.At(0, run).mY.GetValue(), 1.0) << "row 0 restarts";
    EXPECT_EQ(formula.At(1, run).mY.GetValue(), 3.0);

    // Once a series function failed, nothing else of the point is evaluated.
    SeriesFormula nested("sum(y)+y");
    nested.Column({ 1, 2 });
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
    EXPECT_EQ(formula.At(2, second).mY.GetValue(), 111.0);

    // A null run uses the prototype itself.
    EXPECT_EQ(formula.At(0).mY.GetValue(), 1.0);
    EXPECT_EQ(binding->SeriesInstanceCount(), 2);
}

TEST(TransformBindingTest, Aggregates)
{
    const struct
    {
        const char* text;
        qint32 kind;
        std::initializer_list<double> column;
        std::initializer_list<double> expected;
        qint32 status;
    } cases[] = {
        { "count(y)", 0, { 5, Unset, 7 }, { 1, 2, 3 }, 0 },
        { "min(y)", 0, { Unset, 4, 2, 3 }, { Unset, 4, 2, 2 }, 0 },
        { "max(y)", 0, { 4, 2, 9 }, { 4, 4, 9 }, 0 },
        { "sum(y)", 0, { 1, Unset, 2 }, { 1, Unset, Unset }, 0 },
        { "avg(y)", 0, { 1, 2, 6 }, { 1, 1.5, 3 }, 0 },
        { "stddev(y)", 0, { 2, 4, 6 }, { 0, std::sqrt(2.0), 2 }, 0 },
        { "first(y)", 0, { 3, 4, 5 }, { 3, 3, 3 }, 0 },
        { "timeof(y)", 0, { 3, 4, 5 }, { 1, 2, 3 }, 0 },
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
            if (std::isnan(expected))
                EXPECT_TRUE(result.mY.IsUnset()) << "row " << row;
            else
                EXPECT_NEAR(result.mY.GetValue(), expected, 1e-12) << "row " << row;
            ++row;
        }
    }
}

TEST(TransformBindingTest, SingleFormsCountUsableValuesAndAnswerTwo)
{
    ZCalcSymbol sum;
    sum.ftype = 71;
    ZCalcSymbol input;
    ASTNode* reference = NewNode(ASTNode::MeasRef, nullptr);
    reference->left.symbol = &input;
    ZCalcTransformBinding binding(0, nullptr);
    binding.mFunctionSymbol = &sum;
    binding.CreateTransform(71, { reference });
    ASSERT_TRUE(binding.HasTransform());
    ZCalcTransformPoint in;
    ZCalcTransformPoint out;
    in.y = ZDataValue::MakeSet(2);
    EXPECT_EQ(binding.ProcessPoint(QUuid(), 0, in, out), 2);
    in.y = ZDataValue();
    EXPECT_EQ(binding.ProcessPoint(QUuid(), 1, in, out), 2);
    EXPECT_EQ(out.y.GetValue(), 2.0);
    FreeNode(reference);

    ZCalcTransformBinding empty(0, nullptr);
    EXPECT_FALSE(empty.HasTransform());
    EXPECT_EQ(empty.ProcessPoint(QUuid(), 0, in, out), 8);
    EXPECT_EQ(empty.FunctionId(), -2);
}

} // namespace
