/*
 * Keeps the marks by position, apart from the names.
 */
#include "framework/core/xml/CheckedNames.h"

void CheckedNames::SetNames(const QStringList& names)
{
    mNames = names;
    for (int position = 0; position < mNames.size(); ++position) {
        mChecked[position] = false;
    }
}

void CheckedNames::SetChecked(int position, bool checked)
{
    if (position >= 0 && position < mNames.size()) {
        mChecked[position] = checked;
    }
}

// Stored entries are compared: an explicit false differs from a missing entry, though IsChecked
// reads both as false.
bool CheckedNames::operator==(const CheckedNames& other) const
{
    return mNames == other.mNames && mChecked == other.mChecked;
}
