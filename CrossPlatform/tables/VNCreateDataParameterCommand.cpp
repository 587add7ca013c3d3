/*
 * Creates a run or trial parameter, gives it a measurement, a unit text and a symbol, and binds a
 * table column to it. Redo first runs the column snapshot, then either restores the earlier
 * parameter or creates one. Undo goes backwards: parameter and binding first, snapshot last.
 */
#include "CrossPlatform/tables/VNCreateDataParameterCommand.h"

#include "CrossPlatform/tables/VNDataHeaderTable.h"
#include "CrossPlatform/tables/VNSaveColumnCommand.h"
#include "CrossPlatform/tables/VNTableCommandSteps.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/constants/NamespaceKeys.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int TableParameterOption = 1;
}

VNCreateDataParameterCommand::VNCreateDataParameterCommand(VNDataHeaderTable* header,
    ZDataContentTable* content, int column, int kind, bool nameEntry, const QString& text)
    : VNCreateDataParameterBaseCommand(header, column, nameEntry, text)
    , mKind(kind)
{
    // A negative column gets no snapshot, and redo and undo then skip that step.
    if (column >= 0)
        mColumnState = std::make_unique<VNSaveColumnCommand>(header, content, column, true, false);
}

VNCreateDataParameterCommand::~VNCreateDataParameterCommand() = default;

void VNCreateDataParameterCommand::redo()
{
    if (mColumnState)
        mColumnState->redo();
    // If the restore fails, control falls through and a new parameter with a new EUID is created
    // instead.
    if (!mFirstRedo && !mNewToken.GetEUID().isNull() && RestoreParameterAndSource()) {
        BindNewToken(false);
        return;
    }
    ZDataParameterManager* parameters = ZDataParameterManager::Instance();
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!parameters || !repository)
        return;
    const QUuid euid = ZExperimentUIDManager::Instance().CreateUID();
    const bool trial = mKind == TrialParameterKind;
    int number = 0;
    // UniqueName also reports the number it used, which later fills the symbol template so that
    // name and symbol agree.
    const QString name = VNTableCommandSteps::UniqueName(
        trial ? NamespaceKeys::TrialParameterNamespace : NamespaceKeys::RunParameterNamespace, &number);
    const int result = trial ? parameters->AddTrialParameter(euid, name, TableParameterOption)
                             : parameters->AddRunParameter(euid, name, TableParameterOption);
    // Leaving before mFirstRedo is cleared lets the next redo count as the first again, name entry
    // included.
    if (result != 0)
        return;
    repository->CreateDataParameterMeasurement(euid);
    // In a trial table whose other columns are of kinds 1015 and 1017, a trial parameter gets the
    // trial group. One other column of kind 1014, 1016 or 1000 is enough to give it the run group.
    const QUuid dataSet = trial && IsTrialHeader() && !OtherColumnShowsRunKind()
        ? DataModelIdentifiers::TrialParameterGroup
        : DataModelIdentifiers::RunParameterGroup;
    mNewToken = repository->GetDataSetToken(euid, dataSet);
    if (!mNewToken.GetEUID().isNull()) {
        if (ZData::IDataSource* source = VNTableCommandSteps::FindSource(euid)) {
            VNTableCommandSteps::SetDefaultUnitText(source);
            source->SetSymbolName(
                ZResourceManager::GetString(trial ? TrialSymbolTemplate : RunSymbolTemplate).arg(number));
        }
        BindNewToken(false);
    }
    // Cleared only after BindNewToken, which needs the flag to decide on the name entry.
    mFirstRedo = false;
}

void VNCreateDataParameterCommand::undo()
{
    ClearAndDelete();
    if (mColumnState)
        mColumnState->undo();
}
