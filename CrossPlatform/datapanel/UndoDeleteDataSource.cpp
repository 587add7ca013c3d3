#include "CrossPlatform/datapanel/UndoDeleteDataSource.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

UndoDeleteDataSource::UndoDeleteDataSource(ZData::IDataSource* source, const QString& text)
    : QUndoCommand(text)
    , mEUID(source ? source->GetEUID() : QUuid())
{
}

void UndoDeleteDataSource::redo()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (repository && !mEUID.isNull())
        repository->DeleteDataSource(mEUID, true);
}

void UndoDeleteDataSource::undo()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (repository && !mEUID.isNull())
        repository->UndeleteDataSource(mEUID);
}
