/*
 * Copies algorithm, span and adaptive flag between a settings object, an adapter and a plain
 * value, without checking ranges or looking for a change.
 */
#include "CrossPlatform/propertyadapters/DerivativeSettingsValues.h"
#include "CrossPlatform/propertyadapters/PropertyDerivativeSettingsAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/IDerivativeSettings.h"

DerivativeSettingsValues DerivativeSettingsValues::From(const IDerivativeSettings& settings)
{
    DerivativeSettingsValues values;
    values.mAlgorithm = settings.GetAlgorithm();
    values.mSpan = settings.GetSpan();
    values.mAdaptive = settings.GetIsAdaptive();
    return values;
}

DerivativeSettingsValues DerivativeSettingsValues::From(const PropertyDerivativeSettingsAdapter& adapter)
{
    DerivativeSettingsValues values;
    values.mAlgorithm = adapter.GetAlgorithm();
    values.mSpan = adapter.GetSpan();
    values.mAdaptive = adapter.IsAdaptive();
    return values;
}

// The three setters run even when the target already holds these values; a caller that wants to
// avoid a needless write compares with From(settings) first.
void DerivativeSettingsValues::ApplyTo(IDerivativeSettings& settings) const
{
    settings.SetAlgorithm(mAlgorithm);
    settings.SetSpan(mSpan);
    settings.SetIsAdaptive(mAdaptive);
}
