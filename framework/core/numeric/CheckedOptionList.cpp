/*
 * Keeps names and flags in two parallel lists: Add lengthens both, Set changes one position in
 * both.
 */
#include "framework/core/numeric/CheckedOptionList.h"

void CheckedOptionList::Add(const QString& name, bool checked)
{
    mNames.append(name);
    mChecked.append(checked);
}

void CheckedOptionList::Set(const QString& name, bool checked, int position)
{
    // Both sizes are tested, since the public lists can differ in length.
    if (position < 0 || position >= mNames.size() || position >= mChecked.size())
        return;
    mNames[position] = name;
    mChecked[position] = checked;
}

bool CheckedOptionList::operator==(const CheckedOptionList& other) const
{
    return mValue == other.mValue && mNames == other.mNames && mChecked == other.mChecked;
}
