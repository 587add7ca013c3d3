#include "CrossPlatform/workbook/MoveWorkbookPageCommand.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "framework/core/language/ZResourceManager.h"

MoveWorkbookPageCommand::MoveWorkbookPageCommand(Workbook* workbook, int from, int to)
    : mWorkbook(workbook)
    , mFrom(from)
    , mTo(to)
{
    setText(ZResourceManager::GetString(10132));
}

void MoveWorkbookPageCommand::Move(int from, int to)
{
    if (!mWorkbook)
        return;
    mWorkbook->MoveTab(from, to);
    mWorkbook->RenumberPageAt(to);
    mWorkbook->RenumberPageAt(from);
}

void MoveWorkbookPageCommand::redo()
{
    if (mFirstRedo) {
        mFirstRedo = false;
        return;
    }
    Move(mFrom, mTo);
}

void MoveWorkbookPageCommand::undo()
{
    Move(mTo, mFrom);
}
