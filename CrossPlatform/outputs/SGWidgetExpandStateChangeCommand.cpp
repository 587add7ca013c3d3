#include "CrossPlatform/outputs/SGWidgetExpandStateChangeCommand.h"

#include "CrossPlatform/outputs/SignalGeneratorTool.h"
#include "CrossPlatform/outputs/SignalGeneratorWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonController.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int LimitsExpandText = 16070;
} // namespace

SGWidgetExpandStateChangeCommand::SGWidgetExpandStateChangeCommand(
    SignalGeneratorTool* tool, SignalGeneratorWidget* panel, ZToolButtonController* button, bool expanded)
    : QUndoCommand(ZResourceManager::GetString(LimitsExpandText))
    , mTool(tool)
    , mPanel(panel)
    , mButton(button)
    , mExpanded(expanded)
    , mOutputEUID(panel ? panel->GetOutputEUID() : QUuid())
{
}

void SGWidgetExpandStateChangeCommand::redo()
{
    Apply(mExpanded);
}

void SGWidgetExpandStateChangeCommand::undo()
{
    Apply(!mExpanded);
}

void SGWidgetExpandStateChangeCommand::Apply(bool expanded)
{
    if (!mTool || !mPanel || !mButton || mTool->FindGeneratorPanel(mOutputEUID) != mPanel)
        return;
    if (mButton->IsExpanded() == expanded)
        return;
    mPanel->ApplyLimitsExpandState(mButton, expanded);
}
