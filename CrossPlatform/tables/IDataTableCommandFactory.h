#pragma once

class QUndoCommand;
class VNDataHeaderTable;
class VNDataTable;
class ZDataContentTable;
class ZDataToken;

namespace ZData {
class IDataBundlenD;
}

// Makes the table display's own column commands: saving a column, inserting measured, user-entered
// and calculated columns, a column's measurement change, highlights, alignment and new runs. The
// table and its header ask the installed factory; with none installed they push nothing for these
// (one log line each time), except the measurement change, which then pushes the plain selector
// command on the column's input. Installed once at start-up; not owned. Main thread only.
class IDataTableCommandFactory
{
public:
    virtual ~IDataTableCommandFactory() = default;

    // Null until one is installed; installing null takes it away.
    static IDataTableCommandFactory* Instance();
    static void Install(IDataTableCommandFactory* factory);
    // Pushes a command of the table or its header on the application undo stack; without the stack it
    // is carried out and deleted. Null does nothing.
    static void Push(QUndoCommand* command);

    // The snapshot of one column that an insert or a measurement change runs first; with restoreInput
    // its undo also gives the column's bundle input back, with discard a dropped snapshot deletes the
    // header items it kept.
    virtual QUndoCommand* SaveColumn(
        VNDataHeaderTable* header, ZDataContentTable* content, int column, bool restoreInput, bool discard)
        = 0;
    virtual QUndoCommand* SaveSelectedColumns(VNDataHeaderTable* header, ZDataContentTable* content) = 0;
    virtual QUndoCommand* InsertColumn(VNDataHeaderTable* header, ZDataContentTable* content, bool trial) = 0;
    virtual QUndoCommand* InsertCalculationColumn(
        VNDataTable* table, VNDataHeaderTable* header, ZDataContentTable* content)
        = 0;
    virtual QUndoCommand* ChangeColumnMeasurement(
        ZDataContentTable* content, int column, const ZDataToken& token, QUndoCommand* saveColumn)
        = 0;
    virtual QUndoCommand* InsertUserEnteredData(
        VNDataHeaderTable* header, int column, bool realTime, QUndoCommand* saveColumn, bool nameEntry)
        = 0;
    virtual QUndoCommand* InsertCalculation(
        VNDataHeaderTable* header, int column, QUndoCommand* saveColumn, bool nameEntry)
        = 0;
    virtual QUndoCommand* ClearDataHighlight(ZDataContentTable* content, ZData::IDataBundlenD* bundle) = 0;
    virtual QUndoCommand* ChangeDataAlignment(ZData::IDataBundlenD* bundle, int mode) = 0;
    virtual QUndoCommand* SetColumnAlignment(ZDataContentTable* content, int alignment) = 0;
    virtual QUndoCommand* CreateUserEnteredDataSet(VNDataHeaderTable* header, int column) = 0;
};
