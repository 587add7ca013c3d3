// Saving 200 syntax trees of about 40 nodes each as "Expression" elements, writing the document out and
// reading every tree back with name binding, against parsing the same document text into a DOM alone:
// the ratio is what writing and reading the trees add to the XML work every load pays anyway.
#include "calculator/scopes/ZCalcScopeSerializationContext.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/SyntaxTree.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <QDomDocument>

#include <benchmark/benchmark.h>

namespace {

constexpr int TreeCount = 200;

QByteArray FormulaOf40Nodes()
{
    QByteArray text = "v =";
    for (int i = 0; i < 4; ++i)
        text += " 2.5*x" + QByteArray::number(i) + "^2 + sin(t) -";
    text += " 1";
    return text;
}

int CountNodes(const ASTNode* node)
{
    if (!node)
        return 0;
    return 1 + (HasLeftChild(node) ? CountNodes(node->left.node) : 0)
        + (HasRightChild(node) ? CountNodes(node->right.node) : 0);
}

QString SaveTrees(const ASTNode* tree)
{
    QDomDocument document;
    QDomElement container = document.createElement(QStringLiteral("Container"));
    document.appendChild(container);
    for (int i = 0; i < TreeCount; ++i) {
        QDomElement expression = document.createElement(QStringLiteral("Expression"));
        container.appendChild(expression);
        SaveTree(nullptr, expression, tree);
    }
    return document.toString(-1);
}

int ReadTrees(FormulaFrontEnd& frontEnd, const QString& text)
{
    QDomDocument document;
    document.setContent(text);
    ZCalcScopeSerializationContext context(&frontEnd.Parser(), 1, 1.1);
    int read = 0;
    for (QDomElement expression = document.documentElement().firstChildElement(); !expression.isNull();
         expression = expression.nextSiblingElement()) {
        ASTNode* root = nullptr;
        context.LoadTree(expression, root);
        read += root != nullptr;
        FreeTree(root);
    }
    return read;
}

void TreesSavedAndRead(benchmark::State& state)
{
    FormulaFrontEnd frontEnd;
    frontEnd.ParseText(FormulaOf40Nodes());
    const ASTNode* tree = frontEnd.Tree();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadTrees(frontEnd, SaveTrees(tree)));
    state.counters["nodes"] = CountNodes(tree);
}

void TreesSavedAndRead_Baseline(benchmark::State& state)
{
    FormulaFrontEnd frontEnd;
    frontEnd.ParseText(FormulaOf40Nodes());
    const QString text = SaveTrees(frontEnd.Tree());
    for (auto _ : state) {
        QDomDocument document;
        benchmark::DoNotOptimize(document.setContent(text));
    }
}

} // namespace

BENCHMARK(TreesSavedAndRead);
BENCHMARK(TreesSavedAndRead_Baseline);
