#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "framework/core/events/ZEventArgs.h"

#include <cstdint>
#include <memory>

// A selection change waiting to be applied to a bundle's aligned rows; it keeps its own copy of the
// selection's arguments. Main thread only.
class ZUpdateAlignedDataAttributeTaskArgs : public ZEventArgs
{
public:
    // Attribute codes.
    enum Code : int32_t {
        SelectionAdded = 1,
        SelectionUpdated = 2,
        SelectionActivated = 3,
        SelectionDeactivated = 4,
        SelectionRemoved = 5
    };

    ZUpdateAlignedDataAttributeTaskArgs(const ZDataToken& token, int32_t first, int32_t last, int32_t code,
        const ZData::ZSelectionEventArgs& selection)
        : mToken(token)
        , mFirstRow(first)
        , mLastRow(last)
        , mCode(code)
        , mSelection(std::make_unique<ZData::ZSelectionEventArgs>(selection))
    {
    }
    ZUpdateAlignedDataAttributeTaskArgs(const ZDataToken& token, int32_t first, int32_t last, int32_t code,
        const ZData::ZSelectionUpdatedEventArgs& selection)
        : mToken(token)
        , mFirstRow(first)
        , mLastRow(last)
        , mCode(code)
        , mSelection(std::make_unique<ZData::ZSelectionUpdatedEventArgs>(selection))
    {
    }

    // Same input, rows and code: a second such withdrawal adds nothing.
    bool SameTarget(const ZUpdateAlignedDataAttributeTaskArgs& other) const
    {
        return mToken.GetEUID() == other.mToken.GetEUID()
            && mToken.GetDataSetID() == other.mToken.GetDataSetID()
            && mToken.GetUnitType() == other.mToken.GetUnitType() && mFirstRow == other.mFirstRow
            && mLastRow == other.mLastRow && mCode == other.mCode;
    }

    ZDataToken mToken;
    int32_t mFirstRow;
    int32_t mLastRow;
    int32_t mCode;
    // A ZSelectionUpdatedEventArgs for code 2.
    std::unique_ptr<ZData::ZSelectionEventArgs> mSelection;
};
