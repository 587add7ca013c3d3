#include "CrossPlatform/outputs/SetOuputCurrentLimitCommand.h"

#include "CrossPlatform/outputs/SignalGeneratorWidget.h"
#include "framework/core/language/ZResourceManager.h"

SetOuputCurrentLimitCommand::SetOuputCurrentLimitCommand(
    SignalGeneratorWidget* panel, int oldValue, int newValue)
    : SignalGeneratorCommand(panel)
    , mOldValue(oldValue)
    , mNewValue(newValue)
{
    const int nameText = newValue >= 0 && newValue <= 2 ? 16035 + newValue : 0;
    const QString name = nameText != 0 ? ZResourceManager::GetString(nameText) : QString::number(newValue);
    setText(ZResourceManager::GetString(16062).arg(name));
}

void SetOuputCurrentLimitCommand::redo()
{
    const bool first = TakeFirstRedo();
    if (!mPanel)
        return;
    mPanel->ApplyCurrentLimitType(mNewValue, !first, true);
    mPanel->AddUserChange();
}

void SetOuputCurrentLimitCommand::undo()
{
    if (!mPanel)
        return;
    mPanel->ApplyCurrentLimitType(mOldValue, true, true);
    mPanel->RemoveUserChange();
}
