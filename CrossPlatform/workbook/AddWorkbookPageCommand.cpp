#include "CrossPlatform/workbook/AddWorkbookPageCommand.h"

AddWorkbookPageCommand::AddWorkbookPageCommand(Workbook* workbook, WorkbookPage* page)
    : PageTabCommand(workbook, page, 10013)
{
}
