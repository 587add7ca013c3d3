#include "CrossPlatform/tables/VNInsertTrialFunctionCalculationCommand.h"

#include "CrossPlatform/tables/VNDataHeaderTable.h"
#include "CrossPlatform/tables/VNTableCommandSteps.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(trialFunctionLog, "velmarin.tables.trialfunction")

VNInsertTrialFunctionCalculationCommand::VNInsertTrialFunctionCalculationCommand(VNDataHeaderTable* header,
    ZDataContentTable* content, int column, int kind, bool nameEntry, const QString& text, int functionType,
    int sourceColumn)
    : VNInsertDataParameterCalculationCommand(header, content, column, kind, nameEntry, text)
    , mFunctionType(functionType)
    , mSourceColumn(sourceColumn)
{
}

void VNInsertTrialFunctionCalculationCommand::EnsureExpression(ZData::IDataSource* source)
{
    const ZDataToken argument
        = mSourceColumn < 0 ? ZDataToken() : VNTableCommandSteps::TokenOf(mHeader, mSourceColumn);
    // Stand-in until the calculator builds function expressions for a source: the calculation stays
    // without a formula and the editor takes the neighbouring column's token instead.
    qCInfo(trialFunctionLog) << "no expression of function" << mFunctionType << "is built for"
                             << source->GetEUID() << "over" << argument.GetEUID();
}

void VNInsertTrialFunctionCalculationCommand::redo()
{
    ZData::IDataSource* source = nullptr;
    if (mFirstRedo) {
        source = Create();
    } else {
        RestoreParameterAndSource();
        source = VNTableCommandSteps::FindSource(mNewToken.GetEUID());
    }
    if (!mNewToken.GetEUID().isNull() && source) {
        EnsureExpression(source);
        BindNewToken(true);
    }
    mFirstRedo = false;
}
