#include "CrossPlatform/tables/VNInsertDataParameterCalculationCommand.h"

#include "CrossPlatform/tables/VNCreateDataParameterCommand.h"
#include "CrossPlatform/tables/VNTableCommandSteps.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "calculator/manager/ZCalcManager.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/constants/NamespaceKeys.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int CalculatedParameterOption = 257;
}

VNInsertDataParameterCalculationCommand::VNInsertDataParameterCalculationCommand(
    VNDataHeaderTable* header, ZDataContentTable*, int column, int kind, bool nameEntry, const QString& text)
    : VNCreateDataParameterBaseCommand(header, column, nameEntry, text)
    , mKind(kind)
{
}

ZData::IDataSource* VNInsertDataParameterCalculationCommand::Create()
{
    ZDataParameterManager* parameters = ZDataParameterManager::Instance();
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!parameters || !repository)
        return nullptr;
    const QUuid euid = ZExperimentUIDManager::Instance().CreateUID();
    const bool trial = mKind == TrialCalculationKind;
    const QUuid dataSet = trial && !(IsTrialHeader() && OtherColumnShowsRunKind())
        ? DataModelIdentifiers::TrialParameterGroup
        : DataModelIdentifiers::RunParameterGroup;
    int number = 0;
    const QString name = VNTableCommandSteps::UniqueName(
        trial ? NamespaceKeys::TrialParameterNamespace : NamespaceKeys::RunParameterNamespace, &number);
    if (trial)
        parameters->AddTrialParameter(euid, name, CalculatedParameterOption);
    else
        parameters->AddRunParameter(euid, name, CalculatedParameterOption);
    ZData::IDataMeasurement* calculation = repository->NewCalculationOfType(name, mKind, euid);
    if (!calculation)
        return nullptr;
    VNTableCommandSteps::SetDefaultUnitText(calculation);
    calculation->SetSymbolName(
        ZResourceManager::GetString(trial ? VNCreateDataParameterCommand::TrialSymbolTemplate
                                          : VNCreateDataParameterCommand::RunSymbolTemplate)
            .arg(number));
    repository->AddDataSource(calculation);
    mNewToken = repository->GetDataSetToken(euid, dataSet);
    return calculation;
}

void VNInsertDataParameterCalculationCommand::redo()
{
    if (mFirstRedo)
        Create();
    else
        RestoreParameterAndSource();
    if (!mNewToken.GetEUID().isNull())
        BindNewToken(true);
    mFirstRedo = false;
}

void VNInsertDataParameterCalculationCommand::undo()
{
    ZCalcManager* manager = ZCalcManager::Instance();
    ZCalcParserLib::ICalculationExpressionAccess* expression = manager && !mNewToken.GetEUID().isNull()
        ? manager->GetDataSourceExpression(mNewToken.GetEUID())
        : nullptr;
    ClearAndDelete();
    if (manager && expression)
        manager->RemoveExpression(expression, true);
}
