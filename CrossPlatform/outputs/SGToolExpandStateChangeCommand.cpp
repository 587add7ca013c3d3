#include "CrossPlatform/outputs/SGToolExpandStateChangeCommand.h"

#include "CrossPlatform/outputs/SignalGeneratorTool.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonController.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int ToolExpandText = 16069;
} // namespace

SGToolExpandStateChangeCommand::SGToolExpandStateChangeCommand(
    SignalGeneratorTool* tool, ZToolButtonController* button, bool expanded)
    : QUndoCommand(ZResourceManager::GetString(ToolExpandText))
    , mTool(tool)
    , mButton(button)
    , mExpanded(expanded)
{
}

void SGToolExpandStateChangeCommand::redo()
{
    Apply(mExpanded);
}

void SGToolExpandStateChangeCommand::undo()
{
    Apply(!mExpanded);
}

void SGToolExpandStateChangeCommand::Apply(bool expanded)
{
    if (!mTool || !mButton || !mTool->HasPanelButton(mButton) || !mTool->HasHardware(mButton))
        return;
    if (mButton->IsExpanded() == expanded)
        return;
    if (expanded)
        mTool->ExpandSection(mButton);
    else
        mTool->CollapseSection(mButton);
}
