#pragma once
#include <QUndoCommand>

namespace ZData {
class IDataSource;
}

// Changes the default unit of a data source; its creator gives the text. Nothing without a source.
class DefaultUnitChangedUndoCommand : public QUndoCommand
{
public:
    DefaultUnitChangedUndoCommand(ZData::IDataSource* source, int newUnit, int oldUnit);

    void undo() override;
    void redo() override;

private:
    int mNewUnit;
    int mOldUnit;
    ZData::IDataSource* mSource;
};
