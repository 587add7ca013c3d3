/*
 * Rebuilds formula trees from saved XML and tracks which loaded lines still wait for symbols.
 * LoadTree starts the recursion: ReadNode checks the kind and the limits, ReadByKind fills in the
 * fields and children, and references and calls are resolved to symbols through the parser and its
 * scope set. Unreadable values fall back to defaults, while a tree beyond the limits is dropped as
 * a whole. For dependencies, AddPending stores the symbols a line awaits, SymbolDefined strikes
 * them off, and TakeReady hands out lines that await nothing more. The decimal mode must be set
 * before loading, because it changes number texts as they are read.
 */
#include "calculator/scopes/ZCalcScopeSerializationContext.h"

#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/language/CalcFunctionTypes.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/scopes/CalcXmlNames.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/CalcText.h"
#include "calculator/tree/SyntaxTree.h"
#include "calculator/tree/SyntaxTreeLimits.h"
#include "framework/core/format/LabelTexts.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDomElement>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// A saved integer: the default when the attribute is missing, 0 when it is no number of the range.
qint64 ReadTreeInteger(
    const QDomElement& element, const QString& name, qint64 low, qint64 high, qint64 missing)
{
    // A missing attribute and an unreadable one differ: the first gives the caller's default, the
    // second gives 0 even when that default is something else.
    if (!element.hasAttribute(name))
        return missing;
    const QByteArray text = element.attribute(name).trimmed().toLatin1();
    const char* begin = text.constData();
    const char* end = begin + text.size();
    // std::from_chars does not accept a leading plus sign, so it is stepped over.
    if (begin != end && *begin == '+')
        ++begin;
    qint64 value = 0;
    const std::from_chars_result read = std::from_chars(begin, end, value);
    // The whole text has to be consumed: "12" reads as 12, but "12a" stops early and gives 0.
    if (read.ec != std::errc() || read.ptr != end || value < low || value > high)
        return 0;
    return value;
}

qint32 ReadTreeInt32(const QDomElement& element, const QString& name, qint32 missing)
{
    return static_cast<qint32>(ReadTreeInteger(
        element, name, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), missing));
}

// C notation whatever the locale; what does not parse reads as 0.
double ReadTreeDouble(const QDomElement& element, const QString& name)
{
    // "1.5" reads as 1.5, while "1,5" stops at the comma and gives 0, so the value must be saved
    // with a point whatever separator the formula text uses.
    const QByteArray text
        = element.hasAttribute(name) ? element.attribute(name).trimmed().toLatin1() : QByteArray("0.0");
    const char* begin = text.constData();
    const char* end = begin + text.size();
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(begin, end, value);
    return read.ec == std::errc() && read.ptr == end ? value : 0.0;
}

// A node has four counts, so a longer list is ignored as a whole. A shorter one sets just its own
// entries: "1,0,x" gives 1, 0 and 0 and leaves the fourth as it was.
void ReadTreeCounts(const QDomElement& element, ASTNode* node)
{
    const QStringList parts = element.attribute(CalcXmlNames::WSCount).split(QLatin1Char(','));
    if (!element.hasAttribute(CalcXmlNames::WSCount) || parts.size() > 4)
        return;
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const ushort count = parts.at(i).toUShort(&ok);
        node->wsCount[i] = static_cast<quint8>(ok ? count : 0);
    }
}

// The ranges rest on the order of the ASTNode enumerators; a kind inserted inside one of them
// would be read here as having two children.
bool IsTwoChildKind(quint32 kind)
{
    return (kind >= ASTNode::Plus && kind <= ASTNode::ImplicitTimes)
        || (kind >= ASTNode::Power && kind <= ASTNode::LessEqual) || kind == ASTNode::StatementList
        || (kind >= ASTNode::ValueRange && kind <= ASTNode::BranchThenElse);
}

// Replaces the first occurrence of a separator in a C text.
void SwapFirstSeparator(char* text, char from, char to)
{
    // A null text ends the loop at once, so callers need not test for it.
    for (char* c = text; c && *c; ++c) {
        if (*c == from) {
            *c = to;
            return;
        }
    }
}

} // namespace

ZCalcScopeSerializationContext::ZCalcScopeSerializationContext(
    ZCalcParser* parser, int scopeId, double rulesVersion)
    : mParser(parser)
    , mScopeId(scopeId)
    , mRulesVersion(rulesVersion)
{
    // Names from the constants scope are collected so that ResolveReference does not search for a
    // data source, or report an error, when a constant has no id. While the constants scope itself
    // is being loaded, the list stays empty.
    ZCalcScopeSet* scopes = parser ? parser->GetScopeSet() : nullptr;
    ZCalcScopeContainer* constants = scopes && scopeId != ZCalcScopeSet::ConstantsScope
        ? scopes->GetScope(ZCalcScopeSet::ConstantsScope)
        : nullptr;
    if (constants)
        constants->ListSymbolNames(mKnownNames);
}

ZCalcScopeSerializationContext::~ZCalcScopeSerializationContext()
{
    Clear();
}

// Sets root to null unless a tree was read; on success the caller owns the tree. NoTree covers
// both an expression without a tree element and one whose top node has an unusable kind.
ZCalcScopeSerializationContext::LoadResult ZCalcScopeSerializationContext::LoadTree(
    const QDomElement& expression, ASTNode*& root)
{
    root = nullptr;
    const QDomElement first = expression.firstChildElement(CalcXmlNames::ASTNode);
    if (first.isNull())
        return NoTree;
    // The counters belong to one tree, so they start afresh for each expression.
    mReadDepth = 0;
    mReadNodes = 0;
    mOverLimits = false;
    ASTNode* tree = ReadNode(first);
    // Nodes above the point where a limit was hit still come back, partly filled. That remainder
    // is freed and not used, since it would stand for a different formula.
    if (mOverLimits) {
        FreeTree(tree);
        ZCalcParser::PrintError(0,
            QStringLiteral("A saved formula tree is deeper or larger than a formula may be; the line keeps "
                           "its text only"));
        return OverLimits;
    }
    root = tree;
    return tree ? TreeRead : NoTree;
}

ASTNode* ZCalcScopeSerializationContext::ReadNode(const QDomElement& element)
{
    if (element.isNull() || mOverLimits)
        return nullptr;
    // A missing kind reads as -1 and is rejected, like any value outside the known kinds, before a
    // node is made.
    const qint32 kind = ReadTreeInt32(element, CalcXmlNames::Type, -1);
    if (kind < int(ASTNode::Number) || kind > int(ASTNode::EmptyParam))
        return nullptr;
    // Depth and total count are capped separately: the first bounds the recursion, the second a
    // wide tree. Once the flag is set, every further call returns null, so reading ends quickly.
    if (mReadDepth >= SyntaxTreeLimits::MaxTreeDepth || mReadNodes >= SyntaxTreeLimits::MaxTreeNodes) {
        mOverLimits = true;
        return nullptr;
    }
    ++mReadDepth;
    ++mReadNodes;
    ASTNode* node = NewNode(static_cast<quint32>(kind), nullptr);
    ReadTreeCounts(element, node);
    // The separator replaces the fourth count, so it has to be stored after ReadTreeCounts.
    if (kind == ASTNode::ArgList && element.hasAttribute(CalcXmlNames::ArgSep)) {
        const QString separator = element.attribute(CalcXmlNames::ArgSep);
        node->wsCount[3] = separator.isEmpty() ? 0 : static_cast<quint8>(separator.at(0).toLatin1());
    }
    ReadByKind(node, element);
    // The depth drops again when the subtree is done, while the node count keeps growing for the
    // whole tree.
    --mReadDepth;
    return node;
}

// Returns null at a limit, so callers have to accept a missing child; the raised flag then makes
// LoadTree discard the tree.
ASTNode* ZCalcScopeSerializationContext::MakeNode(quint32 kind)
{
    // A child of the node being read, under the same caps as one read from the file.
    if (mReadDepth >= SyntaxTreeLimits::MaxTreeDepth || mReadNodes >= SyntaxTreeLimits::MaxTreeNodes) {
        mOverLimits = true;
        return nullptr;
    }
    ++mReadNodes;
    return NewNode(kind, nullptr);
}

// Which members of left and right get filled depends on the kind, and later code has to read them
// by the same kind. A null element passed to ReadNode gives a null child.
void ZCalcScopeSerializationContext::ReadByKind(ASTNode* node, const QDomElement& element)
{
    const QDomElement first = element.firstChildElement(CalcXmlNames::ASTNode);
    const QDomElement last = element.lastChildElement(CalcXmlNames::ASTNode);
    switch (node->nodeType) {
    case ASTNode::Number:
    case ASTNode::NumberDegrees:
        node->left.number = ReadTreeDouble(element, CalcXmlNames::Value);
        ReadLiteralText(node, element, true);
        return;
    case ASTNode::Infinity:
        node->left.sign = static_cast<qint8>(ReadTreeInt32(element, CalcXmlNames::Value, 0));
        ReadLiteralText(node, element, false);
        return;
    case ASTNode::MeasRef:
        ReadReference(node, element);
        return;
    case ASTNode::RefQualifier:
        node->left.integer = ReadTreeInt32(element, CalcXmlNames::BaseUnit, 0);
        node->right.node = ReadNode(last);
        // Without a child element, the data set may be given as an attribute of the qualifier
        // itself. A nonzero number is turned into the selector node that a child would have
        // produced: DataSetID 3 gives a selector with left 1 and right 3.
        if (last.isNull()) {
            const qint32 dataSet = ReadTreeInt32(element, CalcXmlNames::DataSetID, 0);
            if (ASTNode* selector = dataSet != 0 ? MakeNode(ASTNode::DataSetSelector) : nullptr) {
                selector->left.integer = 1;
                selector->right.integer = dataSet;
                node->right.node = selector;
            }
        }
        return;
    case ASTNode::DataSetSelector:
        node->left.integer = ReadTreeInt32(element, CalcXmlNames::DataGroup, 0);
        // A missing number becomes 4095, whereas a negative or unreadable one becomes 0.
        node->right.integer = static_cast<qint32>(ReadTreeInteger(
            element, CalcXmlNames::DataGroupNumber, 0, std::numeric_limits<qint32>::max(), 4095));
        return;
    case ASTNode::ArgList: {
        if (first.isNull())
            return;
        const QDomElement second = first.nextSiblingElement(CalcXmlNames::ASTNode);
        node->left.node = ReadNode(first);
        node->right.node = second.isNull() ? nullptr : ReadNode(second);
        // A part that reads as nothing is an omitted argument, as the parser makes it: left out, the
        // saved list would read back with the other part in its place.
        if (!node->left.node)
            node->left.node = MakeNode(ASTNode::EmptyParam);
        if (!node->right.node)
            node->right.node = MakeNode(ASTNode::EmptyParam);
        return;
    }
    case ASTNode::ModelRange:
        node->left.node = ReadNode(first);
        // A lone child is both first and last, so it fills only the left side.
        if (!first.isNull() && first != last)
            node->right.node = ReadNode(last);
        return;
    case ASTNode::AbsBars:
    case ASTNode::UnaryPlus:
    case ASTNode::UnaryMinus:
    case ASTNode::Parens:
        node->left.node = ReadNode(first);
        return;
    case ASTNode::FunctionCall:
    case ASTNode::Xform:
        ReadCall(node, element);
        return;
    case ASTNode::UserFunctionCall:
        node->left.symbol = mParser
            ? mParser->FindFunctionSymbol(element.attribute(CalcXmlNames::Name).toUtf8().constData())
            : nullptr;
        node->right.node = ReadNode(last);
        return;
    case ASTNode::FunctionDefinition: {
        const QByteArray name = element.attribute(CalcXmlNames::Name).toUtf8();
        ZCalcScopeSet* scopes = mParser ? mParser->GetScopeSet() : nullptr;
        // Data sources are searched first. Only a name without a leading bracket may then be
        // looked up as a symbol of this scope, because brackets mark the name of a data source.
        ZCalcSymbol* symbol = scopes && element.hasAttribute(CalcXmlNames::Name)
            ? scopes->FindDataSourceByName(name.constData())
            : nullptr;
        if (!symbol && mParser && element.hasAttribute(CalcXmlNames::Name) && !name.startsWith('['))
            symbol = mParser->LookupSymbolForName(name.constData(), mScopeId, false);
        node->left.symbol = symbol;
        node->right.node = ReadNode(last);
        return;
    }
    case ASTNode::Assignment:
    case ASTNode::BadAssignment: {
        bool missing = false;
        // The target is resolved as belonging to this scope, so that loading an assignment does
        // not attach it to a symbol of the same name elsewhere.
        node->left.symbol = ResolveReference(element, CalcXmlNames::Name, true, true, missing);
        node->right.node = ReadNode(last);
        return;
    }
    case ASTNode::ExpressionString:
        // The text is a copy that belongs to the node. The error length goes into the fourth
        // count, replacing what ReadTreeCounts put there.
        node->left.text = CalcDupText(element.attribute(CalcXmlNames::String).toUtf8());
        node->right.integer = ReadTreeInt32(element, CalcXmlNames::ErrCol, 0);
        node->wsCount[3] = static_cast<quint8>(ReadTreeInt32(element, CalcXmlNames::ErrLen, 0));
        return;
    case ASTNode::EmptyParam:
        return;
    default:
        if (IsTwoChildKind(node->nodeType)) {
            node->left.node = ReadNode(first);
            // One child is read once: reading it as both operands doubles the work at every level.
            if (!first.isNull() && first != last)
                node->right.node = ReadNode(last);
        }
        return;
    }
}

// Keeps the number as it was typed, next to its value. Only this text is converted between
// separators; the value was already read in C notation. Without the attribute the node has no
// text.
void ZCalcScopeSerializationContext::ReadLiteralText(ASTNode* node, const QDomElement& element, bool convert)
{
    if (!element.hasAttribute(CalcXmlNames::String))
        return;
    node->right.text = CalcDupText(element.attribute(CalcXmlNames::String).toUtf8());
    if (!convert)
        return;
    if (mDecimalMode == CommaToPoint)
        SwapFirstSeparator(node->right.text, ',', '.');
    else if (mDecimalMode == PointToComma)
        SwapFirstSeparator(node->right.text, '.', ',');
}

void ZCalcScopeSerializationContext::ReadReference(ASTNode* node, const QDomElement& element)
{
    bool missing = false;
    ZCalcSymbol* symbol = ResolveReference(element, CalcXmlNames::Name, true, false, missing);
    // An unresolved reference keeps a readable text in place of a symbol. Its qualifier children
    // are not read as nodes, because UnresolvedReferenceText already works them into that text.
    if (!symbol) {
        node->right.text = CalcDupText(UnresolvedReferenceText(element).toUtf8());
        return;
    }
    node->left.symbol = symbol;
    node->right.node = ReadNode(element.lastChildElement(CalcXmlNames::ASTNode));
}

void ZCalcScopeSerializationContext::ReadCall(ASTNode* node, const QDomElement& element)
{
    // Both saved call kinds end up as FunctionCall, so the rest of the program sees one form.
    node->nodeType = ASTNode::FunctionCall;
    const qint32 functionId = ReadTreeInt32(element, CalcXmlNames::FuncType, -1);
    node->left.symbol = mParser && element.hasAttribute(CalcXmlNames::Name)
        ? mParser->FindFunctionSymbol(element.attribute(CalcXmlNames::Name).toUtf8().constData())
        : nullptr;
    // A call saved under another formula language reads as the same function of the current one.
    if (ZCalcManager* manager = ZCalcManager::Instance(); manager && functionId >= 0)
        node->left.symbol = manager->GetLocalizedFunctionSymbol(functionId, node->left.symbol);
    node->right.node = ReadNode(element.lastChildElement(CalcXmlNames::ASTNode));
    // The arguments must already be read at this point, since the migration changes the first of
    // them.
    if (functionId == ZCalcParserLib::FuncSmooth && mRulesVersion == 1.0)
        MigrateSmoothWidth(node);
}

// Turns the even widths of rules version 1.0 into odd ones. 2, 3 and 4 become 5, 6 becomes 7, and
// 7 stays. A width that is not a literal whole number, such as a variable or 2.5, is left alone.
void ZCalcScopeSerializationContext::MigrateSmoothWidth(ASTNode* call) const
{
    const ASTNode* arguments = call->right.node;
    ASTNode* width = arguments && arguments->nodeType == ASTNode::ArgList ? arguments->left.node : nullptr;
    if (!width || width->nodeType != ASTNode::Number || !std::isfinite(width->left.number)
        || std::floor(width->left.number) != width->left.number)
        return;
    const double n = width->left.number;
    if (n >= 2 && n <= 4) {
        width->left.number = 5;
        if (width->right.text && width->right.text[0])
            width->right.text[0] = '5';
        return;
    }
    if (std::fmod(n, 2.0) != 0.0)
        return;
    // Value and text are changed together; otherwise the formula would show one width and compute
    // with another.
    width->left.number = n + 1;
    // Written out whole: advancing the text's last character fails for texts such as 6e0.
    if (width->right.text) {
        CalcFreeText(width->right.text);
        width->right.text = CalcDupText(QByteArray::number(n + 1, 'f', 0));
    }
}

// Finds the symbol a saved name stands for. A bracketed name is looked up by its id when useId is
// set; other names go to the data sources first and then to this scope's symbols. The missing flag
// is raised only when the lookup by id fails, so a null result alone does not mean a lost data
// source.
ZCalcSymbol* ZCalcScopeSerializationContext::ResolveReference(
    const QDomElement& element, const QString& attribute, bool useId, bool assignmentTarget, bool& missing)
{
    missing = false;
    if (!element.hasAttribute(attribute))
        return nullptr;
    const QString nameText = element.attribute(attribute);
    const QByteArray name = nameText.toUtf8();
    QUuid id;
    if (useId && element.hasAttribute(CalcXmlNames::EUID)) {
        id = QUuid(element.attribute(CalcXmlNames::EUID));
        // A null id is repaired through a calculated source of the same name. Names of constants
        // are exempt, as they need no source.
        if (id.isNull() && !mKnownNames.contains(nameText)) {
            id = DataSourceBridge::FindCalculatedSourceId(nameText);
            if (id.isNull())
                ZCalcParser::PrintError(0,
                    QStringLiteral("Attempt to load an expression symbol named ") + nameText
                        + QStringLiteral(" fails because it has a NullDataSourceID"));
        }
    }
    if (!mParser)
        return nullptr;
    ZCalcScopeSet* scopes = mParser->GetScopeSet();
    const bool bracketed = name.startsWith('[');
    ZCalcSymbol* symbol = nullptr;
    // The id decides here and not the name, so a data source that was renamed since the save is
    // still found.
    if (useId && bracketed) {
        symbol = scopes ? scopes->FindDataSourceById(id) : nullptr;
        if (!symbol) {
            missing = true;
            ZCalcParser::PrintError(0,
                QStringLiteral("Unable to find the expression's Data Source dependency symbol named ")
                    + nameText);
            return nullptr;
        }
    } else {
        symbol = scopes ? scopes->FindDataSourceByName(name.constData()) : nullptr;
        if (!symbol && !bracketed) {
            symbol = mParser->LookupSymbolForName(name.constData(), mScopeId, false);
            // A lookup may return a symbol of another scope. That will do for reading a value, but
            // an assignment must write to its own scope, so the name is looked up there instead.
            if (symbol && assignmentTarget && symbol->scope != mScopeId) {
                ZCalcScopeContainer* own = scopes ? scopes->GetScope(mScopeId) : nullptr;
                symbol = own ? own->LookupSymbol(name.constData()) : nullptr;
            }
        }
    }
    // The saved id is put on the symbol whichever lookup found it.
    if (symbol && useId)
        symbol->id = id;
    return symbol;
}

// Builds what is shown for a reference that could not be resolved. A name [Speed] whose qualifier
// has no unit and a selector of group 2, number 3 becomes "[Speed, 2:3]".
QString ZCalcScopeSerializationContext::UnresolvedReferenceText(const QDomElement& element)
{
    // In brackets, as a missing source is shown: saved as its name, a bare word would read back as a
    // new variable of that name.
    if (!element.hasAttribute(CalcXmlNames::Name))
        return QStringLiteral("[Unknown]");
    QString name = element.attribute(CalcXmlNames::Name);
    const QDomElement qualifier = element.firstChildElement(CalcXmlNames::ASTNode);
    QString unit;
    if (!qualifier.attribute(CalcXmlNames::BaseUnit).isEmpty())
        unit = ZHWResourceInfo::Instance().GetUnitName(ReadTreeInt32(qualifier, CalcXmlNames::BaseUnit, 0));
    QString group;
    const QDomElement selector = qualifier.firstChildElement(CalcXmlNames::ASTNode);
    if (!selector.isNull()) {
        const qint32 kind = ReadTreeInt32(selector, CalcXmlNames::DataGroup, 0);
        const qint64 number = ReadTreeInteger(
            selector, CalcXmlNames::DataGroupNumber, 0, std::numeric_limits<qint32>::max(), 4095);
        // A run name is asked for only with group 1; if none is found, the plain pair of numbers
        // stands in for it.
        if (kind == 1)
            DataSourceBridge::GetRunName(static_cast<qint32>(number), group);
        if (group.isEmpty())
            group = QStringLiteral("%1:%2").arg(kind).arg(number);
    }
    // With neither unit nor group to add, the name is returned exactly as saved.
    if (unit.isEmpty() && group.isEmpty())
        return name;
    // Outer brackets come off first, because the closing line adds a pair around the whole label;
    // they would be doubled otherwise.
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')) && name.size() >= 2)
        name = name.mid(1, name.size() - 2);
    if (!unit.isEmpty())
        name = BuildMeasurementLabel(name, unit, false, false);
    return QLatin1Char('[') + name + (group.isEmpty() ? QString() : QStringLiteral(", ") + group)
        + QLatin1Char(']');
}

// A file written with commas and read where points are used gives CommaToPoint, so "3,5" becomes
// "3.5". When both sides agree, texts stay untouched.
void ZCalcScopeSerializationContext::SetDecimalMode(bool fileUsesComma, bool programUsesComma)
{
    if (fileUsesComma == programUsesComma)
        mDecimalMode = NoConversion;
    else
        mDecimalMode = programUsesComma ? PointToComma : CommaToPoint;
}

// Returns false and leaves state unchanged when nothing is stored for the line, so a stored 0 can
// be told from no entry.
bool ZCalcScopeSerializationContext::FindValidity(const ZCalcScopedExpression* line, int& state) const
{
    const auto found = mValidity.constFind(line);
    if (found == mValidity.constEnd())
        return false;
    state = found.value();
    return true;
}

bool ZCalcScopeSerializationContext::FindUnknownChar(const ZCalcScopedExpression* line, QChar& c) const
{
    const auto found = mUnknownChar.constFind(line);
    if (found == mUnknownChar.constEnd())
        return false;
    c = found.value();
    return true;
}

// A second call for the same line replaces its earlier list.
void ZCalcScopeSerializationContext::AddPending(int lineIndex, const ZCalcSymbolList& awaited)
{
    mPending.insert(lineIndex, awaited);
}

// Takes out symbols that are already defined. No later SymbolDefined call need come for them, and
// a line still waiting for one could then stay pending. The inner loop removes repeated entries as
// well.
void ZCalcScopeSerializationContext::DropDefinedSymbols(ZCalcSymbolList& symbols) const
{
    for (int i = 0; i < mDefined.Size(); ++i) {
        while (symbols.RemoveOne(mDefined.At(i))) { }
    }
}

// Returns whether any line is ready, including lines released by earlier calls; a null symbol only
// asks that question.
bool ZCalcScopeSerializationContext::SymbolDefined(ZCalcSymbol* symbol)
{
    if (!symbol)
        return !mReady.isEmpty();
    // Only a symbol without a partner is relinked, and it is released under its own pointer as
    // well. Once a partner is there, lines waiting for the partner are released too.
    if (!symbol->partner)
        ReleaseSymbol(symbol, true);
    // The relink may just have given the symbol its partner.
    if (symbol->partner)
        ReleaseSymbol(symbol->partner, false);
    mDefined.AppendUnique(symbol);
    return !mReady.isEmpty();
}

// Strikes the symbol off every pending list and moves lines whose list is now empty to mReady. A
// line waiting for a and b stays pending when a arrives and is released with b.
bool ZCalcScopeSerializationContext::ReleaseSymbol(ZCalcSymbol* symbol, bool relink)
{
    if (relink)
        RelinkSymbol(symbol);
    bool released = false;
    for (auto entry = mPending.begin(); entry != mPending.end();) {
        while (entry.value().RemoveOne(symbol)) { }
        if (entry.value().IsEmpty()) {
            mReady.append(entry.key());
            // erase returns the following entry, so the iterator is advanced only in the other
            // branch; doing both would skip a line.
            entry = mPending.erase(entry);
            released = true;
        } else {
            ++entry;
        }
    }
    return released;
}

// Each line is handed out once, the most recently released first. -1 means none is ready, which no
// line index can be.
int ZCalcScopeSerializationContext::TakeReady()
{
    return mReady.isEmpty() ? -1 : mReady.takeLast();
}

bool ZCalcScopeSerializationContext::RelinkSymbol(ZCalcSymbol* symbol)
{
    ZCalcScopeSet* scopes = mParser ? mParser->GetScopeSet() : nullptr;
    return scopes && scopes->RelinkDataSourceSymbol(symbol);
}

void ZCalcScopeSerializationContext::Clear()
{
    mPending.clear();
    mValidity.clear();
    mUnknownChar.clear();
    mReady.clear();
    mDefined.Clear();
}
