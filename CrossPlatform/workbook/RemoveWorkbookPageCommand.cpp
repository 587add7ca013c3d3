#include "CrossPlatform/workbook/RemoveWorkbookPageCommand.h"

#include <QDebug>

RemoveWorkbookPageCommand::RemoveWorkbookPageCommand(Workbook* workbook, WorkbookPage* page)
    : PageTabCommand(workbook, page, 10012)
{
}

void RemoveWorkbookPageCommand::redo()
{
    if (RemoveTab())
        qDebug().noquote() << "Remove Page " << mIndex;
}
