#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "framework/core/events/ZEventArgs.h"

#include <QVector>

namespace ExperimentControls {
// The active manual sample targets before and after they were replaced.
class ZActiveManualTargetsEventArgs : public ZEventArgs
{
public:
    ZActiveManualTargetsEventArgs(
        const QVector<ZDataToken>& oldTargets, const QVector<ZDataToken>& newTargets)
        : OldTargets(oldTargets)
        , NewTargets(newTargets)
    {
    }

    QVector<ZDataToken> OldTargets;
    QVector<ZDataToken> NewTargets;
};
} // namespace ExperimentControls
