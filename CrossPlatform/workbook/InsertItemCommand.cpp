/*
 * Builds an insert step by passing the scene and 10128 to the base command.
 */
#include "CrossPlatform/workbook/InsertItemCommand.h"

InsertItemCommand::InsertItemCommand(WorkbookPageContentScene* scene)
    : WorkbookItemCommand(scene, 10128)
{
}
