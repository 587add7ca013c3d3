/*
 * Presents a sensor's sampling rates as the steps of an integer spin box. SetSensor asks the
 * controller for the rates, drops the unusable ones and stores the rest in mRates; from then on
 * the box's value is an index that textFromValue and PeriodAt look up there. Range and list are
 * set together in SetRates, so a value inside the range has a rate unless the list is empty.
 */
#include "CrossPlatform/hardwaresetup/SampleRateSpinBox.h"

#include "CrossPlatform/sensorsetup/RemoteLoggingFunctions.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "hardware/manager/OrvikSensor.h"

#include <cmath>
#include <limits>

namespace {

// Takes the rate by value because the conversion rewrites it; the caller's rate keeps its unit. An
// unset or unconvertible rate gives NaN, which the isfinite tests reject.
double SpinSecondsOf(SamplingRate rate)
{
    if (!rate.IsSet() || !rate.ConvertToUnit(SamplingRate::Seconds))
        return std::nan("");
    return rate.GetValue();
}

} // namespace

SampleRateSpinBox::SampleRateSpinBox(QWidget* parent)
    : QSpinBox(parent)
{
    setRange(0, 0);
}

QVector<SamplingRate> SampleRateSpinBox::OfferedRates(OrvikSensor* sensor)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (!sensor || !control)
        return {};
    QVector<SamplingRate> usable;
    for (const SamplingRate& rate : control->GetAvailableSamplingRates(sensor, true)) {
        const double seconds = SpinSecondsOf(rate);
        if (std::isfinite(seconds) && seconds > 0.0 && seconds <= LongestPeriodSeconds)
            usable.append(rate);
    }
    return usable;
}

void SampleRateSpinBox::SetRates(const QVector<SamplingRate>& rates)
{
    mRates.clear();
    for (const SamplingRate& rate : rates) {
        const double seconds = SpinSecondsOf(rate);
        if (std::isfinite(seconds) && seconds > 0.0 && seconds <= LongestPeriodSeconds)
            mRates.append(rate);
    }
    // Five rates give the range 0 to 4. An empty list gives 0 to 0, where textFromValue returns an
    // empty text.
    setRange(0, std::max(0, int(mRates.size()) - 1));
}

void SampleRateSpinBox::SetSensor(OrvikSensor* sensor)
{
    SetRates(OfferedRates(sensor));
    if (!sensor)
        return;
    const double current = sensor->GetSamplePeriod(true);
    for (int i = 0; i < mRates.size(); ++i) {
        // The tolerance is absolute up to one second and grows with longer periods: about 2.2e-16
        // for 0.001 s, 2.2e-15 for 10 s. A NaN period matches nothing.
        if (std::abs(SpinSecondsOf(mRates[i]) - current)
            < std::numeric_limits<double>::epsilon() * std::max(1.0, current)) {
            setValue(i);
            return;
        }
    }
}

double SampleRateSpinBox::PeriodAt(int index) const
{
    return index >= 0 && index < mRates.size() ? SpinSecondsOf(mRates[index]) : std::nan("");
}

QString SampleRateSpinBox::textFromValue(int value) const
{
    return value >= 0 && value < mRates.size() ? FormatSampleRateText(mRates[value]) : QString();
}
