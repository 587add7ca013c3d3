#pragma once
#include <QUndoCommand>
#include <QUuid>

// Shows or hides a data source on the displays; undo sets the opposite.
class DataSourceVisibilityChange : public QUndoCommand
{
public:
    DataSourceVisibilityChange(const QUuid& euid, bool visible);

    void undo() override;
    void redo() override;

private:
    void Apply(bool visible);

    QUuid mEUID;
    bool mVisible;
};
