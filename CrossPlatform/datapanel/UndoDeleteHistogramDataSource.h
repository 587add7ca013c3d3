#pragma once
#include <QUndoCommand>
#include <QUuid>

namespace ZData {
class IDataSource;
}

// Deletes a snapshot measurement from the snapshots page, kept for undo. It keeps the source's EUID,
// so that a source gone for good in the meantime is never touched.
class UndoDeleteHistogramDataSource : public QUndoCommand
{
public:
    explicit UndoDeleteHistogramDataSource(ZData::IDataSource* source);

    void undo() override;
    void redo() override;

private:
    QUuid mEUID;
};
