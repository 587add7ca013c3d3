#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/analysis/IDerivativeSettings.h"

// The user's choice of derivative estimation, kept in the settings store (group "Derivatives") and
// read or written there at every call; it holds no values itself. The store is a file the user may
// edit, so a read keeps the values in the estimators' range: an unknown algorithm reads 0 and a span
// outside 3 to 13 reads 5, with a log line. Main thread.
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
