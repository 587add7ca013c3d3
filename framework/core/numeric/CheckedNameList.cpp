/*
 * Counts two lists as equal when flag, names and marks agree.
 */
#include "framework/core/numeric/CheckedNameList.h"

bool CheckedNameList::operator==(const CheckedNameList& other) const
{
    return mEnabled == other.mEnabled && CheckedNames::operator==(other);
}
