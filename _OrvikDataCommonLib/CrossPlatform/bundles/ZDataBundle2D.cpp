/*
 * Pairs two inputs, x as column 0 and y as column 1, into rows, and answers reads, writes, start
 * values, snapshots and prediction data for the pair. A row counts only as far as both columns
 * reach, and a paired read fails only if both sides fail. When one column reads a time
 * measurement, its start value is handled through the other column. Prediction points are appended
 * under one transaction per call, which undo takes back from the newest on. Deleted prediction
 * runs are kept as a stack of ids for restoring.
 */
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle2D.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAdapterOffset.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZInterpolationController.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZNearestDataPoint.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZWavelengthMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInterpolatedValuesResultArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/locks/ZRecursiveReadWriteLock.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZIndexMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/factory/ZExperimentUIDManager.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {
// Data groups as GetDataGroup reports them. The three snapshot groups take part in the time
// offset, the prediction group guards appending and deleting, and the model group marks data that
// was not recorded.
constexpr int32_t ModelDataGroup = 3;
constexpr int32_t FFTSnapshotGroup = 8;
constexpr int32_t ScopeSnapshotGroup = 9;
constexpr int32_t HistogramSnapshotGroup = 11;
constexpr int32_t PredictionGroup = 12;
// Source types as GetSourceType reports them; the data parameter range includes both of its ends.
constexpr int32_t VideoAnalysisSource = 1009;
constexpr int32_t FirstDataParameterSource = 1014;
constexpr int32_t LastDataParameterSource = 1017;
// Natural independent variables of a column's data set.
constexpr int32_t TimeKind = 1;
constexpr int32_t WavelengthKind = 6;
// A source of its own supplies the independent values: its first data set, or its one of the same run.
constexpr int32_t NaturalSourceFirstKind = 4;
// With this kind the bound column keeps the data set id of the sourced column, while kind 4
// replaces it with the first id of the natural source.
constexpr int32_t NaturalSourceSameRunKind = 5;

// A missing input and an input without a source both give 0, so callers can compare types without
// testing for null first.
int32_t TypeOf(ZDataInput* input)
{
    return input && input->GetDataSource() ? input->GetDataSource()->GetSourceType() : 0;
}

bool IsDataParameter(int32_t type)
{
    return type >= FirstDataParameterSource && type <= LastDataParameterSource;
}

// 0 unless both reads failed, then the y read's code.
int BothReads(uint32_t x, uint32_t y)
{
    // When only y can be read, the result is still NoError, so success does not tell a caller that
    // both values are there.
    return x != ZData::NoError && y != ZData::NoError ? int(y) : int(ZData::NoError);
}
} // namespace

ZDataBundle2D::ZDataBundle2D(ZData::IDataBundleOwner* owner)
    : ZDataBundleRaising(owner)
{
    // The base versions are named outright because an override in a derived class cannot run
    // during construction. The order of the two AddInput calls fixes the columns: the first input
    // becomes x at index 0, the second y at index 1.
    ZDataBundle::SetAlignmentMode(AlignmentTimeInterpolated);
    ZDataBundle::AddInput(ZDataToken());
    ZDataBundle::AddInput(ZDataToken());
    if (mInputs.size() == 2) {
        mXInput = mInputs.at(0);
        mYInput = mInputs.at(1);
        // Each column's statistics get the other column as partner, so the pairing has to be made
        // in both directions.
        if (!mStatisticsDropped) {
            mXInput->PairStatistics(mYInput, GetDataBundle());
            mYInput->PairStatistics(mXInput, GetDataBundle());
        }
    }
    mGenericTokenMode = 3;
    mPreviewEnabled = true;
    mPreviewAdapterType = PreviewAdapterRank;
}

ZDataBundle2D::~ZDataBundle2D()
{
    // Its worker reads the inputs, and the statistics' workers ask the bundle which rows are selected:
    // they end before any of it goes.
    DropNearestPointFinder();
    DropInputStatistics();
    mPredictionDataSetIds.clear();
    mAppendTransactions.clear();
}

// Any number but 0 and 1 gives null, which the callers turn into an error code or pass on to the
// base class.
ZDataInput* ZDataBundle2D::Column(int column) const
{
    return column == 0 ? mXInput : (column == 1 ? mYInput : nullptr);
}

// The base handler runs once for each column that shows the selection's data: twice when x and y
// both show it, not at all when neither does. The other selection handlers count in the same way.
void ZDataBundle2D::ApplySelectionAdded(ZData::ZSelectionEventArgs args)
{
    ForgetAnnouncedUpdates();
    for (int column = CountInputsShowing(args.mSelection.mDataToken); column > 0; --column)
        ZDataBundleRaising::ApplySelectionAdded(args);
}

void ZDataBundle2D::ApplySelectionUpdated(ZData::ZSelectionUpdatedEventArgs args)
{
    // Asked once, ahead of the loop. Asking inside it would test the same event again for the
    // second column, after the first had already been announced.
    if (!IsNewUpdate(args))
        return;
    for (int column = CountInputsShowing(args.mSelection.mDataToken); column > 0; --column)
        ZDataBundleRaising::ApplySelectionUpdated(args);
}

void ZDataBundle2D::ApplySelectionActivated(ZData::ZSelectionEventArgs args)
{
    ForgetAnnouncedUpdates();
    for (int column = CountInputsShowing(args.mSelection.mDataToken); column > 0; --column)
        ZDataBundleRaising::ApplySelectionActivated(args);
}

void ZDataBundle2D::ApplySelectionDeactivated(ZData::ZSelectionEventArgs args)
{
    ForgetAnnouncedUpdates();
    for (int column = CountInputsShowing(args.mSelection.mDataToken); column > 0; --column)
        ZDataBundleRaising::ApplySelectionDeactivated(args);
}

void ZDataBundle2D::ApplySelectionRemoved(ZData::ZSelectionEventArgs args)
{
    ForgetAnnouncedUpdates();
    for (int column = CountInputsShowing(args.mSelection.mDataToken); column > 0; --column)
        ZDataBundleRaising::ApplySelectionRemoved(args);
}

bool ZDataBundle2D::BothConnected() const
{
    return mXInput && mYInput && mXInput->IsConnected() && mYInput->IsConnected();
}

int32_t ZDataBundle2D::DataGroupOf(ZDataInput* input) const
{
    // The -1 for an unconnected column or one without data info equals none of the group
    // constants, so group comparisons simply fail for it.
    ZData::IDataInfo* info = input && input->IsConnected() ? input->GetDataInfo() : nullptr;
    return info ? info->GetDataGroup() : -1;
}

bool ZDataBundle2D::IsIndependentColumn(ZDataInput* input) const
{
    return SourceTypeCodes::IsIndependent(TypeOf(input));
}

void ZDataBundle2D::SetBurstMode(int mode)
{
    // The base takes the new mode first, and only then is the offset adapter of x gone through
    // again.
    ZDataBundle::SetBurstMode(mode);
    if (mXInput)
        ApplyTimeOffsetAdapter(*mXInput);
}

// Start values

ZDataInput* ZDataBundle2D::TimedColumn(int column) const
{
    // Returns the partner of a time column, not the time column itself. With time in x, column 0
    // gives the y input, while column 1 gives null unless y reads time as well. Null tells the
    // callers to use the plain base behaviour.
    ZDataInput* input = Column(column);
    if (TypeOf(input) != SourceTypeCodes::TimeMeasurement)
        return nullptr;
    return input == mXInput ? mYInput : mXInput;
}

int ZDataBundle2D::SetInputStartValue(int input, double value)
{
    ZDataInput* other = TimedColumn(input);
    if (!other)
        return ZDataBundle::SetInputStartValue(input, value);
    // NaN is refused before the connection is looked at, so it gives InvalidValue even when the
    // data column is not connected.
    if (std::isnan(value))
        return ZData::InvalidValue;
    if (!other->IsConnected())
        return ZData::NoDataConnection;
    // Column(input) cannot be null here, because TimedColumn has just found a time source in it.
    // The last argument tells a new start value (false) from a shift of the present one (true).
    return ApplyInputStartValue(*Column(input), *other, value, false);
}

int ZDataBundle2D::ShiftInputStartValue(int input, double delta)
{
    ZDataInput* other = TimedColumn(input);
    if (!other)
        return ZDataBundle::ShiftInputStartValue(input, delta);
    if (std::isnan(delta))
        return ZData::InvalidValue;
    if (!other->IsConnected())
        return ZData::NoDataConnection;
    // Same path as setting the value, but true makes the number a difference to the present start
    // value.
    return ApplyInputStartValue(*Column(input), *other, delta, true);
}

bool ZDataBundle2D::IsInputRawDataEditable(int input)
{
    ZDataInput* other = TimedColumn(input);
    if (!other)
        return ZDataBundle::IsInputRawDataEditable(input);
    auto* repository = dynamic_cast<ZDataRepository*>(GetRepository());
    const ZDataToken token = other->GetDataToken();
    // The data set asked is that of the data column, found by its token in the repository, since
    // the time column takes its start from there.
    ZDataSet* dataSet = other->IsConnected() && repository
        ? repository->GetSourceDataSet(token.GetEUID(), token.GetDataSetID())
        : nullptr;
    if (!dataSet || !dataSet->IndependentSupportsOffset())
        return false;
    // One such adapter anywhere in the data column's chain is enough to refuse editing.
    for (int32_t type : { ZDataAdapter::TypeQuickCalc, ZDataAdapter::TypeOffset, ZDataAdapter::TypeSmooth }) {
        if (other->FindInChain(type, true))
            return false;
    }
    return true;
}

double ZDataBundle2D::GetInputStartValue(int input)
{
    ZDataInput* other = TimedColumn(input);
    if (!other)
        return ZDataBundle::GetInputStartValue(input);
    return ReadInputStartValue(*Column(input), *other);
}

// Reads

int ZDataBundle2D::GetNumberOfValidRows()
{
    if (!mXInput || !mYInput)
        return 0;
    // Usable rows, not all rows, are counted here, and an unconnected column counts as 0. With 100
    // usable rows in x and 80 in y the answer is 80.
    const uint32_t x = mXInput->IsConnected() ? mXInput->GetUsableCount() : 0;
    const uint32_t y = mYInput->IsConnected() ? mYInput->GetUsableCount() : 0;
    return int(std::min(x, y));
}

int ZDataBundle2D::GetDataAtIndex2D(int row, QVariant& x, QVariant& y)
{
    // Both cells are read even if one of them fails, so a row with a gap on one side still
    // delivers the other value.
    return BothReads(uint32_t(GetInputValueAtIndex(0, row, x)), uint32_t(GetInputValueAtIndex(1, row, y)));
}

int ZDataBundle2D::GetRawDataAtIndex2D(int row, ZDataValue& x, ZDataValue& y)
{
    return BothReads(
        uint32_t(GetInputRawValueAtIndex(0, row, x)), uint32_t(GetInputRawValueAtIndex(1, row, y)));
}

// On entry count is the number of rows wanted, on return the number delivered in both vectors. Row
// i of x and row i of y belong to the same data row, which is why both are cut to one length at
// the end.
int ZDataBundle2D::GetRawDataRange2D(int first, int& count, QVector<ZDataValue>& x, QVector<ZDataValue>& y)
{
    if (!mXInput || !mYInput)
        return ZData::NoDataConnection;
    // The nearest-point worker reads here too: both chains stay as they are for the whole block.
    ZRecursiveReadWriteLock::ReadLocker xChain(*mXInput->GetChainLock());
    ZRecursiveReadWriteLock::ReadLocker yChain(*mYInput->GetChainLock());
    const uint32_t xCount = mXInput->IsConnected() ? mXInput->GetCount() : 0;
    const uint32_t yCount = mYInput->IsConnected() ? mYInput->GetCount() : 0;
    const int64_t rows = std::min(xCount, yCount);
    // First and count come from callers and tools: compared and cut in 64 bits.
    if (first < 0 || int64_t(first) >= rows)
        return ZData::InvalidIndex;
    // With 10 rows, first 8 and count 5, this leaves 2. A negative count becomes 0, and then
    // neither column is read and the result is InvalidIndex.
    const int64_t wanted = std::min<int64_t>(std::max(count, 0), rows - first);
    count = int(wanted);
    uint32_t dx = uint32_t(wanted);
    const uint32_t xResult
        = wanted > 0 ? mXInput->GetValues(uint32_t(first), dx, x) : uint32_t(ZData::InvalidIndex);
    // A failed x read also sets the y request to 0, so y is not read and the whole call fails.
    if (xResult != ZData::NoError)
        dx = 0;
    // y is asked only for as many rows as x delivered. If y then fails alone, the result is
    // NoError with a count of 0, so callers have to look at count too.
    uint32_t dy = dx;
    const uint32_t yResult
        = dy > 0 ? mYInput->GetValues(uint32_t(first), dy, y) : uint32_t(ZData::InvalidIndex);
    if (yResult != ZData::NoError)
        dy = 0;
    count = int(std::min(dx, dy));
    // The vectors may hold more rows than the shorter column delivered; the surplus has no partner
    // and is cut off.
    if (x.size() > count)
        x.resize(count);
    if (y.size() > count)
        y.resize(count);
    return BothReads(xResult, yResult);
}

int ZDataBundle2D::GetDependentValueAt(const ZDataValue& x, ZDataValue& y)
{
    if (!mYInput)
        return ZData::NoDataConnection;
    // Required by the lookup, which also reports the row it used; only the value is passed on.
    uint32_t index = 0;
    return int(mYInput->GetValueAt(x, index, y));
}

int ZDataBundle2D::GetLastRawData2D(ZDataValue& x, ZDataValue& y)
{
    // With no rows this asks for row -1, so an empty bundle gets whatever the indexed reads answer
    // to that.
    return GetRawDataAtIndex2D(GetNumberOfRows() - 1, x, y);
}

int ZDataBundle2D::GetLatestRawData2D(ZDataValue& x, ZDataValue& y)
{
    // Cleared before any check, so that an early return cannot leave values of a previous call in
    // the caller's variables.
    x.Clear();
    y.Clear();
    if (mCollectionState.mCollectionKind != ZData::CollectionState::PlainStart
        && mCollectionState.mCollectionKind != ZData::CollectionState::Replay)
        return ZData::ValueNotFound;
    if (!mXInput || !mYInput)
        return ZData::NoDataConnection;
    return BothReads(mXInput->GetCurrentValue(x), mYInput->GetCurrentValue(y));
}

void ZDataBundle2D::StartInterpolation(int mode, const ZDataValue& options, int column)
{
    // The column number is only checked for range. Whichever column is named, y is interpolated
    // over x.
    if (column < 0 || column >= mInputs.size() || !mXInput || !mYInput)
        return;
    RequestInterpolation(mode, mYInput, mXInput, options);
}

void ZDataBundle2D::CancelInterpolation()
{
    CancelInputInterpolation();
}

// Writes

int ZDataBundle2D::SetInputStringAtIndex(int column, int index, const QString& text, int further)
{
    ZDataInput* input = Column(column);
    if (!input)
        return ZData::InputIndexInvalid;
    // Has to come before the cast: as uint32_t, -1 would turn into 4294967295 and look like a very
    // high row.
    if (index < 0)
        return ZData::InvalidIndex;
    return int(input->SetVariantAt(uint32_t(index), ZDataValue::MakeSet(further), QVariant(text)));
}

int ZDataBundle2D::SetInputDataAtIndex(int column, int index, const ZDataValue& value, int further)
{
    ZDataInput* input = Column(column);
    if (!input)
        return ZData::InputIndexInvalid;
    if (index < 0)
        return ZData::InvalidIndex;
    // The further value travels as the independent value of the row, wrapped as a set ZDataValue.
    return int(input->SetValueAt(uint32_t(index), ZDataValue::MakeSet(further), value));
}

bool ZDataBundle2D::HasUniformXSpacing()
{
    return mXInput && !mXInput->IsSuspended() && mXInput->HasEvenlySpacedValues();
}

double ZDataBundle2D::GetXSpacing()
{
    // 0.0 stands for "no even spacing", which includes a missing or suspended x column.
    return HasUniformXSpacing() ? mXInput->GetValueSpacing() : 0.0;
}

// Independent variables and snapshots

int ZDataBundle2D::BindNaturalIndependentInput()
{
    // Works only when exactly one column has a source: that column decides what the empty one is
    // to read. With both or neither filled nothing changes and -1 comes back.
    if (!mXInput || !mYInput || bool(mXInput->GetDataSource()) == bool(mYInput->GetDataSource()))
        return -1;
    ZDataInput* sourced = mXInput->GetDataSource() ? mXInput : mYInput;
    ZDataInput* other = sourced == mXInput ? mYInput : mXInput;
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(sourced->GetDataSource());
    auto* repository = dynamic_cast<ZDataRepository*>(GetRepository());
    if (!measurement || !repository)
        return -1;
    const QUuid dataSetId = sourced->GetDataSetID();
    ZData::IDataSource* target = nullptr;
    // Starts as the sourced column's own data set, so time, wavelength and the same-run kind
    // follow the same run. The index kinds and the first-data-set kind replace it below.
    QUuid targetDataSet = dataSetId;
    QUuid naturalSourceId;
    const int32_t naturalKind = measurement->GetDataSetNaturalIndependentVariable(dataSetId, naturalSourceId);
    switch (naturalKind) {
    case TimeKind:
        target = repository->GetMasterTime();
        break;
    // These three kinds share the master index, whose data set id is fixed and does not depend on
    // the run.
    case 2:
    case 7:
    case 8:
        target = repository->GetMasterIndex();
        targetDataSet = ZIndexMeasurement::IndexDataSetId();
        break;
    case WavelengthKind:
        target = repository->GetMasterWavelength();
        break;
    case NaturalSourceFirstKind:
    case NaturalSourceSameRunKind:
        target = repository->FindDataSource(naturalSourceId);
        // Only this kind needs the list of data sets. A source that is not a measurement, or has
        // no data sets, ends the binding before anything is connected.
        if (target && naturalKind == NaturalSourceFirstKind) {
            auto* natural = dynamic_cast<ZData::IDataMeasurement*>(target);
            QList<QUuid> ids;
            if (natural)
                natural->GetDataSetIds(ids, ZData::IDataMeasurement::SelectAll);
            if (ids.isEmpty())
                return -1;
            targetDataSet = ids.first();
        }
        break;
    default:
        return -1;
    }
    if (!target)
        return -1;
    // The return value is the index of the column that has just been filled, not of the one that
    // was asked for its natural variable.
    SetInputDataConnection(other, target, targetDataSet, true, true, false, 0);
    return other->GetInputIndex();
}

void ZDataBundle2D::ApplyTimeOffsetAdapter(ZDataInput& input)
{
    ZDataBundle::ApplyTimeOffsetAdapter(input);
    if (!mXInput || !mYInput || !GetOwner() || !GetOwner()->WantsSnapshotTimeOffset())
        return;
    // The extra shift applies only with time in x and one of the three snapshot groups in y; other
    // pairings keep just what the base call did.
    if (TypeOf(mXInput) != SourceTypeCodes::TimeMeasurement)
        return;
    const int32_t group = DataGroupOf(mYInput);
    if (group != FFTSnapshotGroup && group != ScopeSnapshotGroup && group != HistogramSnapshotGroup)
        return;
    ZData::IDataMeasurement* measurement = mYInput->GetMeasurement();
    ZDataSet* snapshot = measurement ? measurement->GetDataSet(mYInput->GetDataSetID()) : nullptr;
    // This method can run again for the same chain, for instance on each change of burst mode.
    // Without the search for an existing adapter the shift would add up: an offset of 2.5 would
    // move x by -5 after two runs.
    if (!snapshot || snapshot->GetZeroOffsetValue() == 0.0
        || mXInput->FindInChain(ZDataAdapter::TypeOffset2, true))
        return;
    // The sign is turned round: a snapshot with a zero offset of 2.5 has its times moved by -2.5.
    mXInput->AddUpstreamAdapter(
        new ZAdapterOffset(ZDataAdapter::TypeOffset2, -snapshot->GetZeroOffsetValue()));
}

int ZDataBundle2D::CreateSnapshot(QUuid& snapshotId, int parameter, const QString& labelPattern)
{
    snapshotId = QUuid();
    // The label is built once, from y where there is one, and used for both columns. Without a
    // ZDataMeasurement or data info the pattern is used as it came, with its place markers
    // unfilled.
    ZDataInput* named = mYInput ? mYInput : mXInput;
    QString label = labelPattern;
    auto* measurement = named ? dynamic_cast<ZDataMeasurement*>(named->GetMeasurement()) : nullptr;
    ZData::IDataInfo* info = named && named->IsConnected() ? named->GetDataInfo() : nullptr;
    if (measurement && info) {
        const int32_t number = measurement->GetNextSnapshotNumber(
            info->GetDataGroup(), int32_t(info->GetDataGroupNumber()), ScopeSnapshotGroup);
        label = labelPattern.arg(info->GetName()).arg(number);
    }
    // Stays as it is if both columns are of the skipped types. Otherwise the result is that of the
    // column tried last, and x goes before y.
    int result = ZData::InvalidOperation;
    for (ZDataInput* input : { mXInput, mYInput }) {
        const int32_t type = TypeOf(input);
        if (type == SourceTypeCodes::TimeMeasurement || type == SourceTypeCodes::IndexMeasurement
            || type == SourceTypeCodes::FrequencyMeasurement)
            continue;
        result = SnapshotColumn(input, snapshotId, parameter, label);
    }
    return result;
}

int ZDataBundle2D::SnapshotColumn(ZDataInput* input, QUuid& snapshotId, int parameter, const QString& label)
{
    if (!input)
        return ZData::NoDataConnection;
    if (TypeOf(input) == SourceTypeCodes::TimeMeasurement)
        return ZData::InvalidOperation;
    auto* measurement = dynamic_cast<ZDataMeasurement*>(input->GetMeasurement());
    ZDataSet* dataSet = measurement ? measurement->GetDataSet(input->GetDataSetID()) : nullptr;
    if (!dataSet || GetNumberOfRows() <= 0)
        return ZData::NoDataConnection;
    uint32_t first = 0;
    uint32_t count = dataSet->GetCount();
    const bool framesRead = InputsAccessMode() == 1;
    if (framesRead) {
        // Reading frames: only the segment shown so far, not the one still being recorded.
        const uint32_t end = dataSet->GetReadSegmentEndIndex();
        // The end index is inclusive, hence the + 1: an end of 99 means 100 rows. NoIndex means
        // that no segment can be read yet and gives 0 rows.
        count = end == uint32_t(ZData::NoIndex) ? 0 : end + 1;
    }
    if (count == 0)
        return ZData::NoDataConnection;
    int32_t frameFirst = -1;
    int32_t frameCount = 0;
    ZDataAdapter* frame = nullptr;
    input->GetFrameRange(frameFirst, frameCount, frame);
    // A valid frame in the chain narrows the copy to the frame's rows; without one the whole range
    // found above stays in force.
    if (frame && frameFirst >= 0 && frameCount > 0) {
        first = uint32_t(frameFirst);
        count = uint32_t(frameCount);
    }
    IDataStorage* independent = nullptr;
    IDataStorage* dependent = nullptr;
    // Outside frames the range is in the data set's own indices, over every segment of a run that was
    // recorded in parts.
    const uint32_t copied = framesRead ? dataSet->CopyRange(first, count, &independent, &dependent, true)
                                       : dataSet->CopyAcrossSegments(first, count, &independent, &dependent);
    // Returning here comes before CreateDataSet, so a failed copy leaves no snapshot behind and
    // the caller's id untouched.
    if (copied != ZData::NoError)
        return int(copied);
    QUuid made;
    // The source's zero offset goes along with the copy, because ApplyTimeOffsetAdapter later
    // reads it from the snapshot to place its times.
    measurement->CreateDataSet(made, ScopeSnapshotGroup, uint32_t(parameter), QUuid(), label,
        dataSet->GetIndVarType(), true, independent, dependent, dataSet->GetZeroOffsetValue());
    snapshotId = made;
    return ZData::NoError;
}

// One column with model, video analysis or parameter data is enough for false. Empty columns do
// not count against the bundle, so one without any sources gives true.
bool ZDataBundle2D::HasRecordedDataOnly()
{
    for (ZDataInput* input : { mXInput, mYInput }) {
        const int32_t type = TypeOf(input);
        if (type == SourceTypeCodes::ModelRange || type == VideoAnalysisSource || IsDataParameter(type)
            || DataGroupOf(input) == ModelDataGroup)
            return false;
    }
    return true;
}

bool ZDataBundle2D::HasNoDataParameterInput()
{
    return !IsDataParameter(TypeOf(mXInput)) && !IsDataParameter(TypeOf(mYInput));
}

bool ZDataBundle2D::HasExcludedData()
{
    for (ZDataInput* input : { mXInput, mYInput }) {
        if (!input || !input->IsConnected())
            continue;
        const uint32_t count = input->GetCount();
        // The chain's adapters pass the question to the data set, which knows a run without marks
        // without reading its rows: a box on a long run is made without a walk of it.
        ZDataAdapter* chain = input->GetUpstream();
        // The quick answer is used only if the chain has as many rows as the input itself;
        // otherwise, or if the chain gives an error, the rows are read below.
        if (chain && count > 0 && chain->GetCount() == count) {
            ZIndexRanges runs;
            if (chain->GetExcludedRuns(0, count, runs) == ZData::NoError) {
                if (!runs.isEmpty())
                    return true;
                continue;
            }
        }
        // Reading in blocks limits the memory held at a time: 250000 rows are read as 100000,
        // 100000 and 50000, and the first mark found ends the search.
        constexpr uint32_t Block = 100000;
        for (uint32_t first = 0; first < count; first += Block) {
            uint32_t read = std::min(Block, count - first);
            QVector<ZDataValue> values;
            // Leaves only the walk of this column; the other one is still looked at.
            if (input->GetValues(first, read, values) != ZData::NoError)
                break;
            for (const ZDataValue& value : qAsConst(values)) {
                if (value.GetFlags() & ZData::AttributeExclusion)
                    return true;
            }
        }
    }
    return false;
}

// Prediction data

void ZDataBundle2D::CreatePredictionDataSet()
{
    auto* repository = dynamic_cast<ZDataRepository*>(GetRepository());
    ZData::IDataMeasurement* yMeasurement = mYInput ? mYInput->GetMeasurement() : nullptr;
    if (!repository || !yMeasurement)
        return;
    const bool independentX = IsIndependentColumn(mXInput);
    ZData::IDataMeasurement* xMeasurement = mXInput ? mXInput->GetMeasurement() : nullptr;
    if (!independentX && !xMeasurement)
        return;
    // The kind given to the new data sets. An independent x column supplies its own variable type,
    // since it gets no data set here.
    int32_t kind = 2;
    if (independentX)
        kind = xMeasurement ? xMeasurement->GetIndependentVariableType() : kind;
    const QString pattern = repository->GetWellKnownName(ZDataRepository::PredictionSetNamePattern);
    // Taken after the early returns, so that a call that cannot create anything does not use up a
    // number.
    const int32_t number = repository->AdvancePredictionSetCount();
    // Both measurements create their data set under this one id, which is what makes the two
    // columns one run.
    QUuid id = ZExperimentUIDManager::Instance().CreateUID();
    yMeasurement->CreateNumberedDataSet(id, pattern, number, kind);
    if (!independentX)
        xMeasurement->CreateNumberedDataSet(id, pattern, number, kind);
    SetInputDataConnection(mYInput, mYInput->GetDataSource(), id, true, true, false, 0);
    // An index column keeps its connection: its data set does not belong to a run.
    if (TypeOf(mXInput) != SourceTypeCodes::IndexMeasurement)
        SetInputDataConnection(mXInput, mXInput->GetDataSource(), id, true, true, false, 0);
}

int ZDataBundle2D::AppendDataPoint(const ZDataValue& x, const ZDataValue& y)
{
    // A single point takes the same path as a block, so it forms a transaction of its own and is
    // undone alone.
    return AppendColumns(QVector<ZDataValue> { x }, QVector<ZDataValue> { y });
}

int ZDataBundle2D::AppendDataPoints(const QVector<ZDataValue>& x, const QVector<ZDataValue>& y)
{
    if (x.size() != y.size())
        return ZData::InvalidValue;
    // Nothing is recorded for an empty block; otherwise the next undo would be spent on a step
    // without rows.
    if (x.isEmpty())
        return ZData::NoError;
    return AppendColumns(x, y);
}

// Expects at least one value and one independent, as first() needs them. The count is the number
// of rows before the append and becomes the first row of the entry.
ZDataBundle2D::ZAppendEntry ZDataBundle2D::AppendTo(ZDataInput* input, uint32_t count,
    const QVector<ZDataValue>& independents, const QVector<ZDataValue>& values, uint32_t& result)
{
    ZAppendEntry entry;
    entry.mInput = input;
    entry.mFirst = count;
    result = values.size() == 1 ? input->AppendValue(independents.first(), values.first())
                                : input->AppendValues(independents, values);
    // Taken from the count after the append: 3 rows added to 10 give first 10 and last 12. If
    // nothing arrived, last is 9 and lies below first, which is how the entry shows that it is
    // empty.
    entry.mLast = int32_t(input->GetCount()) - 1;
    return entry;
}

int ZDataBundle2D::AppendColumns(const QVector<ZDataValue>& xs, const QVector<ZDataValue>& ys)
{
    if (!BothConnected())
        return ZData::NoDataConnection;
    // Both connected: the group is that of the data set each reads.
    const auto groupOf = [](ZDataInput* input) {
        ZData::IDataInfo* info = input->GetDataInfo();
        return info ? info->GetDataGroup() : -1;
    };
    if (groupOf(mYInput) != PredictionGroup)
        return ZData::InvalidOperation;
    ZAppendTransaction transaction;
    uint32_t result = ZData::NoError;
    // An independent x column stores no rows. The x values go in as the independents of y, and the
    // transaction gets a single entry.
    if (IsIndependentColumn(mXInput)) {
        transaction.Add(AppendTo(mYInput, mYInput->GetCount(), xs, ys, result));
        if (result != ZData::NoError)
            return int(result);
    } else {
        if (groupOf(mXInput) != PredictionGroup)
            return ZData::InvalidOperation;
        const auto counting = [](uint32_t from, int size) {
            QVector<ZDataValue> independents(size);
            ZDataValue* out = independents.data();
            // Numbers the new rows on from the existing ones: from 10 with size 3 gives 10, 11 and
            // 12.
            for (int i = 0; i < size; ++i)
                out[i] = ZDataValue::MakeSet(double(from) + i);
            return independents;
        };
        // The count that numbers the rows is also where they start.
        const uint32_t xCount = mXInput->GetCount();
        const ZAppendEntry x = AppendTo(mXInput, xCount, counting(xCount, xs.size()), xs, result);
        if (result != ZData::NoError)
            return int(result);
        const uint32_t yCount = mYInput->GetCount();
        const ZAppendEntry y = AppendTo(mYInput, yCount, counting(yCount, ys.size()), ys, result);
        if (result != ZData::NoError) {
            // Both columns or neither: rows left in x alone would shift every later row.
            QUuid none;
            // Skipped when x received no rows, since its last row then lies before its first.
            if (x.mLast >= int32_t(x.mFirst))
                mXInput->DeleteData(none, x.mFirst, uint32_t(x.mLast), false);
            return int(result);
        }
        transaction.Add(x);
        transaction.Add(y);
    }
    // Reached only when every append succeeded, so a failed call leaves nothing for undo to take
    // back.
    mAppendTransactions.push_back(std::move(transaction));
    return ZData::NoError;
}

int ZDataBundle2D::UndoAppendData()
{
    if (mAppendTransactions.empty())
        return ZData::NoError;
    if (!BothConnected())
        return ZData::NoDataConnection;
    ZAppendTransaction& transaction = mAppendTransactions.back();
    bool anyInput = false;
    // If x is deleted and y fails, the transaction stays with x marked as deleted. The next call
    // then skips x and tries only y, so no other rows of x are lost.
    for (ZAppendEntry& entry : transaction) {
        if (!entry.mInput || entry.mDeleted)
            continue;
        anyInput = true;
        // An empty entry has no rows to delete, so it only gets its mark.
        if (entry.mLast < int32_t(entry.mFirst)) {
            entry.mDeleted = true;
            continue;
        }
        QUuid none;
        const uint32_t result = entry.mInput->DeleteData(none, entry.mFirst, uint32_t(entry.mLast), false);
        // A failed deletion keeps the transaction, so that a second call tries the rows again.
        if (result != ZData::NoError)
            return int(result);
        entry.mDeleted = true;
    }
    // The transaction goes even if none of its entries had an input left; the result then says
    // NoDataConnection, and the next call moves on to the one before.
    mAppendTransactions.pop_back();
    return anyInput ? int(ZData::NoError) : int(ZData::NoDataConnection);
}

int ZDataBundle2D::DeletePredictionDataSet()
{
    if (!BothConnected())
        return ZData::NoDataConnection;
    if (DataGroupOf(mYInput) != PredictionGroup)
        return ZData::InvalidOperation;
    if (TypeOf(mYInput) != SourceTypeCodes::SensorMeasurement)
        return ZData::UninitializedStorage;
    const QUuid id = mYInput->GetDataSetID();
    // Noted before the deletion is asked for, so that a deletion event arriving during the call
    // finds the id already in the list.
    mPredictionDataSetIds.append(id);
    if (ZData::IRepositoryRunControl* runs = ZDataRepository::RunControl())
        runs->DeleteSnapshotDataSet(PredictionGroup, id, true);
    return ZData::NoError;
}

void ZDataBundle2D::RestorePredictionDataSet()
{
    if (mPredictionDataSetIds.isEmpty())
        return;
    // The run deleted last comes back first. Taking the id out of the list means that each
    // deletion can be restored only once.
    const QUuid id = mPredictionDataSetIds.takeLast();
    if (ZData::IRepositoryRunControl* runs = ZDataRepository::RunControl())
        runs->UndeleteSnapshotDataSet(PredictionGroup, id);
}

void ZDataBundle2D::OnInputDataSetDeleted(ZDataInput& input, ZData::ZDataSetDeletedEventArgs& args)
{
    ZDataBundle::OnInputDataSetDeleted(input, args);
    // A prediction run deleted for undo stays restorable, its own deletion included.
    if (!args.mRecoverable)
        mPredictionDataSetIds.removeAll(args.mDataSetID);
}
