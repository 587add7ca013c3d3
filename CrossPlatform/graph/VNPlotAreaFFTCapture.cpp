#include "CrossPlatform/graph/VNPlotAreaFFT.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleFFT.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/ZDuration.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ISensorSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SensorSettingsCollection.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZTriggerManager.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/ISensor.h"

#include <QLoggingCategory>
#include <QScopedValueRollback>

#include <cmath>
#include <limits>

namespace {
Q_LOGGING_CATEGORY(fftCaptureLog, "velmarin.graph.fftcapture")

constexpr double CaptureMargin = 1.04;
// Half the rate must move by more than this share of the axis span to move the axis.
constexpr double RateFollowTolerance = 0.001;
// Rates this close in Hz are the same rate (an axis top of half a rate doubles back to it).
constexpr double RateMatchTolerance = 1e-9;

// A positive finite number of seconds per sample; 0 otherwise.
double PeriodSecondsOf(const SamplingRate& rate)
{
    const SamplingRate seconds = rate.InSeconds();
    const double value = seconds.GetValue();
    return seconds.IsSet() && std::isfinite(value) && value > 0.0 ? value : 0.0;
}

// A positive finite rate in Hz; NaN otherwise.
double HertzOf(const SamplingRate& rate)
{
    const SamplingRate hertz = rate.InHertz();
    const double value = hertz.GetValue();
    return hertz.IsSet() && std::isfinite(value) && value > 0.0 ? value : std::nan("");
}

ZDataValue FrequencyValue(double hertz)
{
    return std::isfinite(hertz) ? ZDataValue::MakeSet(hertz) : ZDataValue();
}

} // namespace

double VNPlotAreaFFT::GetUnitFactor() const
{
    const ZLinearAxis* axis = GetIndependentAxis();
    ZData::IDataBundle* bundle = axis ? axis->GetBundle() : nullptr;
    int unit = bundle ? bundle->GetInputUnit(0) : -1;
    // An axis bundle without a frequency measurement has no unit of its own: the unit the pane shows.
    if (!IsFrequencyUnit(unit))
        unit = mFrequencyUnit;
    switch (unit) {
    case ZDataBundleFFT::KiloHertz:
        return 1e3;
    case ZDataBundleFFT::MegaHertz:
        return 1e6;
    case ZDataBundleFFT::GigaHertz:
        return 1e9;
    default:
        return 1.0;
    }
}

double VNPlotAreaFFT::TriggerRateHz() const
{
    return mTriggerManager ? HertzOf(mTriggerManager->GetSamplingRate()) : std::nan("");
}

double VNPlotAreaFFT::MeasurementPeriod(ZDataBundleFFT* bundle)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (!bundle || !control)
        return 0.0;
    const QUuid source = bundle->GetInputToken(1).GetEUID();
    if (source.isNull())
        return 0.0;
    // For a source without sensor the controller answers the largest number as its rate: no rate.
    const SamplingRate rate = control->GetSensorSamplingRate(source);
    return HertzOf(rate) < std::numeric_limits<double>::max() ? PeriodSecondsOf(rate) : 0.0;
}

double VNPlotAreaFFT::CaptureWindowEnd() const
{
    if (!mTriggerManager)
        return 0.0;
    ZDuration end = mTriggerManager->GetDataLengths().second;
    if (!end.IsSet() || !end.ConvertToUnit(SamplingRate::Seconds))
        return 0.0;
    return end.GetValue();
}

void VNPlotAreaFFT::UpdateCapture()
{
    if (mManualMode || mCaptureUpdateGuard || !GetIndependentAxis())
        return;
    ApplyCapture(false, true);
}

void VNPlotAreaFFT::ApplyCapture(bool measurementRates, bool driveTrigger)
{
    ZLinearAxis* axis = GetIndependentAxis();
    const double factor = GetUnitFactor();
    const double minimum = factor * axis->GetMinimum();
    const double maximum = factor * axis->GetMaximum();
    if (!(maximum > 0.0) || !std::isfinite(maximum)) {
        qCInfo(fftCaptureLog) << "a frequency axis ending at" << maximum << "Hz gives no sampling period";
        return;
    }
    // Without a known sampling period the sensor's rate and the window stay: the axis alone would ask the
    // sensor for a rate it may not have (a sound input asked for 200 kHz records at its slowest step).
    if (driveTrigger && mTriggerManager && KnownSamplingPeriod() <= 0.0) {
        qCInfo(fftCaptureLog) << "no sampling period is known; the rate and the capture window stay";
        driveTrigger = false;
    }
    SamplingRate fitting;
    if (driveTrigger && mTriggerManager) {
        fitting = FittingSensorRate(2.0 * maximum);
        // A source without sensor settings has no steps to choose from: the axis gives the rate.
        if (!fitting.IsSet())
            fitting = SamplingRate(1.0 / (2.0 * maximum), int32_t(SamplingRate::Seconds));
    }
    mCaptureUpdateGuard = true;
    const double fittingHz = HertzOf(fitting);
    // A sensor already at the rate is not asked again.
    if (mTriggerManager && driveTrigger && fitting.IsSet()
        && !(std::fabs(fittingHz - ShownSensorRateHz()) <= RateMatchTolerance * fittingHz))
        mTriggerManager->SetSamplingRate(fitting);
    const double triggerRate = TriggerRateHz();
    const QList<ZDataBundleFFT*> visible
        = measurementRates ? GetVisibleFFTBundles() : QList<ZDataBundleFFT*>();
    unsigned largest = 0;
    for (ZDataBundleFFT* bundle : GetFFTBundles()) {
        double rate = triggerRate;
        // A bundle with data is transformed at the rate its own measurement is sampled at; a run whose
        // sensor is not here (a saved lesson opened) at the rate its spectrum found in its own times.
        if (visible.contains(bundle) && bundle->GetTimeSeriesBundle()
            && bundle->GetTimeSeriesBundle()->GetNumberOfRows() > 0) {
            const double period = MeasurementPeriod(bundle);
            if (period > 0.0)
                rate = 1.0 / period;
            else if (bundle->GetNumberOfRows() > 0 && bundle->GetSamplingFrequency() > 0.0)
                rate = bundle->GetSamplingFrequency();
        }
        bundle->SetXAxisRange(minimum, maximum, FrequencyValue(rate), false);
        largest = std::max(largest, bundle->GetIdealSampleRequired());
    }
    if (driveTrigger)
        SetCaptureLength(largest);
    mCaptureUpdateGuard = false;
}

bool VNPlotAreaFFT::SetCaptureLength(double sampleCount)
{
    const QList<ZDataBundleFFT*> bundles = GetFFTBundles();
    return ApplyCaptureLength(sampleCount, bundles.isEmpty() ? nullptr : bundles.last());
}

QUuid VNPlotAreaFFT::ShownMeasurement() const
{
    const QList<ZDataBundleFFT*> bundles = GetFFTBundles();
    if (!bundles.isEmpty() && !bundles.last()->GetInputToken(1).GetEUID().isNull())
        return bundles.last()->GetInputToken(1).GetEUID();
    // Before its first run the chosen measurement has no bundle: the render set names it.
    const QList<ZRenderSet*>& sets = GetRenderSets();
    return sets.isEmpty() ? QUuid() : sets.last()->GetDependentToken().GetEUID();
}

SamplingRate VNPlotAreaFFT::FittingSensorRate(double wantedHz) const
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    ZDataRepository* repository = ZDataRepository::Instance();
    ExperimentControls::IExperimentSettings* settings = control ? control->GetActiveSettings() : nullptr;
    if (!repository || !settings)
        return SamplingRate();
    auto* measurement
        = dynamic_cast<ZData::ISensorMeasurement*>(repository->FindDataSource(ShownMeasurement()));
    Korvel::ISensor* sensor = measurement ? measurement->GetSensor() : nullptr;
    ExperimentControls::ISensorSettings* own
        = sensor ? settings->GetSensorSettingsCollection().value(sensor->GetEUID(), nullptr) : nullptr;
    if (!own)
        return SamplingRate();
    // The rate the sensor runs at is one of its own even where the list of steps lacks it (a sound
    // input's 11,025 Hz).
    QVector<SamplingRate> rates = own->GetAvailableSamplingRates();
    rates.prepend(own->GetSamplingRate());
    // The slowest of the sensor's rates that reaches the wanted one, or its fastest one.
    SamplingRate chosen;
    double chosenHz = std::nan("");
    double fastestHz = 0.0;
    SamplingRate fastest;
    for (const SamplingRate& rate : qAsConst(rates)) {
        const double hertz = HertzOf(rate);
        if (!std::isfinite(hertz))
            continue;
        if (hertz > fastestHz) {
            fastestHz = hertz;
            fastest = rate;
        }
        if (hertz >= wantedHz * (1.0 - RateMatchTolerance) && !(hertz >= chosenHz)) {
            chosenHz = hertz;
            chosen = rate;
        }
    }
    return chosen.IsSet() ? chosen : fastest;
}

double VNPlotAreaFFT::ShownSensorRateHz() const
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    const QUuid source = ShownMeasurement();
    if (!control || source.isNull())
        return std::nan("");
    const double hertz = HertzOf(control->GetSensorSamplingRate(source));
    // For a source without sensor the controller answers the largest number as its rate: no rate.
    return hertz < std::numeric_limits<double>::max() ? hertz : std::nan("");
}

bool VNPlotAreaFFT::FitFrequencyAxisToRate()
{
    ZLinearAxis* axis = GetIndependentAxis();
    const double hertz = ShownSensorRateHz();
    if (mManualMode || !axis || !std::isfinite(hertz))
        return false;
    const double top = hertz / 2.0 / GetUnitFactor();
    if (axis->GetMinimum() == 0.0 && axis->GetMaximum() == top)
        return false;
    // The axis follows the rate: the rate stays as it is.
    const QScopedValueRollback<bool> following(mAxisUpdateGuard, true);
    axis->SetRange(0.0, top);
    return true;
}

double VNPlotAreaFFT::KnownSamplingPeriod(ZDataBundleFFT* rateSource) const
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (!control)
        return 0.0;
    if (!rateSource) {
        const QList<ZDataBundleFFT*> bundles = GetFFTBundles();
        rateSource = bundles.isEmpty() ? nullptr : bundles.last();
    }
    SamplingRate current;
    control->GetTargetSamplingRate(current);
    const double period = PeriodSecondsOf(current);
    // Until a rate was asked of a sensor the controller names none: the rate of the shown measurement.
    return period > 0.0 ? period : MeasurementPeriod(rateSource);
}

bool VNPlotAreaFFT::ApplyCaptureLength(double sampleCount, ZDataBundleFFT* rateSource)
{
    if (!(sampleCount > 0.0) || !mTriggerManager || !ZExperimentControl::Instance())
        return false;
    const double period = KnownSamplingPeriod(rateSource);
    if (period <= 0.0) {
        qCInfo(fftCaptureLog) << "no sampling period is known; the capture window stays";
        return false;
    }
    const double length = sampleCount * period * CaptureMargin;
    const double end = CaptureWindowEnd();
    if (std::fabs(end - length) <= std::ldexp(1.0, -52) * std::fmax(std::fabs(end), std::fabs(length)))
        return false;
    const ZTriggerManager::DataLengths window(
        ZDuration(0.0, int32_t(SamplingRate::Seconds)), ZDuration(length, int32_t(SamplingRate::Seconds)));
    return mTriggerManager->SetDataLengths(window) == 0;
}

void VNPlotAreaFFT::UpdateCaptureWindow()
{
    const QList<ZDataBundleFFT*> bundles = GetFFTBundles();
    if (bundles.isEmpty() || !mTriggerManager)
        return;
    unsigned largest = 0;
    for (ZDataBundleFFT* bundle : bundles)
        largest = std::max(largest, bundle->GetIdealSampleRequired());
    const double period = MeasurementPeriod(bundles.last());
    if (largest == 0 || period <= 0.0)
        return;
    const double length = largest * period * CaptureMargin;
    mTriggerManager->SetDataLengths(ZTriggerManager::DataLengths(
        ZDuration(0.0, int32_t(SamplingRate::Seconds)), ZDuration(length, int32_t(SamplingRate::Seconds))));
}

void VNPlotAreaFFT::UpdateTriggerMode()
{
    if (mTriggerManager)
        mTriggerManager->SetFrameMode(CaptureWindowEnd() > 0.5 ? 2 : 1);
}

void VNPlotAreaFFT::ConfigureBundle(ZDataBundleFFT* bundle, ZPlotArea*)
{
    if (!bundle)
        return;
    bundle->SetNormalization(mNormalization);
    bundle->SetMaximumSampleSize(mLargestSampleSize);
    if (mTriggerManager) {
        mTriggerManager->SetActive(true);
        if (ZData::IDataBundle* timeSeries = bundle->GetTimeSeriesBundle())
            mTriggerManager->AddDataBundle(timeSeries);
        ApplyCaptureLength(bundle->GetIdealSampleRequired(), bundle);
    }
    ZLinearAxis* axis = GetIndependentAxis();
    if (axis) {
        const double factor = GetUnitFactor();
        bundle->SetXAxisRange(
            factor * axis->GetMinimum(), factor * axis->GetMaximum(), FrequencyValue(TriggerRateHz()), false);
    }
    if (mManualMode && mSampleSizeKnown)
        bundle->SetIdealSampleRequired(unsigned(mSampleSize));
    ZDataSelectorGraphicsItem* selector = axis ? axis->GetDataSelector() : nullptr;
    ZData::IDataBundle* units = axis ? axis->GetBundle() : nullptr;
    // An axis bundle without a frequency measurement has no unit to hand on.
    if (selector && units && IsFrequencyUnit(units->GetInputUnit(0))) {
        const int unit = units->GetInputUnit(0);
        bundle->SetInputUnit(0, unit);
        UpdateIndependentAxisUnitDisplay(selector, ZData::UnitType::Enum(unit));
    }
}

void VNPlotAreaFFT::ConnectSourceBundle(ZData::IDataBundle* bundle)
{
    ZLinearAxis* axis = GetIndependentAxis();
    ZData::IDataBundle* axisBundle = axis ? axis->GetBundle() : nullptr;
    if (bundle && axisBundle)
        bundle->SetInput(0, axisBundle->GetInputToken(0));
    if (mTriggerManager) {
        for (ZDataBundleFFT* fft : GetFFTBundles()) {
            if (ZData::IDataBundle* timeSeries = fft->GetTimeSeriesBundle())
                mTriggerManager->AddDataBundle(timeSeries);
        }
        mTriggerManager->SelectImplementation();
    }
    SetSourceBundle(bundle);
}

void VNPlotAreaFFT::SetSourceBundle(ZData::IDataBundle* bundle)
{
    if (bundle == mSourceBundle)
        return;
    if (mSourceBundle) {
        mSourceBundle->BundleDeleted.RemoveHandler(ZTwoArgDelegate(
            this, &VNPlotAreaFFT::IgnoreEvent<ZData::IDataBundle, ZData::ZDataBundleDeletedEventArgs>));
        if (ZDataRepository* repository = ZDataRepository::Instance())
            repository->DeleteBundle(mSourceBundle);
    }
    mSourceBundle = bundle;
    if (!bundle)
        return;
    if (mTriggerManager)
        mTriggerManager->SetDataBundle(bundle, 1);
    bundle->BundleDeleted.AddHandler(ZTwoArgDelegate(
        this, &VNPlotAreaFFT::IgnoreEvent<ZData::IDataBundle, ZData::ZDataBundleDeletedEventArgs>));
}

void VNPlotAreaFFT::OnSamplingRateChanged(
    ExperimentControls::IExperimentControl&, Conditions::ZSensorSamplingRateEventArgs& args)
{
    ZLinearAxis* axis = GetIndependentAxis();
    if (!mCaptureUpdateGuard && axis) {
        const double factor = GetUnitFactor();
        const double rate = HertzOf(args.Rate);
        const double top = factor * axis->GetMaximum();
        const double span = top - factor * axis->GetMinimum();
        // Compared in Hz; the axis takes half the rate in its own unit.
        if (std::isfinite(rate) && std::fabs(top - rate / 2.0) > span * RateFollowTolerance) {
            mAxisUpdateGuard = true;
            if (!mManualMode)
                axis->SetRange(axis->GetMinimum(), rate / 2.0 / factor);
            mAxisUpdateGuard = false;
            if (ZDataBundleFFT* bundle = GetKeyBundle())
                SetCaptureLength(bundle->GetIdealSampleRequired());
        }
    }
    UpdateTriggerMode();
}

void VNPlotAreaFFT::AxisRangeChanged(ZLinearAxis* axis)
{
    VNPlotArea::AxisRangeChanged(axis);
    FollowFrequencyAxis(axis);
}

void VNPlotAreaFFT::AxisRangeChangedByUser(ZLinearAxis* axis)
{
    VNPlotArea::AxisRangeChangedByUser(axis);
    FollowFrequencyAxis(axis);
}

void VNPlotAreaFFT::FollowFrequencyAxis(ZLinearAxis* axis)
{
    if (!axis || axis != GetIndependentAxis())
        return;
    const double factor = GetUnitFactor();
    mFrequencyMinimum = factor * axis->GetMinimum();
    mFrequencyMaximum = factor * axis->GetMaximum();
    // One pass sets every bundle once, at its own measurement's rate where it has data; the rate
    // handler's own move of the axis leaves the trigger alone.
    if (!mManualMode && !mCaptureUpdateGuard)
        ApplyCapture(true, !mAxisUpdateGuard);
    update();
}
