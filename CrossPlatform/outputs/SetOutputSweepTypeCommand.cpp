#include "CrossPlatform/outputs/SetOutputSweepTypeCommand.h"

#include "CrossPlatform/outputs/SignalGeneratorWidget.h"
#include "framework/core/language/ZResourceManager.h"

SetOutputSweepTypeCommand::SetOutputSweepTypeCommand(SignalGeneratorWidget* panel, int oldValue, int newValue)
    : SignalGeneratorCommand(panel)
    , mOldValue(oldValue)
    , mNewValue(newValue)
{
    const int nameText = newValue >= 0 && newValue <= 3 ? 16038 + newValue : 0;
    const QString name = nameText != 0 ? ZResourceManager::GetString(nameText) : QString::number(newValue);
    setText(ZResourceManager::GetString(16063).arg(name));
}

void SetOutputSweepTypeCommand::redo()
{
    const bool first = TakeFirstRedo();
    if (!mPanel)
        return;
    mPanel->ApplySweepType(mNewValue, !first, true);
    mPanel->AddUserChange();
}

void SetOutputSweepTypeCommand::undo()
{
    if (!mPanel)
        return;
    mPanel->ApplySweepType(mOldValue, true, true);
    mPanel->RemoveUserChange();
}
