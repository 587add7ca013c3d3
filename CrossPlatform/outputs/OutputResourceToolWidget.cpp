#include "CrossPlatform/outputs/OutputResourceToolWidget.h"

#include "CrossPlatform/pages/PageToolManager.h"

OutputResourceToolWidget::OutputResourceToolWidget(
    Korvel::IOutput* output, WorkbookPageTool* tool, QWidget* parent)
    : VNFrame(parent)
    , mOutput(output)
    , mTool(tool)
{
}

OutputResourceToolWidget::~OutputResourceToolWidget()
{
    // A widget that goes lets go of its claim, so the registry never names a deleted widget.
    int state = 0;
    PageToolManager* manager = PageToolManager::Instance();
    if (manager && manager->GetOutputState(mOutput, this, state))
        manager->RemoveOutput(mOutput);
}

bool OutputResourceToolWidget::SetOutputState(int state, bool flag)
{
    PageToolManager* manager = PageToolManager::Instance();
    return manager && manager->SetOutputState(mOutput, this, state, flag, mTool);
}

bool OutputResourceToolWidget::GetOutputState(int& state) const
{
    state = 0;
    PageToolManager* manager = PageToolManager::Instance();
    return manager && manager->GetOutputState(mOutput, const_cast<OutputResourceToolWidget*>(this), state);
}
