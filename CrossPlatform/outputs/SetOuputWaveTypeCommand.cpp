#include "CrossPlatform/outputs/SetOuputWaveTypeCommand.h"

#include "CrossPlatform/outputs/SignalGeneratorWidget.h"
#include "framework/core/language/ZResourceManager.h"

SetOuputWaveTypeCommand::SetOuputWaveTypeCommand(SignalGeneratorWidget* panel, int oldValue, int newValue)
    : SignalGeneratorCommand(panel)
    , mOldValue(oldValue)
    , mNewValue(newValue)
{
    const int nameText = SignalGeneratorWidget::WaveTextId(newValue);
    const QString name = nameText != 0 ? ZResourceManager::GetString(nameText) : QString::number(newValue);
    setText(ZResourceManager::GetString(16061).arg(name));
}

void SetOuputWaveTypeCommand::redo()
{
    const bool first = TakeFirstRedo();
    if (!mPanel)
        return;
    mPanel->ApplyWaveType(mNewValue, !first, true);
    mPanel->AddUserChange();
}

void SetOuputWaveTypeCommand::undo()
{
    if (!mPanel)
        return;
    mPanel->ApplyWaveType(mOldValue, true, true);
    mPanel->RemoveUserChange();
}
