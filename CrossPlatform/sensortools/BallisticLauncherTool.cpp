#include "CrossPlatform/sensortools/BallisticLauncherTool.h"

BallisticLauncherTool::BallisticLauncherTool()
    : PaletteHeldTool(QStringLiteral("BallisticLauncherTool"), QStringLiteral("BallisticLauncher"))
{
}

BallisticLauncherTool::~BallisticLauncherTool() = default;
