#include "CrossPlatform/calculatorui/window/CalculatorTool.h"

CalculatorTool::CalculatorTool()
    : WorkbookPageTool(nullptr)
    , mKept(QStringLiteral("Calculator"))
{
    setObjectName(QStringLiteral("CalculatorTool"));
}

CalculatorTool::~CalculatorTool() = default;

void CalculatorTool::ResetTool()
{
    mKept.Clear();
}

void CalculatorTool::DropWorkspaceTies()
{
    mKept.Clear();
}

void CalculatorTool::Save(QDomElement& element)
{
    mKept.Write(element, true);
}

void CalculatorTool::Load(QDomElement& element)
{
    mKept.Read(element);
}
