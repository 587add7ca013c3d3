/*
 * Ties each mark to a position, not to the name there.
 */
#include "framework/core/numeric/CheckedNames.h"

void CheckedNames::SetNames(const QStringList& names)
{
    mNames = names;
    for (int i = 0; i < mNames.size(); ++i)
        mChecked.insert(i, false);
}

void CheckedNames::SetChecked(int position, bool checked)
{
    if (position < 0 || position >= mNames.size())
        return;
    mChecked.insert(position, checked);
}

bool CheckedNames::operator==(const CheckedNames& other) const
{
    // Stored entries are compared, so an explicit false differs from a missing entry.
    return mNames == other.mNames && mChecked == other.mChecked;
}
