#include "CrossPlatform/outputs/SetToolPaletteParameterValueCommand.h"

#include "CrossPlatform/outputs/IToolPaletteWidgetOwner.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int ParameterValueText = 13129;
}

SetToolPaletteParameterValueCommand::SetToolPaletteParameterValueCommand(IToolPaletteWidgetOwner* tool,
    Korvel::IOutput* output, int commandId, int parameter, const QString& displayName, double previousValue,
    double newValue, int inputType, bool mergeable)
    : ToolPaletteCommand(tool, output, commandId)
    , mPreviousValue(previousValue)
    , mNewValue(newValue)
    , mParameter(parameter)
    , mInputType(inputType)
    , mMergeable(mergeable)
{
    setText(ZResourceManager::GetString(ParameterValueText).arg(displayName));
}

void SetToolPaletteParameterValueCommand::redo()
{
    IToolPaletteWidgetOwner* tool = FindTool();
    if (!tool)
        return;
    // The tool applied the value itself when it pushed the command.
    if (!mFirstRedo)
        tool->SetParameterValue(mParameter, mPreviousValue, mNewValue);
    tool->AddUserChange();
    mFirstRedo = false;
}

void SetToolPaletteParameterValueCommand::undo()
{
    IToolPaletteWidgetOwner* tool = FindTool();
    if (!tool)
        return;
    tool->SetParameterValue(mParameter, mNewValue, mPreviousValue);
    tool->RemoveUserChange();
}

bool SetToolPaletteParameterValueCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = dynamic_cast<const SetToolPaletteParameterValueCommand*>(other);
    if (!next || next->id() != id() || next->GetToolId() != GetToolId() || mInputType != MergingInputType
        || next->mInputType != MergingInputType || !next->mMergeable)
        return false;
    mNewValue = next->mNewValue;
    // The other's redo counted a change that this step now holds.
    if (IToolPaletteWidgetOwner* tool = FindTool())
        tool->RemoveUserChange();
    setText(next->text());
    return true;
}
