#include "CrossPlatform/calculatorui/window/CalculatorTool.h"

CalculatorTool::CalculatorTool()
    : KeptSectionPageTool(QStringLiteral("CalculatorTool"), QStringLiteral("Calculator"), true)
{
}

CalculatorTool::~CalculatorTool() = default;
