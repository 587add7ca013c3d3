#include "CrossPlatform/datapanel/UndoDeleteDataParameterSource.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"

// The parameter measurement carries its parameter's id as its own.
UndoDeleteDataParameterSource::UndoDeleteDataParameterSource(ZData::IDataSource* source, const QString& text)
    : UndoDeleteDataSource(source, text)
    , mParameterId(mEUID)
{
}

void UndoDeleteDataParameterSource::redo()
{
    UndoDeleteDataSource::redo();
    ZDataParameterManager* manager = ZDataParameterManager::Instance();
    if (manager && !mParameterId.isNull())
        manager->DeleteParameter(mParameterId, true);
}

void UndoDeleteDataParameterSource::undo()
{
    ZDataParameterManager* manager = ZDataParameterManager::Instance();
    if (manager && !mParameterId.isNull())
        manager->UndeleteParameter(mParameterId);
    UndoDeleteDataSource::undo();
}
