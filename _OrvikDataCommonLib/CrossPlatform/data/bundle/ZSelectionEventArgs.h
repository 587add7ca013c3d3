#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"
#include "framework/core/events/ZEventArgs.h"

namespace ZData {
// A selection changed: the selection concerned, and a second selection whose meaning each event
// states. A plain value.
class ZSelectionEventArgs : public ZEventArgs
{
public:
    ZSelectionEventArgs() = default;
    explicit ZSelectionEventArgs(const ZSelection& selection, const ZSelection& second = ZSelection())
        : mSelection(selection)
        , mSecondSelection(second)
    {
    }

    ZSelection mSelection;
    ZSelection mSecondSelection;
};
} // namespace ZData
