#include "CrossPlatform/datapanel/ReplaceMeasurementUndoCommand.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"

namespace {

constexpr int SwitchMeasurementTextId = 12745;
constexpr int SwitchLabelFlags = 5;

} // namespace

ReplaceMeasurementUndoCommand::ReplaceMeasurementUndoCommand(
    ZData::IDataSource* oldSource, ZData::IDataSource* newSource)
    : mOldSource(oldSource)
    , mNewSource(newSource)
{
    if (mOldSource && mNewSource)
        setText(SwitchText(mOldSource, mNewSource));
}

ReplaceMeasurementUndoCommand::~ReplaceMeasurementUndoCommand() = default;

QString ReplaceMeasurementUndoCommand::SwitchText(
    ZData::IDataSource* oldSource, ZData::IDataSource* newSource)
{
    if (!oldSource || !newSource)
        return QString();
    return ZResourceManager::GetString(SwitchMeasurementTextId)
        .arg(oldSource->GetDisplayLabel(oldSource->GetNamingConvention(), SwitchLabelFlags),
            newSource->GetDisplayLabel(newSource->GetNamingConvention(), SwitchLabelFlags));
}

void ReplaceMeasurementUndoCommand::redo()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (mOldSource && mNewSource && repository)
        repository->ReplaceDataSource(mOldSource->GetEUID(), mNewSource->GetEUID(), 0);
}

void ReplaceMeasurementUndoCommand::undo()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (mOldSource && mNewSource && repository)
        repository->ReplaceDataSource(mNewSource->GetEUID(), mOldSource->GetEUID(), 1);
}
