/*
 * Switches a bundle's alignment mode between the one found at construction and the requested one,
 * through a single guarded step.
 */
#include "CrossPlatform/tables/VNDataAlignmentCommand.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"

VNDataAlignmentCommand::VNDataAlignmentCommand(ZData::IDataBundlenD* bundle, int mode)
    : QUndoCommand(ZResourceManager::GetString(UndoText))
    , mBundle(bundle)
    , mNewMode(mode)
{
    if (mBundle)
        mOldMode = mBundle->GetAlignmentMode();
}

void VNDataAlignmentCommand::Apply(int mode)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    // The bundle is a plain pointer that may outlive its object, so the repository is asked
    // whether it holds it before anything is called on it.
    if (mBundle && repository && repository->HoldsBundle(mBundle))
        mBundle->SetAlignmentMode(mode);
}

void VNDataAlignmentCommand::redo()
{
    Apply(mNewMode);
}

void VNDataAlignmentCommand::undo()
{
    Apply(mOldMode);
}
