#pragma once
#include "CrossPlatform/tables/VNCreateDataParameterBaseCommand.h"

class ZDataContentTable;

namespace ZData {
class IDataSource;
}

// A new calculation of run (kind 1016) or trial (1017) parameters in a column: the first redo adds a
// parameter and its calculation under a unique name with a new EUID and binds the column to it; later
// redos bring the same ones back. Undo clears the column, removes both keeping them for undo and
// removes the calculation's expression. GUI thread.
class VNInsertDataParameterCalculationCommand : public VNCreateDataParameterBaseCommand
{
public:
    VNInsertDataParameterCalculationCommand(VNDataHeaderTable* header, ZDataContentTable* content, int column,
        int kind, bool nameEntry, const QString& text);

    void redo() override;
    void undo() override;

protected:
    // Creates the parameter and its calculation; the new source, or null.
    ZData::IDataSource* Create();

    int mKind;
};
