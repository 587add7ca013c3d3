/*
 * Checks ZCalcExpression in two roles: as a list of input bindings edited by index, source and
 * column, and as a parsed formula that is evaluated, given new settings or turned back into text.
 * FormulaFrontEnd parses the text, and its parser hands out the resulting expression. Outcomes are
 * compared as plain numbers, with 0 for an evaluation that succeeded.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/ASTNode.h"
#include "tests/support/calculator/FormulaFrontEnd.h"
#include "tests/support/calculator/InMemoryColumnReader.h"

#include <gtest/gtest.h>

TEST(CalcExpression, BindingEdits)
{
    ZCalcExpression expression;
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    expression.SetIndependentInput(0, a, 4);
    expression.SetIndependentInput(1, b, 5);
    ASSERT_EQ(expression.GetBindings().size(), 2);
    EXPECT_TRUE(expression.GetBindings().at(1).independent);
    // Inside the list only the independent column moves.
    expression.SetIndependentInput(0, b, 7);
    EXPECT_EQ(expression.GetIndependentColumn(), 7);
    EXPECT_EQ(expression.GetBindings().size(), 2);

    const QUuid set = QUuid::createUuid();
    // Binding 1 was set up with source b, so a call that names a changes nothing. The next one
    // names b and the null data set the binding still has, and takes effect.
    expression.ReplaceDataSetId(1, a, QUuid(), set);
    EXPECT_TRUE(expression.GetBindings().at(1).dataSetId.isNull());
    expression.ReplaceDataSetId(1, b, QUuid(), set);
    EXPECT_EQ(expression.GetBindings().at(1).dataSetId, set);
    QVector<ZCalcSymbolBinding> withSets;
    expression.CollectDataSetBindings(withSets);
    EXPECT_EQ(withSets.size(), 1);

    // A column list longer than the bindings copies what fits and says so.
    QVector<ZCalcSymbolBinding> columns(3);
    columns[0].column = 10;
    columns[1].column = 11;
    columns[2].column = 12;
    EXPECT_FALSE(expression.SetColumns(columns));
    EXPECT_EQ(expression.GetBindings().at(0).column, 10);
    EXPECT_EQ(expression.GetBindings().at(1).column, 11);
    // A list shorter than the bindings counts as success: binding 0 moves to 20 and binding 1
    // keeps 11.
    columns.resize(1);
    columns[0].column = 20;
    EXPECT_TRUE(expression.SetColumns(columns));
    EXPECT_EQ(expression.GetBindings().at(0).column, 20);
    EXPECT_EQ(expression.GetBindings().at(1).column, 11);

    // Clearing needs the matching column and source.
    expression.ClearIndependentInput(1, a, 7);
    EXPECT_EQ(expression.GetBindings().size(), 2);
    // The column that must match is the independent one, 7, not the binding's own, which is 11 by
    // now. A match removes the binding and sets the independent column to -1.
    expression.ClearIndependentInput(1, b, 7);
    EXPECT_EQ(expression.GetBindings().size(), 1);
    EXPECT_EQ(expression.GetIndependentColumn(), -1);
    ZCalcSymbolBinding out;
    // One binding is left, so index 1 is past the end, as 5 is.
    EXPECT_FALSE(expression.GetBinding(1, out));
    EXPECT_FALSE(expression.SetBinding(5, out));
}

TEST(CalcExpression, ConstantFormulaEvaluatesAndClassifies)
{
    FormulaFrontEnd frontEnd;
    ZCalcParser& parser = frontEnd.Parser();
    frontEnd.ParseText("y = 2*3");
    ZCalcExpression* expression = parser.GetLastExpression();
    ASSERT_NE(expression, nullptr);
    EXPECT_TRUE(parser.IsLastConstant());
    bool usable = false;
    EXPECT_TRUE(expression->IsConstant(usable));
    EXPECT_TRUE(usable);
    EXPECT_DOUBLE_EQ(expression->GetCheckResult().value, 6.0);
    EXPECT_EQ(expression->GetCalculationCategory(), 4);
    EXPECT_EQ(expression->GetAssignedSymbol(), frontEnd.Scope(1)->FindSymbol("y"));

    ZDataValue y;
    EXPECT_EQ(expression->EvaluateAtValue(ZDataValue::MakeSet(1), y), 0);
    EXPECT_DOUBLE_EQ(y.GetValue(), 6.0);

    // Element 1 receives y.
    ZDataValue result[2];
    InMemoryColumnReader reader;
    // The reader has no columns yet, so the answer is 5 even though a constant formula takes
    // nothing from them.
    EXPECT_EQ(expression->EvaluateAtIndex(QUuid(), 0, &reader, nullptr, true, result), 5);
    reader.columns = { { ZDataValue::MakeSet(1), ZDataValue::MakeSet(2) } };
    EXPECT_EQ(expression->EvaluateAtIndex(QUuid(), 1, &reader, nullptr, true, result), 0);
    EXPECT_DOUBLE_EQ(result[1].GetValue(), 6.0);

    // Before a usable check nothing evaluates.
    ZCalcExpression empty;
    EXPECT_EQ(empty.GetCheckResult().state, 4);
    EXPECT_EQ(empty.EvaluateAtValue(ZDataValue::MakeSet(1), y), 4);
    EXPECT_EQ(empty.EvaluateAtIndex(QUuid(), 0, &reader, nullptr, true, result), 4);
}

TEST(CalcExpression, AngleModeChangesOnlyFormulasWithAngleFunctions)
{
    FormulaFrontEnd frontEnd;
    ZCalcParser& parser = frontEnd.Parser();
    frontEnd.ParseText("sin(90)");
    ZCalcExpression* angle = parser.GetLastExpression();
    ZCalcExpressionSettings degrees = angle->GetSettings();
    degrees.usesDeg = 1;
    bool valueChanged = false;
    // With the angle taken in degrees sin(90) is 1, which differs from the value under the earlier
    // settings, so valueChanged turns true.
    EXPECT_TRUE(angle->ApplySettings(degrees, true, valueChanged));
    EXPECT_TRUE(valueChanged);
    EXPECT_NEAR(angle->GetCheckResult().value, 1.0, 1e-12);

    frontEnd.ParseText("2+2");
    ZCalcExpression* plain = parser.GetLastExpression();
    // 2+2 has no angle, so the call reports no change and resets valueChanged, still true from
    // above. The new setting is stored all the same.
    EXPECT_FALSE(plain->ApplySettings(degrees, true, valueChanged));
    EXPECT_FALSE(valueChanged);
    EXPECT_EQ(plain->GetSettings().usesDeg, 1);
    degrees.usesTM = 1;
    EXPECT_TRUE(plain->ApplySettings(degrees, false, valueChanged));
}

// A formula that can no longer be used keeps its text; the data-parameter kinds may be kept.
TEST(CalcExpression, BadAssignmentKeepsTheFormulaAsText)
{
    struct Case
    {
        int state;
        bool keepKind;
        int stateAfter;
        // -1 means that resultKind keeps the 3 set below.
        int resultKindAfter;
    };
    // The state survives only if it is 48 or 49 and keepKind is set; resultKind then becomes 9 or
    // 10. State 1 ends as 21 even with keepKind.
    const Case cases[] = {
        { 1, false, 21, -1 },
        { 48, true, 48, 9 },
        { 49, true, 49, 10 },
        { 48, false, 21, -1 },
        { 1, true, 21, -1 },
    };
    for (const Case& c : cases) {
        FormulaFrontEnd frontEnd;
        frontEnd.ParseText("y = 2*x + 1");
        ZCalcExpression* expression = frontEnd.Parser().GetLastExpression();
        ASSERT_NE(expression, nullptr);
        ZCalcCheckResult check = expression->GetCheckResult();
        check.state = c.state;
        check.resultKind = 3;
        expression->SetCheckResult(check);
        expression->MakeBadAssignment(c.keepKind);
        const ASTNode* root = expression->GetTree();
        ASSERT_EQ(root->nodeType, quint32(ASTNode::BadAssignment));
        ASSERT_EQ(root->right.node->nodeType, quint32(ASTNode::ExpressionString));
        // The text is all that follows the equals sign, leading space included: 8 characters, the
        // number that wsCount[3] holds.
        EXPECT_STREQ(root->right.node->left.text, " 2*x + 1");
        EXPECT_EQ(root->right.node->wsCount[3], 8);
        EXPECT_EQ(expression->GetCheckResult().state, c.stateAfter) << c.state;
        EXPECT_EQ(expression->GetCheckResult().resultKind, c.resultKindAfter < 0 ? 3 : c.resultKindAfter);
        EXPECT_EQ(expression->GetNameOrText(), QStringLiteral("y"));
        // Only an assignment becomes one.
        expression->MakeBadAssignment(false);
        // The root is a BadAssignment by now, so the second call leaves the stored text node in
        // place.
        EXPECT_EQ(expression->GetTree()->right.node->nodeType, quint32(ASTNode::ExpressionString));
    }
}
