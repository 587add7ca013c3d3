#pragma once
#include <QUndoCommand>

namespace ZData {
class IDataSource;
}

// Puts one measurement in another's place everywhere it is used (displays, calculations, bundles);
// undo puts the old one back. Neither source is owned; with either missing the command does nothing.
class ReplaceMeasurementUndoCommand : public QUndoCommand
{
public:
    ReplaceMeasurementUndoCommand(ZData::IDataSource* oldSource, ZData::IDataSource* newSource);
    ~ReplaceMeasurementUndoCommand() override;

    void undo() override;
    void redo() override;

    // The text of a switch from the one source to the other.
    static QString SwitchText(ZData::IDataSource* oldSource, ZData::IDataSource* newSource);

private:
    ZData::IDataSource* mOldSource;
    ZData::IDataSource* mNewSource;
};
