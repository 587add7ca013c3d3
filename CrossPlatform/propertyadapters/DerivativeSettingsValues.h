#pragma once

class IDerivativeSettings;
class PropertyDerivativeSettingsAdapter;

// The derivative settings as a plain value: taken from a settings object or from what an adapter
// holds, written to a settings object, compared. Any thread.
class DerivativeSettingsValues
{
public:
    DerivativeSettingsValues() = default;
    static DerivativeSettingsValues From(const IDerivativeSettings& settings);
    static DerivativeSettingsValues From(const PropertyDerivativeSettingsAdapter& adapter);
    // Algorithm, span, adaptive flag, in this order.
    void ApplyTo(IDerivativeSettings& settings) const;

    bool operator==(const DerivativeSettingsValues& other) const
    {
        return mAlgorithm == other.mAlgorithm && mSpan == other.mSpan && mAdaptive == other.mAdaptive;
    }
    bool operator!=(const DerivativeSettingsValues& other) const { return !(*this == other); }

    int mAlgorithm = 0;
    int mSpan = 5;
    bool mAdaptive = false;
};
