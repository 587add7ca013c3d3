#include "CrossPlatform/sensortools/VectorDisplayTool.h"

VectorDisplayTool::VectorDisplayTool()
    : PaletteHeldTool(QStringLiteral("VectorDisplayTool"), QStringLiteral("VectorDisplay"))
{
}

VectorDisplayTool::~VectorDisplayTool() = default;
