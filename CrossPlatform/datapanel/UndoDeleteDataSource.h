#pragma once
#include <QUndoCommand>
#include <QUuid>

namespace ZData {
class IDataSource;
}

// Deletes a data source, kept for undo; built without a source it does nothing.
class UndoDeleteDataSource : public QUndoCommand
{
public:
    UndoDeleteDataSource(ZData::IDataSource* source, const QString& text);

    void undo() override;
    void redo() override;

    const QUuid& GetSourceId() const { return mEUID; }

protected:
    QUuid mEUID;
};
