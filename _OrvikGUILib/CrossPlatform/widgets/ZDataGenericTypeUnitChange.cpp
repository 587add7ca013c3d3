/*
 * Moves a data source's generic type, unit and custom type name between two remembered states. The
 * constructor reads the old state from the live source but keeps only its EUID, and redo and undo
 * look the source up again, so the command may outlive it. A rename uses the same constructor and
 * then sets mRenameOnly, which limits both directions to the name.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataGenericTypeUnitChange.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataUndoTargets.h"

namespace {
// The last argument of the source's setters: whether the change comes from an undo.
constexpr int32_t UnitChangeFromRedo = 0;
constexpr int32_t UnitChangeFromUndo = 1;
} // namespace

ZDataGenericTypeUnitChange::ZDataGenericTypeUnitChange(
    ZData::IDataSource* source, int32_t newGenericType, int32_t newUnit, const QString& newCustomText)
    : mNewGenericType(newGenericType)
    , mNewUnit(newUnit)
    , mNewCustomText(newCustomText)
{
    if (!source)
        return;
    mSourceEUID = source->GetEUID();
    mOldGenericType = source->GetGenericType();
    mOldUnit = source->GetBaseUnit();
    mOldUnitName = source->GetUnitName();
    mOldGenericName = source->GetCustomGenericTypeString();
}

ZDataGenericTypeUnitChange* ZDataGenericTypeUnitChange::RenameCustomType(
    ZData::IDataSource* source, const QString& newName)
{
    // The type and unit passed here are never applied, as redo returns after the name.
    auto* command = new ZDataGenericTypeUnitChange(source, CustomGenericType, 0, QString());
    command->mRenameOnly = true;
    command->mNewGenericName = newName;
    return command;
}

void ZDataGenericTypeUnitChange::redo()
{
    ZData::IDataSource* source = DataUndoTargets::FindSource(mSourceEUID);
    if (!source)
        return;
    if (mRenameOnly) {
        source->SetCustomGenericTypeString(mNewGenericName);
        return;
    }
    // With unit 0x8000 the stored generic type is not used: the source gets type 1000 and the
    // text.
    if (mNewUnit == CustomUnit)
        source->SetGenericType(CustomGenericType, mNewCustomText, UnitChangeFromRedo);
    else
        source->SetGenericTypeAndUnit(mNewGenericType, mNewUnit, true, UnitChangeFromRedo);
}

void ZDataGenericTypeUnitChange::undo()
{
    ZData::IDataSource* source = DataUndoTargets::FindSource(mSourceEUID);
    if (!source)
        return;
    if (!mRenameOnly) {
        if (mOldUnit == CustomUnit)
            source->SetGenericType(CustomGenericType, mOldUnitName, UnitChangeFromUndo);
        else
            source->SetGenericTypeAndUnit(mOldGenericType, mOldUnit, true, UnitChangeFromUndo);
    }
    // Runs after the type is back, for renames and type changes alike; the name matters only for
    // type 1000.
    if (mOldGenericType == CustomGenericType)
        source->SetCustomGenericTypeString(mOldGenericName);
}
