/*
 * Renames a measurement in one of its three name kinds. The constructor reads the old name of the
 * chosen kind, and undo and redo pass the old or the new name to one shared step that looks the
 * measurement up and calls the matching setter.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameIDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/NamingConventionID.h"
#include "_OrvikGUILib/CrossPlatform/widgets/DataUndoTargets.h"

ZDataUndoRenameIDataMeasurement::ZDataUndoRenameIDataMeasurement(
    const QString& text, const QString& newName, ZData::IDataMeasurement* measurement, int nameKind)
    : ZDataUndoRenameCommand(text, newName)
    , mNameKind(nameKind)
{
    if (!measurement)
        return;
    mMeasurementEUID = measurement->GetEUID();
    // This switch and the one in Apply must cover the same kinds. A kind handled only there would
    // leave mOldName empty here, and undo would write that empty name.
    switch (mNameKind) {
    case ZData::NamingConventionID::ShortName:
        mOldName = measurement->GetShortName();
        break;
    case ZData::NamingConventionID::LongName:
        mOldName = measurement->GetLongName();
        break;
    case ZData::NamingConventionID::SymbolName:
        mOldName = measurement->GetSymbolName();
        break;
    default:
        break;
    }
}

void ZDataUndoRenameIDataMeasurement::Apply(const QString& name)
{
    // Looked up on each step, since the measurement may be deleted while the command waits on the
    // undo stack.
    ZData::IDataMeasurement* measurement = DataUndoTargets::FindMeasurement(mMeasurementEUID);
    if (!measurement)
        return;
    switch (mNameKind) {
    case ZData::NamingConventionID::ShortName:
        measurement->SetShortName(name);
        break;
    case ZData::NamingConventionID::LongName:
        measurement->SetLongName(name);
        break;
    case ZData::NamingConventionID::SymbolName:
        measurement->SetSymbolName(name);
        break;
    default:
        break;
    }
}

void ZDataUndoRenameIDataMeasurement::undo()
{
    Apply(mOldName);
}

void ZDataUndoRenameIDataMeasurement::redo()
{
    Apply(mNewName);
}
