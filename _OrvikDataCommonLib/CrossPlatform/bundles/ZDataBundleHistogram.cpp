// ZDataBundleHistogram: construction, destruction, settings, the two-column face over the bins, the
// inner bundle's operations, persistence and snapshots. Binning and statistics are in
// ZDataBundleHistogramBinning.cpp.
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleHistogram.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZNearestDataPointHistogram.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZInnerBundleRelay.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle1D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZFindNearestPointEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomDocument>

#include <cmath>

// Save writes the element under this name and Load searches for it, so changing it would leave the
// settings in documents already saved unread.
const char* const ZDataBundleHistogram::PropertiesElement = "BundleHistogramProperties";

namespace {
// The attribute names are part of the saved format in the same way as the element name.
const QString HistogramBinWidthKey = QStringLiteral("BundleHistogramBinWidth");
const QString HistogramMinimumKey = QStringLiteral("BundleHistogramMinimumBinValue");
const QString HistogramMaximumKey = QStringLiteral("BundleHistogramMaximumBinValue");
const QString HistogramBinModeKey = QStringLiteral("BundleHistogramBinMode");
const QString HistogramNormalizationKey = QStringLiteral("BundleHistogramNormalization");
const QString HistogramDoNotBinKey = QStringLiteral("BundleHistogramDoNOTBinData");
// Passed to CreateSnapshotRun to say what kind of snapshot is made.
constexpr int32_t HistogramSnapshotKind = 1;
// The source type reported for input 1, the counts, which come from no measurement of their own.
constexpr int32_t CountSourceType = 1003;
// What GetInputUnit answers for inputs other than 0, and for input 0 too when there is no value
// bundle.
constexpr int32_t SecondsUnit = 256;

// The comparison is exact: "true" in small letters, an empty text and a missing attribute all mean
// false.
bool HistogramBoolText(const QString& text)
{
    return text == QLatin1String("TRUE") || text == QLatin1String("1");
}
} // namespace

// Sets up two layers: an inner value bundle that holds the measured quantity, and two columns of
// this bundle, edges as input 0 and counts as input 1, that take the bins.
ZDataBundleHistogram::ZDataBundleHistogram(ZData::IDataBundleOwner* owner)
    : ZAnalysisBundleRaising<ZData::IDataBundleHistogram>(owner)
{
    // Only the binning writes the two columns: the base never realigns them.
    ZDataBundle::BeginUpdate();
    ZDataBundle::DisableStatistics();
    mRelay = std::make_unique<ZInnerBundleRelay>(*this);
    // With no repository of this type mValueBundle stays null. That is a regular state, which is
    // why the methods below test for it and have a fallback.
    if (auto* repository = dynamic_cast<ZDataRepository*>(GetRepository()))
        mValueBundle = dynamic_cast<ZData::IDataBundle1D*>(repository->CreateBundle1D(this));
    if (mValueBundle) {
        mValueBundle->BundleDataChanged.AddHandler(
            ZTwoArgDelegate(this, &ZDataBundleHistogram::OnInnerDataChanged));
        // These events are passed on from the start. The ones about deleted or restored data sets
        // and about units are added in SetInput, once there is a source.
        mRelay->Attach(*mValueBundle,
            ZInnerBundleRelay::SourceDeleted | ZInnerBundleRelay::SourceRestored
                | ZInnerBundleRelay::DataSetTracked | ZInnerBundleRelay::SourceChanged
                | ZInnerBundleRelay::DataSetChanged | ZInnerBundleRelay::NumberFormatterChanged
                | ZInnerBundleRelay::SourceReplaced);
        mValueBundle->DisableStatistics();
        mValueBundle->SetPreviewEnabled(false);
        // A value bundle reports its measurement's new values only once open: else the bins would
        // follow a recording only when asked to re-bin.
        if (auto* values = dynamic_cast<ZDataBundle*>(mValueBundle))
            values->Open();
    }
    mCountStatistics = ZDataStatistics::InitStatisticsList();
    // The order of this list fixes the column numbers: the edges get index 0 and the counts index
    // 1, which GetDataAtIndex2D and GetInputStatistics count on.
    for (ZDataInput** input : { &mEdgeInput, &mCountInput }) {
        *input = CreateInput(int(mInputs.size()));
        mInputs.append(*input);
        (*input)->EnableAlignedCache(false);
        (*input)->ResetAlignedRows();
    }
}

ZDataBundleHistogram::~ZDataBundleHistogram()
{
    // The worker reads this bundle: it is joined before anything of it goes.
    if (mNearestPointFinder) {
        // The handler goes before Stop, so an answer that is still on its way cannot reach an
        // object that is being destroyed.
        mNearestPointFinder->mNearestPointFound.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataBundleHistogram::OnNearestBarAnswer));
        mNearestPointFinder->Stop();
        mNearestPointFinder.reset();
    }
    // The relay and both handlers are taken off before DeleteBundle, so whatever the value bundle
    // raises while it is deleted no longer arrives here.
    mRelay->Detach();
    if (!mValueBundle)
        return;
    mValueBundle->BundleDataChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZDataBundleHistogram::OnInnerDataChanged));
    mValueBundle->InputSourceUnitChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZDataBundleHistogram::OnInnerSourceUnitChanged));
    // Filed for deletion, this bundle has let the repository go; the value bundle is still filed there.
    auto* values = dynamic_cast<ZDataBundle*>(mValueBundle);
    if (auto* repository = dynamic_cast<ZDataRepository*>(values ? values->GetRepository() : nullptr))
        repository->DeleteBundle(mValueBundle);
    mValueBundle = nullptr;
}

// The index is ignored: there is one measured quantity, and it is input 0 of the value bundle. The
// bins are rebuilt at once, with or without a value bundle.
void ZDataBundleHistogram::SetInput(int, const ZDataToken& token)
{
    if (mValueBundle) {
        mValueBundle->SetInput(0, token);
        mRelay->Attach(*mValueBundle,
            ZInnerBundleRelay::DataSetDeleted | ZInnerBundleRelay::DataSetRestored
                | ZInnerBundleRelay::UnitChanged);
        mValueBundle->InputSourceUnitChanged.AddHandler(
            ZTwoArgDelegate(this, &ZDataBundleHistogram::OnInnerSourceUnitChanged));
    }
    BinData();
}

void ZDataBundleHistogram::OnInnerDataChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs& args)
{
    // Binned before the event is passed on, so listeners that read the columns in their handler
    // find the new bins.
    BinData();
    RaiseBundleDataChanged(args);
}

void ZDataBundleHistogram::OnInnerSourceUnitChanged(
    ZData::IDataBundle&, ZData::ZInputUnitChangedEventArgs& args)
{
    // The same order as for changed data: bins first, then the event, because edges and width are
    // to be read in the new unit.
    BinData();
    RaiseInputSourceUnitChanged(args);
}

// Settings: each only stores; the next binning or read uses it.

double ZDataBundleHistogram::GetBinWidth()
{
    // mBinLock keeps a setting from being read while another thread writes it. It is recursive, so
    // code that already holds it can call these accessors without blocking itself.
    std::lock_guard<std::recursive_mutex> lock(mBinLock);
    return mBinWidth;
}

void ZDataBundleHistogram::SetBinWidth(double width)
{
    // Both tests are needed: NaN is not less than or equal to 0, so the second one alone would let
    // it through. After a refusal the old width stays in force.
    if (!std::isfinite(width) || width <= 0.0) {
        qWarning() << "ZDataBundleHistogram::SetBinWidth :" << width << "is no width above 0; the width stays"
                   << mBinWidth;
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(mBinLock);
    if (width == mBinWidth)
        return;
    // A new width withdraws the limits that belonged to the old one. Whoever sets both has to set
    // the width first and the minimum after it, or the minimum no longer counts as set.
    mHasDataLowestEdge = false;
    mHasMaximumBinValue = false;
    mHasMinimumBinValue = false;
    mBinWidth = width;
}

int ZDataBundleHistogram::GetBinMode()
{
    std::lock_guard<std::recursive_mutex> lock(mBinLock);
    return mBinMode;
}

void ZDataBundleHistogram::SetBinMode(int mode)
{
    std::lock_guard<std::recursive_mutex> lock(mBinLock);
    mBinMode = mode;
    // The offsets belong to the old arrangement and are dropped even if the mode is the same.
    // SetStackOffsets therefore has to come after SetBinMode.
    mStackOffsets.clear();
}

void ZDataBundleHistogram::SetStackOffsets(QVector<ZDataValue> offsets)
{
    std::lock_guard<std::recursive_mutex> lock(mBinLock);
    mStackOffsets = std::move(offsets);
}

void ZDataBundleHistogram::ClearStackOffsets()
{
    std::lock_guard<std::recursive_mutex> lock(mBinLock);
    mStackOffsets.clear();
}

void ZDataBundleHistogram::SetSideBySidePosition(int seriesCount, int seriesIndex)
{
    std::lock_guard<std::recursive_mutex> lock(mBinLock);
    mSideBySideCount = seriesCount;
    mSideBySideIndex = seriesIndex;
}

void ZDataBundleHistogram::SetMinimumBinValue(double value)
{
    std::lock_guard<std::recursive_mutex> lock(mBinLock);
    mMinimumBinValue = value;
    // The flag marks the minimum as given from outside, until a different width clears it.
    mHasMinimumBinValue = true;
}

void ZDataBundleHistogram::SetMaximumBinValue(double value)
{
    std::lock_guard<std::recursive_mutex> lock(mBinLock);
    mMaximumBinValue = value;
}

double ZDataBundleHistogram::GetMinimumBinValue()
{
    std::lock_guard<std::recursive_mutex> lock(mBinLock);
    return mMinimumBinValue;
}

void ZDataBundleHistogram::SetStackTotalCount(double total)
{
    std::lock_guard<std::recursive_mutex> lock(mBinLock);
    mStackTotalCount = total;
}

bool ZDataBundleHistogram::IsTopOfStack()
{
    std::lock_guard<std::recursive_mutex> lock(mBinLock);
    return mTopOfStack;
}

void ZDataBundleHistogram::SetTopOfStack(bool on)
{
    std::lock_guard<std::recursive_mutex> lock(mBinLock);
    mTopOfStack = on;
}

bool ZDataBundleHistogram::GetNormalization()
{
    std::lock_guard<std::recursive_mutex> lock(mBinLock);
    return mNormalization;
}

void ZDataBundleHistogram::SetNormalization(bool on)
{
    {
        // The lock covers only the assignment. It is released at the end of this block, so
        // handlers of the event below run without it.
        std::lock_guard<std::recursive_mutex> lock(mBinLock);
        mNormalization = on;
    }
    // The counts are not binned again; the event makes listeners read them anew, since the same
    // bins now stand for shares or for numbers. It covers rows 0 to the last bin, so 20 bins give
    // 0 to 19, and without bins the last row is -1.
    ZData::ZBundleDataChangedEventArgs args(0, int32_t(mNumberOfBins) - 1, GetLastAlignedRow(),
        ZData::ChangeAppended, ZData::ReasonUserRequested, ZData::ChangeModified, false);
    RaiseBundleDataChanged(args);
}

void ZDataBundleHistogram::UpdateBins()
{
    // A call that comes in while the bins are being built is dropped, which keeps the binning from
    // starting inside itself.
    if (!mBinningInProgress)
        BinData();
}

// The nearest bar.

ZNearestDataPointHistogram& ZDataBundleHistogram::NearestPointFinder()
{
    // Made on first use, so a histogram that is never searched has no finder; this is why the
    // destructor tests for one.
    if (!mNearestPointFinder) {
        mNearestPointFinder = std::make_unique<ZNearestDataPointHistogram>();
        mNearestPointFinder->mNearestPointFound.AddHandler(
            ZTwoArgDelegate(this, &ZDataBundleHistogram::OnNearestBarAnswer));
    }
    return *mNearestPointFinder;
}

void ZDataBundleHistogram::FindNearestPoint(double x, double y, double third, double scaleRatio, bool flag)
{
    ZNearestDataPointHistogram& finder = NearestPointFinder();
    // Set before each search, so the finder works on the bundle as it is now. The answer does not
    // come back from this call but through OnNearestBarAnswer.
    finder.SetBundle(GetDataBundle());
    finder.FindNearest(x, y, third, scaleRatio, flag);
}

void ZDataBundleHistogram::CancelFindNearestPoint()
{
    // Creates a finder if there is none yet, which makes cancelling without a search harmless.
    NearestPointFinder().SetCancel(true);
}

void ZDataBundleHistogram::OnNearestBarAnswer(ZData::IDataBundle&, ZData::ZFindNearestPointEventArgs& args)
{
    ZData::IDataBundle& self = *this;
    // Listeners get this histogram as the sender, whatever bundle the finder names in its own
    // event.
    NearestPointFound.Raise(self, args);
}

// The two-column face.

int ZDataBundleHistogram::GetDataAtIndex2D(int row, QVariant& x, QVariant& y)
{
    x.clear();
    y.clear();
    // The test for negatives comes first, because the cast would turn -1 into a very large row
    // number.
    if (row < 0 || uint32_t(row) >= mNumberOfBins)
        return ZData::InvalidIndex;
    const int result = GetInputValueAtIndex(0, row, x);
    // When the edge cannot be read the count is not tried, so y stays cleared and the caller gets
    // the first error.
    if (result != ZData::NoError)
        return result;
    return GetInputValueAtIndex(1, row, y);
}

// Puts the record together from what the binning left behind. Input 0 gets only the five listed
// entries of the measured values, input 1 the statistics of the counts, and another index an empty
// record. Each of them is marked complete and not monitoring.
ZStatisticsRecord ZDataBundleHistogram::GetInputStatistics(int input)
{
    ZStatisticsRecord record;
    if (input == 0) {
        record.mValues = mStatistics.mValues;
        for (int entry :
            { int(ZDataStatistics::Count), int(ZDataStatistics::Reserved5), int(ZDataStatistics::Mean),
                int(ZDataStatistics::Reserved7), int(ZDataStatistics::StandardDeviation) })
            record.mStatistics[entry] = mStatistics.mStatistics.at(entry);
    } else if (input == 1) {
        record.mStatistics = mCountStatistics;
        if (mNormalization) {
            // In a stack the shares refer to all series together, whose total comes from
            // SetStackTotalCount; otherwise they refer to this histogram's own number of values.
            const double total = mBinMode == Stacked
                ? mStackTotalCount
                : mStatistics.mStatistics.at(ZDataStatistics::Count).GetValue();
            // Brings the maximum to the scale of normalized bars: a largest bar of 12 among 48
            // values gives 0.25. A total of 0 gives 0.0 instead of a division by zero.
            record.mStatistics[ZDataStatistics::Maximum] = ZPhysicalQuantity(
                total > 0.0 ? double(mLargestHeight) / total : 0.0, record.mStatistics.at(1).GetUnit());
            record.mStatistics[ZDataStatistics::Maximum].SetValidFlag(true);
        }
    }
    record.mComplete = true;
    record.mMonitoring = false;
    return record;
}

// Persistence.

void ZDataBundleHistogram::Save(QDomElement& element)
{
    ZDataBundle::Save(element);
    QDomElement properties = element.ownerDocument().createElement(QLatin1String(PropertiesElement));
    XmlWriteDoubleAttribute(properties, HistogramBinWidthKey, mBinWidth);
    XmlWriteDoubleAttribute(properties, HistogramMinimumKey, mMinimumBinValue);
    XmlWriteDoubleAttribute(properties, HistogramMaximumKey, mMaximumBinValue);
    properties.setAttribute(HistogramBinModeKey, qlonglong(mBinMode));
    XmlWriteBoolAttribute(properties, HistogramNormalizationKey, mNormalization);
    XmlWriteBoolAttribute(properties, HistogramDoNotBinKey, mDoNotBinData);
    // The value bundle writes into the properties element and not beside it, which keeps its
    // entries apart from those the base has just written to element. Load hands it the same
    // element.
    if (mValueBundle)
        mValueBundle->Save(properties);
    element.appendChild(properties);
}

void ZDataBundleHistogram::Load(QDomElement& element)
{
    ZDataBundle::Load(element);
    QDomElement properties = element.firstChildElement(QLatin1String(PropertiesElement));
    if (!properties.isNull()) {
        if (properties.hasAttribute(HistogramBinWidthKey)) {
            // SetBinWidth refuses what is no width above 0, with its log line.
            double width = 0.0;
            XmlParseDouble(properties.attribute(HistogramBinWidthKey).trimmed(), width);
            // Setting a width clears the flags for the limits, so limits set before loading do not
            // outlast a document with another width.
            SetBinWidth(width);
        }
        if (properties.hasAttribute(HistogramBinModeKey)) {
            bool ok = false;
            const int mode = properties.attribute(HistogramBinModeKey).trimmed().toInt(&ok);
            if (!ok || mode < SideBySide || mode > Stacked)
                qWarning() << "ZDataBundleHistogram::Load : bin mode"
                           << properties.attribute(HistogramBinModeKey)
                           << "is none of 0, 1, 2; the mode is 0";
            std::lock_guard<std::recursive_mutex> lock(mBinLock);
            mBinMode = ok && mode >= SideBySide && mode <= Stacked ? mode : SideBySide;
        }
        {
            std::lock_guard<std::recursive_mutex> lock(mBinLock);
            // A missing attribute switches normalization off, unlike the do-not-bin setting below,
            // which keeps its present value when the document says nothing.
            mNormalization = HistogramBoolText(properties.attribute(HistogramNormalizationKey));
        }
        const QString doNotBin = properties.attribute(HistogramDoNotBinKey);
        if (!doNotBin.isEmpty())
            mDoNotBinData = HistogramBoolText(doNotBin);
        if (mValueBundle)
            mValueBundle->Load(properties);
    }
    // Comes last, when the settings and the value bundle are both in place, and runs even if the
    // document has no properties element.
    BinData();
}

// Snapshots: the bin centres and their counts as a run.

int ZDataBundleHistogram::CreateSnapshot(QUuid& snapshotId, int parameter, const QString& labelPattern)
{
    // Reset first, so the caller is left with a null id when the method ends without a data
    // connection.
    snapshotId = QUuid();
    auto* repository = dynamic_cast<ZDataRepository*>(GetRepository());
    ZData::IDataSource* measured = mValueBundle ? mValueBundle->GetInputDataSource(0) : nullptr;
    // Prefers the source that the repository holds under the same id and falls back to the one the
    // value bundle names.
    ZData::IDataSource* source
        = repository && measured ? repository->FindDataSource(measured->GetEUID()) : nullptr;
    if (!source)
        source = measured;
    if (!source)
        return ZData::NoDataConnection;
    ZUnitConversion conversion;
    // Both units must be set before ComputeFactors, which works out the step from the source's
    // base unit to the unit in which the edges are shown. mValueBundle is not null here, because a
    // source was found through it.
    conversion.SetSourceUnit(source->GetBaseUnit());
    conversion.SetTargetUnit(mValueBundle->GetInputUnit(0));
    conversion.ComputeFactors();
    // The edge column holds lower edges, so half a width is passed along to reach the centres: an
    // edge of 2.0 with a width of 0.5 becomes 2.25.
    return CreateSnapshotRun(snapshotId, HistogramSnapshotKind, parameter, labelPattern, source,
        mBinWidth / 2.0, mCountInput, mEdgeInput, nullptr, &conversion);
}

// What the inner bundle answers.

#define Z_HISTOGRAM_INNER(result, name, params, args, none)                                                  \
    result ZDataBundleHistogram::name params                                                                 \
    {                                                                                                        \
        return mValueBundle ? mValueBundle->name args : none;                                                \
    }
// The form for methods without a result; with no value bundle the call does nothing.
#define Z_HISTOGRAM_INNER_VOID(name, params, args)                                                           \
    void ZDataBundleHistogram::name params                                                                   \
    {                                                                                                        \
        if (mValueBundle)                                                                                    \
            mValueBundle->name args;                                                                         \
    }

// These calls act on the value bundle, because the two columns here hold bins and not data that
// could be locked, tracked or selected. The last argument is evaluated only if there is no value
// bundle; the first two lines then ask the base, the others give a neutral value. The index is
// passed on as it came.
Z_HISTOGRAM_INNER(int, SetAllInputLocked, (bool locked), (locked), ZDataBundle::SetAllInputLocked(locked))
Z_HISTOGRAM_INNER(
    bool, IsAllInputTrackingLatest, (), (), ZDataBundle::GetAllInputTrackingMode() == TrackingLatest)
Z_HISTOGRAM_INNER_VOID(ClearInput, (int input), (input))
Z_HISTOGRAM_INNER(bool, SetInputAdapter, (int input, const ZAdapterSetting& setting), (input, setting), false)
Z_HISTOGRAM_INNER_VOID(SetInputDataSet, (int input, const QUuid& dataSetId), (input, dataSetId))
Z_HISTOGRAM_INNER(bool, IsInputTracking, (int input), (input), false)
Z_HISTOGRAM_INNER_VOID(SetInputTrackingMode, (int input, int mode), (input, mode))
Z_HISTOGRAM_INNER(int, GetInputTrackingMode, (int input), (input), 0)
Z_HISTOGRAM_INNER_VOID(SetAllInputTrackingMode, (int mode), (mode))
Z_HISTOGRAM_INNER(int, GetAllInputTrackingMode, (), (), 0)
Z_HISTOGRAM_INNER(QString, GetInputUnitName, (int input), (input), QString())
Z_HISTOGRAM_INNER_VOID(SetSelectionSetId, (const QUuid& setId), (setId))
Z_HISTOGRAM_INNER(ZSelection, SelectAll, (int input), (input), ZSelection())
Z_HISTOGRAM_INNER(ZSelection, SelectValueRange, (int input, const ZDataValue& from, const ZDataValue& to),
    (input, from, to), ZSelection())
Z_HISTOGRAM_INNER(
    ZSelection, SelectIndexRange, (int input, int first, int last), (input, first, last), ZSelection())
Z_HISTOGRAM_INNER(bool, HasSelection, (), (), false)
Z_HISTOGRAM_INNER(QUuid, GetSelectionSetId, (), (), QUuid())
Z_HISTOGRAM_INNER_VOID(SetBurstMode, (int mode), (mode))
Z_HISTOGRAM_INNER(int, GetBurstMode, (), (), 0)

void ZDataBundleHistogram::UnlockInput(int)
{
    // Whichever column is named, the lock concerns the one measured input.
    if (mValueBundle)
        mValueBundle->UnlockInput(0);
}

void ZDataBundleHistogram::LockInput(int)
{
    if (mValueBundle)
        mValueBundle->LockInput(0);
}

// Inputs 0 and 1 both stand for the measured quantity.
#define Z_HISTOGRAM_MEASURED(result, name, none)                                                             \
    result ZDataBundleHistogram::name(int input)                                                             \
    {                                                                                                        \
        return mValueBundle && (input == 0 || input == 1) ? mValueBundle->name(0) : none;                    \
    }

// Another index, or a missing value bundle, gives the last argument. That argument may use the
// name input, which is the parameter in the macro, as the number format line below does; renaming
// it there would break that line.
Z_HISTOGRAM_MEASURED(bool, HasInputDataSource, false)
Z_HISTOGRAM_MEASURED(bool, IsInputConnected, false)
Z_HISTOGRAM_MEASURED(ZDataToken, GetInputToken, ZDataToken())
Z_HISTOGRAM_MEASURED(ZDataToken, GetInputSourceToken, ZDataToken())
Z_HISTOGRAM_MEASURED(ZData::IDataMeasurement*, GetInputMeasurement, nullptr)
Z_HISTOGRAM_MEASURED(ZData::IDataSource*, GetInputDataSource, nullptr)
Z_HISTOGRAM_MEASURED(
    bool, IsInputUsingDefaultNumberFormat, ZDataBundle::IsInputUsingDefaultNumberFormat(input))

ZDataToken ZDataBundleHistogram::GetInputGenericToken(int input, bool resolve)
{
    // Written out because the macro passes on the index alone and has no room for resolve.
    return mValueBundle && (input == 0 || input == 1) ? mValueBundle->GetInputGenericToken(0, resolve)
                                                      : ZDataToken();
}

ZDataToken ZDataBundleHistogram::GetInputDataSourceToken(int input)
{
    // Only the edge column answers with the token of the source, although GetInputToken gives the
    // measured one for both columns.
    return mValueBundle && input == 0 ? mValueBundle->GetInputDataSourceToken(0) : ZDataToken();
}

QString ZDataBundleHistogram::GetInputName(int input, int nameKind, int flags)
{
    // The edge column bears the name of the measured quantity; for the counts the base answers
    // from this bundle's own column.
    return mValueBundle && input == 0 ? mValueBundle->GetInputName(0, nameKind, flags)
                                      : ZDataBundle::GetInputName(input, nameKind, flags);
}

QString ZDataBundleHistogram::DecorateInputName(int input, const QString& text, int flags)
{
    return mValueBundle && input == 0 ? mValueBundle->DecorateInputName(0, text, flags)
                                      : ZDataBundle::DecorateInputName(input, text, flags);
}

// Only input 0 has a unit that can be changed. The call is accepted for other inputs as well and
// changes nothing there.
int ZDataBundleHistogram::SetInputUnit(int input, int unit)
{
    if (mValueBundle && input == 0)
        mValueBundle->SetInputUnit(0, unit);
    return ZData::NoError;
}

int ZDataBundleHistogram::GetInputUnit(int input)
{
    return mValueBundle && input == 0 ? mValueBundle->GetInputUnit(0) : SecondsUnit;
}

// The format of input 0 is kept by the value bundle and that of the counts by this bundle's own
// column. The getters and the reset below split the inputs in the same way and must go on doing
// so, or a format would be set in one place and read in another.
void ZDataBundleHistogram::SetInputNumberFormatter(int input, const ZNumberFormatter& formatter)
{
    if (mValueBundle && input == 0)
        mValueBundle->SetInputNumberFormatter(0, formatter);
    else
        ZDataBundle::SetInputNumberFormatter(input, formatter);
}

ZNumberFormatter ZDataBundleHistogram::GetInputNumberFormatter(int input)
{
    return mValueBundle && input == 0 ? mValueBundle->GetInputNumberFormatter(0)
                                      : ZDataBundle::GetInputNumberFormatter(input);
}

ZNumberFormatter ZDataBundleHistogram::GetInputSourceNumberFormatter(int input)
{
    return mValueBundle && input == 0 ? mValueBundle->GetInputSourceNumberFormatter(0)
                                      : ZDataBundle::GetInputSourceNumberFormatter(input);
}

void ZDataBundleHistogram::ResetInputNumberFormatter(int input)
{
    if (mValueBundle && input == 0)
        mValueBundle->ResetInputNumberFormatter(0);
    else
        ZDataBundle::ResetInputNumberFormatter(input);
}

ZData::ISensorMeasurement* ZDataBundleHistogram::GetInputSensorMeasurement(int input)
{
    return mValueBundle && input == 0 ? mValueBundle->GetInputSensorMeasurement(0) : nullptr;
}

ZData::IDataRead* ZDataBundleHistogram::GetInputDataRead(int input)
{
    // Hands out the measured values themselves, not the bins, and does so under input 1; input 0
    // gives null.
    return mValueBundle && input == 1 ? mValueBundle->GetInputDataRead(0) : nullptr;
}

int ZDataBundleHistogram::GetInputDataSourceType(int input)
{
    if (mValueBundle && input == 0)
        return mValueBundle->GetInputDataSourceType(0);
    // The counts have a fixed type of their own, so callers do not take them for the measurement
    // behind input 0.
    if (mValueBundle && input == 1)
        return CountSourceType;
    return ZDataBundle::GetInputDataSourceType(input);
}
