#pragma once
#include <QUndoCommand>
#include <QUuid>

// Deletes a data source, kept for undo with the sources that depend on it; undo restores it.
class DataSourceDeletion : public QUndoCommand
{
public:
    explicit DataSourceDeletion(const QUuid& euid);

    void undo() override;
    void redo() override;

private:
    QUuid mEUID;
};
