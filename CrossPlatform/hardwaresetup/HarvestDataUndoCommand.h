#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"

#include <QUndoCommand>
#include <QUuid>

// Removes and restores a run harvested from a wireless logger. The harvest made the run already, so
// the redo of the push does nothing.
class HarvestDataUndoCommand : public QUndoCommand
{
public:
    explicit HarvestDataUndoCommand(const ZNumberedObjectID& run);

    void redo() override;
    void undo() override;

    const ZNumberedObjectID& GetRunId() const { return mRunId; }
    const QUuid& GetRunParametersUuid() const { return mRunParametersUuid; }

private:
    ZNumberedObjectID mRunId;
    QUuid mRunParametersUuid;
    bool mSkipFirstRedo = true;
};
