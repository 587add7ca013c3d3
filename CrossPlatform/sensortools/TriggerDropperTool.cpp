/*
 * Passes DropperKind to BallisticLauncherTool, which holds the tool's behaviour.
 */
#include "CrossPlatform/sensortools/TriggerDropperTool.h"

TriggerDropperTool::TriggerDropperTool()
    : BallisticLauncherTool(DropperKind)
{
}

TriggerDropperTool::~TriggerDropperTool() = default;
