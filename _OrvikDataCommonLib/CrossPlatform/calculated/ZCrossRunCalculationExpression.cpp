// ZCrossRunCalculationExpression: the point-by-point mean or deviation of chosen runs.
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCrossRunCalculationExpression.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/RunningDeviation.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/CalculationDataReader.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCrossRunMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <limits>
#include <vector>

namespace {
// A bound for a reader that never runs out of columns.
constexpr int CrossRunColumnLimit = 1 << 16;
// Returned by the two evaluations that are given a single value instead of a row index and a
// reader; both hand back an unset y with it.
constexpr int CrossRunNoValueStatus = 3;
} // namespace

// The kind is copied once, so the calculation thread never has to ask the owner for it. A later
// SetMean on the owner does not reach this expression, only the one the next SetRuns makes.
ZCrossRunCalculationExpression::ZCrossRunCalculationExpression(ZCrossRunMeasurement* owner)
    : mOwner(owner)
    , mIsMean(owner->IsMean())
{
}

// A count of 0 would divide 0.0 by 0 and give NaN; EvaluateAtIndex tests the count first and
// returns an unset value instead.
double ZCrossRunCalculationExpression::MeanOf(const double* values, int count)
{
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        sum += values[i];
    return sum / count;
}

double ZCrossRunCalculationExpression::DeviationOf(const double* values, int count)
{
    // The update stddev uses over a run's rows, so both give the same double for the same values.
    RunningDeviation deviation;
    for (int i = 0; i < count; ++i)
        deviation.Add(values[i]);
    return deviation.GetDeviation();
}

QUuid ZCrossRunCalculationExpression::GetDataSourceId()
{
    return mOwner->GetEUID();
}

int ZCrossRunCalculationExpression::GetCalculationCategory()
{
    return mOwner->GetDataGroup();
}

// Works from the owner's current run list, one binding for each run that has a usable data set. On
// the early return the caller's list stays empty, and the kept bindings and the first run are
// dropped too, so no row reads a run of a source that is gone.
void ZCrossRunCalculationExpression::GetSymbolBindings(QList<ZCalcSymbolBinding>& bindings)
{
    bindings.clear();
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* found = repository ? repository->GetDataSource(mOwner->GetSourceEUID()) : nullptr;
    auto* source = dynamic_cast<ZDataMeasurement*>(found);
    // Time does not average into itself.
    if (!source || source->GetDataSourceType() == SourceTypeCodes::TimeMeasurement) {
        mBindings.clear();
        mFirstRun = nullptr;
        return;
    }
    ZCalcSymbolBinding binding;
    binding.sourceId = mOwner->GetSourceEUID();
    binding.unitCode = source->GetBaseUnit();
    QList<ZCalcSymbolBinding> made;
    ZDataSet* first = nullptr;
    // With no run chosen, one binding still names the source and its unit, without a data set.
    if (mOwner->GetRuns().isEmpty())
        made.append(binding);
    for (const int32_t run : mOwner->GetRuns()) {
        ZDataSet* dataSet = source->FindDataSet(ZCrossRunMeasurement::RunGroupOf(*source), run);
        // A run number without a data set is passed over, and so is a cross-run set, which would
        // otherwise feed a result back into its own calculation.
        if (!dataSet || dataSet->GetDataGroup() == ZDataMeasurement::DataGroupCrossRunMean
            || dataSet->GetDataGroup() == ZDataMeasurement::DataGroupCrossRunDeviation)
            continue;
        binding.dataSetId = dataSet->GetID();
        // The same binding object serves each run, so the column must be reset; otherwise a new
        // run would inherit the column of the run before it.
        binding.column = -1;
        for (const ZCalcSymbolBinding& placed : qAsConst(mBindings)) {
            if (placed.SharesInputWith(binding))
                binding.column = placed.column;
        }
        if (!first)
            first = dataSet;
        made.append(binding);
    }
    // Replaced only after the loop, because the loop looks up the columns already placed in the
    // old list.
    mBindings = made;
    mFirstRun = first;
    bindings = mBindings;
}

// Matches by input and not by position, so the given list may be ordered differently or be
// shorter; a binding without a match keeps its column.
void ZCrossRunCalculationExpression::SetColumns(const QList<ZCalcSymbolBinding>& bindings)
{
    for (ZCalcSymbolBinding& binding : mBindings) {
        for (const ZCalcSymbolBinding& given : bindings) {
            if (given.SharesInputWith(binding))
                binding.column = given.column;
        }
    }
}

int ZCrossRunCalculationExpression::EvaluateAtValue(ZDataValue, ZDataValue& y)
{
    y = ZDataValue();
    return CrossRunNoValueStatus;
}

int ZCrossRunCalculationExpression::EvaluateWithParameters(
    ZDataValue, const std::vector<double>*, ZDataValue& y)
{
    y = ZDataValue();
    return CrossRunNoValueStatus;
}

int ZCrossRunCalculationExpression::EvaluateAtIndex(const QUuid&, int index, CalculationDataReader* reader,
    const QVector<ZDataValue>*, bool, ZDataValue result[2])
{
    // One buffer per calculation thread, kept from row to row.
    thread_local std::vector<double> values;
    values.clear();
    // Read once, so that the loop and the independent value below agree on the key column even if
    // the main thread changes it during the row.
    const int key = mKeyColumn;
    if (reader) {
        for (int column = 0; column < CrossRunColumnLimit; ++column) {
            if (column == key)
                continue;
            ZDataValue value;
            const int32_t status = reader->ReadColumnValue(column, index, value);
            if (status == ZData::InputIndexInvalid)
                break;
            // A run that ends before this row has no say in it.
            if (status != ZData::NoError)
                continue;
            // An unset or imaginary cell counts as NaN and spoils the row, unlike a run that has
            // ended. With 2 and 4 from two runs, the mean is 3 if the third run is too short, but
            // NaN if its cell is there and unset.
            values.push_back(value.IsUnset() || value.IsImaginary() ? std::numeric_limits<double>::quiet_NaN()
                                                                    : value.GetValue());
        }
    }
    const int count = int(values.size());
    result[1] = count == 0
        ? ZDataValue()
        : ZDataValue::MakeSet(mIsMean ? MeanOf(values.data(), count) : DeviationOf(values.data(), count));
    ZDataValue x;
    bool haveX = false;
    if (reader && key >= 0)
        haveX = reader->ReadColumnValue(key, index, x) == ZData::NoError;
    // One load of the atomic pointer, so the null test and the call use the same data set.
    ZDataSet* first = mFirstRun;
    if (!haveX && first)
        haveX = first->GetIndependentValue(uint32_t(index), x) == ZData::NoError;
    // With neither a key column nor a first run to give x, the row index stands in: row 5 gets x =
    // 5.
    result[0] = haveX ? x : ZDataValue::MakeSet(index);
    return 0;
}
