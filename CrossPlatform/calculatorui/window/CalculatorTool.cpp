#include "CrossPlatform/calculatorui/window/CalculatorTool.h"

#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"
#include "CrossPlatform/pages/PageToolManager.h"

CalculatorTool::CalculatorTool()
    : KeptSectionPageTool(QStringLiteral("CalculatorTool"), QStringLiteral("Calculator"), true)
    , mWindow(new CalculatorWidget(this))
{
    mWindow->hide();
    mRows = mWindow;
}

CalculatorTool::~CalculatorTool() = default;

ICalculatorEditServices* CalculatorTool::FindWindowServices()
{
    PageToolManager* manager = PageToolManager::Instance();
    CalculatorTool* tool = manager ? manager->GetCalculatorTool() : nullptr;
    return tool ? tool->GetCalculatorWidget() : nullptr;
}
