#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/analysis/IDerivativeSettings.h"
#include "framework/core/xml/ISavable.h"

#include <cstdint>

// The derivative settings saved with an experiment; the hardware manager owns one. Saved as a child
// element "Derivative"; files that wrote "Derivatives" read the same. Main thread.
class ZDerivativeSettings : public IDerivativeSettings, public ISavable
{
public:
    static constexpr int32_t DefaultSpan = 5;

    int GetAlgorithm() const override { return mAlgorithm; }
    void SetAlgorithm(int algorithm) override { mAlgorithm = algorithm; }
    int GetSpan() const override { return mSpan; }
    void SetSpan(int span) override { mSpan = span; }
    bool GetIsAdaptive() const override { return mIsAdaptive; }
    void SetIsAdaptive(bool adaptive) override { mIsAdaptive = adaptive; }

    // Appends the child element "Derivative" to the element.
    void Save(QDomElement& element) override;
    // Reads the first child "Derivative", else the first child "Derivatives"; neither changes nothing.
    // A missing algorithm gives 0 and a missing span 5; a missing adaptive flag stays as it was; a
    // number that does not read gives 0.
    void Load(QDomElement& element) override;

private:
    int32_t mAlgorithm = 0;
    int32_t mSpan = DefaultSpan;
    bool mIsAdaptive = false;
};
