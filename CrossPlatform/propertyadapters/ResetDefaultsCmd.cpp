/*
 * Takes a snapshot of a source's defaults in redo and writes it back in undo. Both look the source
 * up by its EUID each time instead of keeping a pointer, so a source deleted in between is
 * skipped, not dereferenced.
 */
#include "CrossPlatform/propertyadapters/ResetDefaultsCmd.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataUndoTargets.h"

namespace {
// The accuracy kinds with numbers of their own: percentage and specific value.
constexpr int32_t PercentKind = 1;
constexpr int32_t SpecificKind = 2;
} // namespace

ResetDefaultsCmd::ResetDefaultsCmd(ZData::IDataSource* source)
{
    if (source)
        mSourceEUID = source->GetEUID();
}

void ResetDefaultsCmd::redo()
{
    ZData::IDataSource* source = DataUndoTargets::FindSource(mSourceEUID);
    if (!source)
        return;
    // All reads must come before InitDefaults, which overwrites these values. They are taken
    // afresh on each redo, so undo returns to what the source held just before the latest one.
    mAccuracy = source->GetDefaultAccuracy();
    mMinimumDisplay = source->GetDefaultMinimumDisplayValue();
    mMaximumDisplay = source->GetDefaultMaximumDisplayValue();
    // The kind less one is the array index: percentage 1 uses slot 0, specific value 2 uses slot
    // 1. A further kind would need larger arrays.
    for (int32_t kind : { PercentKind, SpecificKind }) {
        mMinimumAccuracy[kind - 1] = source->GetMinAccuracy(kind);
        mMaximumAccuracy[kind - 1] = source->GetMaxAccuracy(kind);
    }
    mAccuracyType = source->GetAccuracyType();
    mMinimumSource = source->GetMinAccuracySource();
    mMaximumSource = source->GetMaxAccuracySource();
    mFormat = source->GetNumberFormatter();
    mRecorded = true;
    source->InitDefaults();
}

void ResetDefaultsCmd::undo()
{
    ZData::IDataSource* source = DataUndoTargets::FindSource(mSourceEUID);
    // A redo that found no source leaves the members at their initial zeros; the flag keeps undo
    // from writing those to a source that can be found again.
    if (!source || !mRecorded)
        return;
    source->SetDefaultAccuracy(mAccuracy);
    source->SetDefaultMinimumDisplayValue(mMinimumDisplay);
    source->SetDefaultMaximumDisplayValue(mMaximumDisplay);
    for (int32_t kind : { PercentKind, SpecificKind }) {
        source->SetMinAccuracy(mMinimumAccuracy[kind - 1], kind);
        source->SetMaxAccuracy(mMaximumAccuracy[kind - 1], kind);
    }
    source->SetAccuracyType(mAccuracyType);
    source->SetMinAccuracySource(mMinimumSource);
    source->SetMaxAccuracySource(mMaximumSource);
    source->SetNumberFormatter(mFormat);
}
