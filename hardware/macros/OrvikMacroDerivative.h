#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/DerivativeEstimator.h"
#include "hardware/macros/OrvikMeasurementMacro.h"

class IDerivativeSettings;

// "Derivative": the first derivative of input 0 over time, or the second for an acceleration, by the
// estimator that the user's derivative settings choose at every reset. The estimator owes the last
// samples' derivatives when the data ends: the measurement list drains them when sampling stops.
class OrvikMacroDerivative : public OrvikMeasurementMacro
{
public:
    explicit OrvikMacroDerivative(bool secondDerivative);

    // Applies the hardware manager's derivative settings, or the defaults without a manager.
    void Reset() override;
    void Compute() override;
    bool IsOnSampleClock() override;

    // Applies the settings at the given sample rate (samples per second) and logs the choice.
    void ApplySettings(const IDerivativeSettings& settings, double sampleRate);
    // One step of the end-of-run drain; true when it produced the next derivative still owed.
    bool DrainStep();
    const DerivativeEstimator& GetEstimator() const { return mEstimator; }

    // The span that follows the sample rate.
    static int AdaptiveSpan(double sampleRate);
    // The estimator's algorithm for a code of the settings.
    static int AlgorithmForSetting(int setting);

private:
    // Samples per second of the measurement's sensor; 50 without a sensor or a period.
    double SensorSampleRate() const;

    DerivativeEstimator mEstimator;
    bool mDrain = false;
    // The last drain step produced a derivative.
    bool mDrained = false;
};
