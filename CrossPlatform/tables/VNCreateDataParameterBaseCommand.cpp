/*
 * Shared steps for commands that create a parameter or calculation and show it in a header column.
 * A derived redo sets mNewToken and then binds the column to it; undo clears the column and
 * deletes what the token names. A later redo can bring the same parameter and source back through
 * the EUID that the token still holds.
 */
#include "CrossPlatform/tables/VNCreateDataParameterBaseCommand.h"

#include "CrossPlatform/tables/VNDataHeaderTable.h"
#include "CrossPlatform/tables/VNTableCommandSteps.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"

VNCreateDataParameterBaseCommand::VNCreateDataParameterBaseCommand(
    VNDataHeaderTable* header, int column, bool nameEntry, const QString& text)
    : QUndoCommand(text)
    , mHeader(header)
    , mColumn(column)
    , mNameEntry(nameEntry)
{
}

bool VNCreateDataParameterBaseCommand::IsTrialHeader() const
{
    // The class is matched by its meta-object name, so renaming VNTrialHeaderTable would make this
    // false without a compile error.
    return mHeader && mHeader->inherits("VNTrialHeaderTable");
}

bool VNCreateDataParameterBaseCommand::OtherColumnShowsRunKind() const
{
    if (!mHeader)
        return false;
    for (int column = 0; column < mHeader->GetColumnCount(); ++column) {
        ZData::IDataBundle* bundle = VNTableCommandSteps::BundleOf(mHeader, column);
        if (column == mColumn || !bundle)
            continue;
        const int type = bundle->GetInputDataSourceType(VNTableCommandSteps::InputOf(mHeader, column));
        if (type == RunParameterKind || type == RunCalculationKind || type == 1000)
            return true;
    }
    return false;
}

void VNCreateDataParameterBaseCommand::BindNewToken(bool calculation)
{
    // The old token has to be read before Bind replaces it.
    mPreviousToken = VNTableCommandSteps::TokenOf(mHeader, mColumn);
    VNTableCommandSteps::Bind(mHeader, mColumn, mNewToken);
    VNTableCommandSteps::SelectHeaderCell(mHeader, mColumn);
    // This reads mFirstRedo, so a derived command must clear the flag only after calling here, or
    // the name entry never starts.
    if (!mFirstRedo || !mNameEntry || !mHeader)
        return;
    if (calculation)
        mHeader->BeginCalculationNameEntry(mColumn);
    else if (ZDataSelectorGraphicsItem* selector = mHeader->GetMeasurementSelector(mColumn))
        selector->EditMeasurementAndUnits();
}

bool VNCreateDataParameterBaseCommand::RestoreParameterAndSource() const
{
    ZDataParameterManager* parameters = ZDataParameterManager::Instance();
    const QUuid& euid = mNewToken.GetEUID();
    const bool parameter = parameters && !euid.isNull() && parameters->UndeleteParameter(euid) == 0;
    // The source is undeleted even when the parameter could not be; the two results are combined
    // only afterwards.
    const bool source = VNTableCommandSteps::Undelete(euid);
    return parameter && source;
}

void VNCreateDataParameterBaseCommand::ClearAndDelete() const
{
    VNTableCommandSteps::Clear(mHeader, mColumn);
    const QUuid& euid = mNewToken.GetEUID();
    // The token is null when no redo managed to create the parameter; then there is nothing to
    // delete.
    if (euid.isNull())
        return;
    if (ZDataParameterManager* parameters = ZDataParameterManager::Instance())
        parameters->DeleteParameter(euid, true);
    VNTableCommandSteps::DeleteForUndo(euid);
}
