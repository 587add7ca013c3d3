#include "CrossPlatform/app/VNPreferencesDerivatives.h"

#include "framework/core/settings/ZSettings.h"

namespace {

const QString DerivativesGroup = QStringLiteral("Derivatives");
const QString AlgorithmKey = QStringLiteral("Algorithm");
const QString SpanKey = QStringLiteral("Span");
const QString IsAdaptiveKey = QStringLiteral("IsAdaptive");
constexpr int DefaultAlgorithm = 0;
constexpr int DefaultSpan = 5;

void WriteDerivativesValue(const QString& key, const QVariant& value)
{
    ZSettings settings;
    settings.beginGroup(DerivativesGroup);
    settings.setValue(key, value);
}

} // namespace

int VNPreferencesDerivatives::GetAlgorithm() const
{
    ZSettings settings;
    settings.beginGroup(DerivativesGroup);
    return settings.ReadInt(AlgorithmKey, DefaultAlgorithm);
}

void VNPreferencesDerivatives::SetAlgorithm(int algorithm)
{
    WriteDerivativesValue(AlgorithmKey, algorithm);
}

int VNPreferencesDerivatives::GetSpan() const
{
    ZSettings settings;
    settings.beginGroup(DerivativesGroup);
    return settings.ReadInt(SpanKey, DefaultSpan);
}

void VNPreferencesDerivatives::SetSpan(int span)
{
    WriteDerivativesValue(SpanKey, span);
}

bool VNPreferencesDerivatives::GetIsAdaptive() const
{
    ZSettings settings;
    settings.beginGroup(DerivativesGroup);
    return settings.ReadBool(IsAdaptiveKey, false);
}

void VNPreferencesDerivatives::SetIsAdaptive(bool adaptive)
{
    WriteDerivativesValue(IsAdaptiveKey, adaptive);
}
