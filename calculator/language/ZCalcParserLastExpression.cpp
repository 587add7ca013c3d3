/*
 * Works on the last expression once it exists: it answers questions about its tree, hands it to a
 * scope, and rewrites or checks it again. It also builds expressions without parsing text, for
 * data sources and for bare names. Ownership runs through mOwnsLast, which is true while the
 * parser must delete the expression and is cleared when a scope accepts it. Builders here fill
 * mNodes, so each empties the list once an expression holds the tree.
 */
#include "calculator/language/ZCalcParser.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "calculator/checks/ZCalcChecker.h"
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/expressions/ZCalcFormulaRenderer.h"
#include "calculator/language/ZCalcFunctionTable.h"
#include "calculator/scopes/ZCalcDataSourceManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/FormulaTextHelpers.h"
#include "calculator/tree/SyntaxTree.h"
#include "calculator/tree/TreeDiagnostics.h"

namespace {

constexpr quint32 MarkedEditedFlag = 0x80;
constexpr quint32 SingleReferenceFlag = 0x4;

// Renders a subtree without direction marks, since the callers join the result into new formula
// text such as name=argument.
QString RenderedText(
    const ZCalcExpressionSettings& settings, const ASTNode* node, const ZCalcFunctionTable* table)
{
    ZCalcFormulaRenderer renderer(settings, node, nullptr, false, false, false, false, false);
    renderer.SetFunctionTable(table);
    renderer.SetDirectionMarks(false);
    QString text;
    renderer.ToInfixText(text);
    return text;
}

ZCalcExpressionSettings SettingsOf(const ZCalcExpression* expression)
{
    return expression ? expression->GetSettings() : ZCalcExpressionSettings();
}

} // namespace

int ZCalcParser::GetLastRootType() const
{
    const ASTNode* tree = GetLastTree();
    return tree ? int(tree->nodeType) : 0;
}

// The answer comes from the expression itself, not from mCheckResult, so it stays right for the
// stored expression even while a new parse changes the parser's own copy.
void ZCalcParser::GetLastCheckResult(ZCalcCheckResult& result) const
{
    if (mLastExpression) {
        result = mLastExpression->GetCheckResult();
        return;
    }
    result = ZCalcCheckResult();
    result.state = ZCalcCheckResult::NoTree;
}

ZCalcSymbol* ZCalcParser::GetLastTarget(bool real) const
{
    const ASTNode* tree = GetLastTree();
    // In these three kinds left holds the target symbol. For other kinds it may hold a node or a
    // number, so it must not be read as a symbol.
    if (!tree
        || (tree->nodeType != ASTNode::FunctionDefinition && tree->nodeType != ASTNode::Assignment
            && tree->nodeType != ASTNode::BadAssignment))
        return nullptr;
    ZCalcSymbol* symbol = tree->left.symbol;
    // A detached parse leaves the copy in the tree; with real set, the caller gets the symbol that
    // the copy stands for.
    if (real && symbol && symbol == mDetachedTarget)
        return symbol->partner;
    return symbol;
}

// Yields the id of the symbol the formula refers to, not of the one it assigns: for a = b it is
// that of b. On false, id and defined are left untouched.
bool ZCalcParser::GetLastTargetId(QUuid& id, bool& defined) const
{
    if (!mLastExpression || !(mCheckResult.checkFlags & SingleReferenceFlag))
        return false;
    const ASTNode* tree = GetLastTree();
    const ASTNode* reference = tree;
    // Steps through assignments to their right side and stops at any other kind, so 2*b gives no
    // reference.
    while (reference && reference->nodeType != ASTNode::MeasRef)
        reference = reference->nodeType == ASTNode::Assignment ? reference->right.node : nullptr;
    const ZCalcSymbol* symbol = reference ? reference->left.symbol : nullptr;
    if (!symbol)
        return false;
    id = symbol->id;
    defined = symbol->definition != nullptr;
    return true;
}

void ZCalcParser::MarkLastExpressionEdited()
{
    if (mLastExpression)
        mLastExpression->AddFlags(MarkedEditedFlag, 0);
}

// Returns -1 without an expression, otherwise the renderer's own result. Unlike RenderedText it
// passes on the check result and leaves the direction marks at their default.
int ZCalcParser::GetLastInfixText(QString& out) const
{
    if (!mLastExpression)
        return -1;
    ZCalcFormulaRenderer renderer(mLastExpression->GetSettings(), mLastExpression->GetTree(),
        &mLastExpression->GetCheckResult(), false, false, false, false, false);
    renderer.SetFunctionTable(mFunctionTable);
    return renderer.ToInfixText(out);
}

// Once a scope answers 0 it owns the last expression; otherwise the next reset deletes it.
int ZCalcParser::StoreExpression(int scopeId, int line, bool flag, const QUuid& sourceId,
    ZCalcParserLib::ICalculationTransactionInfo* info)
{
    ZCalcScopeContainer* scope = GetScope(scopeId);
    // An expression that a scope has already accepted is refused, because a second scope would
    // become a second owner.
    if (!scope || !mLastExpression || !mOwnsLast)
        return -1;
    int placed = -1;
    // An answer of 0 means accepted. The line starts at -1 and is whatever the scope writes there,
    // so a refusal that sets nothing returns -1.
    if (scope->SetExpressionAt(line, mLastExpression, 0, flag, sourceId, info, &placed) == 0)
        mOwnsLast = false;
    return placed;
}

int ZCalcParser::StoreExpressionInCurrentScope(
    int line, bool flag, const QUuid& sourceId, ZCalcParserLib::ICalculationTransactionInfo* info)
{
    return StoreExpression(mCurrentScope, line, flag, sourceId, info);
}

// Follows the same ownership rule as StoreExpression, but asks the scope to insert at the line
// where the other sets it.
int ZCalcParser::InsertExpression(int scopeId, int line, bool flag, const QUuid& sourceId,
    ZCalcParserLib::ICalculationTransactionInfo* info)
{
    ZCalcScopeContainer* scope = GetScope(scopeId);
    if (!scope || !mLastExpression || !mOwnsLast)
        return -1;
    int placed = -1;
    if (scope->InsertExpressionAt(line, mLastExpression, 0, flag, sourceId, info, &placed) == 0)
        mOwnsLast = false;
    return placed;
}

int ZCalcParser::AppendExpression(int scopeId)
{
    ZCalcScopeContainer* scope = GetScope(scopeId);
    if (!scope || !mLastExpression || !mOwnsLast)
        return -1;
    int placed = -1;
    // Here too a zero answer means success, so the negated test is the accepting case.
    if (!scope->AppendNewExpression(mLastExpression, placed))
        mOwnsLast = false;
    return placed;
}

// The parse result is not tested, because faulty or empty text leaves an expression as well and is
// stored like any other.
int ZCalcParser::ParseAndStore(const QString& text, int scopeId, int line, bool flag, const QUuid& sourceId,
    ZCalcParserLib::ICalculationTransactionInfo* info)
{
    ResetParse();
    Parse(text, false);
    return StoreExpression(scopeId, line, flag, sourceId, info);
}

// Adds a line that assigns to a data source but has no formula yet. It works on a local expression
// and leaves the last expression alone. Returns the line, or -1 if the source is unknown or the
// scope does not take it.
int ZCalcParser::AddDataSourceExpression(const QUuid& sourceId, int scopeId, bool alias)
{
    ZCalcSymbol* symbol = mScopeSet ? mScopeSet->FindDataSourceById(sourceId) : nullptr;
    if (!symbol)
        return -1;
    if (alias) {
        ZCalcSymbol* plain = MakeScopeAlias(symbol, scopeId, true);
        if (!plain)
            return -1;
        // The links go both ways, so the alias leads to the data-source symbol and back. From here
        // on the line is built for the alias.
        plain->partner = symbol;
        symbol->partner = plain;
        symbol = plain;
    }
    // MakeBadAssignment copies the span into the node, so it is zeroed for the call and then put
    // back, which keeps the error place of the last parse.
    const std::array<int, 4> span = mErrorSpan;
    mErrorSpan[1] = 0;
    mErrorSpan[3] = 0;
    ASTNode* root = MakeBadAssignment(symbol, "");
    mErrorSpan = span;
    ZCalcCheckResult check;
    check.checkFlags = 0x81;
    // The state of an assignment kept as text.
    check.state = 21;
    ZCalcExpressionSettings settings;
    GetExpressionSettings(settings);
    auto* expression = new ZCalcExpression(settings, root, check, sourceId);
    ClearNodeList(mNodes);
    int placed = -1;
    // Without a scope this block is skipped and the expression is deleted below. For the name
    // speed the cursor value is 5 + 1 = 6.
    if (ZCalcScopeContainer* scope = GetScope(scopeId)) {
        // The cursor goes behind "name =".
        root->right.node->right.integer = int(qstrlen(symbol->name)) + 1;
        root->evalState = ASTNode::CheckError;
        // A false answer means that the scope took the expression. It does not report the line, so
        // the line is found by comparing pointers.
        if (!scope->PlaceDataSourceExpression(expression, symbol, &sourceId)) {
            for (int i = 0; i < scope->GetLineCount() && placed < 0; ++i) {
                if (scope->GetLine(i)->GetWorkingExpression() == expression)
                    placed = i;
            }
            // The scope owns it now, and the null pointer makes the delete below do nothing. After
            // a refusal that delete is what releases the expression and its tree.
            expression = nullptr;
        }
    }
    delete expression;
    return placed;
}

// Builds target = function(source) directly from nodes and inserts it at the first blank line. The
// parser is reset before and after, so the earlier last expression is lost and none remains.
int ZCalcParser::AddFunctionOfSourceExpression(
    const ZDataToken& target, const ZDataToken& source, int functionId, int scopeId, bool alias)
{
    const QByteArray name = mFunctionTable ? mFunctionTable->GetName(functionId) : QByteArray();
    ZCalcSymbol* function = name.isEmpty() ? nullptr : FindFunctionSymbol(name.constData());
    ResetParse();
    // Without a usable function the call falls back to an empty line for the target, so its result
    // then follows AddDataSourceExpression.
    if (!function)
        return AddDataSourceExpression(target.GetEUID(), scopeId, alias);
    ZCalcSymbol* targetSymbol = mScopeSet ? mScopeSet->FindDataSourceById(target.GetEUID()) : nullptr;
    ZCalcSymbol* sourceSymbol = mScopeSet ? mScopeSet->FindDataSourceById(source.GetEUID()) : nullptr;
    // If no alias can be made, the data-source symbol itself stays the target, whereas
    // AddDataSourceExpression gives up in that case.
    if (alias && targetSymbol) {
        if (ZCalcSymbol* plain = MakeScopeAlias(targetSymbol, scopeId, true)) {
            plain->partner = targetSymbol;
            targetSymbol->partner = plain;
            plain->id = targetSymbol->id;
            targetSymbol = plain;
        }
    }
    ASTNode* argument = nullptr;
    if (sourceSymbol) {
        argument = MakeSymbolRef(sourceSymbol);
        // A unit type of -1 means that none was chosen, so the reference needs no qualifier. This
        // matches how MakeReferenceNode treats its unit code.
        if (source.GetUnitType() != -1) {
            ASTNode* qualifier = NewParseNode(ASTNode::RefQualifier);
            qualifier->left.integer = source.GetUnitType();
            argument->right.node = qualifier;
        }
    }
    int placed = -1;
    ZCalcScopeContainer* scope = GetScope(scopeId);
    // A missing target ends with -1, but a missing source does not: the call is then built with a
    // null argument.
    if (targetSymbol) {
        CreateLastExpression(MakeAssignment(targetSymbol, MakeCall(function, argument)), 0x81);
        ClearNodeList(mNodes);
        if (scope && mLastExpression && mOwnsLast
            && scope->InsertExpressionAt(
                   scope->FindFirstBlankLine(), mLastExpression, 0, false, target.GetEUID(), nullptr, &placed)
                == 0)
            mOwnsLast = false;
    }
    // Must follow the hand-over. If the scope accepted the expression, mOwnsLast is already false
    // and the reset leaves it alone; a refused one is still the parser's to drop.
    ResetParse();
    return placed;
}

bool ZCalcParser::BindDataSourceName(const QString& name, const QUuid& sourceId)
{
    return mScopeSet && mScopeSet->BindDataSourceName(name, sourceId);
}

ZCalcSymbol* ZCalcParser::FindDataSourceSymbol(const QString& name)
{
    return mScopeSet ? mScopeSet->FindDataSourceByName(name.toUtf8().constData()) : nullptr;
}

ZCalcScopeContainer* ZCalcParser::GetScope(int scopeId) const
{
    return mScopeSet ? mScopeSet->GetScope(scopeId) : nullptr;
}

// A null container removes the scope with that id and counts as success. Otherwise the container
// must be a ZCalcScopeContainer whose own id matches, so a scope cannot be installed under a
// foreign number.
bool ZCalcParser::RegisterScope(int scopeId, ZCalcParserLib::ICalculationScopeContainer* container)
{
    if (!mScopeSet)
        return false;
    if (!container) {
        mScopeSet->UnregisterScope(scopeId);
        return true;
    }
    auto* scope = dynamic_cast<ZCalcScopeContainer*>(container);
    if (!scope || scope->GetScopeId() != scopeId) {
        PrintDiagnostic(0, QStringLiteral("RegisterScope: no scope %1 to install").arg(scopeId));
        return false;
    }
    mScopeSet->RegisterScope(scope);
    return true;
}

void ZCalcParser::GetExpressionSettings(ZCalcExpressionSettings& settings) const
{
    settings.usesDeg = mUsesDegrees;
    settings.usesDC = mUsesDecimalComma;
    settings.usesTM = mUsesTM;
}

// Only a negative line has an effect, and it means the last tree. For other lines, or without a
// tree, the view is not touched and the result is false.
bool ZCalcParser::ShowLineTree(ICalcTreeView& view, int scopeId, int line)
{
    // The lines of a scope are shown once the scopes hold expressions.
    Q_UNUSED(scopeId);
    const ASTNode* tree = line < 0 ? GetLastTree() : nullptr;
    if (!tree)
        return false;
    ShowTreeInView(tree, view);
    return true;
}

bool ZCalcParser::SetLineCalculationOption(int value, int scopeId, int line)
{
    Q_UNUSED(value);
    Q_UNUSED(scopeId);
    Q_UNUSED(line);
    return false;
}

bool ZCalcParser::HasScope(int value, int scopeId)
{
    Q_UNUSED(value);
    return GetScope(scopeId) != nullptr;
}

void ZCalcParser::DumpDataSourceSymbols(bool mapped)
{
    if (ZCalcDataSourceManager* manager = mScopeSet ? mScopeSet->GetDataSourceManager() : nullptr)
        manager->DumpSymbols(mapped);
}

// Rewrites the text so that the name before the sign can be parsed, and reports that name with its
// class. The text may have been changed even when the result is false.
bool ZCalcParser::NormalizeAssignmentText(QString& text, QString& name, int& nameClass) const
{
    // Each line break becomes one blank, so the number of characters and all later positions stay
    // the same.
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray utf8 = text.toUtf8();
    int sign = -1;
    bool trimmed = false;
    int nameStart = 0;
    int nameEnd = 0;
    nameClass = SplitAssignment(utf8.constData(), sign, trimmed, nameStart, nameEnd);
    if (nameClass != 0) {
        const QByteArray rebuilt = QuoteNamePrefix(utf8.constData(), sign, nameStart, nameEnd, false);
        text = QString::fromUtf8(rebuilt);
        // The name is reported with both quotes: in "my speed"=2 the closing one is at 9, so the
        // first 10 characters are taken.
        name = QString::fromUtf8(rebuilt.left(rebuilt.indexOf('"', 1) + 1));
    } else if (trimmed && sign > 0) {
        text = QString::fromUtf8(JoinNamePrefix(utf8.constData(), sign, nameStart, nameEnd, false));
        name = QString::fromUtf8(utf8.mid(nameStart, nameEnd - nameStart));
        if (name.startsWith(QLatin1Char('"')))
            nameClass = ClassifyName(name.toUtf8().constData());
    } else {
        // With no sign, or with one at the very start, there is no name to judge. The text passes,
        // and name keeps what the caller put into it.
        if (sign <= 0)
            return true;
        name = QString::fromUtf8(utf8.left(sign));
        // A quoted name that contains an underscore is not classified here and keeps class 0.
        if (name.startsWith(QLatin1Char('"')) && !name.contains(QLatin1Char('_')))
            nameClass = ClassifyName(name.toUtf8().constData());
    }
    // Square brackets mark the names of data-source symbols, as in [speed], so a name containing
    // one is turned down.
    return !name.contains(QLatin1Char('[')) && !name.contains(QLatin1Char(']'));
}

// Ends a detached parse by putting the real symbol back into the tree. With copyState it also
// receives the type, value and name class that the copy holds; without it only the tree changes.
void ZCalcParser::RestoreTarget(bool copyState)
{
    if (!mDetachedTarget || !mDetachedTarget->partner)
        return;
    ZCalcSymbol* real = mDetachedTarget->partner;
    if (copyState) {
        real->stype = mDetachedTarget->stype;
        real->value = mDetachedTarget->value;
        real->nameClass = mDetachedTarget->nameClass;
    }
    // Writes to left without looking at the node kind, so the current tree must still be the
    // assignment that was detached.
    if (mLastExpression && mLastExpression->GetTree())
        mLastExpression->GetTree()->left.symbol = real;
}

// Produces directly what parsing a name followed by a bare sign would leave: a bad assignment with
// empty text, kept as text. No text is scanned, and false means that the name gave no symbol.
bool ZCalcParser::ParseNameDefinition(const QString& name, bool markEdited)
{
    const QByteArray utf8 = name.toUtf8();
    ZCalcSymbol* symbol = LookupSymbolForName(utf8.constData(), mCurrentScope, true);
    ResetParse();
    if (!symbol) {
        FreeAllNodes(mNodes);
        return false;
    }
    symbol->stype = ZCalcSymbol::Undefined;
    // Zeroed because MakeBadAssignment copies these entries as the error place, and a bare name
    // has no error.
    mErrorSpan[1] = 0;
    mErrorSpan[3] = 0;
    ASTNode* root = MakeBadAssignment(symbol, "");
    mCheckResult.state = ZCalcCheckResult::NameWithoutFormula;
    // Has to be set before the expression is created, since the flag reaches it through the check
    // result passed to the constructor.
    if (markEdited)
        mCheckResult.checkFlags |= MarkedEditedFlag;
    ZCalcExpressionSettings settings;
    settings.usesDeg = mUsesDegrees;
    settings.usesDC = mUsesDecimalComma;
    settings.usesTM = mUsesTM;
    mLastExpression = new ZCalcExpression(settings, root, mCheckResult);
    mOwnsLast = true;
    root->evalState = ASTNode::KeptAsText;
    ClearNodeList(mNodes);
    return true;
}

bool ZCalcParser::GetUndefinedSymbols(QStringList& out, int scopeId) const
{
    // Leaving out names that a line of the scope already holds as a bad assignment needs the scope's
    // lines.
    Q_UNUSED(scopeId);
    out.clear();
    for (int i = 0; i < mUndefinedSymbols.Size(); ++i) {
        const ZCalcSymbol* symbol = mUndefinedSymbols.At(i);
        if (symbol && symbol->name)
            out.append(QString::fromUtf8(symbol->name));
    }
    return !out.isEmpty();
}

// Splits the argument of a single function call off into its own assignment, as text only. Codes 0
// to 3 mean nothing was written: not a one-argument function, no tree, no such call, or more than
// one. Codes 4 and 5 fill out1 alone, and 6 fills both.
int ZCalcParser::SplitFunctionArgument(int functionId, const QString& name, QString& out1, QString& out2)
{
    if (ZCalcFunctionTable::GetArgumentCount(functionId) != 1)
        return 0;
    ASTNode* root = mLastExpression ? mLastExpression->GetTree() : nullptr;
    if (!root)
        return 1;
    ZCalcNodeList calls;
    CollectNodesOfType(root, ASTNode::FunctionCall, ASTNode::BadNode, calls);
    ASTNode* call = nullptr;
    int found = 0;
    for (ASTNode* node : qAsConst(calls)) {
        if (node->left.symbol && node->left.symbol->ftype == functionId) {
            call = node;
            ++found;
        }
    }
    if (found == 0)
        return 2;
    if (found > 1)
        return 3;
    const ZCalcExpressionSettings settings = SettingsOf(mLastExpression);
    // Rendered before the call node is altered below, because that step cuts the argument off the
    // node.
    const QString argument = RenderedText(settings, call->right.node, mFunctionTable);
    // If the call is the whole formula, only the function is dropped: f(x) with the name t gives
    // t=x, and y=f(x) in the next case gives y=x.
    if (call == root) {
        out1 = name + QLatin1Char('=') + argument;
        return 5;
    }
    if (root->nodeType == ASTNode::Assignment && root->right.node == call && root->left.symbol) {
        out1 = QString::fromUtf8(root->left.symbol->name) + QLatin1Char('=') + argument;
        return 4;
    }
    ZCalcSymbol* replacement = LookupSymbolForName(name.toUtf8().constData(), mCurrentScope, true);
    // The node is turned into a plain reference just for the rendering and is then restored, so
    // the expression ends unchanged. With the name t, y=2*f(x) gives y=2*t in out1 and t=x in
    // out2.
    const ASTNode saved = *call;
    call->nodeType = ASTNode::MeasRef;
    call->left.symbol = replacement;
    // The right side of a reference is read as its qualifier, so the argument must not stay there
    // while the tree is rendered.
    call->right.node = nullptr;
    call->wsCount[0] = 0;
    out1 = RenderedText(settings, root, mFunctionTable);
    *call = saved;
    out2 = name + QLatin1Char('=') + argument;
    return 6;
}

// Needs a last expression, which both callers make sure of. The null list leaves mUndefinedSymbols
// as the parse filled it, while mLastIsConstant and mCheckResult are brought up to date with the
// changed tree.
void ZCalcParser::CheckLastExpressionAgain()
{
    ZCalcChecker checker;
    InitChecker(checker);
    checker.allowMeasurements = mAllowMeasurements;
    mLastIsConstant = mLastExpression->Check(checker, nullptr, true);
    mCheckResult = mLastExpression->GetCheckResult();
}

// Despite its name it checks again only if RewriteNegCalls reports a change to the tree; otherwise
// it returns false and the earlier result stands.
bool ZCalcParser::RecheckLastExpression()
{
    ASTNode* root = mLastExpression ? mLastExpression->GetTree() : nullptr;
    if (!root || !RewriteNegCalls(root))
        return false;
    CheckLastExpressionAgain();
    return true;
}

bool ZCalcParser::RetargetLastExpression(const QString& name, int scopeId)
{
    ASTNode* root = mLastExpression ? mLastExpression->GetTree() : nullptr;
    ZCalcScopeContainer* scope = mScopeSet ? mScopeSet->GetScope(scopeId) : nullptr;
    ZCalcSymbol* symbol = root && scope ? scope->LookupSymbol(name.toUtf8().constData()) : nullptr;
    if (!symbol)
        return false;
    // For an existing assignment only the target is exchanged. The right side stays the same and
    // no new check is run, so mCheckResult remains that of the old target.
    if (root->nodeType == ASTNode::Assignment || root->nodeType == ASTNode::BadAssignment) {
        root->left.symbol = symbol;
        return true;
    }
    // A bare formula such as x+1 becomes y=x+1 by wrapping. Only the new assignment node is in
    // mNodes, and the list is emptied because the expression holds it now. The tree has a new
    // root, so it is checked again.
    mLastExpression->WrapTree(MakeAssignment(symbol, root));
    ClearNodeList(mNodes);
    CheckLastExpressionAgain();
    return true;
}
