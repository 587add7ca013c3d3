/*
 * Builds the command by handing workbook, page and 10012 to its base.
 */
#include "CrossPlatform/workbook/RemoveWorkbookPageCommand.h"

RemoveWorkbookPageCommand::RemoveWorkbookPageCommand(Workbook* workbook, WorkbookPage* page)
    : WorkbookCommand(workbook, page, 10012)
{
}
