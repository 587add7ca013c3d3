#include "CrossPlatform/tables/VNInsertCalculationCommand.h"

#include "CrossPlatform/tables/VNDataHeaderTable.h"
#include "CrossPlatform/tables/VNTableCommandSteps.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "calculator/manager/ZCalcManager.h"
#include "framework/constants/NamespaceKeys.h"
#include "framework/core/language/ZResourceManager.h"

VNInsertCalculationCommand::VNInsertCalculationCommand(
    VNDataHeaderTable* header, int column, QUndoCommand* columnState, bool nameEntry)
    : QUndoCommand(ZResourceManager::GetString(UndoText))
    , mHeader(header)
    , mColumn(column)
    , mColumnState(columnState)
    , mNameEntry(nameEntry)
{
}

VNInsertCalculationCommand::~VNInsertCalculationCommand() = default;

void VNInsertCalculationCommand::redo()
{
    if (mColumnState)
        mColumnState->redo();
    ZDataRepository* repository = ZDataRepository::Instance();
    if (mFirstRedo && repository) {
        const QString name = VNTableCommandSteps::UniqueName(NamespaceKeys::CalculationNamespace);
        if (ZData::IDataSource* calculation = repository->NewCalculation(name)) {
            VNTableCommandSteps::SetDefaultUnitText(calculation);
            repository->AddDataSource(calculation);
            mNewToken = calculation->GetDataToken();
        }
    } else if (!mFirstRedo) {
        VNTableCommandSteps::Undelete(mNewToken.GetEUID());
    }
    if (!mNewToken.GetEUID().isNull()) {
        mPreviousToken = VNTableCommandSteps::TokenOf(mHeader, mColumn);
        VNTableCommandSteps::Bind(mHeader, mColumn, mNewToken);
        VNTableCommandSteps::SelectHeaderCell(mHeader, mColumn);
        if (mFirstRedo && mNameEntry && mHeader)
            mHeader->BeginCalculationNameEntry(mColumn);
    }
    mFirstRedo = false;
}

void VNInsertCalculationCommand::undo()
{
    ZCalcManager* manager = ZCalcManager::Instance();
    ZCalcParserLib::ICalculationExpressionAccess* expression = manager && !mNewToken.GetEUID().isNull()
        ? manager->GetDataSourceExpression(mNewToken.GetEUID())
        : nullptr;
    VNTableCommandSteps::Clear(mHeader, mColumn);
    VNTableCommandSteps::DeleteForUndo(mNewToken.GetEUID());
    if (mColumnState)
        mColumnState->undo();
    if (manager && expression)
        manager->RemoveExpression(expression, true);
}
