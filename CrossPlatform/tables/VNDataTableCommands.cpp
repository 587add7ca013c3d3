#include "CrossPlatform/tables/VNDataTableCommands.h"

#include "CrossPlatform/tables/VNClearDataHighlightCommand.h"
#include "CrossPlatform/tables/VNCreateUserEnteredDataSetCommand.h"
#include "CrossPlatform/tables/VNDataAlignmentCommand.h"
#include "CrossPlatform/tables/VNDataHeaderTable.h"
#include "CrossPlatform/tables/VNInsertCalculationColumnCommand.h"
#include "CrossPlatform/tables/VNInsertCalculationCommand.h"
#include "CrossPlatform/tables/VNInsertColumnCommand.h"
#include "CrossPlatform/tables/VNInsertUserEnteredDataCommand.h"
#include "CrossPlatform/tables/VNSaveColumnCommand.h"
#include "CrossPlatform/tables/VNSetColumnAlignmentCommand.h"
#include "CrossPlatform/tables/VNTableDataSelectorUndoCommand.h"

VNDataTableCommands& VNDataTableCommands::Instance()
{
    static VNDataTableCommands instance;
    return instance;
}

QUndoCommand* VNDataTableCommands::SaveColumn(
    VNDataHeaderTable* header, ZDataContentTable* content, int column, bool restoreInput, bool discard)
{
    return new VNSaveColumnCommand(header, content, column, restoreInput, discard);
}

QUndoCommand* VNDataTableCommands::SaveSelectedColumns(VNDataHeaderTable* header, ZDataContentTable* content)
{
    return new VNSaveColumnCommand(header, content, false, false);
}

QUndoCommand* VNDataTableCommands::InsertColumn(
    VNDataHeaderTable* header, ZDataContentTable* content, bool trial)
{
    return new VNInsertColumnCommand(header, content, trial);
}

QUndoCommand* VNDataTableCommands::InsertCalculationColumn(
    VNDataTable* table, VNDataHeaderTable* header, ZDataContentTable* content)
{
    return new VNInsertCalculationColumnCommand(table, header, content);
}

QUndoCommand* VNDataTableCommands::ChangeColumnMeasurement(
    ZDataContentTable* content, int column, const ZDataToken& token, QUndoCommand* saveColumn)
{
    return new VNTableDataSelectorUndoCommand(content, column, token, saveColumn);
}

QUndoCommand* VNDataTableCommands::InsertUserEnteredData(
    VNDataHeaderTable* header, int column, bool realTime, QUndoCommand* saveColumn, bool nameEntry)
{
    return new VNInsertUserEnteredDataCommand(header, column, realTime, saveColumn, nameEntry);
}

QUndoCommand* VNDataTableCommands::InsertCalculation(
    VNDataHeaderTable* header, int column, QUndoCommand* saveColumn, bool nameEntry)
{
    return new VNInsertCalculationCommand(header, column, saveColumn, nameEntry);
}

QUndoCommand* VNDataTableCommands::ClearDataHighlight(
    ZDataContentTable* content, ZData::IDataBundlenD* bundle)
{
    return new VNClearDataHighlightCommand(content, bundle);
}

QUndoCommand* VNDataTableCommands::ChangeDataAlignment(ZData::IDataBundlenD* bundle, int mode)
{
    return new VNDataAlignmentCommand(bundle, mode);
}

QUndoCommand* VNDataTableCommands::SetColumnAlignment(ZDataContentTable* content, int alignment)
{
    return new VNSetColumnAlignmentCommand(content, alignment);
}

QUndoCommand* VNDataTableCommands::CreateUserEnteredDataSet(VNDataHeaderTable* header, int column)
{
    return new VNCreateUserEnteredDataSetCommand(header, column);
}
