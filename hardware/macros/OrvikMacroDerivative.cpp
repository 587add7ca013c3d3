#include "hardware/macros/OrvikMacroDerivative.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDerivativeSettings.h"
#include "framework/core/numeric/NumericTolerance.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDebug>
#include <QPointF>
#include <QString>

#include <cmath>
#include <limits>

namespace {
constexpr int DerivativeStartSpan = 3;
constexpr double RateWithoutPeriod = 50.0;
} // namespace

OrvikMacroDerivative::OrvikMacroDerivative(bool secondDerivative)
{
    mInputClass = ComputedClass;
    mEstimator.SetPointCount(DerivativeStartSpan);
    mEstimator.SetAlgorithm(DerivativeEstimator::OrvikLegacy);
    // The first derivatives of a run come from the samples there are, before the window is full.
    mEstimator.SetEarlyOutput(true);
    mEstimator.SetDerivativeOrder(secondDerivative ? 2 : 1);
}

int OrvikMacroDerivative::AlgorithmForSetting(int setting)
{
    switch (setting) {
    case 1:
        return DerivativeEstimator::SavitskyGolay;
    case 2:
        return DerivativeEstimator::Vernier;
    case 3:
        return DerivativeEstimator::OrvikLegacy;
    case 4:
        return DerivativeEstimator::OrvikCalculatorLegacy;
    default:
        return DerivativeEstimator::Averaging;
    }
}

int OrvikMacroDerivative::AdaptiveSpan(double sampleRate)
{
    constexpr double tolerance = std::numeric_limits<double>::epsilon();
    if (CompareWithTolerance(sampleRate, 500.0, tolerance) >= 0)
        return 13;
    if (CompareWithTolerance(sampleRate, 250.0, tolerance) >= 0)
        return 11;
    if (CompareWithTolerance(sampleRate, 100.0, tolerance) >= 0)
        return 9;
    return 5;
}

double OrvikMacroDerivative::SensorSampleRate() const
{
    const OrvikSensor* sensor = mMeasurement ? mMeasurement->GetOrvikSensor() : nullptr;
    const double period = sensor ? sensor->GetSamplePeriod(true) : 0.0;
    return period != 0.0 ? 1.0 / period : RateWithoutPeriod;
}

void OrvikMacroDerivative::Reset()
{
    OrvikMeasurementMacro::Reset();
    mDrain = false;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    const IDerivativeSettings* settings = hub ? hub->GetDerivativeSettings() : nullptr;
    const ZDerivativeSettings defaults;
    ApplySettings(settings ? *settings : defaults, SensorSampleRate());
}

void OrvikMacroDerivative::ApplySettings(const IDerivativeSettings& settings, double sampleRate)
{
    const int algorithm = AlgorithmForSetting(settings.GetAlgorithm());
    const int span = settings.GetIsAdaptive() ? AdaptiveSpan(sampleRate) : settings.GetSpan();
    // The algorithm first: the span is then forced by the rules of the algorithm that computes with
    // it, not by those of the one before.
    mEstimator.SetAlgorithm(algorithm);
    mEstimator.SetPointCount(span);
    qDebug().noquote() << QStringLiteral("Derivative %1, span=%2, sampleRate=%3")
                              .arg(DerivativeEstimator::GetAlgorithmName(algorithm))
                              .arg(span)
                              .arg(sampleRate, 5, 'f', 1);
}

bool OrvikMacroDerivative::IsOnSampleClock()
{
    // An odd P0 marks a derivative whose values keep the samples' times.
    // In double: P0 may be any datasheet number, also one beyond the integers or not a number.
    const bool odd = std::fabs(std::fmod(std::trunc(mParams[0]), 2.0)) == 1.0;
    return odd && InputsAll(&OrvikMeasurementMacro::IsOnSampleClock);
}

void OrvikMacroDerivative::Compute()
{
    const OrvikMeasurementMacro* input = mInputs.isEmpty() ? nullptr : mInputs.first();
    const bool inputHasValue = input && input->HasValue();
    mHasValue = inputHasValue || mDrain;
    if (!mHasValue)
        return;
    QPointF derivative;
    if (inputHasValue) {
        mHasValue = mEstimator.AddSample(QPointF(input->GetTime(), input->GetValue()), derivative);
    } else {
        mHasValue = mEstimator.FlushStep(derivative);
        mDrained = mHasValue;
    }
    if (mHasValue) {
        mTime = derivative.x();
        mValue = derivative.y();
    }
}

bool OrvikMacroDerivative::DrainStep()
{
    // The whole step, so that the drained values pass the chain and reach the buffer like any other;
    // averaging may hold one back, which still counts as produced.
    mDrain = true;
    mDrained = false;
    mHasValue = false;
    Step();
    mDrain = false;
    return mDrained;
}
