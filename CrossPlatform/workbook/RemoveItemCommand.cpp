/*
 * Builds the command by handing the scene and 10129 to its base.
 */
#include "CrossPlatform/workbook/RemoveItemCommand.h"

RemoveItemCommand::RemoveItemCommand(WorkbookPageContentScene* scene)
    : WorkbookItemCommand(scene, 10129)
{
}
