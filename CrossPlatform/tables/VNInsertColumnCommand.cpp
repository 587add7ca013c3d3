#include "CrossPlatform/tables/VNInsertColumnCommand.h"

#include "CrossPlatform/tables/VNSaveColumnCommand.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataContentTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderTable.h"
#include "_OrvikGUILib/CrossPlatform/table/ZInsertColumnCommand.h"
#include "framework/core/language/ZResourceManager.h"

VNInsertColumnCommand::VNInsertColumnCommand(
    ZDataHeaderTable* header, ZDataContentTable* content, bool keepCurrentRow)
    : QUndoCommand(ZResourceManager::GetString(UndoText))
    , mHeader(header)
    , mContent(content)
    , mInsert(std::make_unique<ZInsertColumnCommand>(content, keepCurrentRow, text()))
{
}

VNInsertColumnCommand::~VNInsertColumnCommand() = default;

void VNInsertColumnCommand::redo()
{
    if (!mContent)
        return;
    mInsert->redo();
    // The new columns' inputs are made anew by each insertion, so their state brings the input back.
    if (!mColumnState)
        mColumnState = std::make_unique<VNSaveColumnCommand>(mHeader, mContent, true, false);
    else
        mColumnState->undo();
}

void VNInsertColumnCommand::undo()
{
    if (!mContent)
        return;
    if (mColumnState)
        mColumnState->redo();
    mInsert->undo();
}
