#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoRenameIDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/NamingConventionID.h"

ZDataUndoRenameIDataMeasurement::ZDataUndoRenameIDataMeasurement(
    const QString& text, const QString& newName, ZData::IDataMeasurement* measurement, int nameKind)
    : ZDataUndoRenameCommand(text, newName)
    , mMeasurement(measurement)
    , mNameKind(nameKind)
{
    if (!mMeasurement)
        return;
    switch (mNameKind) {
    case ZData::NamingConventionID::ShortName:
        mOldName = mMeasurement->GetShortName();
        break;
    case ZData::NamingConventionID::LongName:
        mOldName = mMeasurement->GetLongName();
        break;
    case ZData::NamingConventionID::SymbolName:
        mOldName = mMeasurement->GetSymbolName();
        break;
    default:
        break;
    }
}

void ZDataUndoRenameIDataMeasurement::Apply(const QString& name)
{
    if (!mMeasurement)
        return;
    switch (mNameKind) {
    case ZData::NamingConventionID::ShortName:
        mMeasurement->SetShortName(name);
        break;
    case ZData::NamingConventionID::LongName:
        mMeasurement->SetLongName(name);
        break;
    case ZData::NamingConventionID::SymbolName:
        mMeasurement->SetSymbolName(name);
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
