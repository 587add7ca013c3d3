#include "CrossPlatform/outputs/KobriMotorTool.h"

KobriMotorTool::KobriMotorTool()
    : PaletteHeldTool(QStringLiteral("KobriMotorTool"), QStringLiteral("KobriMotor"))
{
}

KobriMotorTool::~KobriMotorTool() = default;
