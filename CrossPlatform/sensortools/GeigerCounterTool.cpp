#include "CrossPlatform/sensortools/GeigerCounterTool.h"

GeigerCounterTool::GeigerCounterTool()
    : KeptSectionPageTool(QStringLiteral("GeigerCounterTool"), QStringLiteral("GMCounter"), true)
{
}

GeigerCounterTool::~GeigerCounterTool() = default;
