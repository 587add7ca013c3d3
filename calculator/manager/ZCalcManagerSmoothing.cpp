/*
 * Keeps smoothed versions of data sources as calculator expressions in a scope of their own, made
 * on first use. Creating and updating share one path: a syntax tree for the smoothing call is
 * built by hand rather than parsed from text, wrapped in an expression, checked and then placed on
 * a line of that scope. The owner id given at creation ties an entry to its line, and updating and
 * removing find the line again through it. General removal of an expression, by the scope and
 * index it reports, is here too.
 */
#include "calculator/manager/ZCalcManager.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "calculator/checks/ZCalcChecker.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/language/ZCalcParser.h"
#include "calculator/scopes/ZCalcDataSourceManager.h"
#include "calculator/scopes/ZCalcScopeContainer.h"
#include "calculator/scopes/ZCalcScopeSet.h"
#include "calculator/scopes/ZCalcScopedExpression.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/SyntaxTree.h"
#include "calculator/tree/ZCalcNodeList.h"

namespace {

// Each made node is registered, so that an abandoned build frees them all.
ASTNode* NewSmoothingNode(quint32 kind, ZCalcNodeList& nodes)
{
    return NewNode(kind, &nodes);
}

// Returns true only when the scope reports 0 for the placing. On false the callers here still own
// the expression and delete it; after true they leave it to the scope.
bool PlaceChecked(
    ZCalcScopeContainer& scope, int line, ZCalcExpression* expression, const QUuid& ownerId, int& placed)
{
    ZCalcChecker checker;
    InitChecker(checker);
    // The result of the check is not looked at here, so only the placing decides success.
    expression->Check(checker, nullptr, true);
    placed = -1;
    return scope.SetExpressionAt(line, expression, 0, false, ownerId, nullptr, &placed) == 0;
}

} // namespace

// Builds a tree and hands the caller a new, unchecked expression, or null. All lookups come before
// the first node is made, so their early returns have nothing to free.
ZCalcExpression* ZCalcManager::BuildSmoothedInputExpression(
    int points, const QUuid& sourceId, int unitCode, const QUuid& dataSetId)
{
    ZCalcScopeSet* scopes = mParser ? mParser->GetScopeSet() : nullptr;
    ZCalcDataSourceManager* sources = scopes ? scopes->GetDataSourceManager() : nullptr;
    if (!sources)
        return nullptr;
    const QByteArray name = mFunctionTokens.GetName(ZCalcParserLib::FuncSmooth);
    ZCalcSymbol* function = name.isEmpty() ? nullptr : mParser->FindFunctionSymbol(name.constData());
    ZCalcSymbol* source = sources->FindSymbolById(sourceId);
    if (!function || !source)
        return nullptr;
    qint32 group = 0;
    qint32 groupNumber = 0;
    // The tree stores a data set as a group and number pair, not as its id. A null id skips the
    // lookup and means no selector node; an id that is not found fails the build.
    if (!dataSetId.isNull() && !sources->FindDataSetGroup(false, sourceId, dataSetId, group, groupNumber))
        return nullptr;

    ZCalcNodeList nodes;
    ASTNode* call = NewSmoothingNode(ASTNode::FunctionCall, nodes);
    ASTNode* arguments = NewSmoothingNode(ASTNode::ArgList, nodes);
    ASTNode* number = NewSmoothingNode(ASTNode::Number, nodes);
    ASTNode* reference = NewSmoothingNode(ASTNode::MeasRef, nodes);
    ASTNode* qualifier = NewSmoothingNode(ASTNode::RefQualifier, nodes);
    ASTNode* selector = dataSetId.isNull() ? nullptr : NewSmoothingNode(ASTNode::DataSetSelector, nodes);
    // The selector counts as a failure only when a data set was asked for, since it is rightly
    // null otherwise.
    if (!call || !arguments || !number || !reference || !qualifier || (!dataSetId.isNull() && !selector)) {
        FreeAllNodes(nodes);
        return nullptr;
    }
    if (selector) {
        selector->left.integer = group;
        selector->right.integer = groupNumber;
    }
    // With points 5, unit code 2 and no data set, the call holds the function and an argument
    // list; the list holds the number 5.0 and the reference, whose qualifier carries 2 and a null
    // right side.
    call->left.symbol = function;
    call->right.node = arguments;
    arguments->left.node = number;
    arguments->right.node = reference;
    number->left.number = static_cast<double>(points);
    reference->left.symbol = source;
    reference->right.node = qualifier;
    qualifier->left.integer = unitCode;
    qualifier->right.node = selector;

    ZCalcExpressionSettings settings;
    settings.usesDeg = false;
    settings.usesDC = false;
    settings.usesTM = false;
    // The tree owns its nodes from here on.
    ClearNodeList(nodes);
    return new ZCalcExpression(settings, call, int(ZCalcCheckResult::NotChecked));
}

ZCalcParserLib::ICalculationExpressionAccess* ZCalcManager::CreateSmoothedInputExpression(
    int points, const ZDataToken& token, const QUuid& ownerId)
{
    if (token.GetEUID().isNull() || !mParser)
        return nullptr;
    if (!mSmoothingScope) {
        mSmoothingScope = std::make_unique<ZCalcScopeContainer>(ZCalcScopeSet::EarlyScope, 1);
        mSmoothingScope->SetParser(mParser.get());
    }
    ZCalcExpression* expression
        = BuildSmoothedInputExpression(points, token.GetEUID(), token.GetUnitType(), token.GetDataSetID());
    if (!expression)
        return nullptr;
    int placed = -1;
    // Asking for the line equal to the line count puts the new entry after the existing ones. The
    // access object is then fetched by the line reported in placed.
    if (!PlaceChecked(*mSmoothingScope, mSmoothingScope->GetLineCount(), expression, ownerId, placed)) {
        delete expression;
        return nullptr;
    }
    return mSmoothingScope->GetExpressionAccess(placed);
}

// Only the point count changes. Source, unit and data set are read back from the first symbol
// binding of the current expression, so an entry without bindings is left as it is.
void ZCalcManager::UpdateSmoothedInputExpression(
    ZCalcParserLib::ICalculationExpressionAccess* owner, int points)
{
    if (!owner || !mSmoothingScope)
        return;
    ZCalculationSupport::ICalculationExpression* current = owner->GetExpression();
    QList<ZCalcSymbolBinding> bindings;
    if (current)
        current->GetSymbolBindings(bindings);
    if (bindings.isEmpty())
        return;
    const ZCalcSymbolBinding& first = bindings.first();
    ZCalcExpression* expression
        = BuildSmoothedInputExpression(points, first.sourceId, first.unitCode, first.dataSetId);
    if (!expression)
        return;
    // The replacement is placed under the same id, so that later updates and removal still find
    // the line.
    const QUuid ownerId = owner->GetDataSourceId();
    const int line = mSmoothingScope->FindLineById(ownerId);
    int placed = -1;
    // A negative line short-circuits the placing, and the unplaced expression is deleted. If the
    // build fails earlier, the old expression stays.
    if (line < 0 || !PlaceChecked(*mSmoothingScope, line, expression, ownerId, placed))
        delete expression;
}

void ZCalcManager::RemoveSmoothedInputExpression(ZCalcParserLib::ICalculationExpressionAccess* owner)
{
    if (!owner || !mSmoothingScope)
        return;
    const int line = mSmoothingScope->FindLineById(owner->GetDataSourceId());
    if (line >= 0)
        mSmoothingScope->RemoveExpression(line, false, nullptr);
}

bool ZCalcManager::RemoveExpression(ZCalcParserLib::ICalculationExpressionAccess* expression, bool userAction)
{
    if (!expression)
        return false;
    int scopeId = -1;
    // GetScopeIndex also fills scopeId, so it must run before GetScope; a negative index means no
    // scope is looked up and the result is false.
    const int index = expression->GetScopeIndex(scopeId);
    ZCalcScopeContainer* scope = index < 0 ? nullptr : GetScope(scopeId);
    return scope && scope->RemoveExpression(index, userAction, nullptr);
}
