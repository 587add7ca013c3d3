#pragma once
#include "CrossPlatform/graph/ExperimentControlCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"

#include <QPair>
#include <QUuid>

#include <cstdint>

// A run recorded from the control bar, pushed once the recording has started. Undo stops and deletes
// the run (kept aside) and makes the run current before it current again; redo brings the run back
// under its number with the symbols its data sets took. Dropped after an undo, it discards the run's
// kept data. Main thread only.
class RecordRunCommand : public ExperimentControlCommand
{
public:
    // Made before the recording starts: notes the controller's current run and the symbol sequence,
    // which undo goes back to (by the first redo the new run has taken both).
    RecordRunCommand();
    ~RecordRunCommand() override;

    void redo() override;
    void undo() override;

    // The controller writes the new run's id here when the recording starts.
    ZNumberedObjectID& GetRun() { return mRun; }

private:
    ZNumberedObjectID mRun;
    ZNumberedObjectID mPreviousCurrentRun;
    QPair<int32_t, int32_t> mSymbolsBefore;
    QUuid mParameterId;
    bool mUndone = false;
    QPair<int32_t, int32_t> mSymbolsAfter { -1, -1 };
    int mStateAtUndo = 0;
};
