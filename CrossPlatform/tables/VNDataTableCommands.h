/*
 * Declares the factory that makes the table's undo commands for column, calculation, highlight and
 * alignment changes. Callers in the table code reach it through the IDataTableCommandFactory
 * pointer, so they need neither this class nor the command types. Each method hands back a
 * QUndoCommand, which the table's property setters pass straight to
 * IDataTableCommandFactory::Push.
 */
#pragma once
#include "CrossPlatform/tables/IDataTableCommandFactory.h"

// The table display's own undo commands, made for the table and its header through the command
// seam. The application installs the one instance at start-up. Main thread only.
class VNDataTableCommands : public IDataTableCommandFactory
{
public:
    static VNDataTableCommands& Instance();

    QUndoCommand* SaveColumn(VNDataHeaderTable* header, ZDataContentTable* content, int column,
        bool restoreInput, bool discard) override;
    QUndoCommand* SaveSelectedColumns(VNDataHeaderTable* header, ZDataContentTable* content) override;
    QUndoCommand* InsertColumn(VNDataHeaderTable* header, ZDataContentTable* content, bool trial) override;
    QUndoCommand* InsertCalculationColumn(
        VNDataTable* table, VNDataHeaderTable* header, ZDataContentTable* content) override;
    QUndoCommand* ChangeColumnMeasurement(
        ZDataContentTable* content, int column, const ZDataToken& token, QUndoCommand* saveColumn) override;
    QUndoCommand* InsertUserEnteredData(VNDataHeaderTable* header, int column, bool realTime,
        QUndoCommand* saveColumn, bool nameEntry) override;
    QUndoCommand* InsertCalculation(
        VNDataHeaderTable* header, int column, QUndoCommand* saveColumn, bool nameEntry) override;
    QUndoCommand* ClearDataHighlight(ZDataContentTable* content, ZData::IDataBundlenD* bundle) override;
    // The table passes its list index plus one as the mode, so the three choices arrive as 1, 2
    // and 3.
    QUndoCommand* ChangeDataAlignment(ZData::IDataBundlenD* bundle, int mode) override;
    // Here the list index arrives unchanged: the five choices are 0 to 4.
    QUndoCommand* SetColumnAlignment(ZDataContentTable* content, int alignment) override;
    QUndoCommand* CreateUserEnteredDataSet(VNDataHeaderTable* header, int column) override;
};
