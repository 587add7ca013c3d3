#pragma once
#include "CrossPlatform/graph/ExperimentControlCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"

#include <QPair>
#include <QUuid>

#include <cstdint>

// Deletes one run, kept by the controller under a holding id of its own; undo brings it back under
// its number, with the symbol sequence, tool mode and replay of the moment of deletion. Pushed by the
// control bar and the data panel; the trial commands run it themselves. Main thread only.
class DeleteRunCommand : public ExperimentControlCommand
{
public:
    explicit DeleteRunCommand(const ZNumberedObjectID& run);

    void redo() override;
    void undo() override;

    // The run name as undo texts show it: plain and at most this long.
    static constexpr int MaxNameLength = 100;
    static QString ShownRunName(const QString& name);

private:
    ZNumberedObjectID mRun;
    QUuid mParameterId;
    QUuid mHoldingId;
    QPair<int32_t, int32_t> mSymbols { -1, -1 };
    int mState = 0;
    ZNumberedObjectID mPlaybackRun;
    bool mHasPlaybackTime = false;
    double mPlaybackTime = 0.0;
    int mToolMode = 0;
    bool mHasToolMode = false;
};
