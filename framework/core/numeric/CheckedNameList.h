#pragma once
#include "framework/core/numeric/CheckedNames.h"

// Checked names with an enabled flag for the whole list.
// Threading: a value.
class CheckedNameList : public CheckedNames
{
public:
    bool operator==(const CheckedNameList& other) const;
    bool operator!=(const CheckedNameList& other) const { return !(*this == other); }

    bool mEnabled = false;
};
