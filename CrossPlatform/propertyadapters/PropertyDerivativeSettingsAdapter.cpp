#include "CrossPlatform/propertyadapters/PropertyDerivativeSettingsAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/IDerivativeSettings.h"

PropertyDerivativeSettingsAdapter::PropertyDerivativeSettingsAdapter(
    QObject* parent, IDerivativeSettings* settings, int mode)
    : QObject(parent)
    , mSettings(settings)
    , mMode(mode)
{
    QStringList spans;
    for (int span = 3; span <= 13; span += 2)
        spans << QString::number(span);
    mSpan.SetNames(spans);
    if (settings != nullptr) {
        mAlgorithm = settings->GetAlgorithm();
        mSpan.SetIndex((settings->GetSpan() - 3) / 2);
        mAdaptive = settings->GetIsAdaptive();
    }
}

void PropertyDerivativeSettingsAdapter::SetSpanChoice(const ZListType& span)
{
    mSpan.SetIndex(span.GetIndex());
    emit UpdateProperties(true);
}

void PropertyDerivativeSettingsAdapter::SetAdaptive(bool adaptive)
{
    mAdaptive = adaptive;
    emit UpdateProperties(true);
}
