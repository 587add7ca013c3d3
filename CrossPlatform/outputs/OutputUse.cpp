#include "CrossPlatform/outputs/OutputUse.h"

#include "hardware/manager/IHardwareAsset.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/IOutput.h"

#include <QDebug>

void AcquireOutputUse(QUuid& outputId, Korvel::IOutput* output)
{
    if (!output)
        return;
    Korvel::IHardwareAsset* asset = output->GetAsset();
    if (!asset) {
        qWarning().noquote() << "Output" << output->GetEUID().toString() << "has no asset to hold";
        return;
    }
    outputId = output->GetEUID();
    asset->AddUse();
}

void ReleaseOutputUse(const QUuid& outputId)
{
    Korvel::IOutput* output = FindOutputById(outputId);
    Korvel::IHardwareAsset* asset = output ? output->GetAsset() : nullptr;
    if (asset && asset->GetUseCount() > 0)
        asset->ReleaseUse();
}

Korvel::IOutput* FindOutputById(const QUuid& outputId)
{
    OrvikHardware* hub = outputId.isNull() ? nullptr : OrvikHardware::AvailableInstance();
    return hub ? hub->FindOutputByEuid(outputId) : nullptr;
}
