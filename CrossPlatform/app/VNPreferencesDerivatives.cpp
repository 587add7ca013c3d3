/*
 * Reads and writes three derivative settings in one group of the settings store. Each call opens
 * its own ZSettings, enters the group and does a single read or write, so nothing is cached
 * between calls. The range checks sit in the getters alone: the setters store what they are given,
 * and a bad number is caught when it is read.
 */
#include "CrossPlatform/app/VNPreferencesDerivatives.h"

#include "CrossPlatform/app/PreferenceKeys.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/numeric/DerivativeEstimator.h"
#include "framework/core/settings/ZSettings.h"

#include <QDebug>

namespace {

constexpr int DefaultAlgorithm = DerivativeEstimator::OrvikLegacy;
constexpr int DefaultSpan = 5;
constexpr int SmallestSpan = 3;
constexpr int LargestSpan = 13;

int ReadDerivativesInt(const QString& key, int defaultValue)
{
    ZSettings settings;
    settings.beginGroup(PreferenceKeys::DerivativesGroup);
    return settings.ReadInt(key, defaultValue);
}

void WriteDerivativesValue(const QString& key, const QVariant& value)
{
    ZSettings settings;
    settings.beginGroup(PreferenceKeys::DerivativesGroup);
    settings.setValue(key, value);
}

} // namespace

int VNPreferencesDerivatives::GetAlgorithm() const
{
    const int algorithm = ReadDerivativesInt(PreferenceKeys::Algorithm, DefaultAlgorithm);
    // Relies on the estimator numbers running without gaps from OrvikLegacy to
    // OrvikCalculatorLegacy. An estimator added outside these two would read as the default until
    // the bounds here are widened.
    if (algorithm < DerivativeEstimator::OrvikLegacy
        || algorithm > DerivativeEstimator::OrvikCalculatorLegacy) {
        qWarning().noquote() << "VNPreferencesDerivatives : unknown algorithm" << algorithm << "reads as"
                             << DefaultAlgorithm;
        return DefaultAlgorithm;
    }
    return algorithm;
}

void VNPreferencesDerivatives::SetAlgorithm(int algorithm)
{
    WriteDerivativesValue(PreferenceKeys::Algorithm, algorithm);
}

int VNPreferencesDerivatives::GetSpan() const
{
    const int span = ReadDerivativesInt(PreferenceKeys::Span, DefaultSpan);
    // Even spans inside the range are kept: the panel shows them as the odd span below.
    if (span < SmallestSpan || span > LargestSpan) {
        // Both ends belong to the range: 3 and 13 are returned, 2 and 15 become 5. The store keeps
        // the odd value, so the line is logged at every read.
        qWarning().noquote() << "VNPreferencesDerivatives : span" << span << "reads as" << DefaultSpan;
        return DefaultSpan;
    }
    return span;
}

void VNPreferencesDerivatives::SetSpan(int span)
{
    WriteDerivativesValue(PreferenceKeys::Span, span);
}

bool VNPreferencesDerivatives::GetIsAdaptive() const
{
    ZSettings settings;
    settings.beginGroup(PreferenceKeys::DerivativesGroup);
    return settings.ReadBool(PreferenceKeys::IsAdaptive, false);
}

void VNPreferencesDerivatives::SetIsAdaptive(bool adaptive)
{
    WriteDerivativesValue(PreferenceKeys::IsAdaptive, adaptive);
}
