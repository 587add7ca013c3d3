/*
 * Runs two commands as one entry of the undo stack by calling their redo and undo directly, so the
 * stack sees only this object.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/DataSelectorUndoCommand.h"

#include "_OrvikGUILib/CrossPlatform/renderers/DataBundleUndoDataTokenChange.h"
#include "framework/core/language/ZResourceManager.h"

DataSelectorUndoCommand::DataSelectorUndoCommand(
    QUndoCommand* stateCommand, ZData::IDataBundle* bundle, int inputIndex, const ZDataToken& newToken)
    : QUndoCommand(ZResourceManager::GetString(10089))
    , mStateCommand(stateCommand)
    , mTokenChange(new DataBundleUndoDataTokenChange(bundle, inputIndex, newToken))
{
}

DataSelectorUndoCommand::~DataSelectorUndoCommand()
{
    delete mTokenChange;
    delete mStateCommand;
}

void DataSelectorUndoCommand::SetInputIndex(int inputIndex)
{
    // Only the token change depends on the input; the state command stays as it was built.
    mTokenChange->SetInputIndex(inputIndex);
}

void DataSelectorUndoCommand::redo()
{
    if (mStateCommand)
        mStateCommand->redo();
    mTokenChange->redo();
}

void DataSelectorUndoCommand::undo()
{
    // The token goes back first, so that the earlier state is restored last and not overwritten by
    // the token change.
    mTokenChange->undo();
    if (mStateCommand)
        mStateCommand->undo();
}
