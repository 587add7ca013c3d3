#include "CrossPlatform/sensortools/MeltTempTool.h"

MeltTempTool::MeltTempTool()
    : KeptSectionPageTool(QStringLiteral("MeltTempTool"), QStringLiteral("MeltTemp"), true)
{
}

MeltTempTool::~MeltTempTool() = default;
