#pragma once
#include <QUndoCommand>
#include <QUuid>

// Deletes the data sets of one snapshot from every measurement, kept for undo. Any other data group
// is left alone by the repository.
class GeneralDataSetDeletion : public QUndoCommand
{
public:
    GeneralDataSetDeletion(int dataGroup, const QUuid& dataSetId);

    void undo() override;
    void redo() override;

private:
    QUuid mDataSetId;
    int mDataGroup;
};
