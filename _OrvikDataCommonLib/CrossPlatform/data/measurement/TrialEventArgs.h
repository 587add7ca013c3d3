#pragma once

#include "framework/core/events/ZEventArgs.h"

#include <QUuid>

#include <cstdint>

namespace ZData {
class ITrialInfo;

// A trial was added, is being or was deleted, came back, or gained or lost a run. mFlag means what the
// raising event says; for a deletion, whether the trial stays recoverable for undo.
class TrialEventArgs : public ZEventArgs
{
public:
    TrialEventArgs(const QUuid& trialId, int32_t trialNumber, ITrialInfo* trialInfo, bool flag)
        : mTrialID(trialId)
        , mTrialNumber(trialNumber)
        , mTrialInfo(trialInfo)
        , mFlag(flag)
    {
    }

    QUuid mTrialID;
    int32_t mTrialNumber;
    // The trial's record; not owned, may be null.
    ITrialInfo* mTrialInfo;
    bool mFlag;
};
} // namespace ZData
