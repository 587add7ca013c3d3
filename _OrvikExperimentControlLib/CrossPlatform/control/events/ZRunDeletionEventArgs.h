#pragma once

#include "framework/core/events/ZEventArgs.h"

namespace ExperimentControls {
// Around a deletion of several runs: whether the runs go restorably (as the user's delete does) or
// for good.
class ZRunDeletionEventArgs : public ZEventArgs
{
public:
    explicit ZRunDeletionEventArgs(bool restorable)
        : Restorable(restorable)
    {
    }

    bool Restorable;
};
} // namespace ExperimentControls
