#include "calculator/tree/SyntaxTree.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/symbols/ZCalcSymbolList.h"
#include "calculator/symbols/ZCalcSymbolRef.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/CalcText.h"
#include "calculator/tree/SymbolDependencies.h"
#include "tests/calculator/TreeText.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

// The tree of one parsed line, owned by the test.
struct ParsedTree
{
    explicit ParsedTree(const char* text, bool allowNeg = false)
    {
        if (allowNeg)
            frontEnd.Parser().SetFunctionExcluded(ZCalcParserLib::FuncNeg, false);
        EXPECT_EQ(frontEnd.Parse(text), 0) << text;
        root = CloneTree(frontEnd.Tree());
    }
    ~ParsedTree() { FreeTree(root); }
    ZCalcSymbol* Symbol(const char* name) { return frontEnd.Scope(1)->FindSymbol(name); }

    FormulaFrontEnd frontEnd;
    ASTNode* root = nullptr;
};

ASTNode* QualifiedReference(ZCalcSymbol* symbol)
{
    ASTNode* selector = NewNode(ASTNode::DataSetSelector, nullptr);
    selector->left.integer = 1;
    selector->right.integer = 2;
    ASTNode* qualifier = NewNode(ASTNode::RefQualifier, nullptr);
    qualifier->left.integer = 7;
    qualifier->right.node = selector;
    ASTNode* reference = NewNode(ASTNode::MeasRef, nullptr);
    reference->left.symbol = symbol;
    reference->right.node = qualifier;
    return reference;
}

} // namespace

TEST(SyntaxTree, CountsArguments)
{
    const struct
    {
        const char* text;
        int count;
    } cases[] = { { "max(1,2,3)", 3 }, { "max(1)", 1 }, { "max()", 0 }, { "max(1,)", 2 } };
    for (const auto& c : cases) {
        ParsedTree tree(c.text);
        EXPECT_EQ(CountArguments(tree.root), c.count) << c.text;
        ZCalcNodeList cells;
        EXPECT_EQ(CollectArgumentCells(tree.root, cells), std::max(0, c.count - 1)) << c.text;
    }
    ParsedTree notACall("a+b");
    EXPECT_EQ(CountArguments(notACall.root), 0);
}

TEST(SyntaxTree, ConstantValues)
{
    ParsedTree negated("-(3)");
    EXPECT_EQ(TreeText(negated.root), QStringLiteral("neg(()(3))"));
    EXPECT_DOUBLE_EQ(ConstantValue(negated.root), -3.0);
    ParsedTree degrees("30°");
    EXPECT_DOUBLE_EQ(ConstantValue(degrees.root), 0.0);
    degrees.root->evalState = ASTNode::CachedConstant;
    degrees.root->evalValue.number = 0.5;
    EXPECT_DOUBLE_EQ(ConstantValue(degrees.root), 0.5);
    ParsedTree reference("x");
    reference.Symbol("x")->value = 4.0;
    EXPECT_DOUBLE_EQ(ConstantValue(reference.root), 4.0);
    EXPECT_DOUBLE_EQ(ConstantValue(nullptr), 0.0);

    ParsedTree range("{0 .. 10; 50}");
    double low = -1;
    double high = -1;
    int points = -1;
    EXPECT_TRUE(ModelRangeBounds(range.root, low, high, points));
    EXPECT_EQ(low, 0.0);
    EXPECT_EQ(high, 10.0);
    EXPECT_EQ(points, 50);
    EXPECT_FALSE(ModelRangeBounds(reference.root, low, high, points));
    ParsedTree open("{∞ .. 0; ℝ}");
    double count = -1;
    EXPECT_TRUE(ModelRangeBounds(open.root, low, high, count));
    EXPECT_EQ(low, std::numeric_limits<double>::infinity());
    EXPECT_EQ(count, 0.0);
    // A point count beyond the int range is clamped, not converted blindly.
    ParsedTree huge("{0 .. 1; 1e300}");
    EXPECT_TRUE(ModelRangeBounds(huge.root, low, high, points));
    EXPECT_EQ(points, std::numeric_limits<int>::max());
}

TEST(SyntaxTree, NegCallsBecomeSigns)
{
    ParsedTree root("neg(x)", true);
    EXPECT_FALSE(RewriteNegCalls(root.root));
    EXPECT_EQ(TreeText(root.root), QStringLiteral("neg(x)"));
    EXPECT_EQ(root.root->nodeType, ASTNode::FunctionCall);

    ParsedTree juxtaposed("y = 2 neg(x)", true);
    EXPECT_TRUE(RewriteNegCalls(juxtaposed.root));
    EXPECT_EQ(TreeText(juxtaposed.root), QStringLiteral("=(y,imp(2,()(neg(x))))"));
    const ASTNode* parens = juxtaposed.root->right.node->right.node;
    EXPECT_EQ(parens->right.integer, 0) << "inserted, not written";

    ParsedTree sum("neg(x)+neg(neg(y))", true);
    EXPECT_TRUE(RewriteNegCalls(sum.root));
    // The rewritten node is not entered again.
    EXPECT_EQ(TreeText(sum.root), QStringLiteral("+(neg(x),neg(neg(y)))"));
    EXPECT_EQ(sum.root->right.node->left.node->nodeType, ASTNode::FunctionCall);
    EXPECT_FALSE(RewriteNegCalls(nullptr));
}

TEST(SyntaxTree, UnbindingClearsCachedAncestorsOnly)
{
    ParsedTree tree("a + b*c");
    ZCalcSymbol* c = tree.Symbol("c");
    ASTNode* a = tree.root->left.node;
    ASTNode* times = tree.root->right.node;
    a->evalState = ASTNode::CachedConstant;
    tree.root->evalState = ASTNode::CachedConstant;
    times->evalState = ASTNode::CachedConstant;
    UnbindSymbol(tree.root, c, ASTNode::KeptAsText, false);
    EXPECT_EQ(times->right.node->evalState, ASTNode::KeptAsText);
    EXPECT_EQ(times->evalState, ASTNode::NothingCached);
    EXPECT_EQ(tree.root->evalState, ASTNode::NothingCached);
    EXPECT_EQ(a->evalState, ASTNode::CachedConstant);
    EXPECT_EQ(times->right.node->left.symbol, c);

    UnbindSymbol(tree.root, c, ASTNode::NothingCached, true);
    EXPECT_EQ(TreeText(tree.root), QStringLiteral("+(a,*(b,?c))"));
}

TEST(SyntaxTree, ClonesAreFreshAndOwnTheirParts)
{
    ParsedTree tree("(a + 2.50)*[x]");
    tree.root->evalState = ASTNode::CachedConstant;
    tree.root->wsCount[0] = 3;
    ASTNode* clone = CloneTree(tree.root);
    EXPECT_EQ(TreeText(clone), TreeText(tree.root));
    EXPECT_EQ(clone->evalState, 0);
    EXPECT_EQ(clone->wsCount[0], 0);
    EXPECT_EQ(clone->left.node->right.integer, 0) << "a cloned Parens counts as inserted";
    EXPECT_NE(clone->left.node->left.node->right.node->right.text,
        tree.root->left.node->left.node->right.node->right.text);
    FreeTree(clone);

    // A reference with unit and data-set selector: the clone's qualifier and selector are new nodes, so
    // freeing both trees frees each node once.
    ZCalcSymbol* symbol = NewSymbol("[Voltage]");
    ASTNode* reference = QualifiedReference(symbol);
    ASTNode* copy = CloneTree(reference);
    EXPECT_NE(copy->right.node, reference->right.node);
    EXPECT_NE(copy->right.node->right.node, reference->right.node->right.node);
    EXPECT_EQ(copy->right.node->left.integer, 7);
    EXPECT_EQ(copy->right.node->right.node->right.integer, 2);
    FreeTree(reference);
    FreeTree(copy);
    DestroySymbol(symbol);
}

TEST(SyntaxTree, CopyNodeIntoSharesPayloadButClonesUnaryOperands)
{
    ParsedTree tree("-(x)");
    ASTNode saved {};
    CopyNodeInto(&saved, tree.root);
    EXPECT_EQ(saved.nodeType, ASTNode::UnaryMinus);
    EXPECT_NE(saved.left.node, tree.root->left.node);
    FreeTree(saved.left.node);
}

TEST(SyntaxTree, CollectionWalks)
{
    ParsedTree tree("a*max(b, c*(d+a)) + a");
    ZCalcSymbolList symbols;
    CollectSymbols(tree.root, symbols);
    EXPECT_EQ(symbols.Size(), 4);
    EXPECT_EQ(symbols.At(0), tree.Symbol("a"));

    ZCalcNodeList references;
    EXPECT_TRUE(CollectNodesOfType(tree.root, ASTNode::MeasRef, ASTNode::BadNode, references));
    EXPECT_EQ(references.size(), 6);
    ZCalcNodeList outsideCalls;
    CollectNodesOfType(tree.root, ASTNode::MeasRef, ASTNode::FunctionCall, outsideCalls);
    EXPECT_EQ(outsideCalls.size(), 2);
    ZCalcNodeList none;
    EXPECT_FALSE(CollectNodesOfType(tree.root, ASTNode::Power, ASTNode::BadNode, none));

    // Data inputs are references to data sources and data parameters only.
    tree.Symbol("b")->stype = ZCalcSymbol::SensorSource;
    tree.Symbol("d")->stype = ZCalcSymbol::RunParameterSource;
    ZCalcNodeList inputs;
    CollectDataInputs(tree.root, inputs);
    ASSERT_EQ(inputs.size(), 2);
    EXPECT_EQ(inputs.at(0)->left.symbol, tree.Symbol("b"));
}

TEST(SymbolDependencies, ListsAndCircularSearch)
{
    ZCalcSymbol* a = NewSymbol("a");
    ZCalcSymbol* b = NewSymbol("b");
    ZCalcSymbol* c = NewSymbol("c");
    EXPECT_FALSE(AddDependency(a, a));
    EXPECT_TRUE(AddDependency(a, b));
    EXPECT_TRUE(AddDependency(a, b));
    EXPECT_TRUE(AddDependency(a, c));
    ZCalcSymbolRef* copy = CopyReferenceList(a->references);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->symbol, c) << "added at the head";
    EXPECT_EQ(copy->next->symbol, b);
    EXPECT_EQ(copy->next->next, nullptr);
    FreeReferenceList(copy);
    EXPECT_EQ(CopyReferenceList(nullptr), nullptr);

    EXPECT_FALSE(DependsOn(a, a, false));
    EXPECT_FALSE(DependsOn(b, a, false)) << "empty list";
    AddDependency(b, a);
    EXPECT_TRUE(DependsOn(a, b, false));
    EXPECT_TRUE(DependsOn(b, a, false));
    EXPECT_TRUE(DependsOn(b, c, false));
    EXPECT_FALSE(DependsOn(b, c, true));

    // Two symbols bound to one data source count as the same.
    ZCalcSymbol* source = NewSymbol("[s]");
    ZCalcSymbol* alias = NewSymbol("s");
    source->id = alias->id = QUuid::createUuid();
    AddDependency(c, alias);
    EXPECT_TRUE(DependsOn(a, source, false));
    EXPECT_EQ(FindReferencedSymbolOfType(c, ZCalcSymbol::FirstDataSourceKind), nullptr);
    alias->stype = ZCalcSymbol::CalculationSource;
    EXPECT_EQ(FindReferencedSymbolOfType(c, ZCalcSymbol::FirstDataSourceKind), alias);

    ZCalcSymbolList set;
    set.Append(c);
    EXPECT_TRUE(SetDependsOn(set, c, true));
    EXPECT_FALSE(SetDependsOn(set, b, true));
    EXPECT_FALSE(SetDependsOn(set, b, false));
    EXPECT_TRUE(SetDependsOn(set, source, false));

    EXPECT_FALSE(RemoveDependency(a, a));
    EXPECT_TRUE(RemoveDependency(a, b));
    EXPECT_FALSE(RemoveDependency(a, b));
    EXPECT_TRUE(RemoveDependency(alias, b)) << "an empty list";
    for (ZCalcSymbol* symbol : { a, b, c, source, alias }) {
        symbol->stype = ZCalcSymbol::Variable;
        DestroySymbol(symbol);
    }
}

TEST(SyntaxTree, FreeingADefinitionFreesItsParameterList)
{
    ZCalcSymbol* function = NewSymbol("f");
    ZCalcSymbol* parameter = NewSymbol("x");
    function->stype = ZCalcSymbol::UserFunction;
    AddDependency(function, parameter);
    ASTNode* definition = NewNode(ASTNode::FunctionDefinition, nullptr);
    definition->left.symbol = function;
    definition->right.node = NewNode(ASTNode::EmptyParam, nullptr);
    FreeTree(definition);
    EXPECT_EQ(function->references, nullptr);
    DestroySymbol(function);
    DestroySymbol(parameter);
}
