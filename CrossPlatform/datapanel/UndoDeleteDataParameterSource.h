#pragma once
#include "CrossPlatform/datapanel/UndoDeleteDataSource.h"

// Deletes a data-parameter measurement together with its run parameter, both kept for undo.
class UndoDeleteDataParameterSource : public UndoDeleteDataSource
{
public:
    UndoDeleteDataParameterSource(ZData::IDataSource* source, const QString& text);

    void undo() override;
    void redo() override;

private:
    QUuid mParameterId;
};
