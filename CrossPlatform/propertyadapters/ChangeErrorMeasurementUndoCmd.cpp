/*
 * Exchanges a data source's maximum and minimum accuracy tokens. Only the source's EUID is kept
 * between steps, and each step looks the source up anew, so no pointer can outlive it. redo and
 * undo first save the pair in force, then Apply writes the opposite one.
 */
#include "CrossPlatform/propertyadapters/ChangeErrorMeasurementUndoCmd.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataUndoTargets.h"
#include "framework/core/language/ZResourceManager.h"

ChangeErrorMeasurementUndoCmd::ChangeErrorMeasurementUndoCmd(
    ZData::IDataSource* source, const ZDataToken& newMaximum, const ZDataToken& newMinimum)
    : mNewMaximum(newMaximum)
    , mNewMinimum(newMinimum)
{
    setText(ZResourceManager::GetString(UndoText));
    // Without a source the id stays a null QUuid and the old tokens stay default-made; the command
    // still has its text.
    if (!source)
        return;
    mSourceEUID = source->GetEUID();
    mOldMaximum = source->GetMaxAccuracySource();
    mOldMinimum = source->GetMinAccuracySource();
}

void ChangeErrorMeasurementUndoCmd::Apply(const ZDataToken& maximum, const ZDataToken& minimum)
{
    ZData::IDataSource* source = DataUndoTargets::FindSource(mSourceEUID);
    // When the lookup fails, redo and undo have saved nothing either, so the stored pairs stay as
    // they were.
    if (!source)
        return;
    source->SetMaxAccuracySource(maximum);
    source->SetMinAccuracySource(minimum);
}

void ChangeErrorMeasurementUndoCmd::redo()
{
    if (ZData::IDataSource* source = DataUndoTargets::FindSource(mSourceEUID)) {
        // Must come before Apply, which overwrites both in the source.
        mOldMaximum = source->GetMaxAccuracySource();
        mOldMinimum = source->GetMinAccuracySource();
    }
    Apply(mNewMaximum, mNewMinimum);
}

void ChangeErrorMeasurementUndoCmd::undo()
{
    if (ZData::IDataSource* source = DataUndoTargets::FindSource(mSourceEUID)) {
        mNewMaximum = source->GetMaxAccuracySource();
        mNewMinimum = source->GetMinAccuracySource();
    }
    Apply(mOldMaximum, mOldMinimum);
}
