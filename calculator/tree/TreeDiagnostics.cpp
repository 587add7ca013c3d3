/*
 * Renders a formula tree in two forms for inspection. DumpTree recurses through DumpNode and sends
 * each piece of text to PrintDiagnostic, which shortens it and writes it to the debug log.
 * ShowTreeInView lets a TreeViewFiller add an item per displayed node, handing the item returned
 * by the view down as parent for the children. Both share the operator texts and the test for
 * binary kinds, and both choose how to read left and right by nodeType.
 */
#include "calculator/tree/TreeDiagnostics.h"

#include "calculator/language/ZCalcScanner.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/transforms/ZCalcTransformBinding.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/FormulaTextHelpers.h"
#include "calculator/tree/ICalcTreeView.h"

#include <QDebug>

namespace {

constexpr int DiagnosticLength = 1023;

QString Name(const ZCalcSymbol* symbol)
{
    return symbol && symbol->name ? QString::fromUtf8(symbol->name) : QString();
}

QString Text(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// The operator texts of the dump, by node kind.
QString DumpOperator(quint32 kind)
{
    // Some texts are ambiguous alone: an implicit product is a blank and both power kinds give ^.
    // The dump prints the kind number beside them, and the tree view substitutes its own labels.
    switch (kind) {
    case ASTNode::Plus:
        return QStringLiteral("+");
    case ASTNode::Minus:
        return QStringLiteral("-");
    case ASTNode::Times:
        return QStringLiteral("*");
    case ASTNode::Divide:
        return QStringLiteral("\\");
    case ASTNode::ImplicitTimes:
        return QStringLiteral(" ");
    case ASTNode::Power:
    case ASTNode::SuperscriptPower:
        return QStringLiteral("^");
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
        return QStringLiteral(",");
    default:
        return QString();
    }
}

// Relies on the order of the node kinds. A kind inserted between Plus and ImplicitTimes, or
// between Power and LessEqual, counts as binary here, and both its fields are then followed as
// node pointers.
bool IsDumpedBinary(quint32 kind)
{
    return (kind >= ASTNode::Plus && kind <= ASTNode::ImplicitTimes)
        || (kind >= ASTNode::Power && kind <= ASTNode::LessEqual) || kind == ASTNode::ArgList;
}

// Prints a node before its children, indented by two spaces per level. For 1+2 that is a binop
// line at the margin, then two number lines indented by two spaces and marked L and R.
void DumpNode(const ASTNode* node, int depth, const QString& side)
{
    const QString indent = QString(depth * 2, QLatin1Char(' ')) + side;
    // A missing operand gets its own line, so a gap in the tree shows up in the dump.
    if (!node) {
        PrintDiagnostic(0, indent + QStringLiteral("NULL\n"));
        return;
    }
    const quint32 kind = node->nodeType;
    if (IsDumpedBinary(kind)) {
        PrintDiagnostic(0, indent + QStringLiteral("binop %1 (%2)\n").arg(kind).arg(DumpOperator(kind)));
        // Both sides recurse, unlike the walks that loop along right links, so the call depth here
        // follows the full depth of the tree.
        DumpNode(node->left.node, depth + 1, QStringLiteral("L "));
        DumpNode(node->right.node, depth + 1, QStringLiteral("R "));
        return;
    }
    switch (kind) {
    case ASTNode::Number:
        PrintDiagnostic(0, indent + QString::asprintf("number %12.8g\n", node->left.number));
        return;
    case ASTNode::NumberDegrees:
        PrintDiagnostic(0, indent + QString::asprintf("number %4.4g degrees\n", node->left.number));
        return;
    case ASTNode::MeasRef:
        // An unbound reference has nothing but its text in right, so that is printed. For a bound
        // one the symbol's name is enough, and its qualifier is not dumped.
        if (!node->left.symbol)
            PrintDiagnostic(0, indent + QStringLiteral("bad meas. ref %1\n").arg(Text(node->right.text)));
        else if (IsDataSourceSymbolType(node->left.symbol->stype))
            PrintDiagnostic(0, indent + QStringLiteral("meas. ref %1\n").arg(Name(node->left.symbol)));
        else
            PrintDiagnostic(0, indent + QStringLiteral("ref %1\n").arg(Name(node->left.symbol)));
        return;
    case ASTNode::AbsBars:
    case ASTNode::UnaryPlus:
    case ASTNode::UnaryMinus:
    case ASTNode::Parens:
        PrintDiagnostic(0, indent + QStringLiteral("unop %1\n").arg(kind));
        DumpNode(node->left.node, depth + 1, QStringLiteral("L "));
        return;
    case ASTNode::FunctionCall:
    case ASTNode::UserFunctionCall:
        // A call without a symbol prints -1 as its function number.
        PrintDiagnostic(0,
            indent + QStringLiteral("function %1\n").arg(node->left.symbol ? node->left.symbol->ftype : -1));
        DumpNode(node->right.node, depth + 1, QStringLiteral("R "));
        return;
    case ASTNode::Assignment:
        PrintDiagnostic(0, indent + QStringLiteral("==> %1\n").arg(Name(node->left.symbol)));
        DumpNode(node->right.node, depth + 1, QString());
        return;
    case ASTNode::ExpressionString:
        PrintDiagnostic(0, indent + QStringLiteral("Expression String: %1\n").arg(Text(node->left.text)));
        return;
    case ASTNode::BadAssignment:
        PrintDiagnostic(0, indent + QStringLiteral("Bad Assignment %1 = \n").arg(Name(node->left.symbol)));
        DumpNode(node->right.node, depth + 1, QString());
        return;
    case ASTNode::Infinity:
        PrintDiagnostic(0,
            indent + QStringLiteral("infinity: %1\n").arg(node->right.text ? Text(node->right.text) : "inf"));
        return;
    case ASTNode::EmptyParam:
        PrintDiagnostic(0, indent + QStringLiteral("<emptyParam>"));
        return;
    // How such a kind uses left and right is not known here, so only its number is printed and
    // neither field is followed.
    default:
        PrintDiagnostic(0, indent + QStringLiteral("bad nodeType %1\n").arg(kind));
        return;
    }
}

// Holds the view by reference for the length of one fill, so the view must outlive it.
class TreeViewFiller
{
public:
    explicit TreeViewFiller(ICalcTreeView& view)
        : mView(view)
    {
    }

    void Show(const ASTNode* node, int depth, void* parent);

private:
    void* Add(const ASTNode* node, int depth, int kind, const QString& text, void* parent);

    ICalcTreeView& mView;
};

// Adds the item and marks it from the node's cached state: 8 for a constant, 9 for kept text or a
// data input, 7 for a check error, and no mark otherwise. The item is returned to serve as parent
// or to be marked again by Show.
void* TreeViewFiller::Add(const ASTNode* node, int depth, int kind, const QString& text, void* parent)
{
    void* item = mView.AddItem(depth, kind, text, parent);
    switch (node->evalState) {
    case ASTNode::CachedConstant:
        mView.MarkItem(item, 8);
        break;
    case ASTNode::KeptAsText:
    case ASTNode::DataInput:
        mView.MarkItem(item, 9);
        break;
    case ASTNode::CheckError:
        mView.MarkItem(item, 7);
        break;
    default:
        break;
    }
    return item;
}

// A nonzero nameClass puts the name in quotes. A null symbol gives an empty text without quotes.
QString QuotedWhenNeeded(const ZCalcSymbol* symbol)
{
    return symbol && symbol->nameClass != 0 ? QLatin1Char('"') + Name(symbol) + QLatin1Char('"')
                                            : Name(symbol);
}

QString ShortId(const ZCalcSymbol* symbol)
{
    return symbol ? symbol->id.toString().left(10) : QString();
}

void TreeViewFiller::Show(const ASTNode* node, int depth, void* parent)
{
    // A missing child adds no item, where the dump would print a line for it.
    if (!node)
        return;
    const quint32 kind = node->nodeType;
    if (IsDumpedBinary(kind)) {
        // The blank of an implicit product would be invisible as a label, and a superscript power
        // would look like a plain one, so both get a form in parentheses.
        QString text = DumpOperator(kind);
        if (kind == ASTNode::ImplicitTimes)
            text = QStringLiteral("(*)");
        else if (kind == ASTNode::SuperscriptPower)
            text = QStringLiteral("(^)");
        // The item has to exist before the children are shown, since they are attached to it.
        void* item = Add(node, depth, 4, text, parent);
        Show(node->left.node, depth + 1, item);
        Show(node->right.node, depth + 1, item);
        return;
    }
    switch (kind) {
    case ASTNode::Number:
    case ASTNode::NumberDegrees:
        // The text stored with the number is preferred. Without it the value is formatted to six
        // significant digits, so 3.14159265 shows as 3.14159.
        Add(node, depth, kind == ASTNode::Number ? 0 : 6,
            node->right.text ? Text(node->right.text) : QString::number(node->left.number, 'g', 6), parent);
        return;
    case ASTNode::Infinity: {
        const char* signs[] = { "-inf", "inf", "+inf" };
        // The sign has three states: negative picks -inf, positive picks +inf, and zero picks inf
        // without a sign.
        const int sign = node->left.sign < 0 ? 0 : (node->left.sign > 0 ? 2 : 1);
        Add(node, depth, 0, node->right.text ? Text(node->right.text) : QString::fromLatin1(signs[sign]),
            parent);
        return;
    }
    case ASTNode::MeasRef: {
        const ZCalcSymbol* symbol = node->left.symbol;
        // An unbound reference shows its stored text and a symbol with a nonzero nameClass its
        // quoted name. Otherwise the name is followed by a semicolon and the first ten characters
        // of the id, which tells apart symbols with equal names.
        QString text = !symbol       ? Text(node->right.text)
            : symbol->nameClass != 0 ? QuotedWhenNeeded(symbol)
                                     : Name(symbol) + QLatin1Char(';') + ShortId(symbol);
        void* item = Add(node, depth, 2, text, parent);
        // The right field is a node only while the reference is bound, so it must not be read as a
        // qualifier without a symbol.
        const ASTNode* qualifier = symbol ? node->right.node : nullptr;
        if (qualifier && qualifier->nodeType == ASTNode::RefQualifier) {
            // A qualifier value of -1 adds no item, but the data set selector below it is shown
            // all the same.
            if (qualifier->left.integer != -1)
                mView.AddItem(depth + 1, 2, QString::number(qualifier->left.integer), item);
            const ASTNode* selector = qualifier->right.node;
            if (selector && selector->nodeType == ASTNode::DataSetSelector) {
                void* set = mView.AddItem(depth + 1, 2, QStringLiteral("DataSet"), item);
                mView.AddItem(depth + 2, 2, QStringLiteral("Type %1").arg(selector->left.integer), set);
                mView.AddItem(depth + 2, 2, QStringLiteral("Number %1").arg(selector->right.integer), set);
            }
        }
        return;
    }
    case ASTNode::AbsBars:
    case ASTNode::UnaryPlus:
    case ASTNode::UnaryMinus:
    case ASTNode::Parens: {
        const QString texts[]
            = { QStringLiteral("| |"), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("()") };
        // AbsBars, UnaryPlus and UnaryMinus must stay consecutive kinds in this order, as their
        // distance from AbsBars is the index: UnaryMinus gives 2 and so the minus. Parens is
        // picked by name and may lie elsewhere.
        const QString& text = kind == ASTNode::Parens ? texts[3] : texts[kind - ASTNode::AbsBars];
        Show(node->left.node, depth + 1, Add(node, depth, 1, text, parent));
        return;
    }
    case ASTNode::FunctionCall:
    case ASTNode::UserFunctionCall:
        Show(node->right.node, depth + 1, Add(node, depth, 3, Name(node->left.symbol), parent));
        return;
    case ASTNode::Xform: {
        const ZCalcTransformBinding* binding = node->left.binding;
        const QString name = binding ? Text(binding->FunctionName()) : QString();
        // A binding with a precomputed source shows a star after the function name and the source
        // id in the first child item. The arguments follow as further children either way.
        const bool precomputed = binding && !binding->mPrecomputedSourceId.isNull();
        void* item = Add(node, depth, 5, precomputed ? name + QLatin1Char('*') : name, parent);
        mView.AddItem(depth + 1, 5,
            precomputed ? QStringLiteral("Xform, DSID=") + binding->mPrecomputedSourceId.toString()
                        : QStringLiteral("Xform"),
            item);
        Show(node->right.node, depth + 1, item);
        return;
    }
    case ASTNode::Assignment:
        Show(node->right.node, depth + 1,
            Add(node, depth, 7, Name(node->left.symbol) + QStringLiteral(" = ") + ShortId(node->left.symbol),
                parent));
        return;
    case ASTNode::ExpressionString:
        Add(node, depth, 7, Text(node->left.text), parent);
        return;
    case ASTNode::BadAssignment: {
        void* item = Add(node, depth, 2, QuotedWhenNeeded(node->left.symbol), parent);
        // This mark comes after the one Add may have set from the cached state.
        mView.MarkItem(item, 13);
        Show(node->right.node, depth + 1, item);
        return;
    }
    case ASTNode::EmptyParam:
        mView.MarkItem(Add(node, depth, 0, QStringLiteral("empty"), parent), 13);
        return;
    case ASTNode::ModelRange:
    case ASTNode::ValueRange:
    case ASTNode::BranchIfThen:
    case ASTNode::BranchIfThEl:
    case ASTNode::BranchThenElse: {
        const char* names[]
            = { "ModelRange", "ValueRange", "BranchIfThen", "BranchIfThEl", "BranchThenElse" };
        // The index is the distance from ModelRange, so the five kinds must stay consecutive and
        // in the order of the names. A kind inserted among them would shift the labels and could
        // read past the array.
        void* item = Add(node, depth, 5, QString::fromLatin1(names[kind - ASTNode::ModelRange]), parent);
        Show(node->left.node, depth + 1, item);
        Show(node->right.node, depth + 1, item);
        return;
    }
    // Kinds without a case add no item, and nothing below them is shown.
    default:
        return;
    }
}

} // namespace

bool PrintDiagnostic(int line, const QString& message)
{
    QString text
        = line > 0 ? QStringLiteral("%1: error: ").arg(ZCalcScanner::LineCount()) + message : message;
    // The limit applies to the prefix and message together, so a long formula text loses its end,
    // including a closing line feed.
    qDebug().noquote() << text.left(DiagnosticLength);
    return true;
}

void DumpTree(const ASTNode* tree)
{
    // A null tree still prints one NULL line, whereas ShowTreeInView leaves the view untouched for
    // it.
    DumpNode(tree, 0, QString());
}

void ShowTreeInView(const ASTNode* tree, ICalcTreeView& view)
{
    TreeViewFiller filler(view);
    // The root item is added with a null parent at depth 0.
    filler.Show(tree, 0, nullptr);
}
