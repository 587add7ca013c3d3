#pragma once
#include "CrossPlatform/tables/VNInsertDataParameterCalculationCommand.h"

// A trial statistic of a column (such as the mean over the trials) as a new parameter calculation:
// the calculation of VNInsertDataParameterCalculationCommand, given the expression that applies the
// calculator function to the source column's token (none for source column -1). GUI thread.
class VNInsertTrialFunctionCalculationCommand : public VNInsertDataParameterCalculationCommand
{
public:
    VNInsertTrialFunctionCalculationCommand(VNDataHeaderTable* header, ZDataContentTable* content, int column,
        int kind, bool nameEntry, const QString& text, int functionType, int sourceColumn);

    void redo() override;

private:
    void EnsureExpression(ZData::IDataSource* source);

    int mFunctionType;
    int mSourceColumn;
};
