#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "framework/core/events/ZEventArgs.h"

namespace ExperimentControls {
// A state change (current run, old and new state, the recording mode in effect, whether a start or
// stop condition made it), a recording-mode change, or a plain notice (-1, -1, 0, 0, false).
class ZExperimentControlEventArgs : public ZEventArgs
{
public:
    ZExperimentControlEventArgs() = default;
    ZExperimentControlEventArgs(const ZNumberedObjectID& runId, int oldState, int newState,
        int oldRecordingMode, int newRecordingMode, bool byCondition)
        : RunId(runId)
        , OldState(oldState)
        , NewState(newState)
        , OldRecordingMode(oldRecordingMode)
        , NewRecordingMode(newRecordingMode)
        , ByCondition(byCondition)
    {
    }

    ZNumberedObjectID RunId;
    int OldState = -1;
    int NewState = -1;
    int OldRecordingMode = 0;
    int NewRecordingMode = 0;
    bool ByCondition = false;
};
} // namespace ExperimentControls
