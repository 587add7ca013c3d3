#pragma once
#include <QUndoCommand>
#include <QUuid>

// Deletes one data set of a user-entered data measurement, kept for undo.
class UEDDataSetDeletion : public QUndoCommand
{
public:
    UEDDataSetDeletion(const QUuid& euid, const QUuid& dataSetId);

    void undo() override;
    void redo() override;

private:
    QUuid mEUID;
    QUuid mDataSetId;
};
