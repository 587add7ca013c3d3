#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

// Selections. Selection sets and the selection adapter are the selection framework's later work:
// until then a bundle binds the set's identifier and the own-set flag, selects nothing and answers
// every selection query with the empty answer.

void ZDataBundle::SetSelectionSetId(const QUuid& setId)
{
    mSelectionSetId = setId;
}

bool ZDataBundle::SelectionExists(const ZSelection&)
{
    return false;
}

ZSelection ZDataBundle::SelectAll(int)
{
    return ZSelection();
}

ZSelection ZDataBundle::SelectValueRange(int, const ZDataValue&, const ZDataValue&)
{
    return ZSelection();
}

ZSelection ZDataBundle::SelectIndexRange(int, int, int)
{
    return ZSelection();
}

void ZDataBundle::UpdateSelection(int, const ZSelection&, int)
{
}

void ZDataBundle::DeleteSelection(const QUuid&)
{
}

bool ZDataBundle::HasSelection()
{
    return false;
}

int ZDataBundle::GetInputSelectedRangeCount(int)
{
    return 0;
}

QVector<QPair<int, int>> ZDataBundle::GetInputSelectedRanges(int)
{
    return {};
}

bool ZDataBundle::IsIndexSelected(int, int)
{
    return false;
}

bool ZDataBundle::HasInputSelectedData(int)
{
    return false;
}

int ZDataBundle::GetInputSelectionCount(int)
{
    return 0;
}

int ZDataBundle::QuerySelection(const ZDataToken&, const QUuid&, int, int)
{
    return 0;
}

int ZDataBundle::RefreshSelections()
{
    return mUseOwnSelectionSet ? int(mInputs.size()) : 0;
}
// End of the selection stand-ins.

QUuid ZDataBundle::GetSelectionSetId()
{
    return mSelectionSetId;
}

void ZDataBundle::SetUseOwnSelectionSet(bool own)
{
    mUseOwnSelectionSet = own;
}

bool ZDataBundle::GetUseOwnSelectionSet()
{
    return mUseOwnSelectionSet;
}
