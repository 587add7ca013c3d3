#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "framework/core/events/ZEventArgs.h"

#include <QVector>

namespace ZData {
// The manual sampling targets changed; copies of the old and the new list. Handlers receive it as a
// constant reference.
class ManualSamplingTargetsChangedEventArgs : public ZEventArgs
{
public:
    ManualSamplingTargetsChangedEventArgs(
        const QVector<ZDataToken>& oldTargets, const QVector<ZDataToken>& newTargets)
        : mOldTargets(oldTargets)
        , mNewTargets(newTargets)
    {
    }

    QVector<ZDataToken> mOldTargets;
    QVector<ZDataToken> mNewTargets;
};
} // namespace ZData
