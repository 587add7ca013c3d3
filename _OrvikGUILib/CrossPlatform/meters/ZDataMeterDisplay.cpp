/*
 * Bundle events and setters end up in one refresh, which reads the input's latest value and
 * statistics and copies them onto the meter. That refresh compares the meter's face before and
 * after its work and schedules a redraw only when something differs. With automatic scaling on, it
 * may also change the range on the way, so marks that need a fallback position are placed after
 * the range has settled. The statistics record is shared state: it is read again by the refresh
 * and by the scaling code, and emptied when the data set goes away. The meter is created in Init,
 * so most entry points test for it, and for the bundle, before doing anything.
 */
#include "_OrvikGUILib/CrossPlatform/meters/ZDataMeterDisplay.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSetChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSourceChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputUnitChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZMeter.h"
#include "_OrvikGUILib/CrossPlatform/meters/ZMeterVisualElements.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int DataMeterIdleState = 0;
// Positions in the statistics record.
constexpr int DataMeterMinimum = 0;
constexpr int DataMeterMaximum = 1;
constexpr int DataMeterMean = 2;
constexpr int DataMeterDeviation = 3;
constexpr int DataMeterRadianUnit = 2560;
constexpr int DataMeterDegreeUnit = 2561;
const QColor DataMeterGrey(128, 128, 128);

// Gives null both for a position outside the record and for an entry that is not valid, so callers
// need one test only. The pointer refers into the record and must not be kept once that record is
// assigned again.
const ZPhysicalQuantity* StatisticAt(const ZStatisticsRecord& record, int index)
{
    if (index < 0 || index >= record.mStatistics.size() || !record.mStatistics.at(index).IsValid())
        return nullptr;
    return &record.mStatistics.at(index);
}

// A bound of an automatic range, whole and inside the single-precision range.
double DataMeterBound(double value)
{
    // Only the clamping happens here, so 1e39 comes back as 3.4e38; the callers round with floor
    // or ceil first. NaN would pass through unchanged, which is why AutoScale rejects non-finite
    // bounds beforehand.
    return std::clamp(value, -ZDataMeterDisplay::LargestRangeBound, ZDataMeterDisplay::LargestRangeBound);
}

} // namespace

ZDataMeterDisplay::ZDataMeterDisplay(QGraphicsItem* parent)
    : ZMeterCommon(parent)
{
}

ZDataMeterDisplay::~ZDataMeterDisplay() = default;

void ZDataMeterDisplay::Init()
{
    ZMeterCommon::Init();
    mMeter = new ZMeter(this);
    mMeter->setObjectName(QStringLiteral("Meter"));
    mMeter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Gives the meter a range before any source has arrived.
    mMeter->SetRange(DefaultLow, DefaultHigh);
}

void ZDataMeterDisplay::SetAutoScale(bool on)
{
    mAutoScale = on;
    AutoScale();
}

void ZDataMeterDisplay::SetAngularData(bool on)
{
    // The setting lives in the meter alone, so a call made before Init has no effect and is not
    // remembered.
    if (mMeter)
        mMeter->SetAngularData(on);
}

bool ZDataMeterDisplay::IsAngularData() const
{
    return mMeter && mMeter->IsAngularData();
}

// Needs the meter to exist. A range of -150..150 gives 0, and 20..60 gives 40, so a fallback mark
// always lies within the shown range.
double ZDataMeterDisplay::MiddleOfRange() const
{
    double low = 0.0;
    double high = 0.0;
    mMeter->GetValueRange(low, high);
    return low <= 0.0 && 0.0 <= high ? 0.0 : (low + high) / 2.0;
}

// Reads the display range the bundle holds for the input, which can differ from the range now on
// the meter. The bundle must be set.
void ZDataMeterDisplay::GetInputRange(double& low, double& high)
{
    ZDataValue minimum;
    ZDataValue maximum;
    mBundle->GetInputDisplayRange(mInputIndex, minimum, maximum);
    low = minimum.GetValue();
    high = maximum.GetValue();
}

void ZDataMeterDisplay::ShowNoValue(double value)
{
    mMeter->SetValue(value);
    mMeter->SetNeedleColor(DataMeterGrey);
    mMeter->SetStatisticsColor(DataMeterGrey);
}

namespace {

// What a refresh can change on the meter's face.
struct MeterFace
{
    double mValues[7] = {};
    QRgb mNeedle = 0;
    QRgb mStatistics = 0;

    static MeterFace Of(ZMeter& meter)
    {
        MeterFace face;
        meter.GetValueRange(face.mValues[0], face.mValues[1]);
        if (const ZMeterVisualElements* elements = meter.GetVisualElements()) {
            face.mValues[2] = elements->GetValue();
            face.mValues[3] = elements->GetMinimumMark();
            face.mValues[4] = elements->GetMaximumMark();
            face.mValues[5] = elements->GetMean();
            face.mValues[6] = elements->GetStandardDeviation();
            face.mNeedle = elements->GetNeedleColor().rgba();
            face.mStatistics = elements->GetStatisticsColor().rgba();
        }
        return face;
    }
    bool operator==(const MeterFace& other) const
    {
        for (int i = 0; i < 7; ++i) {
            const double a = mValues[i];
            const double b = other.mValues[i];
            // An unusable reading is put on the meter as NaN, and NaN never equals itself. Without
            // the second test such a reading would count as a change on every refresh and redraw
            // the meter each time.
            if (!(a == b || (std::isnan(a) && std::isnan(b))))
                return false;
        }
        return mNeedle == other.mNeedle && mStatistics == other.mStatistics;
    }
};

} // namespace

void ZDataMeterDisplay::RefreshValue()
{
    if (!mBundle || !mMeter)
        return;
    // The bundle reports every poll of a recording, also of other sensors: the meter is drawn again
    // only when its face changes.
    const MeterFace before = MeterFace::Of(*mMeter);
    mStatisticsRecord = mBundle->GetInputStatistics(mInputIndex);
    ZDataValue latest;
    ZData::IDataRead* reader = mBundle->GetInputDataRead(mInputIndex);
    if (reader && reader->GetLastValue(latest) == 0 && latest.IsSet()) {
        // Runs after the snapshot, so a change of range alone also leads to a redraw. An angular
        // meter is left out and keeps its range here.
        if (mAutoScale && !mMeter->IsAngularData())
            CheckAutoScale();
        const double value = latest.IsUsable() ? latest.GetValue() : std::nan("");
        mMeter->SetValue(value);
        QColor color = DataMeterGrey;
        ZData::IDataInfo* dataSet = mBundle->GetInputDataInfo(mInputIndex);
        // The mask drops the top byte and keeps red, green and blue. Without a data set, or with
        // the flag present, the grey chosen above stays.
        if (dataSet && !latest.HasFlags(GreyValueFlag))
            color = QColor(QRgb(dataSet->GetSymbol().GetColor() & 0x00FFFFFFu));
        // Exclusion overrides the colour of the needle only; the statistics marks keep the colour
        // worked out above.
        mMeter->SetNeedleColor(latest.HasFlags(ExcludedValueFlag) ? QColor(Qt::darkGray) : color);
        mMeter->SetValue(value);
        mMeter->SetStatisticsColor(color);
    } else {
        double low = 0.0;
        double high = 0.0;
        GetInputRange(low, high);
        // Rests the needle at 0 if the input's range holds it, else in the middle: -5..20 gives 0
        // and 10..50 gives 30.
        ShowNoValue(low > 0.0 || high < 0.0 ? (low + high) / 2.0 : 0.0);
    }
    if (!mStatisticsRecord.mStatistics.isEmpty()) {
        // Read only now, because automatic scaling above may have moved the range.
        const double middle = MiddleOfRange();
        const ZPhysicalQuantity* mean = StatisticAt(mStatisticsRecord, DataMeterMean);
        const ZPhysicalQuantity* minimum = StatisticAt(mStatisticsRecord, DataMeterMinimum);
        const ZPhysicalQuantity* maximum = StatisticAt(mStatisticsRecord, DataMeterMaximum);
        const ZPhysicalQuantity* deviation = StatisticAt(mStatisticsRecord, DataMeterDeviation);
        mMeter->SetMean(mean ? mean->GetValue() : middle);
        // The two marks are set as a pair: if either statistic is missing, both go to the middle.
        if (minimum && maximum)
            mMeter->SetMinMax(minimum->GetValue(), maximum->GetValue());
        else
            mMeter->SetMinMax(middle, middle);
        mMeter->SetStandardDeviation(deviation ? deviation->GetValue() : middle);
    }
    if (!(MeterFace::Of(*mMeter) == before))
        update();
}

// Replaces the shared statistics record as a side effect, which ends the life of pointers taken
// from it earlier. On false the two outputs are left as they were.
bool ZDataMeterDisplay::ReadStatisticsRange(double& minimum, double& maximum)
{
    mStatisticsRecord = mBundle->GetInputStatistics(mInputIndex);
    const ZPhysicalQuantity* low = StatisticAt(mStatisticsRecord, DataMeterMinimum);
    const ZPhysicalQuantity* high = StatisticAt(mStatisticsRecord, DataMeterMaximum);
    if (!low || !high)
        return false;
    minimum = low->GetValue();
    maximum = high->GetValue();
    return true;
}

void ZDataMeterDisplay::CheckAutoScale()
{
    if (!mBundle || !mMeter)
        return;
    double minimum = 0.0;
    double maximum = 0.0;
    if (!ReadStatisticsRange(minimum, maximum))
        return;
    double low = 0.0;
    double high = 0.0;
    mMeter->GetValueRange(low, high);
    // Data that shrink inside the range leave it alone. Once one end is passed, both ends are
    // fitted again: on a meter showing -4..8 without symmetry, statistics of -3..9.5 with the
    // latest value between them give -3..10.
    if (minimum < low || maximum > high)
        AutoScale();
}

void ZDataMeterDisplay::AutoScale()
{
    if (!mBundle || !mMeter || mBundle->GetNumberOfInputs() == 0)
        return;
    double low = 0.0;
    double high = 0.0;
    if (!ReadStatisticsRange(low, high))
        return;
    ZDataValue latest;
    ZData::IDataRead* reader = mBundle->GetInputDataRead(mInputIndex);
    double value = 0.0;
    if (reader && reader->GetLastValue(latest) == 0 && latest.IsSet())
        value = latest.IsUsable() ? latest.GetValue() : std::nan("");
    // Values that are not finite take no part in the range.
    if (!std::isfinite(low) || !std::isfinite(high))
        return;
    if (std::isfinite(value)) {
        low = std::min(low, value);
        high = std::max(value, high);
    }
    // Both ends at zero would make a range without width, so the present one is kept.
    if (low == 0.0 && high == 0.0)
        return;
    mMeter->SetManualTicks(false);
    mMeter->SetTicksEndOnEndPoints(false);
    if (mMeter->IsSymmetricRange()) {
        // The larger magnitude sets both ends: -3.2..7.1 becomes -8..8, whereas without symmetry
        // it becomes -4..8.
        const double m = DataMeterBound(std::ceil(std::max(std::fabs(low), std::fabs(high))));
        mMeter->SetRange(-m, m);
        return;
    }
    mMeter->SetRange(
        DataMeterBound(std::floor(low)), DataMeterBound(high < 0.0 ? std::floor(high) : std::ceil(high)));
}

void ZDataMeterDisplay::OnInputDataSetChanged(ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs& args)
{
    if (!mBundle || !mMeter)
        return;
    // The symbol handler moves from the old data set to the new one. When both are the same object
    // neither step runs, so the existing subscription is not doubled.
    if (args.mPreviousDataSet && args.mPreviousDataSet != args.mNewDataSet)
        args.mPreviousDataSet->SymbolChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZDataMeterDisplay::OnDataSymbolChanged));
    if (args.mNewDataSet && args.mPreviousDataSet != args.mNewDataSet)
        args.mNewDataSet->SymbolChanged.AddHandler(
            ZTwoArgDelegate(this, &ZDataMeterDisplay::OnDataSymbolChanged));
    if (args.mNewDataSet) {
        RefreshValue();
        return;
    }
    // Not read again: an input whose run is deleted tells so before it lets go of the data set.
    const double middle = MiddleOfRange();
    ShowNoValue(middle);
    mStatisticsRecord = ZStatisticsRecord();
    mMeter->SetMean(middle);
    mMeter->SetMinMax(middle, middle);
    mMeter->SetStandardDeviation(middle);
    update();
}

void ZDataMeterDisplay::OnInputDataSourceChanged(
    ZData::IDataBundle&, ZData::ZInputDataSourceChangedEventArgs& args)
{
    if (!mBundle || !args.mNewSource || !mMeter) {
        // Without a source the default range returns and the units are cleared.
        if (mMeter) {
            mMeter->SetManualTicks(false);
            mMeter->SetRange(DefaultLow, DefaultHigh);
            mMeter->SetUnitsText(QString());
        }
        return;
    }
    // The base starts the collection's refresh timer for a source that arrives while data are collected.
    RefreshValue();
    if (mRunSelector)
        mRunSelector->setEnabled(mBundle->IsInputBackedByDataSet(mInputIndex));
}

void ZDataMeterDisplay::OnInputUnitChanged(ZData::IDataBundle&, ZData::ZInputUnitChangedEventArgs& args)
{
    if (!mMeter || !mBundle)
        return;
    mMeter->SetUnitsText(mBundle->GetInputUnitText(mInputIndex, 0));
    double low = 0.0;
    double high = 0.0;
    GetInputRange(low, high);
    // An angular meter keeps its range and only switches between radians and degrees; any other
    // unit leaves that choice as it was.
    if (mMeter->IsAngularData()) {
        const int32_t unit = args.mNewUnit;
        if (unit == DataMeterRadianUnit)
            mMeter->SetAngleInDegrees(false);
        else if (unit == DataMeterDegreeUnit)
            mMeter->SetAngleInDegrees(true);
    } else {
        mMeter->SetManualTicks(false);
        mMeter->SetRange(low, high);
    }
    // Comes after the new range is set, so that fallback marks and the automatic scaling check
    // work against it.
    RefreshValue();
}

void ZDataMeterDisplay::OnDataStats(ZData::IDataBundle&, ZData::ZDataStatsEventArgs&)
{
    // Statistics events count only in the idle state; in other states the display relies on its
    // other events to refresh.
    if (mBundle && mMeter && ZExperimentControl::Instance()->GetState() == DataMeterIdleState)
        RefreshValue();
}

void ZDataMeterDisplay::OnBundleDataChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs&)
{
    if (mBundle)
        RefreshValue();
}

void ZDataMeterDisplay::OnDataSymbolChanged(ZData::IDataInfo&, ZData::ZDataSymbolChangedEventArgs&)
{
    // The refresh reads the colour from the data set again, and the meter is redrawn only if its
    // face changed.
    RefreshValue();
}
