/*
 * Covers the small helpers around formula text and trees: splitting an assignment into name and
 * rest, ranking operators, sorting node kinds by their children, resetting a check result and
 * matching data inputs to columns. The text helpers work together: SplitAssignment finds the
 * positions, and QuoteNamePrefix or JoinNamePrefix builds a new line from them. The tests of kinds
 * depend on the numeric order of the node kinds, so a new kind in the middle of a range changes
 * what they expect.
 */
#include "calculator/tree/FormulaTextHelpers.h"
#include "calculator/expressions/ZCalcCheckResult.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/SyntaxTree.h"
#include "calculator/tree/ZCalcNodeList.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <gtest/gtest.h>

TEST(FormulaTextHelpers, SplitsAssignmentsAndClassifiesNames)
{
    // ClassifyName asks the front end which names are functions.
    FormulaFrontEnd frontEnd;
    const struct
    {
        const char* text;
        // Counted in bytes, not characters: in "v² = 1" the superscript takes two bytes, so the
        // sign is at 4. It is -1 if the text assigns nothing.
        int sign;
        // Null in the rows without an assignment; the name and the trimmed flag are then not
        // compared.
        const char* name;
        // 0 for a name that can stand as it is, quoted ones included. 1 is expected for names like
        // "a b", "2a" or the function name sin, and 2 for "a+b", which holds an operator.
        int nameClass;
        // True if blanks between the name and the sign were cut off, so "\"a b\"= 1" gives false.
        bool trimmed;
    } cases[] = {
        { "y = 2x", 2, "y", 0, true },
        { "\"a b\" = 1", 6, "\"a b\"", 0, true },
        { "\"a b\"= 1", 5, "\"a b\"", 0, false },
        { "a b = 1", 4, "a b", 1, true },
        { "sin = 2", 4, "sin", 1, true },
        { "2a = 1", 3, "2a", 1, true },
        { "v² = 1", 4, "v²", 1, true },
        { "a+b = 1", 4, "a+b", 2, true },
        { "x == 2", -1, nullptr, 0, false },
        { "x === 2", -1, nullptr, 0, false },
        // An "=" after "<" or ">" compares: no variable "a<" or "[Temp] >" is assigned.
        { "a<=b", -1, nullptr, 0, false },
        { "[Temp] >= 30", -1, nullptr, 0, false },
        { "y = a<=b", 2, "y", 0, true },
        // An "=" inside a quoted name belongs to the name.
        { "\"src=x\" = 1", 8, "\"src=x\"", 0, true },
        { "\"a=b\"", -1, nullptr, 0, false },
        { "", -1, nullptr, 0, false },
    };
    for (const auto& c : cases) {
        // Starts at 0 although many rows expect -1, which shows that the call sets it even if it
        // finds no sign.
        int sign = 0;
        bool trimmed = false;
        int start = 0;
        int end = 0;
        const int nameClass = SplitAssignment(c.text, sign, trimmed, start, end);
        EXPECT_EQ(sign, c.sign) << c.text;
        EXPECT_EQ(nameClass, c.nameClass) << c.text;
        if (!c.name)
            continue;
        // end lies one past the last byte of the name, so end - start is its length.
        EXPECT_EQ(QByteArray(c.text + start, end - start), QByteArray(c.name)) << c.text;
        EXPECT_EQ(trimmed, c.trimmed) << c.text;
    }
    int position = -1;
    // A null text counts as one without an assignment.
    EXPECT_FALSE(FindAssignmentSign(nullptr, position));
}

TEST(FormulaTextHelpers, RebuildsTheTextAroundTheName)
{
    const char* text = " my var = 2";
    int sign = 0;
    bool trimmed = false;
    int start = 0;
    int end = 0;
    EXPECT_EQ(SplitAssignment(text, sign, trimmed, start, end), 1);
    // The name runs from 1 to 7 and the sign is at 8. The blanks before the name and before the
    // sign are lost, and the text from the sign on is kept. The last argument adds the line break.
    EXPECT_EQ(QuoteNamePrefix(text, sign, start, end, true), QByteArray("\"my var\"= 2\n"));
    EXPECT_EQ(JoinNamePrefix(text, sign, start, end, false), QByteArray("my var= 2"));
    EXPECT_TRUE(QuoteNamePrefix(nullptr, 0, 0, 0, false).isNull());
}

TEST(FormulaTextHelpers, PrecedenceClasses)
{
    // Negative if the first kind binds more weakly than the second, 0 if both are on the same
    // level, as all comparisons here are, and positive if it binds more tightly.
    EXPECT_EQ(ComparePrecedence(ASTNode::Plus, ASTNode::Times), -1);
    EXPECT_EQ(ComparePrecedence(ASTNode::Parens, ASTNode::Number), -1);
    EXPECT_EQ(ComparePrecedence(ASTNode::Less, ASTNode::GreaterEqual), 0);
    EXPECT_EQ(ComparePrecedence(ASTNode::Power, ASTNode::ImplicitTimes), 1);
    EXPECT_EQ(PrecedenceOfNodeKind(ASTNode::ArgList), 0);
    EXPECT_EQ(PrecedenceOfNodeKind(ASTNode::ModelRange), -1);
}

TEST(FormulaTextHelpers, KindPredicatesFollowTheChildFields)
{
    // Every kind whose left or right holds a child, and only those.
    for (quint32 kind = ASTNode::BadNode; kind <= ASTNode::EmptyParam; ++kind) {
        // The expected values are spelt out as ranges of kinds, independent of the predicates
        // under test. Both have to be adapted together when a kind is added or moved.
        const bool left = (kind >= ASTNode::Plus && kind <= ASTNode::LessEqual) || kind == ASTNode::ArgList
            || kind == ASTNode::StatementList || kind == ASTNode::Parens
            || (kind >= ASTNode::ModelRange && kind <= ASTNode::BranchThenElse);
        const bool right = (kind >= ASTNode::RefQualifier && kind <= ASTNode::ImplicitTimes)
            || (kind >= ASTNode::Power && kind <= ASTNode::Assignment)
            || (kind >= ASTNode::BadAssignment && kind <= ASTNode::BranchThenElse);
        EXPECT_EQ(KindHasLeftChild(kind), left) << kind;
        EXPECT_EQ(KindHasRightChild(kind), right) << kind;
    }
    ASTNode* unresolved = NewNode(ASTNode::MeasRef, nullptr);
    // Unlike the checks above, this one looks at the node itself and not just at its kind; a new
    // reference without a symbol has no right child.
    EXPECT_FALSE(HasRightChild(unresolved));
    FreeNode(unresolved);
    EXPECT_TRUE(IsProductOrPowerKind(ASTNode::SuperscriptPower));
    EXPECT_FALSE(IsProductOrPowerKind(ASTNode::Plus));
    EXPECT_TRUE(IsLeafKind(ASTNode::Infinity));
    EXPECT_TRUE(IsUnaryKind(ASTNode::Parens));
    EXPECT_TRUE(IsDataSourceSymbolType(ZCalcSymbol::MeasurementSource));
    EXPECT_FALSE(IsDataSourceSymbolType(ZCalcSymbol::BuiltInFunction));
    EXPECT_TRUE(IsValueSymbolType(ZCalcSymbol::FitParameter));
    EXPECT_TRUE(IsModelRangeState(29));
    EXPECT_FALSE(IsOutputFunctionState(47));
    EXPECT_TRUE(IsCalculationClass(5));
    EXPECT_TRUE(IsModelRangeClass(3));
    EXPECT_TRUE(IsImmediateClass(4));
    EXPECT_TRUE(HasUnderscore("v_1"));
}

TEST(FormulaTextHelpers, CheckResultResetKeepsTheWindows)
{
    ZCalcCheckResult result;
    result.checkFlags = 0x4;
    result.pointsBefore = 3;
    result.pointsAfter = 4;
    result.state = 0;
    result.value = 2.0;
    result.errorChar = QStringLiteral("§");
    EXPECT_TRUE(CheckResultIsSimpleReference(result));
    ZCalcCheckResult copy;
    // Copied before the reset, so the copy shows that all the fields compared below had been set.
    CopyCheckResult(copy, result);
    EXPECT_EQ(copy.errorChar, result.errorChar);
    ResetCheckResult(result);
    // 3 is the state that IsUsableExpressionState turns down, so a reset result cannot pass for a
    // usable one.
    EXPECT_EQ(result.state, 3);
    EXPECT_EQ(result.checkFlags, 0u);
    EXPECT_EQ(result.value, 0.0);
    EXPECT_TRUE(result.errorChar.isEmpty());
    // The two point counts describe the window and not the outcome, so they outlive the reset
    // while flags, value and error text are cleared.
    EXPECT_EQ(result.pointsBefore, 3);
    EXPECT_EQ(result.pointsAfter, 4);
    EXPECT_TRUE(IsUsableExpressionState(1));
    EXPECT_FALSE(IsUsableExpressionState(3));
}

TEST(ZCalcNodeList, IndexingAndDataInputs)
{
    ZCalcSymbol* source = NewSymbol("[A]");
    source->stype = ZCalcSymbol::SensorSource;
    source->id = QUuid::createUuid();
    ZCalcSymbol* other = NewSymbol("[B]");
    other->stype = ZCalcSymbol::SensorSource;
    other->id = QUuid::createUuid();
    ZCalcNodeList inputs;
    // The first symbol is used twice to get two inputs from one source. NewNode puts each node
    // into the list it is given, so nothing is appended by hand.
    for (ZCalcSymbol* symbol : { source, source, other }) {
        ASTNode* reference = NewNode(ASTNode::MeasRef, &inputs);
        reference->left.symbol = symbol;
    }
    EXPECT_EQ(NodeAt(inputs, -1), nullptr);
    EXPECT_EQ(NodeAt(inputs, 3), nullptr);
    EXPECT_EQ(CountNodesOfKind(inputs, ASTNode::MeasRef), 3);
    // Uniqueness goes by node and not by symbol: the same node is refused, although two nodes with
    // the same symbol are already in the list.
    AppendUnique(inputs, inputs.at(0));
    EXPECT_EQ(NodeCount(inputs), 3);

    QList<QUuid> ids;
    EXPECT_TRUE(CollectDataInputIds(inputs, ids));
    // Three inputs give two ids, each listed where its source first appears.
    EXPECT_EQ(ids, QList<QUuid>({ source->id, other->id }));
    // One column cannot serve two ids, so the lengths must agree. In the next call they do, but
    // the source of the third input is missing from the ids.
    EXPECT_FALSE(MatchDataInputsToIds(inputs, ids, { 4 }));
    EXPECT_FALSE(MatchDataInputsToIds(inputs, { source->id }, { 4 }));
    // Ids and columns are paired by position: the first source reads column 4, the second column
    // 9.
    ASSERT_TRUE(MatchDataInputsToIds(inputs, ids, { 4, 9 }));
    // Two inputs of one source read the same column.
    EXPECT_EQ(inputs.at(0)->evalState, ASTNode::DataInput);
    EXPECT_EQ(inputs.at(0)->evalValue.slot, 4);
    EXPECT_EQ(inputs.at(1)->evalValue.slot, 4);
    EXPECT_EQ(inputs.at(2)->evalValue.slot, 9);

    // Frees the nodes and empties the list but leaves the symbols, which are destroyed afterwards,
    // when no node points to them any more.
    FreeAllNodes(inputs);
    EXPECT_TRUE(IsNodeListEmpty(inputs));
    DestroySymbol(source);
    DestroySymbol(other);
}
