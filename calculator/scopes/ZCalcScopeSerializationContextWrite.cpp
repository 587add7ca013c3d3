/*
 * Turns a formula tree into nested ASTNode elements of the document that owns the parent element.
 * SaveTree enters at the root, and WriteTreeNode then recurses in pre-order: it writes a node's
 * kind and whitespace counts, then the attributes and children its kind calls for, and appends the
 * element last. The small setters keep each value type in one text form. Nothing here changes the
 * tree, and the only state touched is the XML document.
 */
#include "calculator/scopes/CalcXmlNames.h"
#include "calculator/scopes/ZCalcScopeSerializationContext.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/transforms/ZCalcTransformBinding.h"
#include "calculator/tree/ASTNode.h"
#include "framework/constants/MarkupEscape.h"

#include <QDomDocument>
#include <QDomElement>

#include <charconv>

namespace {

// Saved texts may hold pasted control characters that an XML 1.0 file cannot carry.
void SetTreeText(QDomElement& element, const QString& name, const QByteArray& utf8)
{
    element.setAttribute(name, ReplaceMarkupForbidden(QString::fromUtf8(utf8)));
}

void SetTreeInteger(QDomElement& element, const QString& name, qint64 value)
{
    element.setAttribute(name, QString::number(value));
}

// The shortest text that reads back to the same double, in C notation whatever the locale.
void SetTreeDouble(QDomElement& element, const QString& name, double value)
{
    // The shortest form of a double needs at most 24 characters, so the conversion cannot run out
    // of room. to_chars writes no terminating zero, which is why the length comes from
    // written.ptr.
    char buffer[32];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    element.setAttribute(name, QString::fromLatin1(buffer, static_cast<int>(written.ptr - buffer)));
}

// The symbol is dereferenced untested, so callers check it for null first.
void SetTreeId(QDomElement& element, const ZCalcSymbol* symbol)
{
    element.setAttribute(CalcXmlNames::EUID, symbol->id.toString(QUuid::WithBraces));
}

void WriteTreeNode(QDomElement& parent, const ASTNode* node);

// A null child leaves no element and no placeholder behind.
void WriteTreeChild(QDomElement& element, const ASTNode* child)
{
    if (child)
        WriteTreeNode(element, child);
}

// Without a symbol or a name the attribute is left out rather than written empty.
void WriteSymbolName(QDomElement& element, const ZCalcSymbol* symbol)
{
    if (symbol && symbol->name)
        SetTreeText(element, CalcXmlNames::Name, QByteArray(symbol->name));
}

void WriteTreeNode(QDomElement& parent, const ASTNode* node)
{
    QDomElement element = parent.ownerDocument().createElement(CalcXmlNames::ASTNode);
    const quint32 kind = node->nodeType;
    SetTreeInteger(element, CalcXmlNames::Type, kind);
    // In an argument list the fourth count slot holds the separator's character code, so 44 is
    // saved as a comma in ArgSep and stays out of WSCount.
    if (kind == ASTNode::ArgList && node->wsCount[3] != 0)
        element.setAttribute(CalcXmlNames::ArgSep, QString(QChar::fromLatin1(char(node->wsCount[3]))));
    QString counts
        = QStringLiteral("%1,%2,%3").arg(node->wsCount[0]).arg(node->wsCount[1]).arg(node->wsCount[2]);
    // These two kinds use the fourth slot as a real count: slots 1, 0, 2, 3 give "1,0,2,3", while
    // other kinds stop at "1,0,2".
    if (kind == ASTNode::FunctionDefinition || kind == ASTNode::BranchIfThEl)
        counts += QLatin1Char(',') + QString::number(node->wsCount[3]);
    element.setAttribute(CalcXmlNames::WSCount, counts);

    // The kind decides which member of left and right is meaningful, so a case must read only the
    // members that belong to its kind.
    switch (kind) {
    case ASTNode::Number:
    case ASTNode::NumberDegrees:
        SetTreeDouble(element, CalcXmlNames::Value, node->left.number);
        SetTreeText(element, CalcXmlNames::String, QByteArray(node->right.text ? node->right.text : ""));
        break;
    case ASTNode::Infinity:
        SetTreeInteger(element, CalcXmlNames::Value, node->left.sign);
        SetTreeText(element, CalcXmlNames::String, QByteArray(node->right.text ? node->right.text : ""));
        break;
    case ASTNode::MeasRef:
        // With a symbol, right is a child node; without one, right is the name as text, and no id
        // is saved.
        if (node->left.symbol) {
            WriteSymbolName(element, node->left.symbol);
            SetTreeId(element, node->left.symbol);
            WriteTreeChild(element, node->right.node);
        } else if (node->right.text) {
            SetTreeText(element, CalcXmlNames::Name, QByteArray(node->right.text));
        }
        break;
    case ASTNode::RefQualifier:
        SetTreeInteger(element, CalcXmlNames::BaseUnit, node->left.integer);
        WriteTreeChild(element, node->right.node);
        break;
    case ASTNode::DataSetSelector:
        SetTreeInteger(element, CalcXmlNames::DataGroup, node->left.integer);
        // The cast makes a negative number unsigned: -1 is saved as 4294967295.
        SetTreeInteger(element, CalcXmlNames::DataGroupNumber, static_cast<quint32>(node->right.integer));
        break;
    case ASTNode::AbsBars:
    case ASTNode::UnaryPlus:
    case ASTNode::UnaryMinus:
    case ASTNode::Parens:
        WriteTreeChild(element, node->left.node);
        break;
    case ASTNode::FunctionCall: {
        const ZCalcSymbol* function = node->left.symbol;
        // Written in base 16, whereas Xform below writes the same attribute in decimal: a token
        // set of 26 becomes "1a" here and "26" there.
        element.setAttribute(
            CalcXmlNames::SymLangID, QString::number(function ? quint16(function->tokenSet) : 0, 16));
        SetTreeInteger(element, CalcXmlNames::FuncType, function ? function->ftype : -1);
        WriteSymbolName(element, function);
        WriteTreeChild(element, node->right.node);
        break;
    }
    case ASTNode::Xform: {
        const ZCalcTransformBinding* binding = node->left.binding;
        const bool hasFunction = binding && binding->mFunctionSymbol;
        // A transform without a function is saved as -2, distinct from the -1 of a call without a
        // symbol.
        SetTreeInteger(element, CalcXmlNames::FuncType, hasFunction ? binding->FunctionId() : -2);
        if (hasFunction)
            WriteSymbolName(element, binding->mFunctionSymbol);
        SetTreeInteger(
            element, CalcXmlNames::SymLangID, hasFunction ? quint16(binding->FunctionTokenSet()) : 0);
        WriteTreeChild(element, node->right.node);
        break;
    }
    case ASTNode::UserFunctionCall:
    case ASTNode::FunctionDefinition:
        WriteSymbolName(element, node->left.symbol);
        WriteTreeChild(element, node->right.node);
        break;
    case ASTNode::Assignment:
    case ASTNode::BadAssignment:
        if (node->left.symbol) {
            WriteSymbolName(element, node->left.symbol);
            SetTreeId(element, node->left.symbol);
        }
        WriteTreeChild(element, node->right.node);
        break;
    case ASTNode::ExpressionString:
        SetTreeText(element, CalcXmlNames::String, QByteArray(node->left.text ? node->left.text : ""));
        SetTreeInteger(element, CalcXmlNames::ErrCol, node->right.integer);
        // For this kind the fourth slot carries the error length, not a count.
        SetTreeInteger(element, CalcXmlNames::ErrLen, node->wsCount[3]);
        break;
    case ASTNode::EmptyParam:
        break;
    default:
        // The range tests rely on the order of the enum, so a kind inserted between their ends is
        // saved with two children. A kind that matches nothing here keeps its attributes but loses
        // its subtree.
        if ((kind >= ASTNode::Plus && kind <= ASTNode::LessEqual) || kind == ASTNode::ArgList
            || kind == ASTNode::StatementList
            || (kind >= ASTNode::ModelRange && kind <= ASTNode::BranchThenElse)) {
            WriteTreeChild(element, node->left.node);
            WriteTreeChild(element, node->right.node);
        }
        break;
    }
    parent.appendChild(element);
}

} // namespace

// The tree goes after whatever parent already holds, and LoadTree reads the first ASTNode child,
// so parent should not have one yet.
void SaveTree(ZCalcScopeSerializationContext* context, QDomElement& parent, const ASTNode* root)
{
    (void)context;
    if (root)
        WriteTreeNode(parent, root);
}
