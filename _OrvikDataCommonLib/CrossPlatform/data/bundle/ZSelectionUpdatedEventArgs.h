#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionSummary.h"

namespace ZData {
// A selection was updated; the second selection is the one before, the summary what a joint
// selection found. A plain value.
class ZSelectionUpdatedEventArgs : public ZSelectionEventArgs
{
public:
    ZSelectionUpdatedEventArgs() = default;
    ZSelectionUpdatedEventArgs(const ZSelection& selection, const ZSelection& previous,
        const ZSelectionSummary& summary = ZSelectionSummary())
        : ZSelectionEventArgs(selection, previous)
        , mSummary(summary)
    {
    }

    ZSelectionSummary mSummary;
};
} // namespace ZData
