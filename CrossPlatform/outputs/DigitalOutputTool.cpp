#include "CrossPlatform/outputs/DigitalOutputTool.h"

DigitalOutputTool::DigitalOutputTool()
    : KeptSectionPageTool(QStringLiteral("DigitalOutputTool"), QStringLiteral("DigitalOutputInstance"), false)
{
}

DigitalOutputTool::~DigitalOutputTool() = default;
