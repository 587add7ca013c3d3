/*
 * Switches a start screen between two forms. The command does not own the screen and may outlive
 * it on an undo stack, hence the test before each switch.
 */
#include "CrossPlatform/workbook/ShowTemplatesUndoCommand.h"

#include "CrossPlatform/workbook/WorkbookPageEmptyStartup.h"
#include "framework/core/language/ZResourceManager.h"

ShowTemplatesUndoCommand::ShowTemplatesUndoCommand(WorkbookPageEmptyStartup* startScreen)
    : QUndoCommand(ZResourceManager::GetString(13321))
    , mStartScreen(startScreen)
{
}

void ShowTemplatesUndoCommand::undo()
{
    if (mStartScreen)
        mStartScreen->ShowEntryForm();
}

void ShowTemplatesUndoCommand::redo()
{
    if (mStartScreen)
        mStartScreen->ShowTemplateForm();
}
