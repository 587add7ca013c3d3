#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionSetKey.h"

#include <QUuid>

#include <memory>

class ZSelectionSet;

// What the selection manager files under a selection id: the scope, the data token and the set that
// holds the selection. The set is held through the entry, and by a reader on another thread for the
// length of one query: the manager retires it with the entry, and it goes with its last holder.
// A selection registered without a set has none.
class ZSelectionEntry
{
public:
    QUuid mScopeID;
    ZSelectionSetKey mKey;
    std::shared_ptr<ZSelectionSet> mSet;
};
