#include "CrossPlatform/outputs/SignalGeneratorTool.h"

SignalGeneratorTool::SignalGeneratorTool()
    : PaletteHeldTool(QStringLiteral("SignalGeneratorTool"), QStringLiteral("SignalGenerator"))
{
}

SignalGeneratorTool::~SignalGeneratorTool() = default;
