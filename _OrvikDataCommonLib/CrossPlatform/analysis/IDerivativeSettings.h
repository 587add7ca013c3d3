#pragma once

// How derivative measurements are computed: an algorithm code, the span (samples per estimate) and
// whether the span follows the sample rate instead. The setters neither check nor clamp; the
// estimator forces the span when it applies the settings. Main thread.
class IDerivativeSettings
{
public:
    virtual int GetAlgorithm() const = 0;
    virtual void SetAlgorithm(int algorithm) = 0;
    virtual int GetSpan() const = 0;
    virtual void SetSpan(int span) = 0;
    virtual bool GetIsAdaptive() const = 0;
    virtual void SetIsAdaptive(bool adaptive) = 0;
    virtual ~IDerivativeSettings() = default;
};
