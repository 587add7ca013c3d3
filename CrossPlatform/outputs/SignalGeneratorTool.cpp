#include "CrossPlatform/outputs/SignalGeneratorTool.h"

#include "hardware/measurements/IOutput.h"

SignalGeneratorTool::SignalGeneratorTool()
    : PaletteHeldTool(QStringLiteral("SignalGeneratorTool"), QStringLiteral("SignalGenerator"))
{
}

SignalGeneratorTool::~SignalGeneratorTool() = default;

bool SignalGeneratorTool::GetSettings(Korvel::IOutput* output, SignalGeneratorSettings& settings) const
{
    if (!output)
        return false;
    const auto found = mSettings.constFind(output->GetEUID());
    if (found == mSettings.constEnd())
        return false;
    settings = *found;
    return true;
}

void SignalGeneratorTool::SetSettings(Korvel::IOutput* output, const SignalGeneratorSettings& settings)
{
    if (output)
        mSettings.insert(output->GetEUID(), settings);
}
