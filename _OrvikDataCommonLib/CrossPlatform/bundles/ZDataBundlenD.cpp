#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundlenD.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZProgressEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZPackedTexts.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZColumnNumberFormat.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/platform/ProgressCancelException.h"

#include <algorithm>
#include <cmath>
#include <limits>

ZDataBundlenD::ZDataBundlenD(ZData::IDataBundleOwner* owner)
    : ZDataBundleRaising(owner)
{
    SetUseOwnSelectionSet(true);
}

void ZDataBundlenD::SetInput(int input, const ZDataToken& token)
{
    if (GetInputAt(input))
        SetInputToken(input, token);
}

int ZDataBundlenD::AddInput(const ZDataToken& token)
{
    const int index = ZDataBundle::AddInput(token);
    ZDataInput* input = GetInputAt(index);
    if (input && token.GetEUID().isNull() && !mStatisticsDropped) {
        input->StartStatistics(GetDataBundle());
        input->SetStatisticsSettings(GetDataBundle());
    }
    return index;
}

int ZDataBundlenD::GetMaxNumberOfValues(bool validOnly)
{
    uint32_t largest = 0;
    for (int i = 0; i < GetInputCount(); ++i) {
        ZDataInput* input = GetInputAt(i);
        if (!input->IsConnected())
            continue;
        uint32_t count = 0;
        uint32_t usable = 0;
        input->GetCounts(count, usable);
        largest = std::max(largest, validOnly ? usable : count);
    }
    return int(largest);
}

int ZDataBundlenD::AddColumn(const ZDataToken& token)
{
    return AddInput(token);
}

void ZDataBundlenD::RemoveColumn(int column)
{
    RemoveInput(column);
}

ZDataSet* ZDataBundlenD::GetColumnDataSet(int column)
{
    ZDataInput* input = GetInputAt(column);
    auto* measurement
        = input ? dynamic_cast<ZData::IDataMeasurement*>(input->GetMeasurementSource()) : nullptr;
    return measurement ? measurement->GetDataSet(input->GetDataSetID()) : nullptr;
}

ZData::IDataSource* ZDataBundlenD::GetColumnSource(int column)
{
    ZDataInput* input = GetInputAt(column);
    // The time and index columns read through their sources too.
    return input ? input->GetDataSource() : nullptr;
}

ZNumberFormatter ZDataBundlenD::GetColumnFormatter(int column)
{
    return GetInputNumberFormatter(column);
}

void ZDataBundlenD::SetColumnFormatter(int column, const ZNumberFormatter& formatter)
{
    SetInputNumberFormatter(column, formatter);
}

ZNumberFormatter ZDataBundlenD::GetColumnShownFormatter(int column)
{
    ZDataInput* input = GetInputAt(column);
    return input && input->IsConnected() && input->DisplaysFormattedValues() ? ShownFormatOf(*input)
                                                                             : GetColumnFormatter(column);
}

int ZDataBundlenD::GetColumnRowCount(int column)
{
    ZDataInput* input = GetInputAt(column);
    return input && input->IsConnected() ? int(input->GetCount()) : 0;
}

int ZDataBundlenD::GetMaxRowCount()
{
    int largest = 0;
    for (int i = 0; i < GetInputCount(); ++i)
        largest = std::max(largest, GetColumnRowCount(i));
    return largest;
}

void ZDataBundlenD::GetRowCounts(uint32_t limit, uint32_t& longest, int& sum)
{
    // The values each column holds, whether or not its rows are aligned yet: an export sizes its
    // progress by them before it fills its rows, when a time-aligned column has no aligned row.
    ZDataBundle::GetRowCounts(limit, longest, sum);
}

namespace {
// Spacings that differ by less than this share of the column's span count as one step.
constexpr double EvenRowsTolerance = 1e-6;

// The step of a column of times whose rows are evenly spaced although its data set keeps them one by
// one (the automatic time refilled from the run of the column beside it), else 0: its first, second
// and last rows are read.
double StepOfTimeRows(ZDataInput& input, uint32_t count)
{
    if (count < 3 || !input.GetDataSource()
        || !IsIndependentSourceType(input.GetDataSource()->GetSourceType()))
        return 0.0;
    ZDataValue first;
    ZDataValue second;
    ZDataValue last;
    if (input.GetValue(0, first) != ZData::NoError || input.GetValue(1, second) != ZData::NoError
        || input.GetValue(count - 1, last) != ZData::NoError || !first.IsUsable() || !second.IsUsable()
        || !last.IsUsable())
        return 0.0;
    const double step = second.GetValue() - first.GetValue();
    const double span = last.GetValue() - first.GetValue();
    if (!(step > 0) || !std::isfinite(span))
        return 0.0;
    return std::fabs(span - step * double(count - 1)) <= EvenRowsTolerance * span ? step : 0.0;
}

// While a page prints, columns up to this many rows are read whole for their largest value when their
// statistics are not there yet (a run just taken by a table, as a page printed before it is shown takes
// it): a few milliseconds. Longer ones, and runs still recording, print as the screen shows them then.
constexpr uint32_t DirectRangeRows = 1u << 20;
constexpr uint32_t DirectRangeBlock = 1u << 16;

bool PagePrints()
{
    IWorkspace* workspace = GetCurrentWorkspace();
    return workspace && workspace->IsPrinting();
}

// The largest size of the usable numbers among the rows from `first` on, at most `count` of them, into
// `largest`; false when they cannot be read.
bool TakeLargestOf(
    ZDataInput& input, uint32_t first, uint32_t count, QVector<ZDataValue>& values, double& largest)
{
    for (const uint32_t end = first + count; first < end;) {
        uint32_t wanted = std::min(DirectRangeBlock, end - first);
        if (input.GetValues(first, wanted, values) != ZData::NoError || values.isEmpty())
            return false;
        for (const ZDataValue& value : values) {
            if (value.IsUsable() && std::isfinite(value.GetValue()))
                largest = std::max(largest, std::fabs(value.GetValue()));
        }
        first += uint32_t(values.size());
    }
    return true;
}

// The largest size of the column's numbers read from its rows, not a number when there is none.
double LargestOfRows(ZDataInput& input, uint32_t count)
{
    double largest = -1;
    QVector<ZDataValue> values;
    if (!TakeLargestOf(input, 0, count, values, largest))
        return std::numeric_limits<double>::quiet_NaN();
    return largest < 0 ? std::numeric_limits<double>::quiet_NaN() : largest;
}

// Until a column's statistics come from their worker, the table shows it in the format of the largest
// of these rows: stretches spread evenly from its first row to its last, a few thousand rows however
// long the run. Without them each value would choose its own form, a tiny one beside others of the
// column in powers of ten; with them the format changes once at most, when the statistics find a value
// on the other side of the exponent switch.
constexpr uint32_t SampleStretches = 16;
constexpr uint32_t SampleStretchRows = 256;

// The largest size among the sampled rows, not a number when there is none.
double LargestOfSample(ZDataInput& input, uint32_t count)
{
    if (count <= SampleStretches * SampleStretchRows)
        return LargestOfRows(input, count);
    double largest = -1;
    QVector<ZDataValue> values;
    const uint64_t room = count - SampleStretchRows;
    for (uint32_t stretch = 0; stretch < SampleStretches; ++stretch) {
        const auto first = uint32_t(room * stretch / (SampleStretches - 1));
        if (!TakeLargestOf(input, first, SampleStretchRows, values, largest))
            return std::numeric_limits<double>::quiet_NaN();
    }
    return largest < 0 ? std::numeric_limits<double>::quiet_NaN() : largest;
}
} // namespace

const ZNumberFormatter& ZDataBundlenD::ShownFormatOf(ZDataInput& input)
{
    ShownFormat& kept = mShownFormats[&input];
    const uint32_t count = input.GetCount();
    ZData::IDataInfo* info = input.GetDataInfo();
    const ZNumberFormatter own = input.GetNumberFormatter();
    const bool isDefault = input.IsUsingDefaultNumberFormat();
    if (kept.mCount == count && kept.mInfo == info && kept.mDefault == isDefault
        && !kept.mOwn.DiffersFrom(own) && count > 0)
        return kept.mShown;
    kept.mCount = count;
    kept.mInfo = info;
    kept.mDefault = isDefault;
    kept.mOwn = own;
    // Evenly spaced rows run from the first to the last; other columns are sized by their statistics.
    double step = input.GetValueSpacing();
    if (step <= 0)
        step = StepOfTimeRows(input, count);
    double largest = std::numeric_limits<double>::quiet_NaN();
    ZDataValue low;
    ZDataValue high;
    bool empty = true;
    if (step > 0 && count > 0) {
        if (input.GetValue(0, low) == ZData::NoError && input.GetValue(count - 1, high) == ZData::NoError
            && low.IsUsable() && high.IsUsable())
            largest = std::max(std::fabs(low.GetValue()), std::fabs(high.GetValue()));
    } else if (input.GetTimeRange(low, high, empty) == ZData::NoError && !empty) {
        largest = std::max(std::fabs(low.GetValue()), std::fabs(high.GetValue()));
    } else if (count <= DirectRangeRows && info && !info->IsCollecting() && PagePrints()) {
        // Without a range each value would choose its own form, a tiny one beside others of the column
        // in powers of ten.
        largest = LargestOfRows(input, count);
    } else if (count > 0 && isDefault) {
        // A format given to the column (an export's decimals) is kept as given until the range comes.
        largest = LargestOfSample(input, count);
    }
    kept.mShown = ZColumnNumberFormat::Choose(own, largest, step, isDefault);
    return kept.mShown;
}

void ZDataBundlenD::RemoveInput(int input)
{
    mShownFormats.clear();
    ZDataBundle::RemoveInput(input);
}

void ZDataBundlenD::OnInputDataChanged(ZDataInput& input, ZData::ZDataChangedEventArgs& args)
{
    mShownFormats.erase(&input);
    ZDataBundleRaising::OnInputDataChanged(input, args);
}

void ZDataBundlenD::OnInputStatisticsChanged(ZDataInput& input, ZData::ZDataStatsEventArgs& args)
{
    mShownFormats.erase(&input);
    ZDataBundleRaising::OnInputStatisticsChanged(input, args);
}

// A column of numbers is written in its one format; texts come as their sources keep them.
int ZDataBundlenD::GetCellText(int column, int row, ZTextValue& out)
{
    ZDataInput* input = GetInputAt(column);
    if (!input)
        return ZData::InputIndexInvalid;
    if (row < 0 || !input->IsConnected() || uint32_t(row) >= input->GetCount())
        return ZData::InvalidIndex;
    if (!input->DisplaysFormattedValues())
        return int(input->GetDisplayValue(uint32_t(row), out));
    ZDataValue value;
    if (const uint32_t result = input->GetValue(uint32_t(row), value))
        return int(result);
    if (value.IsUnset()) {
        out = ZTextValue();
        return ZData::NoError;
    }
    QString text;
    ShownFormatOf(*input).FormatValueInto(value.GetValue(), text);
    out.SetText(text);
    out.SetAttribute(value.GetFlags() | ZDataValue::StateText);
    return ZData::NoError;
}

int ZDataBundlenD::GetCellTexts(int column, int first, int count, ZPackedTexts& out)
{
    ZDataInput* input = GetInputAt(column);
    if (!input)
        return ZData::InputIndexInvalid;
    const int rows = GetColumnRowCount(column);
    if (first < 0 || first >= rows || count <= 0)
        return ZData::InvalidIndex;
    uint32_t wanted = uint32_t(std::min(count, rows - first));
    if (!input->DisplaysFormattedValues())
        return int(input->GetDisplayValues(uint32_t(first), wanted, out));
    QVector<ZDataValue> values;
    if (const uint32_t result = input->GetValues(uint32_t(first), wanted, values))
        return int(result);
    ZDataInput::AppendFormatted(values, ShownFormatOf(*input), out);
    return ZData::NoError;
}

int ZDataBundlenD::GetCellValue(int column, int row, ZDataValue& out)
{
    return GetInputRawValueAtIndex(column, row, out);
}

int ZDataBundlenD::GetCellValues(int column, int first, int count, QVector<ZDataValue>& out)
{
    ZDataInput* input = GetInputAt(column);
    if (!input)
        return ZData::InputIndexInvalid;
    if (first < 0 || count <= 0)
        return ZData::InvalidIndex;
    if (!input->ReadsBlocksAsRows())
        return ReadsNoBlocks;
    uint32_t wanted = uint32_t(count);
    return int(input->GetValues(uint32_t(first), wanted, out));
}

bool ZDataBundlenD::CellTextsAreFormattedValues(int column)
{
    ZDataInput* input = GetInputAt(column);
    return input && input->DisplaysFormattedValues();
}

bool ZDataBundlenD::FillRows(uint32_t limit, bool withProgress)
{
    if (mStopped)
        return true;
    try {
        ZDataBundle::CompleteAlignment(limit, withProgress);
    } catch (const ProgressCancelException&) {
        return false;
    }
    return true;
}

void ZDataBundlenD::StopRecomputing()
{
    mStopped = true;
    BeginUpdate();
}

void ZDataBundlenD::DisconnectDataEvents()
{
    SetFollowAddedDataSets(false);
    SetTrackNewDataSets(false);
}

void ZDataBundlenD::SetAllInputTracking(bool locked)
{
    SetAllInputTrackingMode(locked ? TrackingLocked : TrackingLatest);
}

void ZDataBundlenD::ResetForCalculation()
{
    BeginInputChanges();
    for (int column = GetNumberOfInputs() - 1; column >= 0; --column)
        ZDataBundle::RemoveInput(column);
    EndInputChanges(true);
    mCalculationBundle = false;
    mUserData = mFollowUserEdits = false;
    mUserDataSetCount = 0;
    mKeyColumn = -1;
}

void ZDataBundlenD::SetCalculationSwitches()
{
    // A run's columns never move on to a data set added later.
    SetAllInputTracking(true);
    mCalculationBundle = true;
}

void ZDataBundlenD::SetUserDataSwitches(bool userData, bool followEdits, int dataSetCount)
{
    mUserData = userData;
    mFollowUserEdits = followEdits;
    mUserDataSetCount = std::max(dataSetCount, 0);
}

void ZDataBundlenD::GetUserDataSwitches(bool& userData, bool& followEdits, int& dataSetCount)
{
    userData = mUserData;
    followEdits = mFollowUserEdits;
    dataSetCount = mUserDataSetCount;
}

int ZDataBundlenD::AddMasterTimeColumn(const QUuid& dataSetId)
{
    IDataSourceServices* repository = GetRepository();
    if (!repository)
        return -1;
    ZDataToken token;
    repository->GetMasterTimeToken(token);
    if (token.GetEUID().isNull())
        return -1;
    token.SetDataSetID(dataSetId);
    const int column = AddInput(token);
    if (column >= 0)
        mKeyColumn = column;
    return column;
}

ZDataInput* ZDataBundlenD::FindBestTimeReference()
{
    ZDataInput* key = mCalculationBundle && mKeyColumn >= 0 ? GetInputAt(mKeyColumn) : nullptr;
    return key && key->IsConnected() ? key : ZDataBundle::FindBestTimeReference();
}

void ZDataBundlenD::RaiseBundleDataChanged(ZData::ZBundleDataChangedEventArgs& args)
{
    // Rows an input appended, edited or lost are no rebuilt set; any other reason realigned them all.
    const bool before = mRebuilt;
    mRebuilt = args.mReason != ZData::ReasonMeasurementDataChanged;
    ZDataBundleRaising::RaiseBundleDataChanged(args);
    mRebuilt = before;
}

// Edits

int ZDataBundlenD::SetInputStringAtIndex(int column, int index, const QString& text, int further)
{
    ZDataInput* input = GetInputAt(column);
    if (!input)
        return ZData::InputIndexInvalid;
    if (index < 0)
        return ZData::InvalidIndex;
    return int(input->SetVariantAt(uint32_t(index), ZDataValue::MakeSet(further), QVariant(text)));
}

int ZDataBundlenD::SetInputDataAtIndex(int column, int index, const ZDataValue& value, int further)
{
    ZDataInput* input = GetInputAt(column);
    if (!input)
        return ZData::InputIndexInvalid;
    if (index < 0)
        return ZData::InvalidIndex;
    return int(input->SetValueAt(uint32_t(index), ZDataValue::MakeSet(further), value));
}

namespace {
// One insert per value at rows beforeIndex, beforeIndex + 1, …; stops at the first refusal.
template <typename Values, typename Insert>
int InsertEach(ZDataInput* input, int beforeIndex, const Values& values, Insert insert)
{
    if (!input)
        return ZData::InputIndexInvalid;
    if (beforeIndex < 0 || int64_t(beforeIndex) + values.size() > int64_t(ZData::NoIndex))
        return ZData::InvalidIndex;
    for (int i = 0; i < values.size(); ++i) {
        const uint32_t result = insert(uint32_t(beforeIndex + i), values.at(i));
        if (result != ZData::NoError)
            return int(result);
    }
    return ZData::NoError;
}
} // namespace

int ZDataBundlenD::InsertInputStringAtIndex(
    int column, int beforeIndex, const QStringList& texts, int further)
{
    ZDataInput* input = GetInputAt(column);
    return InsertEach(input, beforeIndex, texts, [&](uint32_t row, const QString& text) {
        return input->WriteVariantAt(row, ZDataValue::MakeSet(further), QVariant(text));
    });
}

int ZDataBundlenD::InsertInputDataAtIndex(
    int column, int beforeIndex, const QVector<ZDataValue>& values, int further)
{
    ZDataInput* input = GetInputAt(column);
    return InsertEach(input, beforeIndex, values, [&](uint32_t row, const ZDataValue& value) {
        return input->WriteValueAt(row, ZDataValue::MakeSet(further), value);
    });
}

int ZDataBundlenD::ClearInputDataRange(int column, int first, int last)
{
    ZDataInput* input = GetInputAt(column);
    if (!input)
        return ZData::InputIndexInvalid;
    if (first < 0 || last < first)
        return ZData::InvalidIndex;
    return int(input->ClearRange(uint32_t(first), uint32_t(last)));
}

int ZDataBundlenD::DeleteInputDataRange(int column, int first, int last)
{
    return DeleteInputRows(column, first, last);
}

int ZDataBundlenD::DeleteRows(const QVector<RowRange>& ranges)
{
    QVector<RowDeletion> requests;
    for (const RowRange& range : ranges)
        requests.append({ range.mColumn, range.mFirst, range.mLast, false });
    return DeleteRowRanges(requests);
}

int ZDataBundlenD::UndoDeleteData()
{
    return UndoDeleteRowRanges();
}

int ZDataBundlenD::ExcludeDataRanges(const QVector<RowRange>& ranges)
{
    return ChangeExclusion(ranges, true);
}

int ZDataBundlenD::IncludeDataRanges(const QVector<RowRange>& ranges)
{
    return ChangeExclusion(ranges, false);
}

int ZDataBundlenD::ChangeExclusion(const QVector<RowRange>& ranges, bool exclude)
{
    int result = ZData::NoError;
    std::vector<RowEditEntry> entries;
    for (const RowRange& range : ranges) {
        ZDataInput* input = GetInputAt(range.mColumn);
        if (!input) {
            result = ZData::InputIndexInvalid;
            continue;
        }
        if (range.mFirst < 0 || range.mLast < range.mFirst) {
            result = ZData::InvalidIndex;
            continue;
        }
        QUuid transaction;
        result
            = int(exclude ? input->ExludeData(transaction, uint32_t(range.mFirst), uint32_t(range.mLast))
                          : input->IncludeData(transaction, uint32_t(range.mFirst), uint32_t(range.mLast)));
        if (result == ZData::NoError)
            entries.push_back({ input->GetDataToken(), transaction, {}, 0 });
    }
    RecordExclusionGroup(std::move(entries));
    return result;
}

namespace {
constexpr uint32_t ExclusionScanBlock = 10000;

// Runs of rows first to last of the input whose values carry the exclusion mark (or, with excluded
// false, lack it), in ascending order; only the first run when firstOnly.
QVector<std::pair<int, int>> MarkedRuns(
    ZDataInput& input, uint32_t first, uint32_t last, bool excluded, bool firstOnly)
{
    QVector<std::pair<int, int>> runs;
    if (!input.IsConnected())
        return runs;
    const uint32_t rows = input.GetCount();
    if (rows == 0 || first >= rows)
        return runs;
    last = std::min(last, rows - 1);
    int64_t runStart = -1;
    QVector<ZDataValue> values;
    for (uint32_t block = first; block <= last; block += ExclusionScanBlock) {
        uint32_t count = std::min(ExclusionScanBlock, last - block + 1);
        if (input.GetValues(block, count, values) != ZData::NoError || count == 0)
            break;
        for (uint32_t i = 0; i < count; ++i) {
            const bool marked
                = ((values.at(int(i)).GetAttribute() & ZData::AttributeExclusion) != 0) == excluded;
            const uint32_t row = block + i;
            if (marked && runStart < 0)
                runStart = row;
            if (!marked && runStart >= 0) {
                runs.append({ int(runStart), int(row - 1) });
                runStart = -1;
                if (firstOnly)
                    return runs;
            }
        }
    }
    if (runStart >= 0)
        runs.append({ int(runStart), int(last) });
    return runs;
}

// Appends the excluded runs of rows first to last of a column, the last run first: deleting them in
// that order leaves the earlier rows where they are.
void AppendExcludedRunsLastFirst(ZDataInput& input, int column, uint32_t first, uint32_t last,
    QVector<ZData::IDataBundlenD::RowRange>& ranges)
{
    const auto runs = MarkedRuns(input, first, last, true, false);
    for (auto run = runs.crbegin(); run != runs.crend(); ++run)
        ranges.append({ column, run->first, run->second });
}
} // namespace

bool ZDataBundlenD::HasExcludedData(int column)
{
    ZDataSet* dataSet = GetInputAt(column) ? GetColumnDataSet(column) : nullptr;
    return dataSet && dataSet->HasExclusions();
}

bool ZDataBundlenD::HasAnyExcludedData()
{
    for (int column = 0; column < GetInputCount(); ++column) {
        if (HasExcludedData(column))
            return true;
    }
    return false;
}

bool ZDataBundlenD::HasExcludedDataInRange(int column, int first, int last)
{
    ZDataInput* input = GetInputAt(column);
    return input && first >= 0 && last >= first
        && !MarkedRuns(*input, uint32_t(first), uint32_t(last), true, true).isEmpty();
}

bool ZDataBundlenD::HasIncludedDataInRange(int column, int first, int last)
{
    ZDataInput* input = GetInputAt(column);
    return input && first >= 0 && last >= first
        && !MarkedRuns(*input, uint32_t(first), uint32_t(last), false, true).isEmpty();
}

int ZDataBundlenD::DeleteExcludedData(const QVector<int>& columns)
{
    QVector<RowDeletion> requests;
    for (int column : columns) {
        ZDataInput* input = GetInputAt(column);
        if (!input) {
            // The deletion answers for the bad column.
            requests.append({ column, 0, 0, false });
            continue;
        }
        QVector<RowRun> runs;
        CollectExcludedRuns(*input, runs);
        for (const RowRun& run : qAsConst(runs))
            requests.append({ column, run.mFirst, run.mLast, false });
    }
    return requests.isEmpty() ? int(ZData::NoError) : DeleteRowRanges(requests);
}

// Edits of the selected rows. The ranges are those the base reports for each column's selection.

void ZDataBundlenD::SetInputSelection(int column, const ZSelection& selection)
{
    ZDataBundle::SetInputSelection(column, selection);
}

QVector<ZData::IDataBundlenD::RowRange> ZDataBundlenD::SelectedRanges(
    const QVector<int>& columns, bool skipIndependent, bool excludedOnly)
{
    QVector<RowRange> ranges;
    for (int column : columns) {
        ZDataInput* input = GetInputAt(column);
        if (!input) {
            // The edit answers for the bad column.
            ranges.append({ column, 0, 0 });
            continue;
        }
        ZData::IDataSource* source = input->GetDataSource();
        const int32_t type = source ? source->GetSourceType() : 0;
        if (skipIndependent
            && (type == SourceTypeCodes::TimeMeasurement || type == SourceTypeCodes::IndexMeasurement))
            continue;
        // Overlapping selected ranges are merged: a row must not be deleted twice.
        QVector<QPair<int, int>> selected = GetInputSelectedRanges(column);
        std::sort(selected.begin(), selected.end());
        QVector<std::pair<int, int>> merged;
        for (const QPair<int, int>& range : qAsConst(selected)) {
            if (range.first < 0 || range.second < range.first)
                continue;
            if (!merged.isEmpty() && range.first <= merged.last().second + 1)
                merged.last().second = std::max(merged.last().second, range.second);
            else
                merged.append({ range.first, range.second });
        }
        for (auto range = merged.crbegin(); range != merged.crend(); ++range) {
            if (!excludedOnly) {
                ranges.append({ column, range->first, range->second });
                continue;
            }
            AppendExcludedRunsLastFirst(
                *input, column, uint32_t(range->first), uint32_t(range->second), ranges);
        }
    }
    return ranges;
}

int ZDataBundlenD::ExcludeSelectedData(const QVector<int>& columns)
{
    return ChangeExclusion(SelectedRanges(columns, true, false), true);
}

int ZDataBundlenD::IncludeSelectedData(const QVector<int>& columns)
{
    return ChangeExclusion(SelectedRanges(columns, false, false), false);
}

int ZDataBundlenD::DeleteSelectedData(const QVector<int>& columns)
{
    const QVector<RowRange> ranges = SelectedRanges(columns, true, false);
    return ranges.isEmpty() ? int(ZData::NoError) : DeleteRows(ranges);
}

int ZDataBundlenD::DeleteExcludedSelectedData(const QVector<int>& columns)
{
    const QVector<RowRange> ranges = SelectedRanges(columns, false, true);
    return ranges.isEmpty() ? int(ZData::NoError) : DeleteRows(ranges);
}

// Selection events

void ZDataBundlenD::ApplySelectionAdded(ZData::ZSelectionEventArgs args)
{
    ForgetAnnouncedUpdates();
    for (int column = CountInputsShowing(args.mSelection.mDataToken); column > 0; --column)
        ZDataBundleRaising::ApplySelectionAdded(args);
}

void ZDataBundlenD::ApplySelectionUpdated(ZData::ZSelectionUpdatedEventArgs args)
{
    if (!IsNewUpdate(args))
        return;
    for (int column = CountInputsShowing(args.mSelection.mDataToken); column > 0; --column)
        ZDataBundleRaising::ApplySelectionUpdated(args);
}

void ZDataBundlenD::ApplySelectionActivated(ZData::ZSelectionEventArgs args)
{
    ForgetAnnouncedUpdates();
    for (int column = CountInputsShowing(args.mSelection.mDataToken); column > 0; --column)
        ZDataBundleRaising::ApplySelectionActivated(args);
}

void ZDataBundlenD::ApplySelectionDeactivated(ZData::ZSelectionEventArgs args)
{
    ForgetAnnouncedUpdates();
    for (int column = CountInputsShowing(args.mSelection.mDataToken); column > 0; --column)
        ZDataBundleRaising::ApplySelectionDeactivated(args);
}

void ZDataBundlenD::ApplySelectionRemoved(ZData::ZSelectionEventArgs args)
{
    ForgetAnnouncedUpdates();
    for (int column = CountInputsShowing(args.mSelection.mDataToken); column > 0; --column)
        ZDataBundleRaising::ApplySelectionRemoved(args);
}

// Live data

bool ZDataBundlenD::IsInputRecording(int column)
{
    ZDataSet* dataSet = GetColumnDataSet(column);
    return dataSet && dataSet->IsCollecting();
}

bool ZDataBundlenD::IsInputReceivingData(int column)
{
    ZDataSet* dataSet = GetColumnDataSet(column);
    return dataSet && dataSet->IsMonitoring();
}

bool ZDataBundlenD::IsLiveValueInput(int column)
{
    ZDataInput* input = GetInputAt(column);
    return input && input->GetDataSetLiveState() == 2;
}

int ZDataBundlenD::GetInputLiveValue(int column, ZTextValue& out)
{
    out.Clear();
    ZDataInput* input = GetInputAt(column);
    if (!input)
        return ZData::InputIndexInvalid;
    if (input->GetDataSetLiveState() == 0 && !IsInputReceivingData(column))
        return NotLive;
    ZDataValue value;
    const uint32_t result = input->GetLastValue(value);
    if (result != ZData::NoError || !value.IsSet())
        return int(result != ZData::NoError ? result : ZData::NoError);
    out.SetText(input->GetNumberFormatter().FormatValue(value.GetValue()));
    // A live value is no stored cell: tables draw it only where they show live values.
    out.SetAttribute(out.GetAttribute() | LiveValueFlag);
    return ZData::NoError;
}

bool ZDataBundlenD::IsInputOfManualTarget(int column, const ZDataToken& target)
{
    ZDataInput* input = GetInputAt(column);
    if (!input || !input->GetDataSource())
        return false;
    // The any-source target is every live measurement's: each keeps the sample.
    auto* repository = dynamic_cast<ZData::IRepository*>(GetRepository());
    const bool anySource = repository && target.GetEUID() == repository->GetAnySourceToken().GetEUID();
    if (!anySource && input->GetDataSource()->GetEUID() != target.GetEUID())
        return false;
    return input->IsDataSetLive() || IsInputReceivingData(column);
}
