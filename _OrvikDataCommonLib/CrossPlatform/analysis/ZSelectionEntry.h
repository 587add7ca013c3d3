#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionSetKey.h"

#include <QUuid>

class ZSelectionSet;

// What the selection manager files under a selection id: the scope, the data token and the set that
// holds the selection. The set is owned through the entry: the manager deletes it with the entry.
// A selection registered without a set has none.
class ZSelectionEntry
{
public:
    QUuid mScopeID;
    ZSelectionSetKey mKey;
    ZSelectionSet* mSet = nullptr;
};
