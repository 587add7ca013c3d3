// ZCalculationMeasurement: the runs a formula computes, row by row, from the runs of its inputs.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ZCalcSymbolBinding.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <QDebug>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>

namespace {
// Status of a row that gives the one value of the whole run.
constexpr int SingleValueStatus = 2;

ZData::IDataMeasurement* FindInputMeasurement(const QUuid& euid)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source = repository && !euid.isNull() ? repository->GetDataSource(euid) : nullptr;
    return dynamic_cast<ZData::IDataMeasurement*>(source);
}

// The columns of one run: each bound column reads the input's data set of the run's group and number
// (or the data set the reference selects), all aligned by row index.
class RunDataReader : public CalculationDataReader
{
public:
    RunDataReader(const QList<ZCalcSymbolBinding>& bindings, const ZDataSet& run)
    {
        for (const ZCalcSymbolBinding& binding : bindings) {
            if (binding.column < 0)
                continue;
            ZData::IDataMeasurement* input = FindInputMeasurement(binding.sourceId);
            ZDataSet* dataSet = !input ? nullptr
                : binding.dataSetId.isNull()
                ? input->FindDataSet(run.GetDataGroup(), int32_t(run.GetDataGroupNumber()))
                : input->GetDataSet(binding.dataSetId);
            mColumns.insert(binding.column, dataSet);
            const uint32_t count = dataSet ? dataSet->GetCount() : 0;
            mRows = std::min<int64_t>(mRows, count);
        }
        if (mColumns.isEmpty())
            mRows = 0;
    }

    int32_t SeriesRowCount() override { return int32_t(std::min<int64_t>(mRows, INT32_MAX)); }
    int32_t ReadColumnValue(int32_t column, int32_t row, ZDataValue& out) override
    {
        ZDataSet* dataSet = mColumns.value(column);
        if (!dataSet || row < 0 || row >= SeriesRowCount())
            return ZData::InvalidIndex;
        return int32_t(dataSet->GetValue(uint32_t(row), out));
    }

private:
    QHash<int32_t, ZDataSet*> mColumns;
    int64_t mRows = std::numeric_limits<int64_t>::max();
};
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

void ZCalculationMeasurement::SetExpression(
    ZCalculationSupport::ICalculationExpression* expression, bool recompute, bool keepData)
{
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
        if (!computed.contains(dataSet->GetID()))
            DeleteDataSet(dataSet->GetID(), false);
    }
}

void ZCalculationMeasurement::ComputeRun(const ZDataSet& run)
{
    const int32_t group = run.GetDataGroup();
    const int32_t number = int32_t(run.GetDataGroupNumber());
    ZDataSet* target = FindDataSet(group, number);
    if (target) {
        target->Clear();
    } else {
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
    QList<ZCalcSymbolBinding> bindings;
    mExpression->GetSymbolBindings(bindings);
    RunDataReader reader(bindings, run);
    const int32_t rows = reader.SeriesRowCount();
    for (int32_t row = 0; row < rows; ++row) {
        ZDataValue result[2];
        const int status = mExpression->EvaluateAtIndex(run.GetID(), row, &reader, nullptr, false, result);
        if (status == 0) {
            target->AppendValue(result[0], result[1]);
        } else if (status == SingleValueStatus) {
            // The formula gives one value for the whole run: the latest replaces the one kept.
            target->Clear();
            target->AppendValue(result[0], result[1]);
        }
    }
}
