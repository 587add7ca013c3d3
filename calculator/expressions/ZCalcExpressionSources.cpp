// ZCalcExpression: the data source that shows a formula's values, and the bindings of its inputs.
#include "calculator/expressions/ZCalcExpression.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/expressions/ZCalcFormulaRenderer.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/CalcText.h"
#include "calculator/tree/FormulaTextHelpers.h"
#include "calculator/tree/SymbolDependencies.h"
#include "calculator/tree/SyntaxTree.h"

#include <algorithm>

namespace {
// States of a formula that defines a run or trial parameter and the result kinds they keep.
constexpr int RunParameterState = 48;
constexpr int TrialParameterState = 49;
constexpr int RunParameterKind = 9;
constexpr int TrialParameterKind = 10;
constexpr int BadAssignmentState = 21;

bool AssignsName(const ASTNode* root)
{
    return root && (root->nodeType == ASTNode::Assignment || root->nodeType == ASTNode::BadAssignment)
        && root->left.symbol;
}
} // namespace

QString ZCalcExpression::GetNameOrText() const
{
    if (AssignsName(mTree))
        return QString::fromUtf8(mTree->left.symbol->name);
    QString text;
    if (mTree) {
        ZCalcFormulaRenderer renderer(mSettings, mTree, &mCheckResult, false, false, false, false, false);
        renderer.ToInfixText(text);
    }
    return text;
}

bool ZCalcExpression::CreateDataSource(bool storeSource, const QUuid& id)
{
    if (!mTree)
        return false;
    mDataSource = DataSourceBridge::CreateBoundDataSource(GetNameOrText(), 0, mTree,
        qint32(mCheckResult.checkFlags), qint32(mCheckResult.referenceFlags), storeSource, id);
    mDataSourceId = mDataSource ? mDataSource->GetEUID() : QUuid();
    BuildBindings();
    return mDataSource && !storeSource;
}

void ZCalcExpression::SetDataSourceId(const QUuid& id, bool restoreIfMissing)
{
    const bool usable = IsUsableExpressionState(mCheckResult.state);
    if (usable && !mTree)
        return;
    mDataSourceId = id;
    mDataSource = DataSourceBridge::GetDataSource(id);
    if (!mDataSource && restoreIfMissing && !id.isNull())
        mDataSource = DataSourceBridge::RestoreDataSource(id);
    if (usable)
        BuildBindings();
    const quint32 assignmentKind = usable ? ASTNode::Assignment : ASTNode::BadAssignment;
    if (mTree && mTree->nodeType == assignmentKind && mTree->left.symbol)
        mTree->left.symbol->id = id;
}

void ZCalcExpression::RefreshDataSourceId()
{
    if (mDataSource && mTree)
        mDataSourceId = DataSourceBridge::RegisterAndGetId(mDataSource, mTree);
}

bool ZCalcExpression::AttachToDataSource(
    ZCalcChecker* checker, bool recalculate, ZCalculationSupport::ICalculationExpression* scoped)
{
    if (checker)
        Check(*checker, nullptr, false);
    if (mTree && !mDataSourceId.isNull()) {
        BuildBindings();
        RebuildSymbolSet();
        mDataSource = DataSourceBridge::AttachSourceToExpression(mDataSourceId, scoped, recalculate);
    } else {
        RebuildSymbolSet();
    }
    return mDataSource != nullptr;
}

void ZCalcExpression::BindToSource(ZCalculationSupport::ICalculationExpression* scoped)
{
    DataSourceBridge::BindExpressionToSource(mDataSource, scoped, mTree != nullptr);
}

void ZCalcExpression::DeleteOwnDataSource(bool keepForUndo)
{
    if (!mDataSourceId.isNull())
        DataSourceBridge::DeleteDataSource(mDataSourceId, keepForUndo);
    DetachDataSource();
}

void ZCalcExpression::MakeBadAssignment(bool keepKind)
{
    if (!mTree || mTree->nodeType != ASTNode::Assignment)
        return;
    QString text;
    ZCalcFormulaRenderer renderer(mSettings, mTree, &mCheckResult, false, true, false, false, false);
    renderer.ToInfixText(text);
    const int sign = text.indexOf(QLatin1Char('='));
    const QByteArray formula = text.mid(sign >= 0 ? sign + 1 : 1).toUtf8();
    ASTNode* kept = NewNode(ASTNode::ExpressionString, nullptr);
    kept->left.text = CalcDupText(formula);
    kept->right.integer = 0;
    // The error length has one byte: a longer text is marked as far as it reaches.
    kept->wsCount[3] = static_cast<quint8>(std::min<int>(formula.size(), 255));
    // The hidden sources computed series calls of the formula that is freed now.
    DeleteInternalExpressions();
    ClearNodeList(mDataInputs);
    mSingleSeriesNode = nullptr;
    FreeTree(mTree->right.node);
    mTree->right.node = kept;
    mTree->nodeType = ASTNode::BadAssignment;
    // The symbol no longer has a usable definition.
    if (ZCalcSymbol* symbol = mTree->left.symbol; symbol && symbol->definition == mTree) {
        symbol->definition = nullptr;
        FreeReferenceList(symbol->references);
        symbol->references = nullptr;
    }
    if (keepKind && mCheckResult.state == RunParameterState)
        mCheckResult.resultKind = RunParameterKind;
    else if (keepKind && mCheckResult.state == TrialParameterState)
        mCheckResult.resultKind = TrialParameterKind;
    else
        mCheckResult.state = BadAssignmentState;
}
