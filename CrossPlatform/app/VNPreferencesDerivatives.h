#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/analysis/IDerivativeSettings.h"

// The user's choice of derivative estimation, kept in the settings store (group "Derivatives") and
// read or written there at every call; it holds no values itself. Main thread.
class VNPreferencesDerivatives : public IDerivativeSettings
{
public:
    int GetAlgorithm() const override;
    void SetAlgorithm(int algorithm) override;
    int GetSpan() const override;
    void SetSpan(int span) override;
    bool GetIsAdaptive() const override;
    void SetIsAdaptive(bool adaptive) override;
};
