// ZDataBundleFFT: construction, destruction, the two-column face over the spectrum, persistence and
// snapshots. The window and the transform are in ZDataBundleFFTWindow.cpp.
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleFFT.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZInnerBundleRelay.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZNearestDataPoint.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZFindNearestPointEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomDocument>

#include <cmath>
#include <new>

const char* const ZDataBundleFFT::PropertiesElement = "BundleFFTProperties";

namespace {
const QString FFTNormalizationKey = QStringLiteral("BundleFFTNormalization");
const QString FFTIdealSampleKey = QStringLiteral("BundleFFTIdealSampleRequired");
const QString FFTCurrentSampleKey = QStringLiteral("BundleFFTCurrentSampleRequired");
const QString FFTBuffPosSizeKey = QStringLiteral("BundleFFTBuffPosSize");
const QString FFTLastBuffPosKey = QStringLiteral("BundleFFTLastBuffPos");
const QString FFTMinimumXAxisKey = QStringLiteral("BundleFFTMinimumXAxis");
const QString FFTMaximumXAxisKey = QStringLiteral("BundleFFTMaximumXAxis");
const QString FFTSamplingFrequencyKey = QStringLiteral("BundleFFTSamplingFrequency");
const QString FFTMaximumSampleKey = QStringLiteral("BundleFFTMaximumSampleSize");
const QString FFTUnitTypeKey = QStringLiteral("BundleFFTIndependentAxisUnitType");
constexpr int32_t FFTSnapshotKind = 2;
constexpr int32_t FFTSnapshotGroup = 8;
constexpr int32_t FastMonitorState = 3;

// A size read from a file: a number outside [lowest, highest] is held to the nearer bound, one inside
// to the power of two at or below it; an unreadable one gives the fallback. A log line for each change.
unsigned ReadSampleSize(
    const QDomElement& element, const QString& key, unsigned lowest, unsigned highest, unsigned fallback)
{
    if (!element.hasAttribute(key))
        return fallback;
    bool ok = false;
    const double value = XmlDoubleAttributeOr(element, key, double(fallback), &ok);
    unsigned size = fallback;
    if (ok && std::isfinite(value)) {
        size = lowest;
        while (size < highest && double(size) * 2.0 <= value)
            size *= 2;
    }
    if (!ok || !std::isfinite(value) || double(size) != value)
        qWarning().noquote() << QStringLiteral(
            "ZDataBundleFFT::Load : %1 \"%2\" is no power of two in [%3, %4]; "
            "%5 is taken")
                                    .arg(key, element.attribute(key))
                                    .arg(lowest)
                                    .arg(highest)
                                    .arg(size);
    return size;
}

void SetStatistic(QList<ZPhysicalQuantity>& list, int entry, double value)
{
    list[entry] = ZPhysicalQuantity(value, list.at(entry).GetUnit());
    list[entry].SetValidFlag(true);
}
} // namespace

ZDataBundleFFT::ZDataBundleFFT(ZData::IDataBundleOwner* owner)
    : ZAnalysisBundleRaising<ZData::IDataBundleFFT>(owner)
{
    // The bundle writes its columns itself: the base never realigns them.
    ZDataBundle::BeginUpdate();
    mWorkBuffer.reset(new (std::nothrow) double[WorkBufferSize]());
    if (!mWorkBuffer) {
        mBufferAllocationFailed = true;
        qWarning() << "ZDataBundleFFT : the working array could not be made; the bundle never transforms";
        return;
    }
    ZDataBundle::DisableStatistics();
    if (auto* repository = dynamic_cast<ZDataRepository*>(GetRepository()))
        mTimeSeriesBundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(this));
    mRelay = std::make_unique<ZInnerBundleRelay>(*this);
    if (mTimeSeriesBundle) {
        SubscribeToTimeSeries();
        mTimeSeriesBundle->DisableStatistics();
        mTimeSeriesBundle->SetPreviewEnabled(false);
    }
    for (ZDataInput** input : { &mFrequencyInput, &mAmplitudeInput }) {
        *input = CreateInput(int(mInputs.size()));
        mInputs.append(*input);
        (*input)->EnableAlignedCache(false);
        (*input)->ResetAlignedRows();
    }
    mFrequencyStatistics = ZDataStatistics::InitStatisticsList();
    mAmplitudeStatistics = ZDataStatistics::InitStatisticsList();
    mNormalizedAmplitudeStatistics = ZDataStatistics::InitStatisticsList();
    for (QList<ZPhysicalQuantity>* list :
        { &mFrequencyStatistics, &mAmplitudeStatistics, &mNormalizedAmplitudeStatistics })
        SetStatistic(*list, ZDataStatistics::Minimum, 0.0);
    SetStatistic(mNormalizedAmplitudeStatistics, ZDataStatistics::Maximum, 1.0);
}

ZDataBundleFFT::~ZDataBundleFFT()
{
    if (mNearestPointFinder) {
        mNearestPointFinder->mNearestPointFound.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataBundleFFT::OnNearestPointAnswer));
        mNearestPointFinder->Stop();
        mNearestPointFinder.reset();
    }
    if (!mTimeSeriesBundle)
        return;
    UnsubscribeFromTimeSeries();
    // Filed for deletion, this bundle has let the repository go, but the time series is still filed
    // there: left behind, it would go on asking this bundle, its owner, after a collection starts.
    auto* series = dynamic_cast<ZDataBundle*>(mTimeSeriesBundle);
    if (auto* repository = dynamic_cast<ZDataRepository*>(series ? series->GetRepository() : nullptr))
        repository->DeleteBundle(mTimeSeriesBundle);
    mTimeSeriesBundle = nullptr;
}

void ZDataBundleFFT::SubscribeToTimeSeries()
{
    ZData::IDataBundle2D& inner = *mTimeSeriesBundle;
    inner.BundleDataChanged.AddHandler(ZTwoArgDelegate(this, &ZDataBundleFFT::OnTimeSeriesDataChanged));
    // Raised again as the bundle's own, itself the sender.
    mRelay->Attach(inner,
        ZInnerBundleRelay::SourceDeleted | ZInnerBundleRelay::SourceRestored
            | ZInnerBundleRelay::DataSetTracked | ZInnerBundleRelay::SourceChanged
            | ZInnerBundleRelay::DataSetChanged | ZInnerBundleRelay::NumberFormatterChanged);
}

void ZDataBundleFFT::SubscribeToTimeSeriesSelections()
{
    ZData::IDataBundle2D& inner = *mTimeSeriesBundle;
    mRelay->Attach(inner, ZInnerBundleRelay::DataSetDeleted | ZInnerBundleRelay::DataSetRestored);
    inner.SelectionApplied1.AddHandler(ZTwoArgDelegate(this, &ZDataBundleFFT::OnTimeSeriesSelection));
    inner.SelectionUpdated.AddHandler(ZTwoArgDelegate(this, &ZDataBundleFFT::OnTimeSeriesSelectionUpdated));
    inner.SelectionApplied3.AddHandler(ZTwoArgDelegate(this, &ZDataBundleFFT::OnTimeSeriesSelection));
    inner.SelectionApplied4.AddHandler(
        ZTwoArgDelegate(this, &ZDataBundleFFT::OnTimeSeriesSelectionDeactivated));
    inner.SelectionApplied5.AddHandler(ZTwoArgDelegate(this, &ZDataBundleFFT::OnTimeSeriesSelectionRemoved));
}

void ZDataBundleFFT::UnsubscribeFromTimeSeries()
{
    ZData::IDataBundle2D& inner = *mTimeSeriesBundle;
    inner.BundleDataChanged.RemoveHandler(ZTwoArgDelegate(this, &ZDataBundleFFT::OnTimeSeriesDataChanged));
    mRelay->Detach();
    inner.SelectionApplied1.RemoveHandler(ZTwoArgDelegate(this, &ZDataBundleFFT::OnTimeSeriesSelection));
    inner.SelectionUpdated.RemoveHandler(
        ZTwoArgDelegate(this, &ZDataBundleFFT::OnTimeSeriesSelectionUpdated));
    inner.SelectionApplied3.RemoveHandler(ZTwoArgDelegate(this, &ZDataBundleFFT::OnTimeSeriesSelection));
    inner.SelectionApplied4.RemoveHandler(
        ZTwoArgDelegate(this, &ZDataBundleFFT::OnTimeSeriesSelectionDeactivated));
    inner.SelectionApplied5.RemoveHandler(
        ZTwoArgDelegate(this, &ZDataBundleFFT::OnTimeSeriesSelectionRemoved));
}

bool ZDataBundleFFT::IsFromTimeSeries(ZData::IDataBundle& sender)
{
    return mTimeSeriesBundle && sender.GetEUID() == mTimeSeriesBundle->GetEUID();
}

void ZDataBundleFFT::SetInput(int input, const ZDataToken& token)
{
    if (!mTimeSeriesBundle)
        return;
    // Column 0 of the time series is always time, of the measured column's data set: a display's own
    // independent measurement (its frequency axis) must not unpair it from the run.
    auto* repository = dynamic_cast<ZDataRepository*>(GetRepository());
    ZDataToken time = repository ? repository->GetMasterTimeToken() : ZDataToken();
    if (time.GetEUID().isNull()) {
        mTimeSeriesBundle->SetInput(input, token);
    } else {
        if (input != 0)
            mTimeSeriesBundle->SetInput(input, token);
        time.SetDataSetID(
            input == 0 ? mTimeSeriesBundle->GetInputToken(1).GetDataSetID() : token.GetDataSetID());
        mTimeSeriesBundle->SetInput(0, time);
    }
    SubscribeToTimeSeriesSelections();
}

// The spectrum columns.

int ZDataBundleFFT::GetNumberOfRows()
{
    if (!mFrequencyInput || !mAmplitudeInput)
        return 0;
    return int(std::min(mFrequencyInput->GetCount(), mAmplitudeInput->GetCount()));
}

int ZDataBundleFFT::GetNumberOfValidRows()
{
    return GetNumberOfRows();
}

int ZDataBundleFFT::GetDataAtIndex2D(int row, QVariant& x, QVariant& y)
{
    x.clear();
    y.clear();
    if (row < 0 || row >= GetNumberOfRows())
        return ZData::InvalidIndex;
    const int result = GetInputValueAtIndex(0, row, x);
    if (result != ZData::NoError)
        return result;
    return GetInputValueAtIndex(1, row, y);
}

int ZDataBundleFFT::GetRawDataAtIndex2D(int row, ZDataValue& x, ZDataValue& y)
{
    x = ZDataValue();
    y = ZDataValue();
    if (row < 0 || row >= GetNumberOfRows())
        return ZData::InvalidIndex;
    const uint32_t read = mFrequencyInput->GetValue(uint32_t(row), x);
    if (read != ZData::NoError)
        return int(read);
    if (x.IsSet())
        x.SetValue(x.GetValue() / mFrequencyScale);
    return int(mAmplitudeInput->GetValue(uint32_t(row), y));
}

int ZDataBundleFFT::GetRawDataRange2D(int first, int& count, QVector<ZDataValue>& x, QVector<ZDataValue>& y)
{
    x.clear();
    y.clear();
    const int rows = GetNumberOfRows();
    if (first < 0 || first >= rows || count <= 0)
        return ZData::InvalidIndex;
    uint32_t wanted = uint32_t(std::min(count, rows - first));
    QVector<ZDataValue> frequencies;
    if (const uint32_t failed = mFrequencyInput->GetValues(uint32_t(first), wanted, frequencies))
        return int(failed);
    const uint32_t result = mAmplitudeInput->GetValues(uint32_t(first), wanted, y);
    x.reserve(frequencies.size());
    for (ZDataValue value : qAsConst(frequencies)) {
        if (value.IsSet())
            value.SetValue(value.GetValue() / mFrequencyScale);
        x.append(value);
    }
    count = int(std::min(x.size(), y.size()));
    return int(result);
}

int ZDataBundleFFT::GetLastRawData2D(ZDataValue& x, ZDataValue& y)
{
    return GetRawDataAtIndex2D(GetNumberOfRows() - 1, x, y);
}

int ZDataBundleFFT::GetInputStatisticsRange(
    int input, ZDataValue& minimum, ZDataValue& maximum, bool& pending)
{
    if (input != 0 && input != 1)
        return ZData::NoError;
    if (mFFTLastBuffPos == 0) {
        GetInputDataRange(input, minimum, maximum);
        pending = true;
        return ZData::NoError;
    }
    minimum = ZDataValue::MakeSet(0.0);
    if (input == 1)
        maximum = ZDataValue::MakeSet(mNormalization ? 1.0 : mPeakAmplitude);
    else
        maximum = ZDataValue::MakeSet(mSamplingFrequency * 0.5);
    return ZData::NoError;
}

ZStatisticsRecord ZDataBundleFFT::GetInputStatistics(int input)
{
    ZStatisticsRecord record;
    if (input == 0)
        record.mStatistics = mFrequencyStatistics;
    else if (input == 1)
        record.mStatistics = mNormalization ? mNormalizedAmplitudeStatistics : mAmplitudeStatistics;
    record.mComplete = mFrequencyInput && mFrequencyInput->GetCount() > 0;
    record.mMonitoring = false;
    return record;
}

int ZDataBundleFFT::SetInputUnit(int input, int unit)
{
    if (input != 0)
        return mTimeSeriesBundle ? mTimeSeriesBundle->SetInputUnit(input, unit)
                                 : int(ZData::InvalidOperation);
    mIndependentAxisUnitType = unit;
    switch (unit) {
    case Hertz:
        mFrequencyScale = 1.0;
        break;
    case KiloHertz:
        mFrequencyScale = 1e3;
        break;
    case MegaHertz:
        mFrequencyScale = 1e6;
        break;
    case GigaHertz:
        mFrequencyScale = 1e9;
        break;
    default:
        break;
    }
    return ZData::NoError;
}

int ZDataBundleFFT::GetInputUnit(int input)
{
    return input == 0 ? mIndependentAxisUnitType : ZDataBundle::GetInputUnit(input);
}

int ZDataBundleFFT::GetInputDataSourceType(int input)
{
    return input == 0 ? FrequencySourceType : ZDataBundle::GetInputDataSourceType(input);
}

// Nearest point over the spectrum rows.

void ZDataBundleFFT::FindNearestPoint(double x, double y, double third, double scaleRatio, bool flag)
{
    if (mBufferAllocationFailed)
        return;
    if (!mNearestPointFinder) {
        mNearestPointFinder = std::make_unique<ZNearestDataPoint>();
        mNearestPointFinder->mNearestPointFound.AddHandler(
            ZTwoArgDelegate(this, &ZDataBundleFFT::OnNearestPointAnswer));
    }
    mNearestPointFinder->SetBundle(GetDataBundle());
    mNearestPointFinder->FindNearest(x, y, third, scaleRatio, flag);
}

void ZDataBundleFFT::CancelFindNearestPoint()
{
    if (!mNearestPointFinder) {
        mNearestPointFinder = std::make_unique<ZNearestDataPoint>();
        mNearestPointFinder->mNearestPointFound.AddHandler(
            ZTwoArgDelegate(this, &ZDataBundleFFT::OnNearestPointAnswer));
    }
    mNearestPointFinder->SetCancel(true);
}

void ZDataBundleFFT::OnNearestPointAnswer(ZData::IDataBundle&, ZData::ZFindNearestPointEventArgs& args)
{
    ZData::IDataBundle& self = *this;
    NearestPointFound.Raise(self, args);
}

// Persistence.

void ZDataBundleFFT::Save(QDomElement& element)
{
    ZDataBundle::Save(element);
    QDomElement properties = element.ownerDocument().createElement(QLatin1String(PropertiesElement));
    XmlWriteIntAttribute(properties, FFTNormalizationKey, mNormalization ? 1 : 0);
    XmlWriteUIntAttribute(properties, FFTIdealSampleKey, mFFTIdealSampleRequired);
    XmlWriteUIntAttribute(properties, FFTCurrentSampleKey, mFFTCurrentSampleRequired);
    XmlWriteUIntAttribute(properties, FFTBuffPosSizeKey, mFFTBuffPosSize);
    XmlWriteUIntAttribute(properties, FFTLastBuffPosKey, mFFTLastBuffPos);
    XmlWriteDoubleAttribute(properties, FFTMinimumXAxisKey, mMinimumXAxis);
    XmlWriteDoubleAttribute(properties, FFTMaximumXAxisKey, mMaximumXAxis);
    XmlWriteDoubleAttribute(properties, FFTSamplingFrequencyKey, mSamplingFrequency);
    XmlWriteUIntAttribute(properties, FFTMaximumSampleKey, mFFTMaximumSampleSize);
    XmlWriteIntAttribute(properties, FFTUnitTypeKey, mIndependentAxisUnitType);
    if (mTimeSeriesBundle)
        mTimeSeriesBundle->Save(properties);
    element.appendChild(properties);
}

void ZDataBundleFFT::Load(QDomElement& element)
{
    ZDataBundle::Load(element);
    QDomElement properties = element.firstChildElement(QLatin1String(PropertiesElement));
    if (!properties.isNull()) {
        const double minimum = XmlDoubleAttributeOr(properties, FFTMinimumXAxisKey, 0.0);
        const double maximum = XmlDoubleAttributeOr(properties, FFTMaximumXAxisKey, 0.0);
        mSamplingFrequency = XmlDoubleAttributeOr(properties, FFTSamplingFrequencyKey, 0.0);
        SetXAxisRange(minimum, maximum, ZDataValue::MakeSet(mSamplingFrequency), true);
        mNormalization = XmlIntAttributeOr(properties, FFTNormalizationKey, 0) != 0;
        // Sizes from the file index the working array: only powers of two in their bounds count.
        mFFTMaximumSampleSize = ReadSampleSize(
            properties, FFTMaximumSampleKey, MinimumSampleSize, LargestSampleSize, LargestSampleSize);
        mFFTIdealSampleRequired = ReadSampleSize(properties, FFTIdealSampleKey, MinimumSampleSize,
            mFFTMaximumSampleSize, std::min(DefaultSampleSize, mFFTMaximumSampleSize));
        mFFTCurrentSampleRequired = ReadSampleSize(
            properties, FFTCurrentSampleKey, MinimumSampleSize, mFFTIdealSampleRequired, MinimumSampleSize);
        mFFTBuffPosSize = XmlUIntAttributeOr(properties, FFTBuffPosSizeKey, 0);
        mFFTLastBuffPos = XmlUIntAttributeOr(properties, FFTLastBuffPosKey, 0);
        if (properties.hasAttribute(FFTUnitTypeKey))
            mIndependentAxisUnitType
                = XmlIntAttributeOr(properties, FFTUnitTypeKey, mIndependentAxisUnitType);
        if (mTimeSeriesBundle)
            mTimeSeriesBundle->Load(properties);
    }
    Recompute();
    mFFTBuffPosSize = 0;
}

// Snapshots.

int ZDataBundleFFT::CreateSnapshot(QUuid& snapshotId, int parameter, const QString& labelPattern)
{
    snapshotId = QUuid();
    auto* repository = dynamic_cast<ZDataRepository*>(GetRepository());
    ZData::IDataSource* measured = mTimeSeriesBundle ? mTimeSeriesBundle->GetInputDataSource(1) : nullptr;
    ZData::IDataSource* source
        = repository && measured ? repository->FindDataSource(measured->GetEUID()) : nullptr;
    if (!source)
        return ZData::NoDataConnection;
    ZUnitConversion conversion;
    conversion.SetSourceUnit(source->GetBaseUnit());
    conversion.SetTargetUnit(mTimeSeriesBundle->GetInputUnit(1));
    conversion.ComputeFactors();
    const int result = CreateSnapshotRun(snapshotId, FFTSnapshotKind, parameter, labelPattern, source, 0.0,
        mAmplitudeInput, mFrequencyInput, &conversion, nullptr);
    if (result != ZData::NoError)
        return result;
    const bool fastMonitor = mCollectionState.mRecordingMode == FastMonitorState
        || (mCollectionState.mRecordingMode == 0
            && mCollectionState.mPreviousRecordingMode == FastMonitorState);
    if (!fastMonitor)
        return ZData::NoError;

    // While monitoring fast, the newest samples themselves are kept beside the spectrum.
    auto* measurement = dynamic_cast<ZDataMeasurement*>(source);
    ZData::IDataRead* reader = mTimeSeriesBundle->GetInputDataRead(1);
    const int rows = mTimeSeriesBundle->GetNumberOfRows();
    if (!measurement || !reader || rows <= 0)
        return ZData::NoDataConnection;
    ZDataSet* dataSet = measurement->GetDataSet(mTimeSeriesBundle->GetInputToken(1).GetDataSetID());
    if (!dataSet)
        return ZData::StorageBufferError;
    const uint32_t count = std::min(uint32_t(rows), mFFTMaximumSampleSize);
    const uint32_t first
        = uint32_t(rows) > mFFTMaximumSampleSize ? uint32_t(rows) - mFFTMaximumSampleSize : 0;
    IDataStorage* independent = nullptr;
    IDataStorage* dependent = nullptr;
    if (const uint32_t copied = dataSet->CopyRange(first, count, &independent, &dependent, true))
        return int(copied);
    QUuid made;
    measurement->CreateDataSet(made, FFTSnapshotGroup, uint32_t(parameter), QUuid(),
        labelPattern.contains(QLatin1String("%1")) ? labelPattern.arg(parameter) : labelPattern,
        dataSet->GetIndVarType(), true, independent, dependent, dataSet->GetZeroOffsetValue());
    snapshotId = made;
    return ZData::NoError;
}
