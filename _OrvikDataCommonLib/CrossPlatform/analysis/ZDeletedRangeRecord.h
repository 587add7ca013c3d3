#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionSetKey.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"

#include <QUuid>
#include <QVector>

// The index-range selections of one set as they were before rows of its input were deleted, kept by
// the selection manager until the deletion is undone or its bundle goes.
class ZDeletedRangeRecord
{
public:
    QUuid mRecordID;
    ZSelectionSetKey mKey;
    QVector<ZSelection> mSavedSelections;
    QUuid mScopeID;
    // The selection whose set was adjusted.
    QUuid mSelectionID;
};
