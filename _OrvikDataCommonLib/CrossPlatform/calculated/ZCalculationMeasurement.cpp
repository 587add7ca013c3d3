// ZCalculationMeasurement: the runs a formula computes, row by row, from the runs of its inputs.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationRunRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationWorkOrder.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationThread.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDebug>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {
ZData::IDataMeasurement* FindInputMeasurement(const QUuid& euid)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source = repository && !euid.isNull() ? repository->GetDataSource(euid) : nullptr;
    return dynamic_cast<ZData::IDataMeasurement*>(source);
}

} // namespace

ZCalculationMeasurement::ZCalculationMeasurement(const QUuid& euid)
    : ZCalculationMeasurement(euid, SourceType)
{
}

ZCalculationMeasurement::ZCalculationMeasurement()
    : ZCalculationMeasurement(QUuid(), SourceType)
{
}

ZCalculationMeasurement::ZCalculationMeasurement(const QUuid& euid, int32_t sourceType)
    : ZCommonCalculationHolder<ZDataMeasurementFace<ZData::ICalculationMeasurement>>(euid)
    , mSourceType(sourceType)
{
}

ZCalculationMeasurement::~ZCalculationMeasurement()
{
    mDeleting = true;
    DropAllRunRecords();
}

QString ZCalculationMeasurement::GetOwnerName() const
{
    return QStringLiteral("ZCalculationMeasurement %1").arg(GetLongName());
}

void ZCalculationMeasurement::SetExpression(
    ZCalculationSupport::ICalculationExpression* expression, bool recompute, bool keepData)
{
    // The run bundles hold the columns of the formula before.
    DropAllRunRecords();
    mExpression = expression;
    if (recompute || !keepData)
        Recalculate(keepData);
    if (ExpressionSet.HandlerCount() > 0)
        ExpressionSet.Raise(*this);
}

void ZCalculationMeasurement::RaiseCalculationSourceChanged()
{
    Recalculate(false);
    if (SourceChanged.HandlerCount() > 0)
        SourceChanged.Raise(*this);
}

void ZCalculationMeasurement::CollectInputTokens(bool recursive, bool sensorsOnly, QList<ZDataToken>& tokens)
{
    if (!mExpression)
        return;
    QList<ZCalcSymbolBinding> bindings;
    mExpression->GetSymbolBindings(bindings);
    for (const ZCalcSymbolBinding& binding : qAsConst(bindings)) {
        ZData::IDataMeasurement* input = FindInputMeasurement(binding.sourceId);
        if (!input || input == this)
            continue;
        auto* calculated = dynamic_cast<ZData::ICalculationMeasurement*>(input);
        const auto* source = dynamic_cast<const ZDataSource*>(input);
        if (!sensorsOnly || (source && !source->IsCalculated())) {
            const ZDataToken token = input->GetDataToken();
            if (!tokens.contains(token))
                tokens.append(token);
        }
        if (recursive && calculated)
            calculated->CollectInputTokens(true, sensorsOnly, tokens);
    }
}

int32_t ZCalculationMeasurement::EndUpdate()
{
    if (mUpdateDepth > 0 && --mUpdateDepth == 0 && mRecalculationPending)
        Recalculate(false);
    return mUpdateDepth;
}

void ZCalculationMeasurement::Recalculate(bool)
{
    if (mUpdateDepth > 0) {
        mRecalculationPending = true;
        return;
    }
    mRecalculationPending = false;
    DropAllRunRecords();
    QList<ZCalcSymbolBinding> bindings;
    if (mExpression && mExpression->IsValid(false))
        mExpression->GetSymbolBindings(bindings);
    // The runs are those of the first input that reads a column.
    ZData::IDataMeasurement* first = nullptr;
    for (const ZCalcSymbolBinding& binding : qAsConst(bindings)) {
        if (binding.column >= 0 && (first = FindInputMeasurement(binding.sourceId)))
            break;
    }
    QList<ZDataSet*> runs;
    if (first && first != this)
        first->GetDataSets(runs, ZData::IDataMeasurement::SelectRecorded);
    QSet<QUuid> computed;
    for (const ZDataSet* run : qAsConst(runs)) {
        ComputeRun(*run);
        if (ZDataSet* own = FindDataSet(run->GetDataGroup(), int32_t(run->GetDataGroupNumber())))
            computed.insert(own->GetID());
    }
    // A run its inputs no longer have is no longer computed.
    QList<ZDataSet*> own;
    GetDataSets(own, ZData::IDataMeasurement::SelectAll);
    for (const ZDataSet* dataSet : qAsConst(own)) {
        if (!computed.contains(dataSet->GetID())) {
            DropRunRecord(dataSet->GetID());
            DeleteDataSet(dataSet->GetID(), false);
        }
    }
}

void ZCalculationMeasurement::ComputeRun(const ZDataSet& run)
{
    const int32_t group = run.GetDataGroup();
    const int32_t number = int32_t(run.GetDataGroupNumber());
    ZDataSet* target = FindDataSet(group, number);
    if (!target) {
        IDataStorage* independent = nullptr;
        IDataStorage* dependent = nullptr;
        CreateStorages(run.GetIndVarType(), 1, independent, dependent, 0.0, false);
        QUuid id;
        CreateDataSet(id, group, number, QUuid(), run.GetName(), run.GetIndVarType(), false, independent,
            dependent, 0.0);
        target = id.isNull() ? nullptr : GetDataSet(id);
        if (!target)
            return;
    }
    const auto found = mRunRecords.find(target->GetID());
    CalculationRunRecord* record
        = found != mRunRecords.end() ? found->second.get() : CreateRunRecord(run, *target);
    if (!record) {
        target->Clear();
        return;
    }
    // A restart: what is queued or under way is of the computation before.
    record->mThread->Stop();
    target->Clear();
    record->mThread->Configure(mExpression, record->mBundle, CollectSingleValueInputs(*target), target);
    const int rows = record->mBundle->GetMaxRowCount();
    if (rows > 0)
        record->mThread->QueueWorkOrder(WorkOrderAppended, 0, uint32_t(rows - 1), false, false);
    OnRunComputationStarted(record->mBundle, target->GetID());
}

CalculationRunRecord* ZCalculationMeasurement::CreateRunRecord(const ZDataSet& run, ZDataSet& own)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository || !mExpression)
        return nullptr;
    QList<ZCalcSymbolBinding> bindings;
    mExpression->GetSymbolBindings(bindings);
    // The input data sets of the run, in the order of the expression's columns.
    QList<int> order;
    for (int i = 0; i < bindings.size(); ++i) {
        if (bindings.at(i).column >= 0)
            order.append(i);
    }
    std::stable_sort(order.begin(), order.end(),
        [&](int a, int b) { return bindings.at(a).column < bindings.at(b).column; });
    QList<ZDataSet*> columns;
    for (int i : qAsConst(order)) {
        const ZCalcSymbolBinding& binding = bindings.at(i);
        ZData::IDataMeasurement* input = FindInputMeasurement(binding.sourceId);
        ZDataSet* dataSet = !input || input == this ? nullptr
            : binding.dataSetId.isNull()
            ? input->FindDataSet(run.GetDataGroup(), int32_t(run.GetDataGroupNumber()))
            : input->GetDataSet(binding.dataSetId);
        // An input without this run leaves the run without rows.
        if (!dataSet)
            return nullptr;
        columns.append(dataSet);
    }
    if (columns.isEmpty())
        return nullptr;
    auto* bundle = dynamic_cast<ZData::IDataBundlenD*>(repository->CreateBundlenD(this));
    if (!bundle)
        return nullptr;
    bundle->SetAlignmentMode(1);
    bool moved = false;
    for (int k = 0; k < order.size(); ++k) {
        const int column = bundle->AddColumn(columns.at(k)->GetToken());
        ZCalcSymbolBinding& binding = bindings[order.at(k)];
        moved = moved || binding.column != column;
        binding.column = column;
    }
    if (moved)
        mExpression->SetColumns(bindings);
    auto record = std::make_unique<CalculationRunRecord>();
    record->mBundle = bundle;
    record->mThread = std::make_unique<ZCalculationThread>(mUpdateDepth > 0, this);
    record->mIndVarType = run.GetIndVarType();
    bundle->BundleDataChanged.AddHandler(
        ZTwoArgDelegate(this, &ZCalculationMeasurement::OnBundleDataChanged));
    CalculationRunRecord* made = record.get();
    mRunRecords[own.GetID()] = std::move(record);
    return made;
}

void ZCalculationMeasurement::DropRunRecord(const QUuid& dataSetId)
{
    const auto found = mRunRecords.find(dataSetId);
    if (found == mRunRecords.end())
        return;
    std::unique_ptr<CalculationRunRecord> record = std::move(found->second);
    mRunRecords.erase(found);
    ZData::IDataBundlenD* bundle = record->mBundle;
    bundle->BundleDataChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZCalculationMeasurement::OnBundleDataChanged));
    const bool ended = record->mThread->Stop();
    record->mThread.reset();
    const auto release = [bundle] {
        if (ZDataRepository* repository = ZDataRepository::Instance())
            repository->DeleteBundle(bundle);
    };
    // A worker still inside a row reads the bundle until it ends.
    if (ended)
        release();
    else
        ZCalculationThread::RunWhenParkedEnd(release);
}

void ZCalculationMeasurement::DropAllRunRecords()
{
    while (!mRunRecords.empty())
        DropRunRecord(mRunRecords.begin()->first);
}

bool ZCalculationMeasurement::StopCalculations()
{
    bool ended = true;
    for (auto& entry : mRunRecords)
        ended = entry.second->mThread->Stop() && ended;
    return ended;
}

QVector<ZDataValue> ZCalculationMeasurement::CollectSingleValueInputs(const ZDataSet& own)
{
    QVector<ZDataValue> constants;
    if (!mExpression)
        return constants;
    QList<ZCalcSymbolBinding> bindings;
    mExpression->GetSymbolBindings(bindings);
    for (const ZCalcSymbolBinding& binding : qAsConst(bindings)) {
        ZDataValue value;
        if (binding.column == -2) {
            ZData::IDataMeasurement* input = FindInputMeasurement(binding.sourceId);
            ZDataSet* dataSet = nullptr;
            if (input && input != this) {
                dataSet = !binding.dataSetId.isNull()
                    ? input->GetDataSet(binding.dataSetId)
                    : input->FindDataSet(own.GetDataGroup(), int32_t(own.GetDataGroupNumber()));
                if (!dataSet) {
                    QList<ZDataSet*> all;
                    input->GetDataSets(all, ZData::IDataMeasurement::SelectAll);
                    dataSet = all.isEmpty() ? nullptr : all.first();
                }
            }
            if (!dataSet || dataSet->GetValue(0, value) != ZData::NoError)
                value = ZDataValue();
        }
        constants.append(value);
    }
    return constants;
}

void ZCalculationMeasurement::OnBundleDataChanged(
    ZData::IDataBundle& bundle, ZData::ZBundleDataChangedEventArgs& args)
{
    if (mDeleting || !mExpression)
        return;
    auto found = mRunRecords.begin();
    while (found != mRunRecords.end() && static_cast<ZData::IDataBundle*>(found->second->mBundle) != &bundle)
        ++found;
    if (found == mRunRecords.end() || !found->second->mThread)
        return;
    CalculationRunRecord& record = *found->second;
    ZDataSet* own = GetDataSet(found->first);
    if (!own)
        return;
    int window = 0;
    if (!mExpression->GetSmoothWidth(window))
        window = 0;
    const QVector<CalculationWorkOrder> orders
        = CalculationWorkOrder::ForBundleChange(args.mReason, args.mChangeType, args.mFirstRow, args.mLastRow,
            uint32_t(std::max(record.mBundle->GetMaxRowCount(), 0)), own->GetCount(), window);
    if (orders.isEmpty())
        return;
    const QVector<ZDataValue> constants = CollectSingleValueInputs(*own);
    // Refused while the worker runs; the orders carry the constants anyway.
    record.mThread->Configure(mExpression, record.mBundle, constants, own);
    record.mThread->SetConstants(constants);
    for (const CalculationWorkOrder& order : orders)
        record.mThread->QueueWorkOrder(order.mKind, order.mFirst, order.mLast, false, false);
}

bool ZCalculationMeasurement::OnWorkOrderCompleted(
    ZData::IDataBundlenD* bundle, ZDataSet* dataSet, uint32_t, uint32_t)
{
    if (dataSet)
        OnRunComputationStarted(bundle, dataSet->GetID());
    return false;
}

void ZCalculationMeasurement::RecomputeRun(const QUuid& dataSetId)
{
    const auto found = mRunRecords.find(dataSetId);
    ZDataSet* own = GetDataSet(dataSetId);
    if (found == mRunRecords.end() || !own || !mExpression)
        return;
    CalculationRunRecord& record = *found->second;
    const QVector<ZDataValue> constants = CollectSingleValueInputs(*own);
    record.mThread->Configure(mExpression, record.mBundle, constants, own);
    record.mThread->SetConstants(constants);
    const int rows = record.mBundle->GetMaxRowCount();
    record.mThread->QueueWorkOrder(WorkOrderModified, 0, uint32_t(std::max(rows - 1, 0)), false, false);
    OnRunComputationStarted(record.mBundle, dataSetId);
}

bool ZCalculationMeasurement::IsDataSetBusy(const QUuid& dataSetId) const
{
    const auto found = mRunRecords.find(dataSetId);
    return found != mRunRecords.end() && found->second->mThread && found->second->mThread->IsWriting();
}

ZData::IDataBundlenD* ZCalculationMeasurement::GetRunBundle(const QUuid& dataSetId) const
{
    const auto found = mRunRecords.find(dataSetId);
    return found != mRunRecords.end() ? found->second->mBundle : nullptr;
}
