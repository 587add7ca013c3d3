/*
 * Compares the list's flag first, then the inherited names and marks.
 */
#include "framework/core/xml/CheckedNameList.h"

bool CheckedNameList::operator==(const CheckedNameList& other) const
{
    return mEnabled == other.mEnabled && CheckedNames::operator==(other);
}
