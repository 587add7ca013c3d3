/*
 * Turns a syntax tree into one line of text, so that a test can compare a whole tree with a
 * string. TreeText walks the tree recursively and chooses by node kind which members of left and
 * right to read, since these may hold a text, a symbol, a binding, a number or a child node.
 * Leaves end the recursion, and the other kinds wrap the texts of their operands. Missing children
 * and names get a visible placeholder, so a damaged tree still gives a text.
 */
#include "tests/calculator/TreeText.h"

#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/transforms/ZCalcTransformBinding.h"
#include "calculator/tree/ASTNode.h"

namespace {

// A missing symbol and a symbol without a name both read as "null".
QString SymbolName(const ZCalcSymbol* symbol)
{
    return symbol && symbol->name ? QString::fromUtf8(symbol->name) : QStringLiteral("null");
}

QString ShortKindName(quint32 kind)
{
    switch (kind) {
    case ASTNode::Plus:
        return QStringLiteral("+");
    case ASTNode::Minus:
        return QStringLiteral("-");
    case ASTNode::Times:
        return QStringLiteral("*");
    case ASTNode::Divide:
        return QStringLiteral("/");
    case ASTNode::ImplicitTimes:
        return QStringLiteral("imp");
    case ASTNode::AbsBars:
        return QStringLiteral("abs");
    case ASTNode::UnaryPlus:
        return QStringLiteral("pos");
    case ASTNode::UnaryMinus:
        return QStringLiteral("neg");
    case ASTNode::Power:
        return QStringLiteral("^");
    case ASTNode::SuperscriptPower:
        return QStringLiteral("sup");
    case ASTNode::Greater:
        return QStringLiteral(">");
    case ASTNode::Less:
        return QStringLiteral("<");
    case ASTNode::NotEqual:
        return QStringLiteral("<>");
    case ASTNode::Equal:
        return QStringLiteral("==");
    case ASTNode::GreaterEqual:
        return QStringLiteral(">=");
    case ASTNode::LessEqual:
        return QStringLiteral("<=");
    case ASTNode::ArgList:
        return QStringLiteral("list");
    case ASTNode::StatementList:
        return QStringLiteral("statements");
    case ASTNode::Parens:
        return QStringLiteral("()");
    case ASTNode::ModelRange:
        return QStringLiteral("range");
    case ASTNode::ValueRange:
        return QStringLiteral("values");
    case ASTNode::BranchIfThen:
        return QStringLiteral("if");
    case ASTNode::BranchIfThEl:
        return QStringLiteral("ifelse");
    case ASTNode::BranchThenElse:
        return QStringLiteral("then");
    default:
        // A kind without a case above shows its number, so that 200 would read as "kind200" and a
        // tree with an unforeseen kind stays comparable.
        return QStringLiteral("kind%1").arg(kind);
    }
}

} // namespace

QString TreeText(const ASTNode* node)
{
    if (!node)
        return QStringLiteral("null");
    // The case decides which member of left and right is valid to read, so a new kind needs a look
    // at where its operands are kept before it joins a group here.
    switch (node->nodeType) {
    case ASTNode::BadNode:
        return QStringLiteral("Bad");
    case ASTNode::EmptyParam:
        return QStringLiteral("_");
    case ASTNode::Number:
    case ASTNode::NumberDegrees:
    case ASTNode::Infinity:
        // A literal keeps its text on the right, whereas an expression string below keeps it on
        // the left.
        return node->right.text ? QString::fromUtf8(node->right.text) : QStringLiteral("?");
    case ASTNode::MeasRef: {
        // A reference without a symbol is unresolved. With the text "abc" it reads "?abc", and
        // without a text just "?".
        if (!node->left.symbol)
            return QStringLiteral("?") + QString::fromUtf8(node->right.text ? node->right.text : "");
        QString text = SymbolName(node->left.symbol);
        // For a resolved reference the right side is an optional qualifier node, whose number goes
        // into braces: Voltage with 2 reads "Voltage{2}".
        if (const ASTNode* qualifier = node->right.node)
            text += QStringLiteral("{%1}").arg(qualifier->left.integer);
        return text;
    }
    case ASTNode::ExpressionString:
        return QStringLiteral("'%1'").arg(QString::fromUtf8(node->left.text ? node->left.text : ""));
    case ASTNode::FunctionCall:
    case ASTNode::UserFunctionCall:
        // A call without arguments has no right node. It is tested here because the recursion
        // would otherwise give "f(null)" in place of "f()".
        return SymbolName(node->left.symbol)
            + QStringLiteral("(%1)").arg(node->right.node ? TreeText(node->right.node) : QString());
    case ASTNode::Xform:
        // A transform reads as the call it was made from.
        return QString::fromUtf8(node->left.binding ? node->left.binding->FunctionName() : "?")
            + QStringLiteral("(%1)").arg(node->right.node ? TreeText(node->right.node) : QString());
    case ASTNode::Assignment:
        // The target is a symbol and not a node, so a = 1 reads "=(a,1)".
        return QStringLiteral("=(%1,%2)").arg(SymbolName(node->left.symbol), TreeText(node->right.node));
    case ASTNode::BadAssignment:
        return QStringLiteral("bad(%1,%2)").arg(SymbolName(node->left.symbol), TreeText(node->right.node));
    case ASTNode::AbsBars:
    case ASTNode::UnaryPlus:
    case ASTNode::UnaryMinus:
    case ASTNode::Parens:
        // These kinds have their single operand on the left, for example "neg(x)".
        return QStringLiteral("%1(%2)").arg(ShortKindName(node->nodeType), TreeText(node->left.node));
    default:
        // Both sides are printed even when one is missing, so a list node with an empty right side
        // reads "list(a,null)".
        return QStringLiteral("%1(%2,%3)")
            .arg(ShortKindName(node->nodeType), TreeText(node->left.node), TreeText(node->right.node));
    }
}
