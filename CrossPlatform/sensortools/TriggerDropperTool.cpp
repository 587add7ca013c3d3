#include "CrossPlatform/sensortools/TriggerDropperTool.h"

TriggerDropperTool::TriggerDropperTool()
    : PaletteHeldTool(QStringLiteral("TriggerDropperTool"), QStringLiteral("TriggerDropper"))
{
}

TriggerDropperTool::~TriggerDropperTool() = default;
