/*
 * Wraps one syntax tree node as an expression that feeds a hidden data source of its own.
 * Construction checks the node and caches its flags, smoothing width and point window; Initialize
 * then creates the source, binds this object to it and keeps the id that the destructor uses to
 * delete it. Questions about the tree's structure are answered from the cached flags, while state,
 * result kind, value and error text come from the owner's check result. Evaluation and column
 * changes pass straight to the base class.
 */
#include "calculator/expressions/ZCalcInternalExpression.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "calculator/bridge/DataSourceBridge.h"
#include "calculator/checks/ZCalcChecker.h"
#include "calculator/expressions/ZCalcExpression.h"
#include "calculator/symbols/ZCalcSymbol.h"
#include "calculator/transforms/ZCalcTransformBinding.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/FormulaTextHelpers.h"

namespace {

enum : quint32 {
    SimpleReferenceBit = 0x4,
    SeriesCategoryBit = 0x1000,
    // Covers two bits, 0x10000 and 0x20000, so it is tested for non-zero rather than for equality.
    AnyDerivativeBits = 0x30000,
    WholeSeriesBit = 0x40000,
    SingleValueBit = 0x80000,
    DataSetSelectorBit = 0x200000,
    AllSelectDataSetsBit = 0x400000,
    AggregateBit = 0x2000000,
    // AggregateBit, WholeSeriesBit and AnyDerivativeBits combined; comparing the masked flags with
    // AggregateBit alone demands the first and rules out the others.
    RestartMask = 0x2070000,
    // Belongs to the reference flags, not the check flags, so sharing a value with one of the
    // derivative bits causes no clash.
    SensorReferenceBit = 0x20000
};

// The states of a failing call's argument, whose error character is the call's function id.
bool IsArgumentErrorState(int state)
{
    return state >= 5 && state <= 15;
}

} // namespace

ZCalcInternalExpression::ZCalcInternalExpression(ZCalcExpression* owner, ASTNode* node)
    : mOwner(owner)
{
    // Has to be set before CheckNode, which returns at once on a null tree.
    mTree = node;
    CheckNode();
}

ZCalcInternalExpression::~ZCalcInternalExpression()
{
    mDataSource = nullptr;
    // The id stays null if Initialize never ran or got no source, and then there is nothing to
    // delete.
    if (!mDataSourceId.isNull())
        DataSourceBridge::DeleteDataSource(mDataSourceId, false);
}

// Refreshes the cached flags and window from the tree. The three node lists only serve the check
// and are dropped on return. With a null tree the cached values stay as they were.
void ZCalcInternalExpression::CheckNode()
{
    if (!mTree)
        return;
    ZCalcChecker checker;
    InitChecker(checker);
    checker.allowPrecomputed = 1;
    ZCalcNodeList inputs;
    ZCalcNodeList seriesCalls;
    ZCalcNodeList precomputed;
    CheckExpression(checker, mTree, &inputs, &seriesCalls, &precomputed, nullptr);
    mCheckFlags = checker.checkFlags;
    mReferenceFlags = checker.referenceFlags;
    mSmoothWidth = static_cast<int>(checker.smoothWidth);
    mPointsBefore = static_cast<int>(checker.pointsBefore);
    mPointsAfter = static_cast<int>(checker.pointsAfter);
    // A transform node's binding holds its own copy of the reference flags, so it is rewritten on
    // each check to stay in step with mReferenceFlags.
    if (ZCalcTransformBinding* binding = GetTransformBinding())
        binding->mPrecomputedFlags = static_cast<qint32>(mReferenceFlags);
}

void ZCalcInternalExpression::Initialize(const QString& ownerName, int kind, const ZCalcNodeList& inputs)
{
    // Unique while this object lives: the low half of its address.
    const QString number
        = QString::number(static_cast<qint32>(reinterpret_cast<quintptr>(this) & 0xFFFFFFFFu), 16);
    QString name;
    const ZCalcTransformBinding* binding = GetTransformBinding();
    if (binding) {
        const char* function = binding->mFunctionSymbol ? binding->mFunctionSymbol->name : nullptr;
        // The multi-argument form of arg() substitutes in one pass, so a percent sequence inside
        // the owner name is not expanded again.
        name = QStringLiteral("internal_%1_%2_%3")
                   .arg(ownerName, QString::fromUtf8(function ? function : ""), number);
    } else {
        // With owner name T and this object at 0x7f0012345678, the name becomes
        // internal_T_12345678.
        name = QStringLiteral("internal_%1_%2").arg(ownerName, number);
    }
    // Made as for a formula that reads data: the series it computes is one.
    ZData::IDataSource* source = DataSourceBridge::CreateBoundDataSource(
        name, kind, mTree, qint32(mCheckFlags), qint32(mReferenceFlags | 0x1u), false);
    // On failure the id and bindings are left untouched, so the destructor has no source to
    // remove.
    if (!source)
        return;
    source->SetVisible(false);
    source->SetHidden(true);
    mDataSource = source;
    DataSourceBridge::BuildSymbolBindings(inputs, mBindings);
    EnsureAngleFlag(mOwner && mOwner->GetSettings().usesDeg != 0);
    DataSourceBridge::BindExpressionToSource(source, this, true);
    mDataSourceId = DataSourceBridge::RegisterAndGetId(source, mTree);
}

void ZCalcInternalExpression::ApplyAngleMode(bool degrees, bool valueMayChange, bool userAction)
{
    // Must precede the write below, which dereferences mAngleFlag.
    EnsureAngleFlag(degrees);
    *mAngleFlag = degrees ? 1 : 0;
    if (ExpressionChanged.HandlerCount() > 0) {
        ZExpressionChangedEventArgs args(4, valueMayChange, userAction);
        ExpressionChanged.Raise(*this, args);
    }
}

// Judges the owner's last check, not this node's own; without an owner the answer is false.
bool ZCalcInternalExpression::IsValid(bool)
{
    return mOwner && IsUsableExpressionState(mOwner->GetCheckResult().state);
}

bool ZCalcInternalExpression::IsSimpleReference()
{
    return mCheckFlags & SimpleReferenceBit;
}

bool ZCalcInternalExpression::GetConstantValue(bool&, ZDataValue&)
{
    return false;
}

bool ZCalcInternalExpression::GetModelRangeFlags(bool&, bool&)
{
    return false;
}

bool ZCalcInternalExpression::GetReferencedModelRangeFlags(bool&, bool&)
{
    return false;
}

bool ZCalcInternalExpression::GetSmoothWidth(int& width)
{
    // Zero means no smoothing: the caller's width is left unchanged.
    if (mSmoothWidth == 0)
        return false;
    width = mSmoothWidth;
    return true;
}

bool ZCalcInternalExpression::HasDataSetSelectors()
{
    return mCheckFlags & DataSetSelectorBit;
}

bool ZCalcInternalExpression::AllReferencesSelectDataSets()
{
    return mCheckFlags & AllSelectDataSetsBit;
}

bool ZCalcInternalExpression::ReferencesSensorData()
{
    return mReferenceFlags & SensorReferenceBit;
}

// All three outputs are written even when the result is false. Check flags of 0x10000 give
// wholeSeries false and a true result, because a derivative bit is set; 0x40000 gives true for
// both.
bool ZCalcInternalExpression::GetPointWindow(bool& wholeSeries, int& before, int& after)
{
    before = mPointsBefore;
    after = mPointsAfter;
    wholeSeries = (mCheckFlags & WholeSeriesBit) != 0;
    if (wholeSeries)
        return true;
    return (mCheckFlags & (SingleValueBit | AnyDerivativeBits)) != 0;
}

bool ZCalcInternalExpression::UsesSingleValueFunctions()
{
    return mCheckFlags & SingleValueBit;
}

// The outputs do not depend on the result: flags 0x6000 set both a and b yet return false, while
// 0x5000 sets only a and returns true.
bool ZCalcInternalExpression::GetSeriesFunctionFlags(bool& a, bool& b)
{
    a = mCheckFlags & 0x4000u;
    b = mCheckFlags & 0x2000u;
    return (mCheckFlags & (WholeSeriesBit | SeriesCategoryBit)) != 0;
}

bool ZCalcInternalExpression::GetRestartIndex(const QUuid& runId, int row, int& fromRow)
{
    ZCalcTransformBinding* binding = GetTransformBinding();
    // Flags 0x2000000 pass, but 0x2040000 fail because the whole-series bit survives the mask.
    // Negative rows are refused here, since the unsigned cast below would turn -1 into 4294967295.
    if ((mCheckFlags & RestartMask) != AggregateBit || !binding || row < 0)
        return false;
    return binding->GetRestartIndex(runId, static_cast<quint32>(row), fromRow);
}

bool ZCalcInternalExpression::GetUsesTM()
{
    return mOwner && mOwner->GetSettings().usesTM != 0;
}

bool ZCalcInternalExpression::GetModelRange(bool&, double&, double&, double&, int&)
{
    return false;
}

bool ZCalcInternalExpression::GetNumberFormat(ZNumberFormatter&)
{
    return false;
}

int ZCalcInternalExpression::GetCalculationCategory()
{
    return mOwner ? mOwner->GetCalculationCategory() : 10;
}

// Asks the owner, so the answer can differ from this node's own mReferenceFlags, which
// ReferencesSensorData reads.
bool ZCalcInternalExpression::HasReferenceFlags(int mask)
{
    return mOwner && mOwner->HasReferenceFlags(static_cast<quint32>(mask));
}

void ZCalcInternalExpression::GetSymbolBindings(QList<ZCalcSymbolBinding>& bindings)
{
    bindings.clear();
    for (const ZCalcSymbolBinding& binding : qAsConst(mBindings))
        bindings.append(binding);
}

void ZCalcInternalExpression::SetIndependentInput(int pos, const QUuid& sourceId, int column)
{
    ZCalcBaseExpression::SetIndependentInput(pos, sourceId, column);
}

void ZCalcInternalExpression::ClearIndependentInput(int pos, const QUuid& sourceId, int column)
{
    ZCalcBaseExpression::ClearIndependentInput(pos, sourceId, column);
}

void ZCalcInternalExpression::ReplaceDataSetId(
    int pos, const QUuid& sourceId, const QUuid& oldId, const QUuid& newId)
{
    ZCalcBaseExpression::ReplaceDataSetId(pos, sourceId, oldId, newId);
}

void ZCalcInternalExpression::SetColumns(const QList<ZCalcSymbolBinding>& bindings)
{
    ZCalcBaseExpression::SetColumns(bindings.toVector());
}

bool ZCalcInternalExpression::Recheck()
{
    // Renews only the cached values of this node; the owner's check result, and so GetState, is
    // not touched.
    CheckNode();
    return false;
}

int ZCalcInternalExpression::EvaluateAtValue(ZDataValue x, ZDataValue& y)
{
    return ZCalcBaseExpression::EvaluateAtValue(x, y);
}

int ZCalcInternalExpression::EvaluateWithParameters(
    ZDataValue x, const std::vector<double>* parameters, ZDataValue& y)
{
    return ZCalcBaseExpression::EvaluateWithParameters(x, parameters, y);
}

int ZCalcInternalExpression::EvaluateAtIndex(const QUuid& runId, int index, CalculationDataReader* reader,
    const QVector<ZDataValue>* rows, bool indexAsValue, ZDataValue result[2])
{
    return ZCalcBaseExpression::EvaluateAtIndex(runId, index, reader, rows, indexAsValue, result);
}

ZCalcTransformBinding* ZCalcInternalExpression::GetTransformBinding() const
{
    // The node type is tested first because left.binding is read only for an Xform node; a null
    // tree also yields null.
    return mTree && mTree->nodeType == ASTNode::Xform ? mTree->left.binding : nullptr;
}

int ZCalcInternalExpression::GetScopeIndex(int& scopeId)
{
    scopeId = -1;
    return -1;
}

int ZCalcInternalExpression::GetResultKind()
{
    return mOwner ? mOwner->GetCheckResult().resultKind : 0;
}

int ZCalcInternalExpression::GetState()
{
    return mOwner ? mOwner->GetCheckResult().state : int(ZCalcCheckResult::NotChecked);
}

double ZCalcInternalExpression::GetImmediateValue()
{
    return mOwner ? mOwner->GetCheckResult().value : 0.0;
}

QChar ZCalcInternalExpression::GetErrorChar()
{
    const QString text = GetErrorCharText();
    return text.isEmpty() ? QChar() : text.at(0);
}

QString ZCalcInternalExpression::GetErrorCharText()
{
    return mOwner ? mOwner->GetCheckResult().errorChar : QString();
}

// State 7 with error text "A" yields id 65, the character's UTF-16 code. State 4 returns false and
// leaves functionId alone, whereas an argument error with empty text still returns true, with id
// 0.
bool ZCalcInternalExpression::GetFailingFunctionId(int& functionId)
{
    if (!mOwner || !IsArgumentErrorState(mOwner->GetCheckResult().state))
        return false;
    const QString text = GetErrorCharText();
    functionId = text.isEmpty() ? 0 : text.at(0).unicode();
    return true;
}
