// ZCalcExpression: the data source that shows a formula's values, and the bindings of its inputs.
#include "calculator/expressions/ZCalcExpression.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/expressions/ZCalcFormulaRenderer.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/FormulaTextHelpers.h"

namespace {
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

void ZCalcExpression::BuildBindings()
{
    mBindings.clear();
    DataSourceBridge::BuildSymbolBindings(mDataInputs, mBindings);
}

bool ZCalcExpression::CreateDataSource(bool storeSource)
{
    if (!mTree)
        return false;
    mDataSource = DataSourceBridge::CreateBoundDataSource(GetNameOrText(), 0, mTree,
        qint32(mCheckResult.checkFlags), qint32(mCheckResult.referenceFlags), storeSource);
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
