/*
 * Carries both lengths as its own members, without the previous ones.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/rates/ZDuration.h"
#include "framework/core/events/ZEventArgs.h"

namespace Conditions {
// A trigger's pre- and post-trigger lengths changed.
class ZTriggerBuffersEventArgs : public ZEventArgs
{
public:
    // Pre-trigger comes first; both parameters share one type, so swapped arguments still compile.
    ZTriggerBuffersEventArgs(const ZDuration& preTrigger, const ZDuration& postTrigger)
        : PreTrigger(preTrigger)
        , PostTrigger(postTrigger)
    {
    }

    ZDuration PreTrigger;
    ZDuration PostTrigger;
};
} // namespace Conditions
