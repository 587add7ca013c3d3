/*
 * Both steps look the output up afresh and hand it to OutputSwitch::Apply, differing only in the
 * on flag.
 */
#include "CrossPlatform/hardwaresetup/RemoveOutputUndoCommand.h"

#include "CrossPlatform/hardwaresetup/OutputSwitch.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/measurements/IOutput.h"

// The view is held by a QPointer, which turns null if the view is destroyed while the command
// stays on the undo stack.
RemoveOutputUndoCommand::RemoveOutputUndoCommand(Korvel::IOutput* output, QWidget* view)
    : QUndoCommand(ZResourceManager::GetString(Text))
    , mView(view)
    , mOutputEUID(output ? output->GetEUID() : QUuid())
{
}

void RemoveOutputUndoCommand::redo()
{
    OutputSwitch::Apply(OutputSwitch::Find(mOutputEUID), false, mView);
}

void RemoveOutputUndoCommand::undo()
{
    OutputSwitch::Apply(OutputSwitch::Find(mOutputEUID), true, mView);
}
