/*
 * Hands redo and undo to an inner command, after pointing it at the input the column shows at that
 * moment.
 */
#include "CrossPlatform/tables/VNTableDataSelectorUndoCommand.h"

#include "CrossPlatform/tables/VNTableCommandSteps.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataSelectorUndoCommand.h"
#include "framework/core/language/ZResourceManager.h"

// The caller's columnState goes to the inner command as its first argument, not to this command's
// own base.
VNTableDataSelectorUndoCommand::VNTableDataSelectorUndoCommand(
    ZDataContentTable* section, int column, const ZDataToken& token, QUndoCommand* columnState)
    : QUndoCommand(ZResourceManager::GetString(UndoText))
    , mSection(section)
    , mColumn(column)
    , mChange(std::make_unique<DataSelectorUndoCommand>(columnState, section ? section->GetBundle() : nullptr,
          VNTableCommandSteps::InputOf(section, column), token))
{
}

VNTableDataSelectorUndoCommand::~VNTableDataSelectorUndoCommand() = default;

bool VNTableDataSelectorUndoCommand::PointAtInput()
{
    const int input = VNTableCommandSteps::InputOf(mSection, mColumn);
    // A column without an input gives -1, and both steps then leave the inner command alone, which
    // keeps a negative index out of it.
    if (input < 0)
        return false;
    mChange->SetInputIndex(input);
    return true;
}

void VNTableDataSelectorUndoCommand::redo()
{
    if (PointAtInput())
        mChange->redo();
}

void VNTableDataSelectorUndoCommand::undo()
{
    if (PointAtInput())
        mChange->undo();
}
